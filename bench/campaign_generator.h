/*
 * Generates benchmark campaign files that are deterministic for a given seed and size.
 * Write_Generated_Campaign seeds one Game_Random and passes it through the generators in a fixed
 * order: sites, stores, texts, jobs. Each generator builds its text through a Data_File_Writer,
 * drawing from the shared generator as it goes, so reordering the calls or adding a draw changes
 * every later file. Generated_Campaign owns the folder: it clears it on creation, writes each
 * file, records its kind and path for lookup, and removes the folder when destroyed.
 */
#pragma once
// Writes a generated campaign of realistic size into a temporary folder, for
// benchmarks that load the definition sets. Each set has a text generator of
// its own (Generate_*), so a new set is one more function and one more line
// in Write_Generated_Campaign. The content is nonsense but well-formed: every
// file loads without an error line or a conversion warning.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/game_random.h"

namespace vantorex::bench {

// Jobs name centres of sites 1 to 40 whatever Sites is, and store N names site N. So every name
// points at a generated site only while Sites is at least 40 and at least Stores.
struct Campaign_Size {
    int Sites = 40;
    int Stores = 25;
    int Display_Texts = 80;
    int Jobs = 200;
};

// Builds one data file: a header, the records, "*END*", CR LF line ends.
class Data_File_Writer {
public:
    // Writes the title line, the *BEGIN* marker and two dashed comment lines; the first record
    // follows directly.
    explicit Data_File_Writer(std::string_view title) {
        text_ += title;
        text_ += "\r\n*BEGIN*\r\n// ------------------------\r\n// ------------------------\r\n";
    }
    // Each field becomes one "Name := Value" line. An empty value still writes "Name := " followed
    // by the line end.
    void Field(std::string_view name, std::string_view value) {
        text_ += name;
        text_ += " := ";
        text_ += value;
        text_ += "\r\n";
    }
    // Numbers are written in decimal through std::to_string, so 4 becomes "4".
    void Field(std::string_view name, long long value) { Field(name, std::to_string(value)); }
    void Comment(std::string_view text) {
        text_ += "// ";
        text_ += text;
        text_ += "\r\n";
    }
    // A blank line closes the record; the next field begins a new one.
    void End_Record() { text_ += "\r\n"; }
    // text_ is moved from, so Finish is meant to be called once, as the last call on the writer.
    std::string Finish() { return std::move(text_) + "*END*\r\n"; }

private:
    std::string text_;
};

// Words to make names and prose of plausible length from.
inline std::string Generated_Words(Game_Random& random, int count) {
    // There are twenty words. Each word costs one draw from the generator, so count 3 gives three
    // space-separated words, and count 0 gives an empty string with no draws.
    static const char* const words[] = {"the",   "cargo", "station", "pirate", "convoy", "reactor", "hull",
                                        "drift", "sector", "beacon", "trader", "escort", "signal",  "quiet",
                                        "deep",  "frontier", "guild", "captain", "shipment", "nebula"};
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += ' ';
        text += words[random.Below(static_cast<std::int64_t>(std::size(words)))];
    }
    return text;
}

inline std::string Generate_Sites(int count, Game_Random& random) {
    // Section N always gets types[N-1]: section 2 is the Spacedock that stores name ("centre 2"),
    // and section 3 is the Job Center that jobs name ("centre 3").
    static const char* const types[] = {"Ship Purchase", "Spacedock", "Job Center", "Mission Text"};
    Data_File_Writer file("Generated sites");
    for (int site = 1; site <= count; ++site) {
        file.Comment("site " + std::to_string(site));
        file.Field("Site Name", "Site " + std::to_string(site));
        // The music files cycle through seven names: site 9 plays "site2.ogg".
        file.Field("Site Music", "site" + std::to_string(site % 7) + ".ogg");
        file.Field("Number of Sections Present", 4);
        for (int section = 1; section <= 4; ++section) {
            const std::string prefix = "Section " + std::to_string(section);
            file.Field(prefix + " Name", Generated_Words(random, 2));
            file.Field(prefix + " Type", types[section - 1]);
            file.Field(prefix + " Center ID", "site " + std::to_string(site) + " centre " + std::to_string(section));
        }
        file.End_Record();
    }
    return file.Finish();
}

inline std::string Generate_Stores(int count, Game_Random& random) {
    Data_File_Writer file("Generated stores");
    for (int store = 1; store <= count; ++store) {
        file.Field("Store Name", "site " + std::to_string(store) + " centre 2");
        // Each Max range starts above its Min range (90 to 99 against 110 to 129, and 40 to 49
        // against 60 to 69), taking Below(n) as 0 to n-1. So every Min stays below its Max.
        file.Field("Buy Cost Modifier Percentage Min", 90 + random.Below(10));
        file.Field("Buy Cost Modifier Percentage Max", 110 + random.Below(20));
        file.Field("Sell Cost Modifier Percentage Min", 40 + random.Below(10));
        file.Field("Sell Cost Modifier Percentage Max", 60 + random.Below(10));
        file.Field("Hull Repair Cost Per Unit", "12.5");
        file.Field("Energy Repair Cost Per Unit", "1.25");
        file.Field("Crew Repair Cost Per Unit", "2");
        file.Field("Cargo Repair Cost Per Unit", "9.75");
        // Every third store (3, 6, 9 and so on) buys illegal cargo.
        file.Field("Buys Illegal Cargo", store % 3 == 0 ? "Yes" : "No");
        file.Field("Chance For Component Effects Per Ship Level", "0.05");
        file.Field("Comp Min Level Ship Level Offset", 0);
        file.Field("Comp Max Level Ship Level Offset", 2 + random.Below(3));
        file.Field("Component Grouping Type", "standard");
        const int groups = 6;
        file.Field("Number of Component Groups", groups);
        for (int group = 1; group <= groups; ++group) {
            const std::string g = "Comp Group " + std::to_string(group);
            file.Field(g + " Name", Generated_Words(random, 1));
            // Each group gets four to eight component classes.
            const int classes = 4 + static_cast<int>(random.Below(5));
            file.Field(g + " Number of Component Classes", classes);
            for (int comp_class = 1; comp_class <= classes; ++comp_class) {
                const std::string c = g + " Comp Class " + std::to_string(comp_class);
                file.Field(c + " Name", Generated_Words(random, 2) + " Mk " + std::to_string(comp_class));
                // Appearance chances run from 0 to 100.
                file.Field(c + " Appearance Chance", random.Below(101));
            }
        }
        file.End_Record();
    }
    return file.Finish();
}

inline std::string Generate_Display_Texts(int count, Game_Random& random) {
    Data_File_Writer file("Generated display texts");
    for (int text = 1; text <= count; ++text) {
        file.Field("Text Name", "Text " + std::to_string(text));
        // Each text has one to four pages, each page two to five paragraphs of 45 words.
        const int pages = 1 + static_cast<int>(random.Below(4));
        file.Field("Number Of Pages", pages);
        for (int page = 1; page <= pages; ++page) {
            const std::string p = "Page " + std::to_string(page);
            file.Field(p + " Bitmap Filename", "page" + std::to_string(page) + ".bmp");
            const int paragraphs = 2 + static_cast<int>(random.Below(4));
            file.Field(p + " Number Of Paragraphs", paragraphs);
            for (int paragraph = 1; paragraph <= paragraphs; ++paragraph)
                file.Field(p + " Paragraph " + std::to_string(paragraph) + " Text", Generated_Words(random, 45));
        }
        file.End_Record();
    }
    return file.Finish();
}

// Job templates with two or three requirements, three or four parameters of
// every kind in turn, two descriptions and three enemy locations.
inline std::string Generate_Jobs(int count, Game_Random& random) {
    // The seven kinds are taken in turn. The count carries on across jobs instead of restarting,
    // so with three parameters job 1 gets Component, System and Planet, and job 2 starts at Ship.
    static const char* const kinds[] = {"Component", "System", "Planet", "Ship", "Ship With Captain",
                                        "Ship Groups", "Distance"};
    Data_File_Writer file("Generated job templates");
    int next_kind = 0;
    for (int job = 1; job <= count; ++job) {
        // Maps job numbers onto sites 1 to 40: job 1 goes to site 2, job 39 to site 40, and job 40
        // wraps round to site 1.
        file.Field("Job Present At Site Center IDs", "site " + std::to_string(job % 40 + 1) + " centre 3");
        file.Field("Job Name", "Job " + std::to_string(job));
        file.Field("Mission Name", "");
        file.Field("Requirement Order", "in order");
        // Two or three requirements, each with the same cargo and planet placeholders.
        const int requirements = 2 + static_cast<int>(random.Below(2));
        file.Field("Number of Job Requirements", requirements);
        for (int r = 1; r <= requirements; ++r) {
            const std::string p = "Job Req " + std::to_string(r);
            file.Field(p + " Type", "Deliver Cargo");
            file.Field(p + " Param 1", "#cargo#");
            file.Field(p + " Param 2", "#planet#");
            file.Field(p + " Mission Description", Generated_Words(random, 12));
            file.Field(p + " Requirement Completed Description", Generated_Words(random, 8));
            file.Field(p + " Requirement Failed Description", Generated_Words(random, 8));
        }
        file.Field("Time Expired Message", Generated_Words(random, 10));
        // Three or four parameters, named "param 1" onward.
        const int parameters = 3 + static_cast<int>(random.Below(2));
        file.Field("Number of Job Parameters", parameters);
        for (int i = 1; i <= parameters; ++i) {
            const std::string p = "Job Param " + std::to_string(i);
            // The % 7 matches the size of the kind table, so the index stays in range for any
            // number of jobs.
            const std::string kind = kinds[next_kind++ % 7];
            file.Field(p + " Type", kind);
            file.Field(p + " Param Name", "param " + std::to_string(i));
            if (kind == "Component") {
                file.Field(p + " Var String Flag Cargo Name", "#cargo#");
                file.Field(p + " Var String Flag Num Comps", "#num#");
                file.Field(p + " Num Variations", 3);
                for (int v = 1; v <= 3; ++v) {
                    const std::string var = p + " Var " + std::to_string(v);
                    file.Field(var + " Component Display Name", Generated_Words(random, 2));
                    file.Field(var + " Component Class Name", Generated_Words(random, 2));
                    file.Field(var + " Num Comps Min", 1 + random.Below(3));
                    file.Field(var + " Num Comps Max", 4 + random.Below(6));
                }
            } else if (kind == "System") {
                file.Field(p + " Var String Flag System Name", "#system#");
                file.Field(p + " Allowed System Types", "Green, Yellow");
                file.Field(p + " Min System Distance", 1);
                file.Field(p + " Max System Distance", 4);
                file.Field(p + " Specific System Name", "");
            } else if (kind == "Planet") {
                file.Field(p + " Var String Flag Planet Name", "#planet#");
                file.Field(p + " Allowed Site Types", "Spacedock");
                file.Field(p + " Must Have Site", "True");
                file.Field(p + " System Location", "param 2");
                file.Field(p + " Specific Map Obj Name", "");
                file.Field(p + " Specific Display Name", "");
            } else if (kind == "Ship" || kind == "Ship With Captain") {
                file.Field(p + " Var String Flag Ship Name", "#ship#");
                file.Field(p + " Var String Flag Ship Size", "#size#");
                if (kind == "Ship With Captain") {
                    file.Field(p + " Var String Flag Captain Name", "#captain#");
                    // The escaped backslash makes the field name read "His\Her"; the two lines
                    // after it do the same.
                    file.Field(p + " Var String Flag Captain His\\Her", "#his#");
                    file.Field(p + " Var String Flag Captain Him\\Her", "#him#");
                    file.Field(p + " Var String Flag Captain He\\She", "#he#");
                }
                file.Field(p + " System Location", "param 2");
                file.Field(p + " Num Variations", 2);
                for (int v = 1; v <= 2; ++v) {
                    const std::string var = p + " Var " + std::to_string(v);
                    if (kind == "Ship With Captain") {
                        file.Field(var + " Specific Captain Name", Generated_Words(random, 2));
                        file.Field(var + " Specific Captain Sex", v == 1 ? "male" : "female");
                    }
                    file.Field(var + " Specific Ship Name", Generated_Words(random, 1));
                    file.Field(var + " Specific Map Obj Name", "");
                    file.Field(var + " Specific Enemy Class Name", "Raider");
                    file.Field(var + " Specific Enemy Group", "");
                    file.Field(var + " Route Pattern", "patrol");
                    file.Field(var + " Location", "near planet");
                    file.Field(var + " Delay Days", random.Below(3));
                }
            } else if (kind == "Ship Groups") {
                file.Field(p + " Var String Flag Specific Group Name", "#group#");
                file.Field(p + " System Location", "param 2");
                file.Field(p + " Num Groups", 2);
                // Two groups, each with a chance of 30 to 79.
                for (int g = 1; g <= 2; ++g) {
                    const std::string grp = p + " Grp " + std::to_string(g);
                    file.Field(grp + " Chance", 30 + random.Below(50));
                    file.Field(grp + " Specific Enemy Group", "Pirates");
                    file.Field(grp + " Route Pattern", "chase");
                    file.Field(grp + " Location", "gate");
                    file.Field(grp + " Delay Days", random.Below(3));
                }
                file.Field(p + " Num Specific Group Names", 1);
                file.Field(p + " Specific Group Name 1", Generated_Words(random, 2));
            } else {
                file.Field(p + " Var String Flag Distance Amount", "#distance#");
                file.Field(p + " Minimum Amount", 100 + random.Below(100));
                file.Field(p + " Maximum Amount", 500 + random.Below(500));
            }
        }
        file.Field("Job Repeats", random.Below(3));
        file.Field("Minimum Level For Appearance", random.Below(10));
        file.Field("Base Chance For Appearance", 20 + random.Below(60));
        file.Field("Inc Chance Per Difficulty", random.Below(10));
        file.Field("Job Portrait Type", "race");
        file.Field("Job Portrait Param", "human");
        file.Field("Job List Display Height", 120);
        file.Field("Number of Job Descriptions", 2);
        for (int d = 1; d <= 2; ++d) {
            const std::string p = "Job Description " + std::to_string(d);
            file.Field(p + " Title", Generated_Words(random, 4));
            file.Field(p + " Body", Generated_Words(random, 60));
            file.Field(p + " Employer", Generated_Words(random, 2));
        }
        // The value ranges do not overlap, so minimum values (500 to 999) always stay below
        // maximum values (1500 to 2499).
        file.Field("Job Min Value", 500 + random.Below(500));
        file.Field("Job Max Value", 1500 + random.Below(1000));
        file.Field("Job Value Increase Per System Distance", 100);
        file.Field("Job Failure Cost", 250);
        file.Field("Job Experience Min", 10);
        file.Field("Job Experience Max", 40);
        file.Field("Job Experience Increase Per System Distance", 5);
        file.Field("Job Experience Failure Cost", 10);
        file.Field("Job Experience Modifier Per Character Level", "0.1");
        // Time limits follow the same pattern: minimum 3 to 7 days, maximum 10 to 19 days.
        file.Field("Time Limit Days Min", 3 + random.Below(5));
        file.Field("Time Limit Days Max", 10 + random.Below(10));
        file.Field("Time Limit Days Extra Per System Distance", 2);
        file.Field("Enemy Appearance Max Groups", 3);
        file.Field("Enemy Appearance Max Groups Inc Per Diff", 1);
        file.Field("Enemy Appearance Num Locations", 3);
        // Three enemy appearance locations, each tied to the second parameter and the "Pirates"
        // group.
        for (int l = 1; l <= 3; ++l) {
            const std::string p = "Enemy Appearance Loc " + std::to_string(l);
            file.Field(p + " Chance", 10 + random.Below(50));
            file.Field(p + " Inc Chance Per Diff", 5);
            file.Field(p + " Repeats", 1);
            file.Field(p + " Type", "system");
            file.Field(p + " Var", "param 2");
            file.Field(p + " Group Name", "Pirates");
            file.Field(p + " Specific Name", "");
            file.Field(p + " Specific System", "");
        }
        file.End_Record();
    }
    return file.Finish();
}

// The files of one generated campaign; the folder goes with the object.
class Generated_Campaign {
public:
    struct File {
        std::string Kind;  // the check-file kind: "sites", "jobs", ...
        std::string Path;
    };

    explicit Generated_Campaign(std::filesystem::path folder) : folder_(std::move(folder)) {
        // The folder is wiped before it is recreated, so files left by an earlier run never mix
        // with these. Both calls throw on a filesystem error.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~Generated_Campaign() {
        std::error_code error;
        // Uses the non-throwing overload, so a failure to remove the folder is ignored instead of
        // escaping a destructor.
        std::filesystem::remove_all(folder_, error);
    }
    // Copies are deleted so that two objects never both own, and both delete, one folder.
    Generated_Campaign(const Generated_Campaign&) = delete;
    Generated_Campaign& operator=(const Generated_Campaign&) = delete;

    void Add(std::string kind, const std::string& file_name, const std::string& text) {
        const auto path = folder_ / file_name;
        // Binary mode keeps the CR LF line ends exactly as written. The temporary stream is closed
        // at the end of the statement, before the path is recorded.
        std::ofstream(path, std::ios::binary) << text;
        files_.push_back({std::move(kind), path.string()});
    }
    const std::vector<File>& Files() const { return files_; }
    // The path of the file of that kind; empty when none was written.
    std::string Path_Of(std::string_view kind) const {
        // Returns the first file added with that kind.
        for (const auto& file : files_)
            if (file.Kind == kind) return file.Path;
        return {};
    }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::vector<File> files_;
};

// Every generated file of the campaign, written below the temporary folder.
inline void Write_Generated_Campaign(Generated_Campaign& campaign, const Campaign_Size& size = {},
                                     std::uint64_t seed = 7) {
    // One generator serves all four files, in this fixed order, so the same seed and size always
    // give the same campaign.
    Game_Random random(seed);
    campaign.Add("sites", "Sites.txt", Generate_Sites(size.Sites, random));
    campaign.Add("stores", "Stores.txt", Generate_Stores(size.Stores, random));
    campaign.Add("texts", "DisplayText.txt", Generate_Display_Texts(size.Display_Texts, random));
    campaign.Add("jobs", "Jobs.txt", Generate_Jobs(size.Jobs, random));
}

}  // namespace vantorex::bench

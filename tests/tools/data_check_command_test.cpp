// Runs `vantorex-data check` on a fixture campaign written into a temporary
// folder (clean, then with one seeded fault per cross-reference rule) and on
// the sample campaign of the content folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "campaign_fixture.h"
#include "check_kind_runner.h"
#include "database/campaign_file_names.h"

namespace {

namespace fs = std::filesystem;
using vantorex::testing::Campaign_Fixture;

// lines holds the output split at newlines, with the closing tally moved into summary. output
// keeps the raw text.
struct Run_Result {
    int exit_code = 0;
    std::vector<std::string> lines;  // the findings
    std::string output;
    std::string summary;  // the closing tally, when there is one
};

// regex_match has to match the whole line, so a finding that merely contains such text is not
// taken for the tally.
bool Is_Summary(const std::string& line) {
    return std::regex_match(line, std::regex("[0-9]+ errors, [0-9]+ warnings"));
}

// The default redirect merges stderr into the pipe so the tally is captured too. Passing "
// 2>/dev/null" keeps only the findings.
Run_Result Run_Check(const std::string& arguments, const char* redirect = " 2>&1") {
    Run_Result result;
    const std::string command = std::string(VANTOREX_DATA_TOOL) + " check " + arguments + redirect;
    FILE* pipe = popen(command.c_str(), "r");
    // If popen fails, the result has exit code -1 and is otherwise empty.
    if (pipe == nullptr) return {-1, {}, {}, {}};
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = pclose(pipe);
    // A process that did not exit normally, for example one killed by a signal, gets exit code -1.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(result.output);
    // getline drops the newlines, and a final newline adds no empty line.
    for (std::string line; std::getline(stream, line);) result.lines.push_back(line);
    // Only the last line is checked for the tally.
    if (!result.lines.empty() && Is_Summary(result.lines.back())) {
        result.summary = result.lines.back();
        result.lines.pop_back();
    }
    return result;
}

// Findings are told apart only by the ": warning: " that sits in a warning line.
bool Is_Warning(const std::string& line) { return line.find(": warning: ") != std::string::npos; }

// Each test writes its campaign into a temporary folder of its own and runs the checker on it.
class Campaign_Check : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // For a parameterised test the names contain '/', e.g. "Rules/Seeded_Fault_Check" and
        // "GivesItsLine/start_map". Replacing them with '-' keeps the folder a single path
        // component.
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps concurrent runs of the same test out of each other's folders.
        root_ = fs::temp_directory_path() / ("vantorex-campaign-check-" + std::to_string(getpid()) + "-" + name);
        // Anything left over from an earlier run under the same name is cleared first.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // The fixture is written into root_, then the checker runs with root_ as the data folder.
    Run_Result Check(const Campaign_Fixture& fixture) {
        fixture.Write(root_);
        return Run_Check("--data " + root_.string());
    }

    fs::path root_;
};

TEST_F(Campaign_Check, ChoosesTheNamedOrTheFirstCampaign) {
    Campaign_Fixture fixture;
    fixture.Write(root_);
    // A folder without CampaignData.txt is no campaign; "Aaa" sorts first.
    fs::create_directories(root_ / "Campaigns" / "Aaa");
    // Exit 0 without a name means the fixture's campaign was the one found first.
    EXPECT_EQ(Run_Check("--data " + root_.string()).exit_code, 0);
    // The name is given in lower case and must still match.
    EXPECT_EQ(Run_Check("--data " + root_.string() + " fixture").exit_code, 0);  // any letter case
    const auto missing = Run_Check("--data " + root_.string() + " Nowhere");
    // An unknown campaign name is a usage error (2), not a finding (1).
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_NE(missing.output.find("no campaign \"Nowhere\""), std::string::npos) << missing.output;
    // A data folder that does not exist is also exit code 2.
    EXPECT_EQ(Run_Check("--data " + (root_ / "none").string()).exit_code, 2);
}

TEST_F(Campaign_Check, CleanFixtureGivesNoLines) {
    const auto result = Check(Campaign_Fixture());
    EXPECT_EQ(result.exit_code, 0) << result.output;
    // A clean campaign prints nothing at all, not even a tally, on either stream.
    EXPECT_EQ(result.output, "");
}

// One seeded fault: the change to the clean fixture and the finding it must
// give (at the line of `field` in record `record` of `file`).
struct Seeded_Fault {
    // rule names the case, and the test names are built from it.
    const char* rule;
    // seed changes the clean fixture in exactly the way that should trigger the rule.
    std::function<void(Campaign_Fixture&)> seed;
    const char* file;
    // file, record and field say where the finding must point.
    int record;
    const char* field;
    // A substring of the finding's message; the rest of the line may vary.
    const char* message_part;
    // Errors make the exit code 1 and warnings do not.
    bool is_error;
};

const Seeded_Fault Seeded_Faults[] = {
    {"enemy hull, exact case", [](auto& f) { f.Set("Enemies.txt", 2, "Enemy Ship Purchase Class Name", "raider hull"); },
     "Enemies.txt", 2, "Enemy Ship Purchase Class Name", "no hull \"raider hull\" in EnemyShips.txt (\"Raider Hull\" differs in letter case", true},
    {"hull layout", [](auto& f) { f.Set("EnemyShips.txt", 1, "Component Configuration Slots Name", "Gunboat Layout"); },
     "EnemyShips.txt", 1, "Component Configuration Slots Name", "no slot layout \"Gunboat Layout\"", true},
    {"hull mesh, exact case", [](auto& f) { f.Set("Ships.txt", 1, "Space Object XFile Name", "hull"); },
     "Ships.txt", 1, "Space Object XFile Name", "no mesh class \"hull\"", true},
    {"component mesh", [](auto& f) { f.Set("Components.txt", 5, "Space Object XFile Name", "Barrel"); },
     "Components.txt", 5, "Space Object XFile Name", "component \"Ore\": no mesh class \"Barrel\"", true},
    {"firing points", [](auto& f) { f.Set("XFiles.txt", 1, "Number Of Firing Points", "0"); },
     "Ships.txt", 1, "Component Configuration Slots Name", "uses firing point 1 but mesh class \"Hull\" has 0", true},
    {"map file exists", [](auto& f) { f.Set("CampaignData.txt", 3, "Map Map Filename", "Gamma.txt"); },
     "CampaignData.txt", 3, "Map Map Filename", "file \"Gamma.txt\" not found", true},
    {"entrance object", [](auto& f) { f.Set("Beta.txt", 1, "Entrance 1 Obj Name", "Old Gate"); },
     "Beta.txt", 1, "Entrance 1 Obj Name", "no object named \"Old Gate\"", true},
    {"Map IDs 1..n", [](auto& f) { f.Set("CampaignData.txt", 3, "Map ID", "3"); },
     "CampaignData.txt", 3, "Map ID", "is system 2 of the file but has Map ID 3", true},
    {"connection entrance in the other map", [](auto& f) { f.Set("CampaignData.txt", 2, "Map Conn 1 Dest Entrance ID", "2"); },
     "CampaignData.txt", 2, "Map Conn 1 Dest Entrance ID", "entrance 2 not in Beta.txt", true},
    {"connection entrance in its own map", [](auto& f) { f.Set("CampaignData.txt", 3, "Map Conn 1 Entrance ID", "4"); },
     "CampaignData.txt", 3, "Map Conn 1 Entrance ID", "entrance 4 not in Beta.txt", true},
    {"connection destination map", [](auto& f) { f.Set("CampaignData.txt", 2, "Map Conn 1 Destination Map Number", "5"); },
     "CampaignData.txt", 2, "Map Conn 1 Destination Map Number", "no map 5", true},
    {"start map", [](auto& f) { f.Set("CampaignData.txt", 1, "Starting Map Number", "4"); },
     "CampaignData.txt", 1, "Starting Map Number", "no map 4", true},
    {"start entrance", [](auto& f) { f.Set("CampaignData.txt", 1, "Starting Map Entrance ID", "3"); },
     "CampaignData.txt", 1, "Starting Map Entrance ID", "entrance 3 not in Alpha.txt", true},
    {"quadrant link", [](auto& f) { f.Set("Quadrant.txt", 3, "Link 1 System ID", "7"); },
     "Quadrant.txt", 3, "Link 1 System ID", "system \"Beta\": link 1 leads to System ID 7, which no system", true},
    {"quadrant Xloc beyond the grid", [](auto& f) { f.Set("Quadrant.txt", 3, "System Xloc", "61"); },
     "Quadrant.txt", 3, "System Xloc", "system \"Beta\" is placed at 61 (with the map's offset), outside 1 to 60", true},
    {"quadrant Yloc zero", [](auto& f) { f.Set("Quadrant.txt", 2, "System Yloc", "0"); },
     "Quadrant.txt", 2, "System Yloc", "system \"Alpha\" is placed at 0", true},
    {"quadrant System Name", [](auto& f) { f.Set("Quadrant.txt", 3, "System Name", "beta"); },
     "Quadrant.txt", 3, "System Name", "is named \"beta\" but map 2 is \"Beta\"", true},
    {"Center ID lower case", [](auto& f) { f.Set("Sites.txt", 2, "Section 2 Center ID", "Beta Jobs"); },
     "Sites.txt", 2, "Section 2 Center ID", "Center ID \"Beta Jobs\" is not in lower case", true},
    {"spacedock finds its store", [](auto& f) { f.Set("Stores.txt", 2, "Store Name", "beta shop"); },
     "Sites.txt", 2, "Section 1 Center ID", "spacedock \"beta dock\" finds no store", true},
    {"store name lower case", [](auto& f) { f.Set("Stores.txt", 3, "Store Name", "Default Dock"); },
     "Stores.txt", 3, "Store Name", "is never found", true},
    {"store found by a spacedock",
     [](auto& f) {
         // Copies the last store record to the end of the file, then renames the copy, giving a
         // store that no spacedock names.
         f.Files["Stores.txt"].push_back(f.Files["Stores.txt"].back());
         f.Set("Stores.txt", 4, "Store Name", "spare dock");
     },
     "Stores.txt", 4, "Store Name", "no spacedock names it", false},
    {"job at a job centre", [](auto& f) { f.Set("Jobs.txt", 1, "Job Present At Site Center IDs", "nowhere"); },
     "Jobs.txt", 1, "Job Present At Site Center IDs", "holds no job centre's Center ID", true},
    {"AI script name, exact case", [](auto& f) { f.Set("Enemies.txt", 2, "AI Script Name Within Range", "attack"); },
     "Enemies.txt", 2, "AI Script Name Within Range", "no AI type \"attack\" in AIScript.txt", true},
    {"fixed bitmap effect", [](auto& f) { f.Set("Effects.txt", 2, "Effect Name", "Star Glow"); },
     "CampaignData.txt", 1, "Bitmap Effects Filename", "Specific Type \"Star Glow Standard\" and Effect Name \"Main Star Glow\"", true},
    {"weapon effect", [](auto& f) { f.Set("Components.txt", 3, "Weapon Display Effect Name", "Blue Bolt"); },
     "Components.txt", 3, "Weapon Display Effect Name", "type \"Weapon\" with Specific Type \"Bolt\" and Effect Name \"Blue Bolt\"", true},
    {"mine explosion effect", [](auto& f) { f.Set("Components.txt", 4, "Weapon Explosion Effect Name", "Mine Boom"); },
     "Components.txt", 4, "Weapon Explosion Effect Name", "Specific Type \"Mine Boom\"", true},
    {"ring explosion effect", [](auto& f) { f.Set("XFiles.txt", 1, "Explosion Effect", "Small Ring"); },
     "XFiles.txt", 1, "Explosion Effect", "Specific Type \"Ring Explosion\" and Effect Name \"Small Ring\"", true},
    {"preset Cargo", [](auto& f) { f.Set("Presets.txt", 1, "Name", "Crate"); },
     "CampaignData.txt", 1, "Preset XFiles Filename", "no mesh class \"Cargo\" in Presets.txt", true},
    {"preset Mine 1", [](auto& f) { f.Set("Presets.txt", 2, "Name", "Mine"); },
     "CampaignData.txt", 1, "Preset XFiles Filename", "no mesh class \"Mine 1\" in Presets.txt", true},
    {"mine preset", [](auto& f) { f.Set("Presets.txt", 3, "Name", "Mine Pods"); },
     "Components.txt", 4, "Space Object XFile Name", "a laid mine takes its model from the presets", true},
    {"fixed sound", [](auto& f) { f.Set("Sounds.txt", 7, "Sound Effect Name", "Cargo Bip"); },
     "CampaignData.txt", 1, "Sound Effects Filename", "no sound \"Cargo Beep\" in Sounds.txt", true},
    {"sound named by the content", [](auto& f) { f.Set("Ships.txt", 1, "Engine Sound", "Engine Roar"); },
     "Ships.txt", 1, "Engine Sound", "no sound \"Engine Roar\"", true},
    {"site default", [](auto& f) { f.Set("Sites.txt", 3, "Site Name", "fallback"); },
     "CampaignData.txt", 1, "Sites Filename", "no site \"default\"", true},
    {"slot vocabulary", [](auto& f) { f.Set("Layouts.txt", 1, "Slot 2 Comp Type Allowed", "gun"); },
     "Layouts.txt", 1, "Slot 2 Comp Type Allowed", "kind \"gun\" is none of", false},
    {"weapon slot kind", [](auto& f) { f.Set("Layouts.txt", 1, "Slot 2 Comp Type Allowed", "turret"); },
     "Layouts.txt", 1, "Slot 2 Comp Type Allowed", "a weapon there never fires", false},
    {"starting component location", [](auto& f) { f.Set("Ships.txt", 1, "Config Slot 1 Location", "engines"); },
     "Ships.txt", 1, "Config Slot 1 Location", "has no slot of kind \"engines\"", true},
    {"carried component class", [](auto& f) { f.Set("Carried.txt", 1, "Section 1 Comp Class 1 Name", "Gold"); },
     "Carried.txt", 1, "Section 1 Comp Class 1 Name", "no component class \"Gold\"", true},
    {"enemy component class", [](auto& f) { f.Set("Enemies.txt", 2, "Comp For Use 1 Class", "Laser"); },
     "Enemies.txt", 2, "Comp For Use 1 Class", "no component class \"Laser\"", true},
    {"map ship enemy class", [](auto& f) { f.Set("Alpha.txt", 6, "Enemy Class Name", "Pirate"); },
     "Alpha.txt", 6, "Enemy Class Name", "no enemy class \"Pirate\"", true},
    {"enemy group member", [](auto& f) { f.Set("Groups.txt", 1, "Group Enemy 1 Class Name", "Pirate"); },
     "Groups.txt", 1, "Group Enemy 1 Class Name", "no enemy class \"Pirate\"", true},
    {"appearance group of a map", [](auto& f) { f.Set("CampaignData.txt", 2, "Map Enemy Appearance Group", "busy"); },
     "CampaignData.txt", 2, "Map Enemy Appearance Group", "no appearance group \"busy\"", true},
    {"job enemy-free component", [](auto& f) { f.Set("Jobs.txt", 1, "Job Param 1 Var 1 Component Class Name", "Gold"); },
     "Jobs.txt", 1, "Job Param 1 Var 1 Component Class Name", "no component class \"Gold\"", true},
    {"intro text", [](auto& f) { f.Set("CampaignData.txt", 1, "Intro Text Name", "Prologue"); },
     "CampaignData.txt", 1, "Intro Text Name", "no display text \"Prologue\"", true},
    {"campaign file exists", [](auto& f) { f.Set("CampaignData.txt", 1, "Jobs Filename", "Work.txt"); },
     "CampaignData.txt", 1, "Jobs Filename", "file \"Work.txt\" not found in the campaign folder", true},
    {"load error", [](auto& f) { f.Erase("Missions.txt", 1, "Game Over"); },
     "Missions.txt", 1, "Name", "Could not find field \"Game Over\" in record \"Main\".", true},
    // The game would load on without the content: its default in place of
    // a value it cannot read, no pattern past the announced count.
    {"value replaced by its default", [](auto& f) { f.Set("Ships.txt", 1, "Base Hull", "1OO"); },
     "Ships.txt", 1, "Base Hull", "\"1OO\" is not a whole number", true},
    {"tonnage in words", [](auto& f) { f.Set("Components.txt", 2, "Tonnage Space Taken", "four"); },
     "Components.txt", 2, "Tonnage Space Taken", "\"four\" is not a whole number from 0 to 65535", true},
    {"23-digit number", [](auto& f) { f.Set("Components.txt", 2, "Tonnage Structure", "12345678901234567890123"); },
     "Components.txt", 2, "Tonnage Structure", "\"12345678901234567890123\" is not a whole number", true},
    {"pattern count past its range",
     [](auto& f) {
         // 2000000000 fits in an int but not in 0 to 65535, so the range check, not a parse
         // failure, must report it.
         f.Set("AIScript.txt", 1, "Number Of Patterns", "2000000000");
     },
     "AIScript.txt", 1, "Number Of Patterns", "\"2000000000\" is not a whole number from 0 to 65535", true},
    {"pattern past its count",
     [](auto& f) {
         // Fills in pattern 1 while Number Of Patterns stays 0, so the pattern lies past its
         // count.
         f.Set("AIScript.txt", 1, "Pattern 1 Name", "Box");
         f.Set("AIScript.txt", 1, "Pattern 1 Center", "Source Position");
         f.Set("AIScript.txt", 1, "Pattern 1 XOffset", "5 0");
         f.Set("AIScript.txt", 1, "Pattern 1 YOffset", "0 5");
     },
     "AIScript.txt", 1, "Pattern 1 Name", "pattern 1 \"Box\" is past the 0 patterns read", true},
    {"asset file", [](auto& f) { f.Set("Sounds.txt", 1, "Sound Effect Filename", "boop.wav"); },
     "Sounds.txt", 1, "Sound Effect Filename", "sound \"boop.wav\" not found in Sounds/", true},
    {"missing mesh", [](auto& f) { f.Set("XFiles.txt", 1, "XFile", "gone.x"); },
     "XFiles.txt", 1, "XFile", "mesh \"gone.x\" not found in the campaign's xfiles/", true},
    {"missing landscape", [](auto& f) { f.Set("Alpha.txt", 3, "Landscape Bitmap Filename", "gone.bmp"); },
     "Alpha.txt", 3, "Landscape Bitmap Filename", "landscape \"gone.bmp\" not found in Images/Landscapes/", true},
    {"misspelt optional key",
     [](auto& f) {
         // Removes the correct key before adding the misspelt one, so the record holds only the
         // misspelt name.
         f.Erase("Alpha.txt", 3, "Landing Distance");
         f.Set("Alpha.txt", 3, "Landing Distanse", "10");
     },
     "Alpha.txt", 3, "Landing Distanse", "the game reads \"Landing Distance\", not this name: its value is lost", true},
    {"misspelt required key",
     [](auto& f) {
         // Store Name is required, so its misspelling is reported as the load error for a missing
         // field.
         f.Erase("Stores.txt", 2, "Store Name");
         f.Set("Stores.txt", 2, "Store Nmae", "beta dock");
     },
     "Stores.txt", 2, "Store Nmae",
     "Could not find field \"Store Name\" in record \"alpha dock\". (\"Store Nmae\" on this line is not that name)",
     true},
    {"unknown key", [](auto& f) { f.Set("Stores.txt", 1, "Store Colour", "red"); },
     "Stores.txt", 1, "Store Colour", "the game does not read this field", true},
    {"class past its group's count",
     [](auto& f) {
         // The group's count is left as it is, so class 2 is never read.
         f.Set("Stores.txt", 1, "Comp Group 1 Comp Class 2 Name", "Blaster");
         f.Set("Stores.txt", 1, "Comp Group 1 Comp Class 2 Appearance Chance", "50");
     },
     "Stores.txt", 1, "Comp Group 1 Comp Class 2 Name", "the game does not read this field", true},
    {"second store of one name", [](auto& f) { f.Set("Stores.txt", 2, "Store Name", "Alpha Dock"); },
     "Stores.txt", 2, "Store Name", "\"Alpha Dock\" is also the name of the record at line", true},
    {"negative repair cost", [](auto& f) { f.Set("Stores.txt", 1, "Hull Repair Cost Per Unit", "-5"); },
     "Stores.txt", 1, "Hull Repair Cost Per Unit", "warning: negative cost -5 is used as written", false},
    {"negative job failure cost", [](auto& f) { f.Set("Jobs.txt", 1, "Job Failure Cost", "-300"); },
     "Jobs.txt", 1, "Job Failure Cost", "warning: negative cost -300 is used as written", false},
};

// Lets gtest print a parameter by its rule instead of as raw bytes.
void PrintTo(const Seeded_Fault& fault, std::ostream* out) { *out << fault.rule; }

// Runs one test per entry of Seeded_Faults, each in its own temporary folder from Campaign_Check.
class Seeded_Fault_Check : public Campaign_Check, public ::testing::WithParamInterface<Seeded_Fault> {};

TEST_P(Seeded_Fault_Check, GivesItsLine) {
    const Seeded_Fault& fault = GetParam();
    Campaign_Fixture fixture;
    // Only the seeded change separates this fixture from the clean one, which gives no findings.
    fault.seed(fixture);
    const auto result = Check(fixture);

    // A missing field is reported at its record's first line.
    const int line = fault.field == std::string("Name") && fault.message_part[0] == 'C'
                         ? fixture.Record_Line(fault.file, fault.record)
                         : fixture.Line(fault.file, fault.record, fault.field);
    // The finding must begin with the file's path and line, e.g. ".../Ships.txt:12: ".
    const std::string prefix = Campaign_Fixture::Path(root_, fault.file) + ":" + std::to_string(line) + ": ";
    // Any finding with this prefix that contains the message part counts; other findings may
    // accompany it.
    const auto found = std::find_if(result.lines.begin(), result.lines.end(), [&](const std::string& l) {
        return l.starts_with(prefix) && l.find(fault.message_part) != std::string::npos;
    });
    EXPECT_NE(found, result.lines.end()) << "expected " << prefix << "... " << fault.message_part << "\ngot:\n"
                                         << result.output;
    if (found != result.lines.end()) {
        // The finding has to be a warning exactly when the fault is not an error.
        EXPECT_EQ(Is_Warning(*found), !fault.is_error) << *found;
    }
    // Any error gives exit code 1. Warnings alone leave it at 0.
    EXPECT_EQ(result.exit_code, fault.is_error ? 1 : 0) << result.output;
    // Errors come first, then warnings, then their tally.
    const auto first_warning = std::find_if(result.lines.begin(), result.lines.end(), Is_Warning);
    // Every line after the first warning must be a warning too. With no warnings, first_warning is
    // end and the check passes.
    EXPECT_TRUE(std::all_of(first_warning, result.lines.end(), Is_Warning)) << result.output;
    const auto warnings = std::count_if(result.lines.begin(), result.lines.end(), Is_Warning);
    // The tally counts the remaining lines as errors: 3 lines with 1 warning must read "2 errors,
    // 1 warnings".
    EXPECT_EQ(result.summary, std::to_string(static_cast<std::ptrdiff_t>(result.lines.size()) - warnings) +
                                  " errors, " + std::to_string(warnings) + " warnings")
        << result.output;
}

// The tally goes to standard error, so standard output stays one finding a
// line for the scripts that read it.
TEST_F(Campaign_Check, TallyStaysOffStandardOutput) {
    Campaign_Fixture fixture;
    // A negative repair cost gives a warning only, so any lines must all be warnings.
    fixture.Set("Stores.txt", 1, "Hull Repair Cost Per Unit", "-5");
    fixture.Write(root_);
    const auto both = Run_Check("--data " + root_.string());
    ASSERT_FALSE(both.lines.empty());
    // With stderr merged, the tally counts every finding line as a warning.
    EXPECT_EQ(both.summary, "0 errors, " + std::to_string(both.lines.size()) + " warnings") << both.output;
    // With stderr dropped, the tally is gone but the findings are the same lines.
    const auto findings_only = Run_Check("--data " + root_.string(), " 2>/dev/null");
    EXPECT_EQ(findings_only.summary, "");
    EXPECT_EQ(findings_only.lines, both.lines);
}

// "none" is how a display-text page says it has no picture: no file to miss.
TEST_F(Campaign_Check, PageWithoutPictureIsNoMissingAsset) {
    Campaign_Fixture fixture;
    // Both letter cases mean no picture, so neither may give a finding.
    for (const char* none : {"none", "None"}) {
        fixture.Set("Texts.txt", 1, "Page 1 Bitmap Filename", none);
        const auto result = Check(fixture);
        EXPECT_EQ(result.output, "") << none;
    }
    // A file name that only begins with "none" is still looked for, and reported when missing.
    fixture.Set("Texts.txt", 1, "Page 1 Bitmap Filename", "nonesuch.bmp");
    const auto missing = Check(fixture);
    EXPECT_NE(missing.output.find("picture \"nonesuch.bmp\" not found"), std::string::npos) << missing.output;
}

// A field line written without ":=" splits its record: the loader then blames
// fields missing from the first part, and the checker names the line itself.
TEST_F(Campaign_Check, LineWithoutAssignmentIsNamedAsTheRecordsEnd) {
    Campaign_Fixture fixture;
    fixture.Write(root_);
    const std::string path = Campaign_Fixture::Path(root_, "Ships.txt");
    // The line is taken before the edit; the edit changes no line count, so the number still
    // holds.
    const int broken = fixture.Line("Ships.txt", 1, "Base Hull");
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        text = read.str();
    }
    // The 13 characters "Base Hull := " become "Base Hull ", which drops the assignment but keeps
    // the line.
    const auto at = text.find("Base Hull := ");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 13, "Base Hull ");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

    const auto result = Run_Check("--data " + root_.string());
    EXPECT_EQ(result.exit_code, 1);
    // The field part before the message is empty, which gives ": : " after the line number.
    const std::string expected = path + ":" + std::to_string(broken) + ": : line " + std::to_string(broken) +
                                 " has no ':=' and ends the record";
    EXPECT_NE(std::find(result.lines.begin(), result.lines.end(), expected), result.lines.end()) << result.output;
}

// A file named by two fields of one group (the two slot-layout files, the
// four asteroid and nebula files, the meshes and the presets) is checked
// once: its findings are not printed twice.
TEST_F(Campaign_Check, AFileNamedTwiceInAGroupIsCheckedOnce) {
    struct Case {
        const char* what;
        std::function<void(Campaign_Fixture&)> seed;
        const char* finding;
    };
    // Each case damages a file named twice in its group; its finding has to appear exactly once.
    const Case cases[] = {
        {"slot layouts", [](auto& f) { f.Set("Layouts.txt", 1, "Slot 2 Comp Type Allowed", "gun"); },
         "kind \"gun\" is none of"},
        {"asteroids and nebulae",
         [](auto& f) {
             // The nebula field now names the asteroid file as well, so two fields of one group
             // point at one file.
             f.Set("CampaignData.txt", 1, "Stellar Object Type Nebulae Low Detail Filename", "Asteroids.txt");
             f.Set("Asteroids.txt", 1, "Number Of Asteroids Present Max", "many");
         },
         "\"many\" is not a whole number"},
        {"meshes and presets",
         [](auto& f) {
             // The preset field now names the mesh file as well.
             f.Set("CampaignData.txt", 1, "Preset XFiles Filename", "XFiles.txt");
             f.Set("XFiles.txt", 1, "Number Of Firing Points", "lots");
         },
         "\"lots\" is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Campaign_Fixture fixture;
        c.seed(fixture);
        const auto result = Check(fixture);
        std::size_t found = 0;
        // Searching again from at + 1 counts every occurrence in the whole output, so a repeated
        // finding is caught.
        for (std::size_t at = result.output.find(c.finding); at != std::string::npos;
             at = result.output.find(c.finding, at + 1))
            ++found;
        EXPECT_EQ(found, 1u) << result.output;
    }
}

// Every data file the campaign file's fields are declared to name is looked
// for and checked as its declared kind, whether or not the checker reads it
// for its cross-references; a field of no kind (the campaign's texts, the
// communications file) is never looked for.
TEST_F(Campaign_Check, EveryDeclaredDataFileIsLookedForAndCheckedAsItsKind) {
    // Registered_Check_Kinds gives the kind names the checker accepts; an empty set would make the
    // checks below pass vacuously.
    const auto kinds = vantorex::testing::Registered_Check_Kinds();
    ASSERT_FALSE(kinds.empty());
    Campaign_Fixture fixture;
    // Every field, of a kind or not, is pointed at the same missing file. A field that names a
    // data file must also have its kind registered.
    for (const auto& field : vantorex::Campaign_Name_Fields) {
        if (field.Names_A_Data_File()) {
            EXPECT_TRUE(kinds.count(std::string(field.Kind.Check_Kind)))
                << field.Field << ": no check-file kind \"" << field.Kind.Check_Kind << "\"";
        }
        fixture.Set("CampaignData.txt", 1, std::string(field.Field), "Missing.txt");
    }
    const auto result = Check(fixture);
    for (const auto& field : vantorex::Campaign_Name_Fields) {
        const std::string line = Campaign_Fixture::Path(root_, "CampaignData.txt") + ":" +
                                 std::to_string(fixture.Line("CampaignData.txt", 1, std::string(field.Field))) + ": " +
                                 std::string(field.Field) + ": file \"Missing.txt\" not found in the campaign folder";
        // A field that names a data file gives exactly one "not found" finding; a field of no kind
        // gives none.
        EXPECT_EQ(std::count(result.lines.begin(), result.lines.end(), line), field.Names_A_Data_File() ? 1 : 0)
            << line;
    }
}

// A file without its *BEGIN* marker is damaged from its first line on: the
// finding points there, at the marker.
TEST_F(Campaign_Check, MissingBeginIsReportedAtTheFirstLine) {
    Campaign_Fixture fixture;
    fixture.Write(root_);
    const std::string path = Campaign_Fixture::Path(root_, "Stores.txt");
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        text = read.str();
    }
    const auto at = text.find("*BEGIN*");
    ASSERT_NE(at, std::string::npos);
    // Changes the 7 characters "*BEGIN*" to "*BEGN*", which removes the marker without changing
    // any line numbers.
    text.replace(at, 7, "*BEGN*");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

    const auto result = Run_Check("--data " + root_.string());
    EXPECT_EQ(result.exit_code, 1);
    const std::string expected = path + ":1: *BEGIN*: Cannot find *BEGIN*";
    EXPECT_NE(std::find(result.lines.begin(), result.lines.end(), expected), result.lines.end()) << result.output;
}

// One missing class named by two members of one group is one damage: one
// finding, at the first field naming it.
TEST_F(Campaign_Check, OneMissingNameIsReportedOnce) {
    Campaign_Fixture fixture;
    // The group is grown to two members, and both name the same missing class.
    fixture.Set("Groups.txt", 1, "Number In Group", "2");
    fixture.Set("Groups.txt", 1, "Group Enemy 1 Class Name", "Ghost");
    fixture.Set("Groups.txt", 1, "Group Enemy 2 Class Name", "Ghost");
    // The second member's other fields are filled in, so the missing class is the only thing wrong
    // with it.
    fixture.Set("Groups.txt", 1, "Group Enemy 2 Is Leader", "false");
    fixture.Set("Groups.txt", 1, "Group Enemy 2 Ship Level Plus", "0");
    fixture.Set("Groups.txt", 1, "Group Enemy 2 Number of Modifiers", "0");
    const auto result = Check(fixture);
    const auto count = std::count_if(result.lines.begin(), result.lines.end(), [](const std::string& line) {
        return line.find("no enemy class \"Ghost\"") != std::string::npos;
    });
    // Two fields name "Ghost", but only one finding may report it.
    EXPECT_EQ(count, 1) << result.output;
    EXPECT_EQ(result.exit_code, 1);
}

// The bundled sample campaign loads without a single error.
TEST(Sample_Campaign_Check, HasNoErrors) {
    const fs::path content = fs::path(VANTOREX_SOURCE_DIR) / "content";
    // The test is skipped, not failed, when the source tree has no sample campaign.
    if (!fs::exists(content / "Campaigns")) GTEST_SKIP() << "no sample campaign in " << content;
    const auto result = Run_Check("--data " + content.string());
    EXPECT_EQ(result.exit_code, 0) << result.output;
    // Warnings are allowed in the sample; no line may be an error.
    EXPECT_TRUE(std::all_of(result.lines.begin(), result.lines.end(), Is_Warning)) << result.output;
}

// Test names come from each rule, with every character that is not a letter or digit turned into
// '_': "enemy hull, exact case" becomes "enemy_hull__exact_case".
INSTANTIATE_TEST_SUITE_P(Rules, Seeded_Fault_Check, ::testing::ValuesIn(Seeded_Faults),
                         [](const ::testing::TestParamInfo<Seeded_Fault>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.rule))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace

// The sample campaign as a game to play, read through the game's data-file
// reader (`vantorex-data dump`): every kind of weapon is for sale somewhere,
// every enemy class can be met, a new captain finds work, a shipyard, a
// spacedock and a winnable first fight at the start, and the story's missions
// lead from the first one to the campaign's end.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;

// Campaign files are read from the source tree, not from a build copy.
const fs::path Campaign_Folder = fs::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach";

using Record = std::vector<std::pair<std::string, std::string>>;

// Reads one quoted token: ">>" skips whitespace and takes the opening quote, and the text then
// runs to the closing quote or the end of the stream. "\x" and two hex digits become that byte,
// and a backslash before any other character keeps only that character, so a backslashed quote
// does not end the token.
std::string Unquote(std::istream& in) {
    std::string text;
    char c = 0;
    in >> c;  // the opening quote
    while (in.get(c) && c != '"') {
        if (c == '\\' && in.get(c) && c == 'x') {
            char hex[3] = {0, 0, 0};
            in.get(hex[0]);
            in.get(hex[1]);
            c = static_cast<char>(std::stoi(hex, nullptr, 16));
        }
        text += c;
    }
    return text;
}

// The records of a campaign file as the game's reader splits them.
std::vector<Record> Read(const std::string& file) {
    // Runs the data tool's dump on one campaign file. Each line starting "record " opens a new
    // record, and each other line holds a quoted field name and then a quoted value.
    const auto run = vantorex::test::Run_Data_Tool("dump '" + (Campaign_Folder / file).string() + "'");
    EXPECT_EQ(run.exit_code, 0) << file;
    std::vector<Record> records;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("record ", 0) == 0) {
            records.emplace_back();
            continue;
        }
        // Lines before the first "record " line belong to no record and are dropped.
        if (records.empty()) continue;
        std::istringstream fields(line);
        std::string name = Unquote(fields);
        std::string value = Unquote(fields);
        records.back().emplace_back(std::move(name), std::move(value));
    }
    return records;
}

// The first field with that name wins. A missing field gives the empty string, so callers cannot
// tell it from an empty value.
std::string Get(const Record& record, const std::string& field) {
    for (const auto& [name, value] : record)
        if (name == field) return value;
    return "";
}

bool Ends_With(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every value whose field name ends with the suffix.
std::vector<std::string> Values_Ending(const Record& record, const std::string& suffix) {
    // Empty values are left out, so a blank slot is not counted as a name or type.
    std::vector<std::string> values;
    for (const auto& [name, value] : record)
        if (Ends_With(name, suffix) && !value.empty()) values.push_back(value);
    return values;
}

// True if any field ending " Type" holds the given effect.
bool Has_Effect(const Record& component, const std::string& type) {
    for (const auto& value : Values_Ending(component, " Type"))
        if (value == type) return true;
    return false;
}

// The kinds of weapon a player can fit, and what makes a component one.
std::set<std::string> Weapon_Kinds_Of(const Record& component) {
    // One component can have several kinds at once. For example, an autofiring beam counts as both
    // "Beam" and "Point Defence". A weapon type of "None" adds no kind.
    std::set<std::string> kinds;
    const std::string type = Get(component, "Weapon Type");
    if (!type.empty() && type != "None") kinds.insert(type);
    if (Get(component, "Weapon Autofires") == "TRUE") kinds.insert("Point Defence");
    if (Has_Effect(component, "Launches / Recovers Fighters")) kinds.insert("Fighter Bay");
    if (Has_Effect(component, "Is Unit")) kinds.insert("Fighter");
    return kinds;
}

// Every non-empty value of a field ending " Name" counts as a sold class. The store's own "Store
// Name" also ends that way, so it is skipped.
std::set<std::string> Sold_Classes() {
    std::set<std::string> sold;
    for (const Record& store : Read("Stores.txt"))
        for (const auto& name : Values_Ending(store, " Name"))
            if (name != Get(store, "Store Name")) sold.insert(name);
    return sold;
}

// Only components whose class name some store sells are grouped by kind. Using operator[] on a
// kind that was never filled creates an empty list, which the check then reports.
TEST(Sample_Campaign_Play, Every_Weapon_Kind_Is_Sold_In_Some_Store) {
    const auto sold = Sold_Classes();
    std::map<std::string, std::vector<std::string>> sold_by_kind;
    for (const Record& component : Read("Components.txt"))
        for (const auto& kind : Weapon_Kinds_Of(component))
            if (sold.count(Get(component, "Class Name"))) sold_by_kind[kind].push_back(Get(component, "Class Name"));
    for (const char* kind :
         {"Beam", "Bolt", "Torpedo", "Directed Torpedo", "Mine", "Point Defence", "Fighter Bay", "Fighter"}) {
        EXPECT_FALSE(sold_by_kind[kind].empty()) << "no store sells a weapon of kind " << kind;
    }
}

// Where an enemy class can be met: an appearance group (directly, as a
// variation or in one of its groups), a job's ships, a ship placed on a map,
// or a fighter launched from a carrier that carries its unit.
std::set<std::string> Enemy_Classes_Met() {
    // Maps each group name to its member class names, so the groups found below can be expanded
    // into classes.
    std::map<std::string, std::vector<std::string>> group_members;
    for (const Record& group : Read("EnemyGroups.txt"))
        group_members[Get(group, "Group Name")] = Values_Ending(group, " Class Name");
    std::set<std::string> met;
    std::set<std::string> groups_used;
    const auto appearances = Read("EnemyAppearances.txt");
    // Starts at 1, skipping the file's first record. Fields named "Ship ... Name" give classes,
    // and fields named "Group ... Name" give groups.
    for (std::size_t i = 1; i < appearances.size(); ++i) {
        for (const auto& [name, value] : appearances[i]) {
            if (name.rfind("Ship ", 0) == 0 && Ends_With(name, " Name")) met.insert(value);
            if (name.rfind("Group ", 0) == 0 && Ends_With(name, " Name")) groups_used.insert(value);
        }
    }
    for (const Record& job : Read("Jobs.txt")) {
        for (const auto& value : Values_Ending(job, " Specific Enemy Class Name")) met.insert(value);
        for (const auto& value : Values_Ending(job, " Specific Enemy Group")) groups_used.insert(value);
        for (const auto& value : Values_Ending(job, " Group Name")) groups_used.insert(value);
    }
    // Every file in the campaign folder whose name starts with "Map_" is read as a map.
    for (const auto& entry : fs::directory_iterator(Campaign_Folder)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("Map_", 0) != 0) continue;
        for (const Record& object : Read(file))
            if (!Get(object, "Enemy Class Name").empty()) met.insert(Get(object, "Enemy Class Name"));
    }
    // Groups are expanded only after every source is read, so a group named by a job counts as
    // well as one named by an appearance. A group missing from EnemyGroups.txt expands to nothing.
    for (const auto& group : groups_used)
        for (const auto& member : group_members[group]) met.insert(member);
    // Carriers launch the fighters whose units they carry.
    std::set<std::string> units;
    for (const Record& component : Read("Components.txt"))
        if (Has_Effect(component, "Is Unit")) units.insert(Get(component, "Class Name"));
    const auto enemies = Read("Enemies.txt");
    // Repeats until a pass adds nothing. For example, pass 1 adds fighter B because met carrier A
    // carries B's unit, pass 2 adds C because B's record carries C, and pass 3 adds nothing, so
    // the loop stops. It always ends, because met only grows and the set of units is finite.
    bool grew = true;
    while (grew) {
        grew = false;
        // Index 0 is skipped here too, so the file's first record is never treated as an enemy
        // class.
        for (std::size_t i = 1; i < enemies.size(); ++i) {
            if (!met.count(Get(enemies[i], "Name"))) continue;
            for (const auto& carried : Values_Ending(enemies[i], " Class"))
                if (units.count(carried) && met.insert(carried).second) grew = true;
        }
    }
    return met;
}

// Each enemy class after the file's first record must be reachable by one of the routes gathered
// above.
TEST(Sample_Campaign_Play, Every_Enemy_Class_Can_Be_Met) {
    const auto met = Enemy_Classes_Met();
    const auto enemies = Read("Enemies.txt");
    ASSERT_GT(enemies.size(), 1u);
    for (std::size_t i = 1; i < enemies.size(); ++i)
        EXPECT_TRUE(met.count(Get(enemies[i], "Name"))) << Get(enemies[i], "Name") << " appears nowhere";
}

// A placed object's name and start position, with all of its fields kept for later lookups.
struct Placed {
    std::string Name;
    double X = 0;
    double Y = 0;
    Record Fields;
};

// Skips the map's first record, which Starting_Point reads entrance fields from. Putting "0" in
// front lets an empty coordinate parse as 0.
std::vector<Placed> Objects_Of(const std::vector<Record>& map) {
    std::vector<Placed> objects;
    for (std::size_t i = 1; i < map.size(); ++i)
        objects.push_back({Get(map[i], "Obj Name"), std::stod("0" + Get(map[i], "Starting X")),
                           std::stod("0" + Get(map[i], "Starting Y")), map[i]});
    return objects;
}

// An empty value never matches, so a missing field in the caller gives nullptr. The returned
// pointer points into the vector and lasts as long as the vector does.
const Record* Find(const std::vector<Record>& records, const std::string& field, const std::string& value) {
    if (value.empty()) return nullptr;
    for (const Record& record : records)
        if (Get(record, field) == value) return &record;
    return nullptr;
}

// The starting system, and the spot a new ship starts at: the starting
// entrance's object plus its offset.
struct Start {
    std::vector<Record> Map;
    double X = 0;
    double Y = 0;
};

// CampaignData's first record names the starting map and entrance. The matching "Map ID" record
// gives the map's file. For entrance 2, the header fields read are "Entrance 2 Obj Name",
// "Entrance 2 Offset X" and "Entrance 2 Offset Y". If the system is not found, Map stays empty. If
// no object matches, X and Y stay 0, and if several match, the last one wins.
Start Starting_Point() {
    const auto campaign = Read("CampaignData.txt");
    const std::string map_number = Get(campaign.at(0), "Starting Map Number");
    const std::string entrance = Get(campaign.at(0), "Starting Map Entrance ID");
    const Record* system = Find(campaign, "Map ID", map_number);
    EXPECT_NE(system, nullptr);
    Start start;
    if (!system) return start;
    start.Map = Read(Get(*system, "Map Map Filename"));
    const Record& header = start.Map.at(0);
    const std::string prefix = "Entrance " + entrance + " ";
    for (const Placed& object : Objects_Of(start.Map)) {
        if (object.Name != Get(header, prefix + "Obj Name")) continue;
        start.X = object.X + std::stod(Get(header, prefix + "Offset X"));
        start.Y = object.Y + std::stod(Get(header, prefix + "Offset Y"));
    }
    return start;
}

// Sums hull, first armour and first shields. std::stod throws if any of these fields is missing.
double Toughness(const Record& hull) {
    return std::stod(Get(hull, "Base Hull")) + std::stod(Get(hull, "Base Armor 1")) +
           std::stod(Get(hull, "Base Shields 1"));
}

// The scripted play-through needs a fight within a short flight of the start,
// against a raider weaker than any starting ship, out of reach of the
// station's guns so the kill is the player's.
TEST(Sample_Campaign_Play, A_Weak_Raider_Waits_Near_The_Start) {
    const Start start = Starting_Point();
    ASSERT_FALSE(start.Map.empty());
    const auto enemies = Read("Enemies.txt");
    const auto enemy_hulls = Read("ShipsEnemyPurchase.txt");
    // Starts high, so the first starting hull always lowers it.
    double weakest_start = 1e9;
    for (const Record& hull : Read("ShipsStarting.txt")) weakest_start = std::min(weakest_start, Toughness(hull));
    const auto objects = Objects_Of(start.Map);
    const Placed* raider = nullptr;
    // The last attacking object on the map becomes the raider.
    for (const Placed& object : objects) {
        const Record* cls = Find(enemies, "Name", Get(object.Fields, "Enemy Class Name"));
        if (cls && Get(*cls, "Does Attack Player") == "TRUE") raider = &object;
    }
    ASSERT_NE(raider, nullptr) << "no raider waits in the starting system";
    const Record* cls = Find(enemies, "Name", Get(raider->Fields, "Enemy Class Name"));
    // Joins the raider's enemy class to its hull through the class's purchase class name.
    const Record* hull = Find(enemy_hulls, "Ship Class Name", Get(*cls, "Enemy Ship Purchase Class Name"));
    ASSERT_NE(hull, nullptr);
    EXPECT_LT(Toughness(*hull), weakest_start);
    EXPECT_LT(std::hypot(raider->X - start.X, raider->Y - start.Y), 500.0);
    // Checks every other placed enemy that does not attack the player; the raider's own class and
    // other attackers are skipped.
    for (const Placed& object : objects) {
        const Record* other = Find(enemies, "Name", Get(object.Fields, "Enemy Class Name"));
        if (!other || other == cls || Get(*other, "Does Attack Player") == "TRUE") continue;
        EXPECT_GT(std::hypot(raider->X - object.X, raider->Y - object.Y), 400.0) << object.Name;
    }
}

// A planet qualifies when its landing site offers a job centre, a shipyard and a spacedock. Each
// field ending " Type" names a service, and its centre ID sits in the field with the same prefix;
// for example, "Slot 1 Type" pairs with "Slot 1 Center ID".
TEST(Sample_Campaign_Play, The_Start_Has_A_Planet_With_Jobs_Yard_And_Dock_And_Jobs_For_A_New_Captain) {
    const Start start = Starting_Point();
    const auto sites = Read("Sites.txt");
    std::string job_centre;
    for (const Placed& object : Objects_Of(start.Map)) {
        const Record* site = Find(sites, "Site Name", Get(object.Fields, "Landing Site Name"));
        if (!site || Get(object.Fields, "Type") != "Planet") continue;
        std::map<std::string, std::string> centre_of;
        for (const auto& [name, value] : *site)
            if (Ends_With(name, " Type")) centre_of[value] = Get(*site, name.substr(0, name.size() - 5) + " Center ID");
        // If several planets qualify, each must be near the start, and the last one's job centre
        // is used.
        if (centre_of.count("Job Center") && centre_of.count("Ship Purchase") && centre_of.count("Spacedock")) {
            job_centre = centre_of["Job Center"];
            EXPECT_LT(std::hypot(object.X - start.X, object.Y - start.Y), 200.0) << object.Name;
        }
    }
    ASSERT_FALSE(job_centre.empty()) << "no planet of the starting system has a job centre, a shipyard and a spacedock";
    // Counts jobs whose site-centre list contains the job centre's ID and whose minimum level is
    // exactly "1".
    int first_jobs = 0;
    for (const Record& job : Read("Jobs.txt"))
        if (Get(job, "Job Present At Site Center IDs").find(job_centre) != std::string::npos &&
            Get(job, "Minimum Level For Appearance") == "1")
            ++first_jobs;
    EXPECT_GE(first_jobs, 2) << "a level 1 captain finds too little work at " << job_centre;
}

// Missions visible at the start lead, each through the event that completes
// it and the missions that event reveals, to one that ends the game.
TEST(Sample_Campaign_Play, The_Story_Leads_From_The_First_Mission_To_The_End) {
    // A depth-first walk over missions, starting from every mission that is visible at the start.
    const auto missions = Read("Missions.txt");
    const auto events = Read("Events.txt");
    std::set<std::string> reached;
    std::vector<std::string> open;
    for (const Record& mission : missions)
        if (Get(mission, "Visible") == "TRUE") open.push_back(Get(mission, "Name"));
    ASSERT_FALSE(open.empty());
    bool ended = false;
    while (!open.empty()) {
        const std::string name = open.back();
        open.pop_back();
        // A mission already reached is skipped, so a cycle of reveals cannot loop forever.
        if (!reached.insert(name).second) continue;
        const Record* mission = Find(missions, "Name", name);
        ASSERT_NE(mission, nullptr) << name;
        bool completed = false;
        for (const Record& event : events) {
            bool completes = false;
            std::vector<std::string> revealed;
            // Reads the event's fields in order. A "Result ... Type" field holds the action, and
            // the field right after it holds the mission that action applies to.
            for (std::size_t i = 0; i < event.size(); ++i) {
                const auto& [field, value] = event[i];
                if (!Ends_With(field, " Type") || field.rfind("Result ", 0) != 0 || i + 1 >= event.size()) continue;
                if (value == "Mission Completed" && event[i + 1].second == name) completes = true;
                if (value == "Mission Set Visible") revealed.push_back(event[i + 1].second);
            }
            // Missions revealed by an event are followed only when that same event completes the
            // current mission.
            if (!completes) continue;
            completed = true;
            for (const auto& next : revealed) open.push_back(next);
        }
        EXPECT_TRUE(completed) << "no event completes the mission " << name;
        if (Get(*mission, "Game Over") == "TRUE") ended = true;
    }
    EXPECT_TRUE(ended) << "the story never reaches a mission that ends the campaign";
    // The walk must reach at least 6 missions, not just one mission that ends the game.
    EXPECT_GE(reached.size(), 6u);
}

// A race's hails are HUD lines over black space: each speech colour stands
// out from black at least 7 to 1 (relative light of sRGB), so a newcomer
// reads what the Skarn shout as easily as the Harbourmaster's regards.
TEST(Sample_Campaign_Play, Every_Race_Hails_In_A_Colour_That_Reads_On_Black) {
    // Turns an sRGB channel into linear light, so 255 gives 1.0 and 0 gives 0. Contrast against
    // black is (L + 0.05) / 0.05, so 7 to 1 needs L of at least 0.30, and white reaches 21.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    int races = 0;
    for (const Record& record : Read("CampaignData.txt")) {
        for (const std::string& colour : Values_Ending(record, " Random Speech Color")) {
            int r = 0, g = 0, b = 0;
            char comma = 0;
            // Reads "r,g,b", with the char taking each comma. A colour that fails to parse keeps
            // zeros, which give contrast 1 and fail the check.
            std::istringstream(colour) >> r >> comma >> g >> comma >> b;
            const double contrast = (0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b) + 0.05) / 0.05;
            EXPECT_GE(contrast, 7.0) << colour;
            ++races;
        }
    }
    // At least 3 speech colours must be found, so an empty file cannot pass.
    EXPECT_GE(races, 3);
}

}  // namespace

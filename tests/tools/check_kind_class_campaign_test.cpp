// `vantorex-data check-file campaign`: the loader's findings plus what the game
// loads without a word (parallel lists out of step, dropped connections).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

// Exit code and output of one tool run, taken from what Run_Data_Tool returns.
struct Run_Result {
    int exit_code = 0;
    std::string output;
};

// Runs the data tool with the given arguments and keeps only its exit code and output.
Run_Result Run_Tool(const std::string& arguments) {
    const auto run = vantorex::test::Run_Data_Tool(arguments);
    return {run.exit_code, run.output};
}

// A campaign record of every field, then `tail` in the same record, then a
// map record.
std::string Campaign_File(const std::string& races, const std::string& connections) {
    std::string text = "Campaign\n*BEGIN*\n\n\n";
    for (const char* name :
         {"Name", "Description", "Intro Text Name", "Conclusion Text Name", "Character Data Set Identifier",
          "AI Script", "Character Stats Filename", "Components Filename", "Display Text Filename",
          "Missions Filename", "Communications Filename", "Events Filename", "Sites Filename", "Stores Filename",
          "Jobs Filename", "Sound Effects Filename", "Quadrant Map Filename", "Starting Player Ships Filename",
          "Purchase Ships Player Filename", "Purchase Ships Enemy Filename",
          "Component Configuration Slots Player Filename", "Component Configuration Slots Enemy Filename",
          "Master Space Objects XFile Filename", "Preset XFiles Filename",
          "Stellar Object Type Asteroids Low Detail Filename", "Stellar Object Type Asteroids High Detail Filename",
          "Stellar Object Type Nebulae Low Detail Filename", "Stellar Object Type Nebulae High Detail Filename",
          "Bitmap Effects Filename", "Master Enemies Filename", "Master Enemy Groups Filename",
          "Master Enemy Appearance Filename", "Master Enemy Random Comps Carried Filename", "Map Size Width",
          "Map Size Height", "Map Square Size", "Map Scaling Factor", "Weapon Scaling Factor",
          "Job Time Scaling Factor", "Starting Player Race", "Random Speech Check Time Interval (ms)",
          "Target Type Ship Defense Offset", "Target Type Base Defense Offset", "Target Type Satellite Defense Offset",
          "Target Type Fighter Defense Offset", "Target Type Torpedo Defense Offset", "Target Type Ship Attack Offset",
          "Target Type Base Attack Offset", "Target Type Satellite Attack Offset", "Target Type Fighter Attack Offset",
          "Title Music Filename", "Death Music Filename", "Base Ambient Lighting Percent For All Space Objects",
          "Ambient Lighting Percent Increase For All Ships", "Starting Map Number", "Starting Map Entrance ID",
})
        text += std::string(name) + " := 1\n";
    text += "Number Of Specific Speech Files := 0\nNumber Of Restricted Sites := 0\n";
    // The races are appended to the campaign record itself, after the two counts of zero.
    text += races;
    // The leading newline leaves a blank line, which ends the campaign record and starts the map
    // record, so the connections that follow belong to the map.
    text += "\nMap ID := 1\nMap Name := A\nMap Display Name := A\nMap Map Filename := a.txt\n"
            "Map System Type := Yellow\nMap Enemy Appearance Group := g\nMap Music Filename := m.ogg\n";
    text += connections;
    return text + "*END*\n";
}

// Two races, each filling all five parallel lists (name, ship names file, allies, speech file,
// speech color) once, so every list has length 2.
const std::string Two_Races =
    "Number Of Races := 2\n"
    "Race 1 Name := A\nRace 1 Ship Names Filename := a\nRace 1 Allies List := A\n"
    "Race 1 Random Speech Filename := s\nRace 1 Random Speech Color := 1,2,3\n"
    "Race 2 Name := B\nRace 2 Ship Names Filename := b\nRace 2 Allies List := B\n"
    "Race 2 Random Speech Filename := t\nRace 2 Random Speech Color := 1,2,3\n";

// A single connection from entrance 1 back to map 1, entrance 1; all three IDs are above 0, so it
// is kept.
const std::string One_Connection =
    "Map Number of Connections := 1\nMap Conn 1 Entrance ID := 1\nMap Conn 1 Destination Map Number := 1\n"
    "Map Conn 1 Dest Entrance ID := 1\nMap Conn 1 Connection Type := Two Way - Always\n";

// With every field present and the races and connection consistent, the checker exits 0 and prints
// nothing at all.
TEST(Check_Kind_Campaign, CleanCampaignPrintsNothing) {
    vantorex::test::Temp_Folder folder;
    const auto path = folder.Write("CampaignData.txt", Campaign_File(Two_Races, One_Connection));
    const auto result = Run_Tool("check-file campaign " + path);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "");
}

TEST(Check_Kind_Campaign, UnpaddedRaceListsAndDroppedConnectionsAreWarnings) {
    vantorex::test::Temp_Folder folder;
    std::string races = Two_Races;
    // Dropping race 2's allies leaves that list at length 1 against 2 for the others, and also
    // makes the field missing in record 1.
    races.erase(races.find("Race 2 Allies List := B\n"), std::string("Race 2 Allies List := B\n").size());
    std::string connections = One_Connection;
    // Replaces the 21 characters of "Dest Entrance ID := 1" so that the destination entrance
    // becomes 0, which gets the connection dropped.
    connections.replace(connections.find("Dest Entrance ID := 1"), 21, "Dest Entrance ID := 0");
    const auto path = folder.Write("CampaignData.txt", Campaign_File(races, connections));
    // Gives the 1-based line of a field's first occurrence in the same text that was written: one
    // plus the newlines before it. For "Number Of Races" this counts the 4 header lines and every
    // campaign field written before the races.
    const auto line_of = [&](const std::string& field) {
        const std::string text = Campaign_File(races, connections);
        return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(text.find(field)), '\n'));
    };
    const auto result = Run_Tool("check-file campaign " + path);
    EXPECT_EQ(result.exit_code, 1);
    // The output must match exactly and in this order: the missing field error at the record's
    // first line, then the race length warning at the race count, then the dropped connection
    // warning at the connection's entrance ID line. The exit code is 1 because of the error.
    EXPECT_EQ(result.output,
              path + ":5: Race 2 Allies List: Could not find field \"Race 2 Allies List\" in record 1.\n" + path +
                  ":" + line_of("Number Of Races") + ": Number Of Races: warning: race lists differ in length (Name 2, Ship Names Filename 2, "
                  "Allies List 1, Random Speech Filename 2, Random Speech Color 2): later entries move up to "
                  "earlier races, and readers use the first race\n" +
                  path + ":" + line_of("Map Conn 1 Entrance ID") + ": Map Conn 1 Entrance ID: warning: connection 1 of map 1 is dropped: its entrance, map and "
                  "destination entrance IDs must all be above 0\n");
}

}  // namespace

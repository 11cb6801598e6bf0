// The player character: the experience table and levels, credits and the
// trigger they fire, ranks, completed jobs, hostility, and its record.

#include "campaign/character.h"
#include "campaign/character_port_adapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "event_stand_ins.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

// The table rows are appended in order. `past_last` is the growth step beyond the table, and each
// level grants 3 command points.
TCharacter With_Table(std::vector<std::int32_t> table, std::int32_t past_last) {
    TCharacter c;
    for (std::int32_t need : table) c.Experience_Table.Add(need);
    c.Experience_Added_Past_Last_Level = past_last;
    c.Command_Points_Per_Level = 3;
    return c;
}

TEST(Character_Experience, TheNeedFollowsTheTableThenGrowsByTheStep) {
    TCharacter c = With_Table({100, 250, 500}, 400);
    // The need for level L is table entry L+1; past the table, the last entry grows by the step.
    // For level 3: 500 + 400 = 900. For level 10: 500 + 8 × 400 = 3700.
    const std::pair<int, std::int32_t> rows[] = {{1, 250}, {2, 500}, {3, 900}, {4, 1300}, {10, 3700}};
    for (const auto& [level, need] : rows) {
        c.Level = static_cast<std::uint16_t>(level);
        EXPECT_EQ(c.Experience_For_Next_Level(), need) << "level " << level;
    }
}

TEST(Character_Experience, AddingGainsLevelsWithOneSound) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> table;
        std::int32_t past_last;
        std::int32_t added;
        int level;
        std::int32_t experience;
        int sounds;
    };
    // Traces: 800 pays 250 (to level 2), then 500 (to level 3), leaving 50 against the 900 needed.
    // With step 0 and {100, 250}, 760 pays 250 three times, reaching level 4 with 10 left. With
    // step -300, the level 2 need is -50, so the climb stops at 9750.
    const Case cases[] = {
        {"short of a level", {100, 250, 500}, 400, 249, 1, 249, 0},
        {"one level", {100, 250, 500}, 400, 250, 2, 0, 1},
        {"two levels at once, one sound", {100, 250, 500}, 400, 800, 3, 50, 1},
        {"past the table", {100, 250, 500}, 400, 250 + 500 + 900 + 10, 4, 10, 1},
        // A need of 0 or less past the table is no further level, not a loop.
        {"step 0, last entry 0", {100, 0}, 0, 1000, 1, 1000, 0},
        {"step 0 keeps the last need", {100, 250}, 0, 760, 4, 10, 1},
        {"negative step", {100, 250}, -300, 10000, 2, 9750, 1},
        {"empty table", {}, 400, 5000, 1, 5000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::Recording_Messages messages;
        TCharacter ch = With_Table(c.table, c.past_last);
        ch.Messages = &messages;
        ch.Add_Experience(c.added);
        EXPECT_EQ(ch.Level, c.level);
        EXPECT_EQ(ch.Experience, c.experience);
        // Each gained level adds the helper's 3 command points.
        EXPECT_EQ(ch.Unspent_Command_Points, (c.level - 1) * 3);
        EXPECT_EQ(messages.Sounds.size(), static_cast<std::size_t>(c.sounds));
    }
}

// The adapter is used through the base port and changes the wrapped character itself; 800 gives
// level 3 with 50 left, as traced above.
TEST(Character_Experience, TheSimulationsPortUsesTheLevelRules) {
    TCharacter c = With_Table({100, 250, 500}, 400);
    TCharacter_Port_Adapter port(c);
    TCharacter_Port& simulation = port;
    simulation.Add_Experience(800);
    EXPECT_EQ(simulation.Character_Level(), 3);
    EXPECT_EQ(c.Experience, 50);
}

// Experience is clamped at 0 on the way down, and the level never drops. Even int32 min only
// brings experience to 0.
TEST(Character_Experience, ChangingNeverLowersTheLevel) {
    TCharacter c = With_Table({100, 250, 500}, 400);
    c.Level = 3;
    c.Experience = 30;
    c.Change_Experience(-50);
    EXPECT_EQ(c.Experience, 0);
    EXPECT_EQ(c.Level, 3);
    c.Experience = 30;
    c.Change_Experience(-10);
    EXPECT_EQ(c.Experience, 20);
    c.Change_Experience(0);
    EXPECT_EQ(c.Experience, 20);
    c.Change_Experience(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(c.Experience, 0);
}

TEST(Character_Experience, ACharacterFileWithoutLevelsIsRefused) {
    test::Temp_Folder folder;
    const std::string fields =
        "Command Points Per Level := 2\nStarting Credits := 1000\nBase Attack Rating := 1\n"
        "Base Defense Rating := 1\nBase Negotiation := 1\nBase Hull Regeneration Rate Per Second := 0\n"
        "Base Armor Regeneration Rate Per Second := 0\nBase Shields Regeneration Rate Per Second := 0\n"
        "Base Energy Regeneration Rate Per Second := 0\nAttack Rating - X Per 1 Command Pt := 1\n"
        "Defense Rating - X Per 1 Command Pt := 1\nNegotiation - X Per 1 Command Pt := 1\n"
        "Hull Regen - X Per 1 Command Pt := 1\nArmor Regen - X Per 1 Command Pt := 1\n"
        "Shields Regen - X Per 1 Command Pt := 1\nEnergy Regen - X Per 1 Command Pt := 1\n"
        "Maximum Attack Rating := 10\nMaximum Defense Rating := 10\nMaximum Negotiation := 10\n"
        "Maximum Hull Regen := 1\nMaximum Armor Regen := 1\nMaximum Shields Regen := 1\n"
        "Maximum Energy Regen := 1\nExperience Added Past Last Level := 400\n";
    // Each file shares the same header and fields and differs only in the level lines.
    const auto file = [&](const std::string& name, const std::string& levels) {
        return folder.Write(name, "Character\n*BEGIN*\n\n\n" + fields + levels + "*END*\n");
    };
    TCharacter c;
    c.Name = "Kira";
    std::vector<std::string> errors;
    // With zero levels the load fails and reports one error that mentions experience levels. No
    // field is taken from the file, so Command_Points_Per_Level stays 0.
    EXPECT_FALSE(c.Load_Character_Data(file("none.txt", "Number Of Experience Levels := 0\n"), &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("experience level"), std::string::npos);
    EXPECT_EQ(c.Command_Points_Per_Level, 0);
    // A completed job counted before the successful reload is gone after it, while Name is kept.
    c.Count_Completed_Job("Old Job");
    EXPECT_TRUE(c.Load_Character_Data(
        file("two.txt", "Number Of Experience Levels := 2\nExperience For Level 1 := 0\nExperience For Level 2 := 100\n"),
        &errors));
    EXPECT_EQ(c.Command_Points_Per_Level, 2);
    EXPECT_EQ(c.Starting_Credits, 1000);
    // The table is {0, 100}, so a level-1 character needs entry 2, which is 100.
    EXPECT_EQ(c.Experience_For_Next_Level(), 100);
    EXPECT_EQ(c.Name, "Kira");
    EXPECT_EQ(c.Completed_Job_Count("old job"), 0);
}

// Trigger 14 with result 4 shows one message per credit change. Subtracting 700 from 500 clamps to
// 0; +300 and then -100 give 200. Change_Credits(0) shows nothing, leaving 3 messages.
TEST(Character_Credits, ChangesClampAndReportTheTrigger) {
    test::Event_World w;
    auto& listener = w.Add_Event("Credits", "and", true);
    listener.Add_Trigger(14);
    listener.Add_Result(4, "changed");
    w.Character.Credits = 500;
    w.Character.Subtract_Credits(700);
    EXPECT_EQ(w.Character.Credits, 0);
    w.Character.Change_Credits(300);
    w.Character.Change_Credits(-100);
    EXPECT_EQ(w.Character.Credits, 200);
    w.Character.Change_Credits(0);
    EXPECT_EQ(w.Messages.Shown.size(), 3u);
    // Adding int32 max to 200 saturates at int32 max rather than wrapping, and the change is
    // reported as the fourth message.
    w.Character.Add_Credits(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(w.Character.Credits, std::numeric_limits<std::int32_t>::max());
    // Without a campaign nothing is reported.
    w.Character.Events = nullptr;
    w.Character.Subtract_Credits(1);
    EXPECT_EQ(w.Messages.Shown.size(), 4u);
}

TEST(Character_Rank, TitleAndGradeFollowTheLevel) {
    // Up to level 45, each level is one grade and five grades make a title; level 7 is Lt.
    // Commander Grade 2. From level 46 the title is Sky Marshal, and its grade rises every 5
    // levels: level 52 gives (52 - 46) / 5 + 1 = 2.
    const std::pair<int, const char*> rows[] = {{1, "Lieutenant (Grade 1)"},    {5, "Lieutenant (Grade 5)"},
                                                {6, "Lt. Commander (Grade 1)"}, {45, "Fleet Admiral (Grade 5)"},
                                                {46, "Sky Marshal (Grade 1)"},  {52, "Sky Marshal (Grade 2)"}};
    TCharacter c;
    for (const auto& [level, text] : rows) {
        c.Level = static_cast<std::uint16_t>(level);
        EXPECT_EQ(c.Character_Rank_And_Grade(), text);
    }
}

// Job names are counted without case and stored once each. Raising Attack with step 4 and maximum
// 10 gives 4, 8, then 10, and the callback runs on all three raises, the capped one included.
TEST(Character_Career, JobsSitesRatingsAndPoints) {
    TCharacter c;
    c.Count_Completed_Job("Cargo Run");
    c.Count_Completed_Job("CARGO RUN");
    c.Count_Completed_Job("Escort");
    EXPECT_EQ(c.Completed_Job_Count("cargo run"), 2);
    EXPECT_EQ(c.Completed_Job_Names.size(), 2u);
    EXPECT_EQ(c.Completed_Job_Count("none"), 0);
    c.Add_Paid_Site("Earth Dock");
    EXPECT_TRUE(c.Site_Fee_Paid("earth dock"));
    EXPECT_FALSE(c.Site_Fee_Paid("Mars"));
    c.Rating_Steps[0] = 4;
    c.Rating_Maxima[0] = 10;
    int recomputed = 0;
    c.On_Ratings_Changed = [&] { ++recomputed; };
    for (int i = 0; i < 3; ++i) c.Raise_Rating(Character_Rating::Attack);
    EXPECT_DOUBLE_EQ(c.Rating(Character_Rating::Attack), 10);
    EXPECT_EQ(recomputed, 3);
    c.Unspent_Command_Points = 1;
    EXPECT_TRUE(c.Use_Command_Point());
    // A command point can only be used while one is unspent.
    EXPECT_FALSE(c.Use_Command_Point());
}

// Hostility is capped at 60 even when 150 is added. After 299 decays of 200, 0.2 remains, so the
// race is still hostile; the 300th decay ends it. Race numbers 0, 21 and -1 are ignored.
TEST(Character_Hostility, CappedAtSixtySecondsAndDecays) {
    TCharacter c;
    c.Add_Race_Hostility(3, 150);
    EXPECT_DOUBLE_EQ(c.Race_Hostility_Of(3), 60.0);
    EXPECT_TRUE(c.Race_Hostile_To_Player(3));
    for (int i = 0; i < 299; ++i) c.Decay_Race_Hostility(200);
    EXPECT_TRUE(c.Race_Hostile_To_Player(3));
    c.Decay_Race_Hostility(200);
    EXPECT_FALSE(c.Race_Hostile_To_Player(3));
    for (const int race : {0, 21, -1}) {
        c.Add_Race_Hostility(race, 10);
        EXPECT_FALSE(c.Race_Hostile_To_Player(race));
    }
}

// Because both byte strings must be equal, every field, including negative credits, must survive
// the round trip unchanged.
TEST(Character_Record, WriteReadWriteGivesTheSameBytes) {
    TCharacter c = With_Table({100, 250}, 50);
    c.Name = "Kira";
    c.Level = 7;
    c.Credits = -3;
    c.Experience = 42;
    c.Unspent_Command_Points = 2;
    c.New_Mission_Flag = true;
    c.Starting_Credits = 900;
    c.Ratings[6] = 1.5;
    c.Rating_Steps[2] = 0.25;
    c.Rating_Maxima[4] = 8;
    c.Count_Completed_Job("Escort");
    c.Add_Paid_Site("Earth");
    c.Add_Race_Hostility(20, 7);
    TValue_Writer first;
    c.Save_To_Stream(first);
    TCharacter loaded;
    TValue_Reader reader(first.Bytes());
    ASSERT_TRUE(loaded.Load_From_Stream(reader));
    EXPECT_TRUE(reader.At_End());
    TValue_Writer second;
    loaded.Save_To_Stream(second);
    EXPECT_TRUE(std::ranges::equal(first.Bytes(), second.Bytes()));
    EXPECT_EQ(loaded.Character_Rank_And_Grade(), "Lt. Commander (Grade 2)");
    // Adding 7 reads back as 3.5. Since the second write matches the first, 3.5 was already stored
    // before the first save.
    EXPECT_DOUBLE_EQ(loaded.Race_Hostility_Of(20), 3.5);
    // A cut record is refused and the character stays as it was.
    const auto bytes = first.Bytes();
    // Cutting the last 4 bytes must make loading throw, and the target keeps its old Name, so
    // nothing is committed from a partial record.
    TValue_Reader cut(bytes.first(bytes.size() - 4));
    TCharacter kept;
    kept.Name = "Kept";
    EXPECT_ANY_THROW(kept.Load_From_Stream(cut));
    EXPECT_EQ(kept.Name, "Kept");
}

}  // namespace
}  // namespace vantorex

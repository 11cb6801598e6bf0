/*
 * Reads speech data files into a table with one column per field, saves and restores that table
 * through a byte stream, and picks lines for ships to say. Load_Speech_File and
 * TSpeech_Class_Data_File_Loader turn each speech of a record into one row tagged with the
 * identifier passed in. Save_Speech_Class and Load_Speech_Class write and read the columns in a
 * fixed order. Choose_Speech_Text filters rows against a speaking ship, an addressed ship and a
 * situation, then posts one line through the campaign's callback. Its chance draws come from the
 * seeded game random source, so tests reseed with Randomize.
 */
#include "database/speech_class.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/enumerations.h"
#include "foundation/error_reports.h"
#include "foundation/game_random.h"

namespace vantorex {
namespace {

// Same frame as the site file but with two empty lines after *BEGIN*; the caller supplies every
// record and its blank separators.
std::string Speech_File(const std::string& records) { return "Speech\r\n*BEGIN*\r\n\r\n\r\n" + records + "*END*\r\n"; }

class Speech_File_Test : public ::testing::Test {
protected:
    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scope{reporter};
};

TEST_F(Speech_File_Test, RecordsBecomeRowsWithEveryColumn) {
    // Two records: the first gives two speeches, the second one. Friend Type "fRIEND" and the
    // mixed-case target types check that these fields are read without regard to case.
    const auto path = folder.Write("speech.txt", Speech_File("Friend Type := fRIEND\r\n"
                                                              "Source Target Types := Ship, BASE\r\n"
                                                              "Target Target Types := Fighter\r\n"
                                                              "Specific Target Race := Any\r\n"
                                                              "Number of Speeches := 2\r\n"
                                                              "Speech 1 Event := nearby\r\n"
                                                              "Speech 1 Text := Hello [%TargetShipName%]\r\n"
                                                              "Speech 1 Chance := 40\r\n"
                                                              "Speech 2 Event := Taking Shield/Armor Damage\r\n"
                                                              "Speech 2 Text := Ouch\r\n"
                                                              "Speech 2 Chance := 100\r\n"
                                                              "\r\n"
                                                              "Friend Type := Player\r\n"
                                                              "Source Target Types := Ship\r\n"
                                                              "Target Target Types := Ship\r\n"
                                                              "Specific Target Race := Terran\r\n"
                                                              "Number of Speeches := 1\r\n"
                                                              "Speech 1 Event := Death Spin\r\n"
                                                              "Speech 1 Text := Farewell\r\n"
                                                              "Speech 1 Chance := 5\r\n"));
    TSpeech_Class table;
    ASSERT_TRUE(Load_Speech_File(table, "Krell", path));
    EXPECT_TRUE(reporter.Error_Lists().empty());
    ASSERT_EQ(table.Count(), 3);
    // Record fields repeat on every row the record gives, and the identifier column holds the
    // argument, not anything in the file.
    EXPECT_EQ(table.Identifier, (std::vector<std::string>{"Krell", "Krell", "Krell"}));
    // Target race is kept as written ("Any"), while the two target type fields below come out in
    // lower case.
    EXPECT_EQ(table.Specific_Target_Race, (std::vector<std::string>{"Any", "Any", "Terran"}));
    EXPECT_EQ(table.Source_Target_Types, (std::vector<std::string>{"ship, base", "ship, base", "ship"}));
    EXPECT_EQ(table.Target_Target_Types, (std::vector<std::string>{"fighter", "fighter", "ship"}));
    EXPECT_EQ(table.Text, (std::vector<std::string>{"Hello [%TargetShipName%]", "Ouch", "Farewell"}));
    const std::vector<std::uint16_t> friend_types(table.Friend_Type.begin(), table.Friend_Type.end());
    const std::vector<std::uint16_t> events(table.Event.begin(), table.Event.end());
    const std::vector<std::uint16_t> chances(table.Chance.begin(), table.Chance.end());
    // Friend, Friend and Player become 2, 2 and 4; nearby, Taking Shield/Armor Damage and Death
    // Spin become events 1, 3 and 6.
    EXPECT_EQ(friend_types, (std::vector<std::uint16_t>{2, 2, 4}));
    EXPECT_EQ(events, (std::vector<std::uint16_t>{1, 3, 6}));
    EXPECT_EQ(chances, (std::vector<std::uint16_t>{40, 100, 5}));

    // A second file adds to the table under its own identifier.
    ASSERT_TRUE(Load_Speech_File(table, "Terran", path));
    ASSERT_EQ(table.Count(), 6);
    // Row 6 is index 5 of the zero-based string column, the last of the three new rows.
    EXPECT_EQ(table.Identifier[5], "Terran");
}

// Each record gives one speech; which become rows, and the error lines.
struct Drop_Case {
    const char* name;
    std::string identifier;
    std::string record;
    bool becomes_row;
    // The exact error lines the loader gives, in order; empty when the speech is dropped without a
    // report.
    std::vector<std::string> errors;
};

// Writes one record with a single speech, using bare LF line ends. An empty race or event leaves
// that field out entirely, which is how the cases test a missing field rather than an empty value.
std::string Record(const std::string& friend_type, const std::string& race, const std::string& event,
                   const std::string& text, const std::string& chance) {
    std::string record = "Friend Type := " + friend_type + "\n";
    record += "Source Target Types := Ship\nTarget Target Types := Ship\n";
    if (!race.empty()) record += "Specific Target Race := " + race + "\n";
    record += "Number of Speeches := 1\n";
    if (!event.empty()) record += "Speech 1 Event := " + event + "\n";
    record += "Speech 1 Text := " + text + "\n";
    record += "Speech 1 Chance := " + chance + "\n";
    return record;
}

TEST_F(Speech_File_Test, OnlyCompleteSpeechesBecomeRows) {
    // A chance of 0, empty text or an empty identifier drops the speech with no error line. Error
    // lines name the record by its Friend Type value, so in the unknown-relation case the same
    // text appears as both record name and value. A missing event gives two lines: one because the
    // field is absent and one because its empty value is unknown.
    const std::vector<Drop_Case> cases = {
        {"complete", "Krell", Record("Any", "any", "Nearby", "Hi", "1"), true, {}},
        {"chance 0", "Krell", Record("Any", "any", "Nearby", "Hi", "0"), false, {}},
        {"empty text", "Krell", Record("Any", "any", "Nearby", "", "50"), false, {}},
        {"empty identifier", "", Record("Any", "any", "Nearby", "Hi", "50"), false, {}},
        {"no target race",
         "Krell",
         Record("Any", "", "Nearby", "Hi", "50"),
         false,
         {"Could not find field \"Specific Target Race\" in record \"Any\"."}},
        {"unknown relation",
         "Krell",
         Record("Buddy", "any", "Nearby", "Hi", "50"),
         false,
         {"Unknown value \"Buddy\" for Friend Type in record \"Buddy\"."}},
        {"unknown event",
         "Krell",
         Record("Enemy", "any", "Sneezing", "Hi", "50"),
         false,
         {"Unknown value \"Sneezing\" for Speech 1 Event in record \"Enemy\"."}},
        {"missing event",
         "Krell",
         Record("Enemy", "any", "", "Hi", "50"),
         false,
         {"Could not find field \"Speech 1 Event\" in record \"Enemy\".",
          "Unknown value \"\" for Speech 1 Event in record \"Enemy\"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reporter.Clear();
        const auto path = folder.Write("speech.txt", Speech_File(c.record));
        TSpeech_Class table;
        // A fresh table and loader for each case, so counts, errors and dropped speeches belong to
        // this record alone.
        TSpeech_Class_Data_File_Loader loader(path, table, c.identifier);
        loader.Load_File();
        EXPECT_EQ(table.Count(), c.becomes_row ? 1 : 0);
        EXPECT_EQ(loader.Get_Error_List(), c.errors);
        // The checker hears of every speech the game drops.
        EXPECT_EQ(loader.Get_Dropped_Speeches().size(), c.becomes_row ? 0u : 1u);
    }
}

TEST_F(Speech_File_Test, MissingFriendTypeIsReportedByRecordNumberUnderTheSpeechHeader) {
    // No Friend Type line, so the record has no value to be named by.
    const auto path = folder.Write("speech.txt", Speech_File("Source Target Types := Ship\n"
                                                              "Target Target Types := Ship\n"
                                                              "Specific Target Race := any\n"
                                                              "Number of Speeches := 0\n"));
    TSpeech_Class table;
    EXPECT_FALSE(Load_Speech_File(table, "Krell", path));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Speech Class Data File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].File_Name, path);
    // Without a Friend Type, the record is named by its position, 1: unquoted in the missing-field
    // line but quoted as "1" in the unknown-value line.
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              (std::vector<std::string>{"Could not find field \"Friend Type\" in record 1.",
                                        "Unknown value \"\" for Friend Type in record \"1\"."}));
}

TEST(Speech_Table, AFullTableRefusesARowAndKeepsItsColumnsInStep) {
    TSpeech_Class table;
    int rows = 0;
    // Adds rows until Add_Row throws EListError; rows then holds how many were accepted.
    for (;; ++rows) {
        try {
            table.Add_Row("a", "any", "ship", "ship", 1, 1, 100, "x");
        } catch (const EListError&) {
            break;
        }
        // Ends the test if the table never refuses, rather than looping without end.
        ASSERT_LE(rows, TWordList::Largest_Capacity);
    }
    // Shows the refusal comes from reaching the table's capacity and not from an early failure.
    ASSERT_GT(rows, 30000);
    EXPECT_EQ(table.Count(), rows);
    // The refused row left no trace in any column: the word lists and string columns all hold
    // exactly the accepted rows.
    for (const int count : {table.Event.Count(), table.Chance.Count(), static_cast<int>(table.Identifier.size()),
                            static_cast<int>(table.Specific_Target_Race.size()),
                            static_cast<int>(table.Source_Target_Types.size()),
                            static_cast<int>(table.Target_Target_Types.size()), static_cast<int>(table.Text.size())})
        EXPECT_EQ(count, rows);
}

TEST(Speech_Table, StreamFormRoundTripsAndClearEmptiesEveryColumn) {
    TSpeech_Class table;
    table.Add_Row("Krell", "any", "ship, base", "fighter", 2, 3, 40, "Hello [%TargetShipName%]");
    table.Add_Row("Terran", "Krell", "ship", "ship", 4, 8, 100, "Torpedo away");
    TValue_Writer writer;
    // Save_Speech_Class writes all eight columns into the writer's byte buffer.
    table.Save_Speech_Class(writer);

    TValue_Reader reader(writer.Bytes());
    TSpeech_Class loaded;
    // A leftover row in the target; after loading, only the two saved rows remain, so loading
    // replaces the table's contents.
    loaded.Add_Row("old", "old", "old", "old", 1, 1, 1, "old");
    loaded.Load_Speech_Class(reader);
    // The load consumed every byte written, no more and no less.
    EXPECT_TRUE(reader.At_End());
    EXPECT_EQ(loaded.Identifier, table.Identifier);
    EXPECT_EQ(loaded.Specific_Target_Race, table.Specific_Target_Race);
    EXPECT_EQ(loaded.Source_Target_Types, table.Source_Target_Types);
    EXPECT_EQ(loaded.Target_Target_Types, table.Target_Target_Types);
    EXPECT_EQ(loaded.Text, table.Text);
    EXPECT_EQ(loaded.Friend_Type.Get_Item(2), 4);
    EXPECT_EQ(loaded.Event.Get_Item(1), 3);
    EXPECT_EQ(loaded.Chance.Get_Item(2), 100);

    // The same order as the plain list routines write it.
    TValue_Writer expected;
    // Identifier, target race, source and target types as string lists, then friend type, event
    // and chance as word lists, then text; the saved bytes must equal this sequence exactly.
    Write_Strings(expected, table.Identifier);
    Write_Strings(expected, table.Specific_Target_Race);
    Write_Strings(expected, table.Source_Target_Types);
    Write_Strings(expected, table.Target_Target_Types);
    Write_Word_List(expected, table.Friend_Type);
    Write_Word_List(expected, table.Event);
    Write_Word_List(expected, table.Chance);
    Write_Strings(expected, table.Text);
    EXPECT_TRUE(std::ranges::equal(writer.Bytes(), expected.Bytes()));

    loaded.Clear_Speech_Class();
    EXPECT_EQ(loaded.Count(), 0);
    EXPECT_TRUE(loaded.Identifier.empty());
    EXPECT_TRUE(loaded.Text.empty());
    EXPECT_EQ(loaded.Chance.Count(), 0);
}

TEST(Speech_Table, StreamWithColumnsOutOfStepIsRefusedAndTheTableKept) {
    // Two identifiers but one of everything else: a damaged saved game.
    TValue_Writer writer;
    // A stream in save order whose identifier column has two entries while every other column has
    // one.
    Write_Strings(writer, {"Krell", "Terran"});
    for (int i = 0; i < 3; ++i) Write_Strings(writer, {"any"});
    TWordList one;
    one.Add(1);
    for (int i = 0; i < 3; ++i) Write_Word_List(writer, one);
    Write_Strings(writer, {"Hi"});

    TSpeech_Class table;
    table.Add_Row("kept", "any", "ship", "ship", 1, 1, 100, "kept");
    TValue_Reader reader(writer.Bytes());
    // The mismatch raises Game_Error, and the table still holds only its earlier row, so nothing
    // from the stream was kept.
    EXPECT_THROW(table.Load_Speech_Class(reader), Game_Error);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Text[0], "kept");
}

// ---- Choosing a line ---------------------------------------------------------

class Choose_Speech_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the chance draws, and so the results, repeat from run to run.
        Randomize(7);
        campaign.Current_System_Name = "Sol";
        // Captures each line the chooser posts, and its color, instead of showing it.
        campaign.Post_HUD_Message = [this](const std::string& message, std::uint32_t color) {
            posted.push_back(message);
            colors.push_back(color);
        };
        // The speaker is a Krell ship not run by the player; the addressed ship is a Terran base
        // that is the player's ship. The defaults of Add match these: identifier KRELL, race any,
        // source ship, target base.
        speaker = {"Vex", "Raider", "Krell", Space_Object_Category::Ship, false};
        addressed = {"Bob", "Freighter", "Terran", Space_Object_Category::Base, true};
    }

    // A row that fits the fixture's ships in the Nearby situation.
    void Add(const std::string& text, std::uint16_t friend_type = 1, std::uint16_t chance = 100,
             const std::string& identifier = "KRELL", const std::string& race = "any",
             const std::string& source = "ship", const std::string& target = "base",
             Speech_Situation event = Speech_Situation::Nearby) {
        // The event column stores the numeric value of the situation.
        table.Add_Row(identifier, race, source, target, friend_type, static_cast<std::uint16_t>(event), chance, text);
    }

    bool Choose(bool is_friend = false, Speech_Situation situation = Speech_Situation::Nearby) {
        // Passes 0x00FF00 as the speaker's color; the first test checks that this color reaches
        // the callback.
        return Choose_Speech_Text(table, situation, &speaker, 0x00FF00, is_friend, &addressed, &campaign);
    }

    TSpeech_Class table;
    TSpeech_Campaign campaign;
    TSpeech_Ship speaker;
    TSpeech_Ship addressed;
    std::vector<std::string> posted;
    std::vector<std::uint32_t> colors;
};

TEST_F(Choose_Speech_Test, ReplacesEveryTokenAndPostsTheLineUnderTheSpeakersName) {
    Add("[%SourceShipName%]/[%SourceShipClass%]/[%SourceRace%] to [%TargetShipName%]/[%TargetShipClass%]/"
        "[%TargetRace%] in [%systemname%]");
    ASSERT_TRUE(Choose());
    ASSERT_EQ(posted.size(), 1u);
    // The line is prefixed with the speaker's name and " - ". The lowercase [%systemname%] is
    // still replaced, by the campaign's current system name.
    EXPECT_EQ(posted[0], "Vex - Vex/Raider/Krell to Bob/Freighter/Terran in Sol");
    EXPECT_EQ(colors[0], 0x00FF00u);
}

TEST_F(Choose_Speech_Test, NothingWithoutCampaignOrShips) {
    Add("Hi");
    // Each null pointer on its own makes the choice fail without posting anything.
    EXPECT_FALSE(Choose_Speech_Text(table, Speech_Situation::Nearby, &speaker, 0, false, &addressed, nullptr));
    EXPECT_FALSE(Choose_Speech_Text(table, Speech_Situation::Nearby, nullptr, 0, false, &addressed, &campaign));
    EXPECT_FALSE(Choose_Speech_Text(table, Speech_Situation::Nearby, &speaker, 0, false, nullptr, &campaign));
    EXPECT_TRUE(posted.empty());
}

TEST_F(Choose_Speech_Test, LineWithATokenWithoutValueIsNotShown) {
    // The addressed ship's class is empty, so [%TargetShipClass%] has no value and the line is not
    // posted.
    addressed.Class_Name.clear();
    Add("Nice [%TargetShipClass%]");
    EXPECT_FALSE(Choose());
    EXPECT_TRUE(posted.empty());
}

// Whether the one row of the table may be said, row by row.
TEST_F(Choose_Speech_Test, RowRules) {
    struct Row_Case {
        const char* name;
        std::uint16_t friend_type;
        bool is_friend;
        bool player_addressed;
        std::string identifier, race, source, target;
        bool fits;
    };
    // Friend type 1 fits any relation, 2 only a friend, 3 only a non-friend, and 4 only when the
    // addressed ship is the player's. 257 fails even with the player addressed, though its low
    // byte is 1. The identifier must match the speaker's race in any case, and the race column
    // must match the addressed ship's race or be "any". The source and target columns are comma
    // lists, with or without spaces, that must include the speaker's and the addressed ship's
    // category.
    const std::vector<Row_Case> cases = {
        {"any relation", 1, false, false, "krell", "any", "ship", "base", true},
        {"friend, is friend", 2, true, false, "krell", "any", "ship", "base", true},
        {"friend, not friend", 2, false, false, "krell", "any", "ship", "base", false},
        {"enemy, not friend", 3, false, false, "krell", "any", "ship", "base", true},
        {"enemy, is friend", 3, true, false, "krell", "any", "ship", "base", false},
        {"player, the player", 4, false, true, "krell", "any", "ship", "base", true},
        {"player, another ship", 4, false, false, "krell", "any", "ship", "base", false},
        {"relation 257 (a damaged save)", 257, false, true, "krell", "any", "ship", "base", false},
        {"another race speaks", 1, false, false, "terran", "any", "ship", "base", false},
        {"target race by name", 1, false, false, "Krell", "TERRAN", "ship", "base", true},
        {"target race ANY", 1, false, false, "Krell", "ANY", "ship", "base", true},
        {"another target race", 1, false, false, "Krell", "Zorg", "ship", "base", false},
        {"category in a list", 1, false, false, "Krell", "any", "fighter, ship", "satellite,base", true},
        {"speaker category missing", 1, false, false, "Krell", "any", "fighter", "base", false},
        {"target category missing", 1, false, false, "Krell", "any", "ship", "ship", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table.Clear_Speech_Class();
        posted.clear();
        addressed.Is_Player_Ship = c.player_addressed;
        Add("Hi", c.friend_type, 100, c.identifier, c.race, c.source, c.target);
        // Each case has one row at chance 100, so a fitting row is always said.
        EXPECT_EQ(Choose(c.is_friend), c.fits);
        EXPECT_EQ(posted.size(), c.fits ? 1u : 0u);
    }
}

TEST_F(Choose_Speech_Test, OnlyRowsOfTheSituationAreCandidates) {
    // A row for Firing_Beam_On_Target only, so the Nearby call finds no candidate.
    Add("fire", 1, 100, "krell", "any", "ship", "base", Speech_Situation::Firing_Beam_On_Target);
    EXPECT_FALSE(Choose(false, Speech_Situation::Nearby));
    EXPECT_TRUE(Choose(false, Speech_Situation::Firing_Beam_On_Target));
    EXPECT_EQ(posted, (std::vector<std::string>{"Vex - fire"}));
}

TEST_F(Choose_Speech_Test, ChanceIsDrawnPerRow) {
    Add("rare", 1, 1);
    int said = 0;
    // With chance 1 the expected count is about 10 in 1000, so the range 1 to 49 allows wide
    // spread while still catching a row that always or never fires.
    for (int i = 0; i < 1000; ++i) said += Choose() ? 1 : 0;
    // 1 % of 1000 draws: some, but far from all.
    EXPECT_GT(said, 0);
    EXPECT_LT(said, 50);
}

TEST_F(Choose_Speech_Test, OnlyTheFirstTenFittingRowsCanBeChosen) {
    for (int i = 1; i <= 12; ++i) Add("line " + std::to_string(i));
    std::set<std::string> said;
    // Every row has chance 100, so every call posts; 500 calls give each of the first ten many
    // chances to appear.
    for (int i = 0; i < 500; ++i) ASSERT_TRUE(Choose());
    said.insert(posted.begin(), posted.end());
    std::set<std::string> first_ten;
    for (int i = 1; i <= 10; ++i) first_ten.insert("Vex - line " + std::to_string(i));
    EXPECT_EQ(said, first_ten);
}

// Every line is shown under its speaker's name, so a line of the sample
// campaign that names its own speaker says the name twice ("Quiet Ledger -
// Quiet Ledger offers ..."). Each line of each sample speech file, spoken by
// a ship, names it once.
TEST_F(Choose_Speech_Test, TheSampleCampaignsLinesNameTheirSpeakerOnce) {
    // Reads the sample campaign's speech files from the source tree, under the directory
    // VANTOREX_SOURCE_DIR names.
    const std::string folder = std::string(VANTOREX_SOURCE_DIR) + "/content/Campaigns/VeyraReach/";
    speaker.Ship_Name = "Quiet Ledger";
    int lines = 0;
    for (const char* file : {"Speech_Halden.txt", "Speech_Oru.txt", "Speech_Skarn.txt", "Speech_Skarn_Vask.txt"}) {
        TSpeech_Class sample;
        ASSERT_TRUE(Load_Speech_File(sample, "KRELL", folder + file)) << file;
        for (int row = 1; row <= sample.Count(); ++row) {
            const auto situation = static_cast<Speech_Situation>(sample.Event.Get_Item(row));
            table.Clear_Speech_Class();
            // Only each sample row's text and event are kept; relation Any, chance 100, and the
            // fixture's matching identifier and categories make the row certain to fit.
            Add(sample.Text.at(static_cast<std::size_t>(row - 1)), static_cast<std::uint16_t>(Ship_Relation::Any), 100,
                "KRELL", "any", "ship", "base", situation);
            posted.clear();
            // Every sample line is posted, so each token it uses has a value with the fixture's
            // ships.
            ASSERT_TRUE(Choose(false, situation)) << file << " " << row;
            const std::string& said = posted.at(0);
            std::size_t names = 0;
            // Counts each place "Quiet Ledger" appears, searching again from one past the last
            // match.
            for (auto at = said.find("Quiet Ledger"); at != std::string::npos; at = said.find("Quiet Ledger", at + 1))
                ++names;
            EXPECT_EQ(names, 1u) << file << ": " << said;
            ++lines;
        }
    }
    // Fails if the files held too few rows for the loop to prove much.
    EXPECT_GT(lines, 10);
}

TEST_F(Choose_Speech_Test, SameSeedSameLine) {
    for (int i = 1; i <= 5; ++i) Add("line " + std::to_string(i));
    // Reseeding with the same value before each run of 20 choices gives the same sequence of
    // posted lines.
    Randomize(42);
    for (int i = 0; i < 20; ++i) Choose();
    const auto first = posted;
    posted.clear();
    Randomize(42);
    for (int i = 0; i < 20; ++i) Choose();
    EXPECT_EQ(posted, first);
}

}  // namespace
}  // namespace vantorex

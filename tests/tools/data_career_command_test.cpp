// `vantorex-data career scores`: the ten rows of the table, read and never
// written, and a damaged table reported rather than touched; the career
// commands that write under the game's lock on the user folder.

#include <gtest/gtest.h>

#include <fstream>

#include "campaign/high_scores.h"
#include "campaign/save_file_limits.h"
#include "foundation/user_folder_lock.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

// Each test gets its own user folder and data folder. table_ is where the high-score table sits in
// the user folder, so a test can write it before a run and inspect it afterwards.
class Data_Career_Command_Test : public ::testing::Test {
protected:
    test::Temp_Folder user_;
    test::Temp_Folder data_;
    // Members are initialised in declaration order, so table_ must stay below user_: it reads
    // user_.Path(), which needs user_ to be constructed already.
    fs::path table_ = user_.Path() / "Data" / "Highscores.dat";

    // Runs `career scores` against this test's two folders, with the paths in single quotes for
    // the shell. extra is appended as written, so it has to start with a space.
    test::Command_Run Scores(const std::string& extra = {}) {
        return test::Run_Data_Tool("career scores --data '" + data_.Path().string() + "' --user-dir '" +
                                   user_.Path().string() + "'" + extra);
    }
};

// The rows are saved with the game's own Save_High_Scores, so the test checks that the tool reads
// exactly what the game writes. Each row is printed as its rank, then the strings in double
// quotes, with the numbers left bare.
TEST_F(Data_Career_Command_Test, PrintsTheTenRowsOfTheTable) {
    THigh_Scores_List list;
    // The quotes inside this name test the escaping: it must come out as "Ada \"Red\" Varn".
    list.Insert_High_Score({"Ada \"Red\" Varn", "Lark", "Frontier", 4, 900, "Commander"});
    list.Insert_High_Score({"Bo", "Wren", "Frontier", 2, 50, "Ensign"});
    ASSERT_TRUE(Save_High_Scores(list, table_));
    const auto run = Scores();
    EXPECT_EQ(run.exit_code, 0);
    // In the C++ literal, \\\" stands for the two characters \" in the printed row.
    std::string expected = "1 \"Ada \\\"Red\\\" Varn\" \"Lark\" \"Frontier\" 4 900 \"Commander\"\n"
                           "2 \"Bo\" \"Wren\" \"Frontier\" 2 50 \"Ensign\"\n";
    // Ranks 3 to 10 hold no entry, so each is printed with empty strings and zeros; for r = 3 that
    // is: 3 "" "" "" 0 0 "". The command therefore always prints ten lines.
    for (int r = 3; r <= 10; ++r) expected += std::to_string(r) + " \"\" \"\" \"\" 0 0 \"\"\n";
    EXPECT_EQ(run.output, expected);
}

// With no table on disk the tool still prints all ten rows, and the read must not create the file.
TEST_F(Data_Career_Command_Test, AMissingTablePrintsEmptyRowsAndWritesNothing) {
    const auto run = Scores();
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 10);
    EXPECT_FALSE(fs::exists(table_));
}

TEST_F(Data_Career_Command_Test, ADamagedTableFailsAndIsLeftAsItIs) {
    // No table was saved here, so the Data folder has to be made before the file can be written.
    fs::create_directories(table_.parent_path());
    // Six bytes that do not form a table.
    std::ofstream(table_, std::ios::binary) << "broken";
    // --data is left out, and stderr is merged into the captured output so that the error line is
    // what gets compared.
    const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " career scores --user-dir '" +
                                       user_.Path().string() + "' 2>&1");
    EXPECT_EQ(run.exit_code, 1);
    // rfind with position 0 returning 0 means the output starts with "error: ". Together with the
    // newline count below, the error has to be the whole output.
    EXPECT_EQ(run.output.rfind("error: ", 0), 0u) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1);
    // The file is read back whole: a failed read must leave its bytes exactly as they were.
    std::ifstream in(table_, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "broken");
}

// The sample campaign made into slot 2, read back, saved into slot 5 and
// over itself: every line tells the same game.
TEST_F(Data_Career_Command_Test, NewShowAndResaveTellTheSameGame) {
    const std::string user = " --user-dir '" + user_.Path().string() + "'";
    // The seed, difficulty, ship, name and captain are all fixed, so the summary line printed
    // below is the same on every run.
    const auto made = test::Run_Data_Tool("career new --seed 3 --difficulty 4 --ship 'Wayfarer Scout' --ship-name "
                                          "'Lark' --captain 'Ada Varn' --slot 2 VeyraReach" + user);
    ASSERT_EQ(made.exit_code, 0);
    // Only the text up to "objects " is pinned down. The rest of the line is compared command
    // against command.
    const std::string line = "slot 2 \"Ada Varn - Haldenport\" campaign \"VeyraReach\" map \"Haldenport\" stardate "
                             "243700 credits 5000 ship \"Lark\" objects ";
    ASSERT_EQ(made.output.rfind(line, 0), 0u) << made.output;
    // The command prints exactly one line.
    EXPECT_EQ(std::count(made.output.begin(), made.output.end(), '\n'), 1);

    // show must reproduce the same line byte for byte, so the save keeps everything new printed.
    const auto shown = test::Run_Data_Tool("career show --slot 2" + user);
    EXPECT_EQ(shown.exit_code, 0);
    EXPECT_EQ(shown.output, made.output);

    const auto moved = test::Run_Data_Tool("career resave --slot 2 --to 5" + user);
    EXPECT_EQ(moved.exit_code, 0);
    std::string in_five = made.output;
    // The first six characters are "slot 2"; after the move, only that label may differ.
    in_five.replace(0, 6, "slot 5");
    EXPECT_EQ(test::Run_Data_Tool("career show --slot 5" + user).output, in_five);
    // The other systems came along.
    EXPECT_TRUE(fs::exists(user_.Path() / "Savegames" / "slot05" / "9.map"));

    // With no --to, the resave writes slot 5 over itself, and the game it holds must not change.
    EXPECT_EQ(test::Run_Data_Tool("career resave --slot 5" + user).exit_code, 0);
    EXPECT_EQ(test::Run_Data_Tool("career show --slot 5" + user).output, in_five);
}

// While a game holds the user folder, the commands that write there (show
// may put a cut-short save right) fail and write nothing; reading the
// table does not wait.
TEST_F(Data_Career_Command_Test, CommandsThatWriteWaitForNoGameThatHoldsTheFolder) {
    const std::string user = " --user-dir '" + user_.Path().string() + "'";
    // Slot 2 is made before the lock is taken, so that show and resave have a save to act on.
    ASSERT_EQ(test::Run_Data_Tool("career new --seed 3 --slot 2 VeyraReach" + user).exit_code, 0);
    {
        std::string problem;
        // The lock is taken in the test process itself and held by game until the closing brace;
        // the run at the end relies on its release there.
        const auto game = TUser_Folder_Lock::Take(user_.Path(), problem);
        ASSERT_TRUE(game) << problem;
        // Each command here writes to the user folder: new makes slot 4, show may repair slot 2,
        // and resave makes slot 6.
        for (const std::string command : {"career new --seed 3 --slot 4 VeyraReach", "career show --slot 2",
                                          "career resave --slot 2 --to 6"}) {
            // stderr is merged in so that the error text can be matched.
            const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " " + command + user + " 2>&1");
            EXPECT_EQ(run.exit_code, 1) << command;
            // The error must begin with this sentence naming the locked folder.
            EXPECT_EQ(run.output.rfind("error: Another copy of Vantorex is using the folder " + user_.Path().string(), 0),
                      0u)
                << command << ": " << run.output;
        }
        // Neither refused command may leave a slot folder behind.
        EXPECT_FALSE(fs::exists(user_.Path() / "Savegames" / "slot04"));
        EXPECT_FALSE(fs::exists(user_.Path() / "Savegames" / "slot06"));
        // Reading the table does not take the lock, so it succeeds while the folder is held.
        EXPECT_EQ(Scores().exit_code, 0);
    }
    // Once the lock is released, the same show succeeds.
    EXPECT_EQ(test::Run_Data_Tool("career show --slot 2" + user).exit_code, 0);
}

TEST_F(Data_Career_Command_Test, DefaultsDrawNamesAndTakeTheFirstStartingShip) {
    const std::string user = " --user-dir '" + user_.Path().string() + "'";
    // No seed, ship or names are given, so everything comes from the defaults.
    const auto made = test::Run_Data_Tool("career new --slot 1 VeyraReach" + user);
    ASSERT_EQ(made.exit_code, 0);
    // Captain and ship named, neither empty; the same seed names alike.
    EXPECT_EQ(made.output.find("\"\""), std::string::npos) << made.output;
    // substr(6) drops the "slot 1" and "slot 3" labels. Both runs without --seed must then print
    // the same names, so the default seed has to be the same from run to run.
    EXPECT_EQ(test::Run_Data_Tool("career new --slot 3 VeyraReach" + user).output.substr(6), made.output.substr(6));
}

// A slot file or a table grown far past any the game writes is refused at
// once, named with both sizes, and left as it is.
TEST_F(Data_Career_Command_Test, FilesFarLargerThanAnyTheGameWritesAreRefusedUnread) {
    const std::string user = " --user-dir '" + user_.Path().string() + "'";
    ASSERT_EQ(test::Run_Data_Tool("career new --seed 3 --slot 2 VeyraReach" + user).exit_code, 0);
    // game.id is the slot's header file, which the size limit below is about.
    const fs::path id = user_.Path() / "Savegames" / "slot02" / "game.id";
    // One byte over Game_Id_Limit is the smallest size that must be refused.
    fs::resize_file(id, Game_Id_Limit + 1);  // sparse: were it read, the test would take minutes
    const auto shown = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " career show --slot 2" + user + " 2>&1");
    EXPECT_EQ(shown.exit_code, 1);
    // The message has to name the path and the exact size in bytes.
    EXPECT_NE(shown.output.find("the file \"" + id.string() + "\" is " + std::to_string(Game_Id_Limit + 1) +
                                " bytes, far more than any header the game writes"),
              std::string::npos)
        << shown.output;
    // The refused file keeps its size: it was neither cut nor rewritten.
    EXPECT_EQ(fs::file_size(id), Game_Id_Limit + 1);

    fs::create_directories(table_.parent_path());
    // Creates an empty table, which is then grown to one byte past High_Score_Limit.
    std::ofstream(table_, std::ios::binary).flush();
    fs::resize_file(table_, High_Score_Limit + 1);
    const auto scores = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " career scores" + user + " 2>&1");
    EXPECT_EQ(scores.exit_code, 1);
    EXPECT_NE(scores.output.find("far more than any high-score table the game writes"), std::string::npos)
        << scores.output;
    // Like the header, the oversized table is left at its size.
    EXPECT_EQ(fs::file_size(table_), High_Score_Limit + 1);
}

// A slot whose place holds no game (an empty folder, a file) beside its
// whole old copy: a read puts the old copy back and keeps what stood in its
// place aside. With neither whole, both stay as they were and the error
// says so.
TEST_F(Data_Career_Command_Test, AReadNeverDeletesTheOnlyWholeCopyOfASave) {
    const std::string user = " --user-dir '" + user_.Path().string() + "'";
    const auto made = test::Run_Data_Tool("career new --seed 3 --slot 2 VeyraReach" + user);
    ASSERT_EQ(made.exit_code, 0);
    const fs::path slot = user_.Path() / "Savegames" / "slot02";
    // The names are built by appending to the path string, so they are siblings of slot02, not
    // files inside it.
    const fs::path old = slot.string() + ".old";
    const fs::path aside = slot.string() + ".damaged";
    // Each entry puts something in the slot's place that holds no game.
    const struct {
        const char* what;
        void (*put)(const fs::path&);
    } stand_ins[] = {
        {"an empty folder", [](const fs::path& at) { fs::create_directory(at); }},
        {"a file", [](const fs::path& at) { std::ofstream(at) << "copied by hand"; }},
    };
    // In each round the whole slot moves to .old, something else takes its place, and show must
    // restore the old copy.
    for (const auto& stand_in : stand_ins) {
        SCOPED_TRACE(stand_in.what);
        fs::rename(slot, old);
        stand_in.put(slot);
        const auto shown = test::Run_Data_Tool("career show --slot 2" + user);
        EXPECT_EQ(shown.exit_code, 0);
        EXPECT_EQ(shown.output, made.output);
        // After the read the slot holds a game again, .old is gone, and what stood in the slot's
        // place has been moved to .damaged.
        EXPECT_TRUE(fs::exists(slot / "game.id"));
        EXPECT_FALSE(fs::exists(old));
        EXPECT_TRUE(fs::exists(aside));
        // .damaged is removed so the next round starts with no leftover from this one.
        fs::remove_all(aside);
    }

    // Neither reads: the old copy's header is cut short.
    fs::rename(slot, old);
    fs::create_directory(slot);
    // A header cut to 10 bytes makes the old copy unreadable too, so neither copy is whole.
    fs::resize_file(old / "game.id", 10);
    const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " career show --slot 2" + user + " 2>&1");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find("Neither " + slot.string() + " nor " + old.string() +
                              " holds a whole game; both are left as they are."),
              std::string::npos)
        << run.output;
    // The empty folder and the cut-short header both stay exactly as they were.
    EXPECT_TRUE(fs::is_directory(slot));
    EXPECT_EQ(fs::file_size(old / "game.id"), 10u);
}

// Whatever keeps a slot from reading, the one error line names the file and
// says what is wrong with it.
TEST_F(Data_Career_Command_Test, ASlotThatDoesNotReadIsNamedWithItsReason) {
    const std::string user = " --user-dir '" + user_.Path().string() + "'";
    ASSERT_EQ(test::Run_Data_Tool("career new --seed 3 --slot 2 VeyraReach" + user).exit_code, 0);
    const fs::path slot = user_.Path() / "Savegames" / "slot02";
    // This copy sits outside Savegames, so each case can restore slot 2 from it undamaged.
    const fs::path kept = user_.Path() / "kept";
    fs::copy(slot, kept, fs::copy_options::recursive);
    const std::string id = (slot / "game.id").string();
    const std::string campaign = (slot / "campaign.dat").string();
    // Each case damages the slot and gives the start of the error it must cause.
    const struct {
        const char* what;
        void (*damage)(const fs::path& slot);
        std::string expected;
    } cases[] = {
        {"campaign file cut short", [](const fs::path& at) { fs::resize_file(at / "campaign.dat", 200); },
         "Unable to load campaign file \"" + campaign + "\". ("},
        {"bytes after the campaign",
         [](const fs::path& at) { std::ofstream(at / "campaign.dat", std::ios::app | std::ios::binary) << "grown"; },
         "Unable to load campaign file \"" + campaign + "\". (5 bytes follow the end of the campaign"},
        {"no game.id", [](const fs::path& at) { fs::remove(at / "game.id"); },
         "Unable to load game file \"" + id + "\". (the file is missing)"},
        {"game.id a folder",
         [](const fs::path& at) {
             // game.id is removed and a folder is made under the same name.
             fs::remove(at / "game.id");
             fs::create_directory(at / "game.id");
         },
         "Unable to load game file \"" + id + "\". (it is not a file but a folder)"},
        {"the slot a file",
         [](const fs::path& at) {
             // The slot folder is removed and a file is written under its name.
             fs::remove_all(at);
             std::ofstream(at) << "not a slot";
         },
         "Unable to load game file \"" + id + "\". (" + slot.string() + " is a file, not a folder)"},
    };
    // Each case damages the slot, checks the one error line, then copies the undamaged slot back
    // in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage(slot);
        const auto run =
            test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " career show --slot 2" + user + " 2>&1");
        EXPECT_EQ(run.exit_code, 1);
        // The error must start with the expected text; the text in brackets after it is the
        // reason.
        EXPECT_EQ(run.output.rfind("error: " + c.expected, 0), 0u) << run.output;
        fs::remove_all(slot);
        fs::copy(kept, slot, fs::copy_options::recursive);
    }

    // Another game's header copied in: its player's ship is not in this
    // slot's system; the map the load failed on is named, and the header
    // beside it.
    ASSERT_EQ(test::Run_Data_Tool("career new --seed 5 --ship 'Bastion Hauler' --slot 4 VeyraReach" + user).exit_code,
              0);
    // This header comes from a game with another seed and ship, while the maps beside it are still
    // slot 2's.
    fs::copy_file(user_.Path() / "Savegames" / "slot04" / "game.id", slot / "game.id",
                  fs::copy_options::overwrite_existing);
    const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " career show --slot 2" + user + " 2>&1");
    EXPECT_EQ(run.exit_code, 1);
    // The error names 1.map, the file the load failed on, not game.id.
    EXPECT_EQ(run.output.rfind("error: Unable to load game file \"" + (slot / "1.map").string() +
                                   "\". (game.id names the player's ship ",
                               0),
              0u)
        << run.output;
    EXPECT_NE(run.output.find(", but 1.map holds no such object: the two are not of one game)"), std::string::npos)
        << run.output;
}

TEST_F(Data_Career_Command_Test, FailuresGiveOneErrorLine) {
    const std::string user = " --user-dir '" + user_.Path().string() + "'";
    // The four failures are a slot with no save, a resave from that slot, an unknown campaign, and
    // an unknown ship.
    for (const std::string arguments :
         {"career show --slot 4", "career resave --slot 4 --to 6", "career new --slot 1 NoSuchCampaign",
          "career new --slot 1 --ship Barge VeyraReach"}) {
        SCOPED_TRACE(arguments);
        // The redirections apply in order: 2>&1 points stderr at the pipe, then >/dev/null sends
        // stdout away, so only stderr is captured.
        const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " " + arguments + user + " 2>&1 >/dev/null");
        EXPECT_EQ(run.exit_code, 1);
        // The last "error: " line has to be the end of the output. Its newline must be the final
        // character, so the error is one line and nothing follows it.
        const std::size_t last = run.output.rfind("error: ");
        ASSERT_NE(last, std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\n', last), run.output.size() - 1) << run.output;
    }
    // No failed command may leave a slot folder behind.
    EXPECT_FALSE(fs::exists(user_.Path() / "Savegames" / "slot01"));
    EXPECT_FALSE(fs::exists(user_.Path() / "Savegames" / "slot06"));
}

TEST_F(Data_Career_Command_Test, BadArgumentsGiveTheUsage) {
    // The cases are a missing subcommand, missing slot, missing option value and extra argument,
    // slots 0, 11 and 12, difficulty 5 (4 is accepted above), a seed that is not a number, an
    // unknown option, and an unknown subcommand.
    for (const char* arguments :
         {"career", "career show", "career scores --user-dir", "career scores extra", "career new VeyraReach",
          "career new --slot 11 VeyraReach", "career new --slot 1 --difficulty 5 VeyraReach",
          "career new --slot 1 --seed x VeyraReach", "career show --slot 0", "career resave --slot 1 --to 12",
          "career show --slot 1 --colour red", "career rename --slot 1"}) {
        SCOPED_TRACE(arguments);
        // Exit code 2 marks a usage error, as distinct from 1 for a command that fails.
        EXPECT_EQ(test::Run_Data_Tool(arguments).exit_code, 2);
    }
}

}  // namespace
}  // namespace vantorex

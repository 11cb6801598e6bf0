// The files of a saved game and the slot protocol that keeps the previous
// save whole whatever fails or stops during a save or a load.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "campaign/game_folder.h"
#include "campaign/map_file.h"
#include "campaign/save_slots.h"
#include "foundation/atomic_file.h"
#include "foundation/game_error.h"
#include "foundation/path_resolver.h"
#include "foundation/path_settings.h"
#include "saved_game_fixture.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

void Write_Text(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read_Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Saved_Game_Test : public ::testing::Test {
protected:
    test::TGame_Fixture game_;

    std::unique_ptr<TGame_State> Load_Slot(int n) {
        return Load_Game_From_Slot(game_.Game_Folder(), game_.Slot(n), game_.World.Context, game_.Ports,
                                   test::Test_Model_Reader());
    }
    std::string Load_Error(int n) {
        try {
            Load_Slot(n);
        } catch (const Game_Error& error) {
            return error.what();
        }
        return {};
    }
    // Another system visited earlier, as the game folder keeps it (the
    // objects of system 3 at an earlier stardate); its file's bytes.
    std::string Visit_Another_System() {
        Save_Map_File(game_.Game_Folder() / "7.map", 240007, *game_.State->Objects, game_.State->Registry);
        return Read_Text(game_.Game_Folder() / "7.map");
    }
};

// ---- The files, one by one

TEST_F(Saved_Game_Test, GameIdHoldsItsItemsInOrderAndReadsBack) {
    TGame_Id id;
    id.Description = "Before the jump";
    id.Map_File_Name = "3.map";
    id.Campaign_File_Name = "campaign.dat";
    id.Player_Ship_ID = 2;
    id.Campaign_Folder = "Frontier";
    id.Options = game_.State->Options;
    id.Camera = game_.Display.Current;
    id.Character = game_.State->Character;
    TValue_Writer writer;
    Write_Game_Id(writer, id);

    TValue_Reader items(writer.Bytes());
    Read_Key_Header(items);
    EXPECT_EQ(Read_String(items), "Before the jump");
    EXPECT_EQ(Read_String(items), "1.00");
    EXPECT_EQ(Read_String(items), "3.map");
    EXPECT_EQ(Read_String(items), "campaign.dat");
    EXPECT_EQ(Read_Word(items), 2);
    EXPECT_EQ(Read_String(items), "Frontier");

    TValue_Reader reader(writer.Bytes());
    TGame_Id back;
    Read_Game_Id(reader, back);
    EXPECT_TRUE(reader.At_End());
    EXPECT_EQ(back.Camera, id.Camera);
    EXPECT_EQ(back.Options.Stardate_Counter, 250012);
    EXPECT_EQ(back.Character.Name, "Ada Varn");
    EXPECT_EQ(back.Player_Ship_ID, 2);
}

TEST_F(Saved_Game_Test, MapFileHoldsPathVersionStardateThenBothSections) {
    const fs::path file = game_.Scratch.Path() / "3.map";
    Save_Map_File(file, 0, *game_.State->Objects, game_.State->Registry);

    TValue_Reader items = TValue_Reader::Load_From_File(file);
    Read_Key_Header(items);
    EXPECT_EQ(Read_String(items), file.string());
    EXPECT_EQ(Read_String(items), "1.00");
    EXPECT_EQ(Read_Integer(items), 0);  // written at creation

    TGame_State fresh(game_.World.Context);
    EXPECT_EQ(Load_Map_File(file, *fresh.Objects, fresh.Registry), 0);
    EXPECT_EQ(test::Objects_Bytes(fresh), test::Objects_Bytes(*game_.State));
    EXPECT_EQ(test::Registry_Bytes(fresh), test::Registry_Bytes(*game_.State));
}

// ---- Save and load through a slot

TEST_F(Saved_Game_Test, SaveThenLoadRestoresEveryPartOfTheGame) {
    const std::string system_seven = Visit_Another_System();
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(2), *game_.State, "Near the rift", game_.Ports);
    EXPECT_EQ(Read_Game_Id_Description(game_.Slot(2)), "Near the rift");
    EXPECT_EQ(game_.Progress.Percents, (std::vector<int>{10, 20, 30}));

    game_.Progress.Percents.clear();
    const auto loaded = Load_Slot(2);
    EXPECT_EQ(test::Campaign_Bytes(*loaded), test::Campaign_Bytes(*game_.State));
    EXPECT_EQ(test::Character_Bytes(*loaded), test::Character_Bytes(*game_.State));
    EXPECT_EQ(test::Objects_Bytes(*loaded), test::Objects_Bytes(*game_.State));
    EXPECT_EQ(test::Registry_Bytes(*loaded), test::Registry_Bytes(*game_.State));
    EXPECT_EQ(loaded->Player_Ship_ID, game_.State->Player_Ship_ID);
    EXPECT_EQ(loaded->Campaign_Folder, "Frontier");
    EXPECT_EQ(loaded->Map_File_Name, "3.map");
    // The stardate the map was saved at becomes the loaded map's stardate.
    EXPECT_EQ(loaded->Options.Stardate_Counter, 250012);
    EXPECT_EQ(loaded->Options.Map_Stardate_Counter, 250012);
    loaded->Options.Map_Stardate_Counter = game_.State->Options.Map_Stardate_Counter;
    EXPECT_EQ(test::Options_Bytes(*loaded), test::Options_Bytes(*game_.State));
    // The camera goes back to the display, and the display looks in the
    // loaded campaign's folder.
    ASSERT_EQ(game_.Display.Applied.size(), 1u);
    EXPECT_EQ(game_.Display.Applied[0], game_.Display.Current);
    EXPECT_EQ(game_.Assets.Calls, std::vector<std::string>{"paths Frontier"});
    EXPECT_EQ(game_.Progress.Percents, (std::vector<int>{10, 20, 40, 50}));
    ASSERT_GE(game_.Progress.Texts.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(game_.Progress.Texts.end() - 4, game_.Progress.Texts.end()),
              (std::vector<std::string>{"Loading Header Information...", "Loading Campaign...",
                                        "Loading Bitmap Effects Data...", "Loading Map..."}));
    // The game folder now holds the slot, other systems included.
    EXPECT_EQ(Read_Text(game_.Game_Folder() / "7.map"), system_seven);
    EXPECT_EQ(loaded->Objects->Map_Path(), (game_.Game_Folder() / "3.map").string());
}

TEST_F(Saved_Game_Test, FileNamesAreFoundWhateverTheirLetterCase) {
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(1), *game_.State, "Shouted", game_.Ports);
    for (const char* name : {"game.id", "campaign.dat", "3.map"}) {
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        fs::rename(game_.Slot(1) / name, game_.Slot(1) / upper);
    }
    Path_Resolver().Invalidate();
    EXPECT_EQ(Read_Game_Id_Description(game_.Slot(1)), "Shouted");
    EXPECT_EQ(test::Objects_Bytes(*Load_Slot(1)), test::Objects_Bytes(*game_.State));
}

// The slot's files are put on the disk together before the swap: one wait
// for each file and for the staging folder, one for the swap's folder.
TEST_F(Saved_Game_Test, ASaveWaitsForTheDiskOncePerFileOfTheSlot) {
    Visit_Another_System();
    const std::uint64_t before = Disk_Flushes();
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(6), *game_.State, "Counted", game_.Ports);
    std::uint64_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(game_.Slot(6))) ++files;
    EXPECT_EQ(files, 4u);  // 7.map, game.id, campaign.dat, 3.map
    EXPECT_EQ(Disk_Flushes() - before, files + 2);
}

// The progress box is drawn again between groups of files and before the
// swap: the screen never waits for the disk more than twice in a row.
TEST_F(Saved_Game_Test, ASaveWaitsForTheDiskAtMostTwiceBetweenFrames) {
    Visit_Another_System();
    struct TFrames : TProgress_Port {
        std::uint64_t last = Disk_Flushes(), most = 0;
        void Frame() {
            most = std::max(most, Disk_Flushes() - last);
            last = Disk_Flushes();
        }
        void Show_Progress(std::string_view, int) override { Frame(); }
        void Show_Progress_Again() override { Frame(); }
    } frames;
    TSave_Ports ports = game_.Ports;
    ports.Progress = &frames;
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(6), *game_.State, "Paced", ports);
    frames.Frame();
    EXPECT_LE(frames.most, static_cast<std::uint64_t>(kWaits_Per_Frame));
    EXPECT_EQ(Read_Game_Id_Description(game_.Slot(6)), "Paced");
}

// A save that fails at any file (a full disk, a removed folder) or at the
// swap leaves the previous save in the slot, loadable; a save never reports
// success with a file missing.
TEST_F(Saved_Game_Test, AFailureAtAnyStepOfASaveKeepsThePreviousSave) {
    Visit_Another_System();
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(4), *game_.State, "First", game_.Ports);

    std::vector<fs::path> steps;
    TSave_Ports counting = game_.Ports;
    counting.Before_File_Write = [&](const fs::path& file) {
        steps.push_back(file);
        return true;
    };
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(5), *game_.State, "Count", counting);
    ASSERT_GE(steps.size(), 5u);  // 7.map, game.id, campaign.dat, 3.map, the swap

    game_.State->Character.Credits = 99;
    for (std::size_t failing = 0; failing < steps.size(); ++failing) {
        SCOPED_TRACE(steps[failing].filename().string());
        std::size_t step = 0;
        TSave_Ports ports = game_.Ports;
        ports.Before_File_Write = [&](const fs::path&) { return step++ != failing; };
        EXPECT_THROW(Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(4), *game_.State, "Second", ports), Game_Error);
        EXPECT_EQ(Read_Game_Id_Description(game_.Slot(4)), "First");
        EXPECT_EQ(Load_Slot(4)->Character.Credits, 12345);
        EXPECT_FALSE(fs::exists(Staging_Folder_Of(game_.Slot(4))));
    }
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(4), *game_.State, "Second", game_.Ports);
    EXPECT_EQ(Load_Slot(4)->Character.Credits, 99);
}

// The process stopped dead at each step of a save (a crash, a kill, a power
// cut in the middle), and killed at a random moment of a stream of saves:
// the slot still loads, as the old save or the new one.
TEST_F(Saved_Game_Test, AProcessKilledWhileSavingLeavesALoadableSave) {
    Visit_Another_System();
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(10), *game_.State, "Autosave - Old", game_.Ports);
    game_.State->Character.Credits = 500;

    for (int stop_at = 0; stop_at < 5; ++stop_at) {
        SCOPED_TRACE(stop_at);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int step = 0;
            TSave_Ports ports;
            ports.Before_File_Write = [&](const fs::path&) {
                if (step++ == stop_at) raise(SIGKILL);
                return true;
            };
            Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(10), *game_.State, "Autosave - New", ports);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(Read_Game_Id_Description(game_.Slot(10)), "Autosave - Old");
        EXPECT_EQ(Load_Slot(10)->Character.Credits, 12345);
    }

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (;;) Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(10), *game_.State, "Autosave - New", {});
    }
    usleep(150000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const auto loaded = Load_Slot(10);
    EXPECT_TRUE(loaded->Character.Credits == 12345 || loaded->Character.Credits == 500);
}

// A crash between the renames of the swap: the slot is put right before use.
TEST_F(Saved_Game_Test, AnInterruptedSwapIsPutRightBeforeTheSlotIsUsed) {
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(3), *game_.State, "Old", game_.Ports);
    fs::copy(game_.Slot(3), Staging_Folder_Of(game_.Slot(3)));

    // The old slot moved aside, the new one not yet in: the old one returns.
    fs::rename(game_.Slot(3), Old_Folder_Of(game_.Slot(3)));
    EXPECT_EQ(Load_Slot(3)->Character.Name, "Ada Varn");
    EXPECT_FALSE(fs::exists(Old_Folder_Of(game_.Slot(3))));
    EXPECT_FALSE(fs::exists(Staging_Folder_Of(game_.Slot(3))));

    // The new one in, the old one not yet removed: the old one goes.
    fs::copy(game_.Slot(3), Old_Folder_Of(game_.Slot(3)));
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(3), *game_.State, "New", game_.Ports);
    EXPECT_EQ(Read_Game_Id_Description(game_.Slot(3)), "New");
    EXPECT_FALSE(fs::exists(Old_Folder_Of(game_.Slot(3))));
}

// A load that fails for any reason leaves the game folder as it was and
// makes nothing; the caller's running game is never touched.
TEST_F(Saved_Game_Test, AFailedLoadLeavesTheGameFolderUntouched) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& slot)> damage;
        const char* message;
    };
    const auto rewrite_campaign = [&](const std::function<void(TCampaign&)>& change) {
        return [this, change](const fs::path& slot) {
            TCampaign campaign(test::Test_Model_Reader());
            test::Fill_Campaign(campaign);
            change(campaign);
            TValue_Writer writer;
            Write_Key_Header(writer);
            Write_Version(writer);
            campaign.Save_To_Stream(writer);
            writer.Save_To_File(slot / "campaign.dat");
        };
    };
    const Case cases[] = {
        {"empty slot", [](const fs::path& slot) { fs::remove_all(slot); }, "Unable to load game file"},
        {"damaged game.id", [](const fs::path& slot) { Write_Text(slot / "game.id", "junk"); }, "Unable to load game file"},
        {"map file missing", [](const fs::path& slot) { fs::remove(slot / "3.map"); }, "is missing"},
        {"map file cut short",
         [](const fs::path& slot) {
             const std::string bytes = Read_Text(slot / "3.map");
             Write_Text(slot / "3.map", bytes.substr(0, bytes.size() - 9));
         },
         "Unable to load map"},
        {"campaign cut short",
         [](const fs::path& slot) {
             const std::string bytes = Read_Text(slot / "campaign.dat");
             Write_Text(slot / "campaign.dat", bytes.substr(0, bytes.size() / 2));
         },
         "Unable to load campaign file"},
        {"grid cells of no size", rewrite_campaign([](TCampaign& c) { c.Square_Size = 0; }), "grid cell size is 0"},
        // Another system's file copied over the current one: its IDs repeat,
        // so some object carries the player's ID, but it is not this system.
        {"another system's map in its place",
         [this](const fs::path& slot) {
             Save_Map_File(slot / "5.map", 0, *game_.State->Objects, game_.State->Registry);
             fs::rename(slot / "5.map", slot / "3.map");
         },
         "holds the system saved as \"5.map\", not 3.map"},
        {"another system's map among the others",
         [this](const fs::path& slot) {
             Save_Map_File(slot / "5.map", 0, *game_.State->Objects, game_.State->Registry);
             fs::rename(slot / "5.map", slot / "4.MAP");
         },
         "not 4.MAP"},
        {"current map unreadable", [](const fs::path& slot) { Write_Text(slot / "3.map", "x"); }, "Unable to load map"},
        {"campaign in another system", rewrite_campaign([](TCampaign& c) { c.Current_Location.Map_Number = 4; }),
         "names the map 3.map, but the campaign is in system 4"},
        {"another version",
         [](const fs::path& slot) {
             TValue_Writer writer;
             Write_Key_Header(writer);
             Write_String(writer, "2.00");
             writer.Save_To_File(slot / "campaign.dat");
         },
         "Unable to load campaign file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(6), *game_.State, "Fine", game_.Ports);
        fs::remove_all(game_.Game_Folder());
        Write_Text(game_.Game_Folder() / "9.map", "the running game's system");
        Path_Resolver().Invalidate();
        c.damage(game_.Slot(6));
        Path_Resolver().Invalidate();
        game_.Display.Applied.clear();
        game_.Assets.Calls.clear();
        const std::string error = Load_Error(6);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A file is named where the player can find it: in the slot, never
        // in the copy the load made beside the game folder.
        EXPECT_EQ(error.find(Staging_Folder_Of(game_.Game_Folder()).string()), std::string::npos) << error;
        EXPECT_EQ(Read_Text(game_.Game_Folder() / "9.map"), "the running game's system");
        EXPECT_FALSE(fs::exists(game_.Game_Folder() / "game.id"));
        EXPECT_FALSE(fs::exists(Staging_Folder_Of(game_.Game_Folder())));
        EXPECT_TRUE(game_.Display.Applied.empty());
        EXPECT_TRUE(game_.Assets.Calls.empty());
    }
}

// The damaged file is named by its place in the slot, the folder the
// player can open, whichever of the slot's files it is.
TEST_F(Saved_Game_Test, ADamagedFileIsNamedInTheSlot) {
    for (const char* file : {"3.map", "campaign.dat"}) {
        SCOPED_TRACE(file);
        Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(6), *game_.State, "Fine", game_.Ports);
        const std::string bytes = Read_Text(game_.Slot(6) / file);
        Write_Text(game_.Slot(6) / file, bytes.substr(0, bytes.size() - 9));
        Path_Resolver().Invalidate();
        const std::string error = Load_Error(6);
        EXPECT_NE(error.find("\"" + (game_.Slot(6) / file).string() + "\""), std::string::npos) << error;
    }
}

// A game whose player ship is not in its system would open on the death
// screen and record a death that never happened.
TEST_F(Saved_Game_Test, AGameWithoutItsPlayerShipDoesNotLoad) {
    game_.State->Player_Ship_ID = 999;
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(7), *game_.State, "Shipless", game_.Ports);
    EXPECT_NE(Load_Error(7).find("player's ship 999"), std::string::npos);
    EXPECT_FALSE(fs::exists(game_.Game_Folder() / "game.id"));
}

TEST_F(Saved_Game_Test, AGameWhosePlayerIsNoShipDoesNotLoad) {
    for (int i = 1; i <= game_.State->Objects->Count(); ++i)
        if (const TSpace_Object* object = game_.State->Objects->Get_Object_At(i);
            object && object->Get_Kind() == test::kPlanet_Kind)
            game_.State->Player_Ship_ID = object->Get_ID();
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(7), *game_.State, "Planetside", game_.Ports);
    EXPECT_NE(Load_Error(7).find("is a TPlanet, not a ship"), std::string::npos) << Load_Error(7);
    EXPECT_FALSE(fs::exists(game_.Game_Folder() / "game.id"));
}

// Another system's file that is no system at all would stop the jump into
// that system: the load refuses it at once and names it in the slot.
TEST_F(Saved_Game_Test, AnUnreadableFileOfAnotherSystemRefusesTheLoad) {
    Visit_Another_System();
    Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(5), *game_.State, "Fine", game_.Ports);
    EXPECT_EQ(Load_Error(5), "");
    Write_Text(game_.Slot(5) / "7.map", "system seven");
    Path_Resolver().Invalidate();
    const std::string error = Load_Error(5);
    EXPECT_EQ(error.rfind("Unable to load map \"" + (game_.Slot(5) / "7.map").string() + "\". (", 0), 0u) << error;
}

TEST_F(Saved_Game_Test, TheGameAndItsSlotsLiveInTheUsersDataFolder) {
    const TPath_Settings paths(game_.Scratch.Path() / "content", game_.Scratch.Path() / "user");
    const fs::path slot = Slot_Folder(paths, 10);
    Save_Game_To_Slot(Game_Folder(paths), slot, *game_.State, Autosave_Description("Vega"), game_.Ports);
    EXPECT_TRUE(fs::exists(game_.Scratch.Path() / "user" / "Savegames" / "slot10" / "game.id"));
    EXPECT_EQ(Read_Game_Id_Description(slot), "Autosave - Vega");
    Load_Game_From_Slot(Game_Folder(paths), slot, game_.World.Context, game_.Ports, test::Test_Model_Reader());
    EXPECT_TRUE(fs::exists(game_.Scratch.Path() / "user" / "CurrGame" / "3.map"));
    EXPECT_FALSE(fs::exists(game_.Scratch.Path() / "content"));
    EXPECT_THROW(Slot_Folder(paths, 0), Game_Error);
    EXPECT_THROW(Slot_Folder(paths, 11), Game_Error);
}

// A save stopped between its two renames leaves the whole previous slot
// as "slotNN.old" and no "slotNN": listed, the slot is put back first and
// shows its game, as a load of it would find it.
TEST_F(Saved_Game_Test, ASlotLeftAsideByACutShortSaveIsListedWhole) {
    const TPath_Settings paths(game_.Scratch.Path() / "content", game_.Scratch.Path() / "user");
    const fs::path slot = Slot_Folder(paths, 4);
    Save_Game_To_Slot(Game_Folder(paths), slot, *game_.State, "Kept aside", game_.Ports);
    fs::rename(slot, Old_Folder_Of(slot));
    Path_Resolver().Invalidate();
    EXPECT_EQ(Read_Game_Id_Description(Listed_Slot_Folder(paths, 4)), "Kept aside");
    EXPECT_TRUE(fs::exists(slot / "game.id"));
    EXPECT_FALSE(fs::exists(Old_Folder_Of(slot)));
    // An empty slot stays empty.
    EXPECT_EQ(Read_Game_Id_Description(Listed_Slot_Folder(paths, 5)), "");
    EXPECT_FALSE(fs::exists(Slot_Folder(paths, 5)));
}

TEST_F(Saved_Game_Test, ASlotWithoutAGameListsNoDescription) {
    EXPECT_EQ(Read_Game_Id_Description(game_.Slot(8)), "");
    Write_Text(game_.Slot(8) / "game.id", "x");
    EXPECT_EQ(Read_Game_Id_Description(game_.Slot(8)), "");
}

}  // namespace
}  // namespace vantorex

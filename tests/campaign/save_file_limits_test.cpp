// Save files of a size the game never writes, and files with bytes after
// their last value, are refused with a sentence naming the file; the slot
// and the game folder stay as they were.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "campaign/high_scores.h"
#include "campaign/map_file.h"
#include "campaign/save_file_limits.h"
#include "campaign/save_slots.h"
#include "foundation/game_error.h"
#include "foundation/path_resolver.h"
#include "saved_game_fixture.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

// Every file of a folder with its size.
std::map<std::string, std::uintmax_t> Sizes(const fs::path& folder) {
    std::map<std::string, std::uintmax_t> sizes;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        sizes[entry.path().filename().string()] = entry.is_regular_file() ? entry.file_size() : 0;
    return sizes;
}

std::string Read_Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Save_File_Limits_Test : public ::testing::Test {
protected:
    test::TGame_Fixture game_;

    std::string Load_Error(int n) {
        try {
            Load_Game_From_Slot(game_.Game_Folder(), game_.Slot(n), game_.World.Context, game_.Ports,
                                test::Test_Model_Reader());
        } catch (const Game_Error& error) {
            return error.what();
        }
        return {};
    }
    // A slot saved whole, then damaged; the load must refuse it with the
    // message and leave the slot and the game folder as they were.
    void Expect_Refused(int n, const std::function<void(const fs::path&)>& damage, const std::string& message) {
        Save_Game_To_Slot(game_.Game_Folder(), game_.Slot(n), *game_.State, "Whole", game_.Ports);
        damage(game_.Slot(n));
        Path_Resolver().Invalidate();
        const auto slot_before = Sizes(game_.Slot(n));
        const auto game_before = Sizes(game_.Game_Folder());
        const std::string error = Load_Error(n);
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_EQ(Sizes(game_.Slot(n)), slot_before);
        EXPECT_EQ(Sizes(game_.Game_Folder()), game_before);
    }
};

TEST_F(Save_File_Limits_Test, AFileFarLargerThanAnyTheGameWritesIsRefusedUnread) {
    struct Case {
        const char* file;
        std::uintmax_t limit;
        const char* what;
    };
    // Grown in place (sparse): were one read or copied, the test would
    // take minutes and gigabytes.
    const Case cases[] = {{"game.id", Game_Id_Limit, "header"},
                          {"campaign.dat", Campaign_File_Limit, "campaign file"},
                          {"3.map", Map_File_Limit, "map"},
                          {"7.map", Map_File_Limit, "map"}};  // another system's map, copied with the slot
    int slot = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = game_.Slot(slot) / c.file;
        Expect_Refused(
            slot,
            [&](const fs::path&) {
                std::ofstream(file, std::ios::binary | std::ios::app).flush();
                fs::resize_file(file, c.limit + 1);
            },
            "the file \"" + file.string() + "\" is " + std::to_string(c.limit + 1) + " bytes, far more than any " +
                c.what + " the game writes (at most " + std::to_string(c.limit) + " bytes), so it is not read");
        ++slot;
    }
}

TEST_F(Save_File_Limits_Test, BytesAfterTheLastValueAreRefused) {
    struct Case {
        const char* file;
        const char* what;
    };
    const Case cases[] = {{"game.id", "header"}, {"campaign.dat", "campaign"}, {"3.map", "map"}};
    int slot = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Expect_Refused(
            slot, [&](const fs::path& folder) { std::ofstream(folder / c.file, std::ios::binary | std::ios::app) << "appended"; },
            "8 bytes follow the end of the " + std::string(c.what));
        ++slot;
    }
    // A gigabyte after the last value (holes: the test would take that much
    // memory and many seconds were it read) is refused at once all the same.
    const Case large[] = {{"campaign.dat", "campaign"}, {"3.map", "map"}};
    for (const Case& c : large) {
        SCOPED_TRACE(c.file);
        std::uintmax_t size = 0;
        Expect_Refused(
            slot,
            [&](const fs::path& folder) {
                size = fs::file_size(folder / c.file);
                fs::resize_file(folder / c.file, size + (std::uintmax_t{1} << 30));
            },
            std::to_string(std::uintmax_t{1} << 30) + " bytes follow the end of the " + std::string(c.what));
        ++slot;
    }
    // Another system's map, copied with the slot and read first at the jump
    // into that system, is read at the load all the same: a tail after its
    // values or damage in its middle refuses the slot at once, named there.
    struct Other_Case {
        const char* name;
        std::function<void(const fs::path& map)> damage;
        std::string reason;
    };
    const Other_Case others[] = {
        {"a gigabyte after its values",
         [](const fs::path& map) { fs::resize_file(map, fs::file_size(map) + (std::uintmax_t{1} << 30)); },
         std::to_string(std::uintmax_t{1} << 30) + " bytes follow the end of the map)"},
        {"damaged in its middle",
         [](const fs::path& map) {
             const auto middle = static_cast<std::streamoff>(fs::file_size(map) / 2);
             std::fstream file(map, std::ios::binary | std::ios::in | std::ios::out);
             file.seekp(middle);
             file.write("\xff\xff\xff\xff\xff\xff\xff\xff", 8);
         },
         ""},
    };
    for (const Other_Case& c : others) {
        SCOPED_TRACE(c.name);
        const fs::path map = game_.Slot(slot) / "7.map";
        Expect_Refused(
            slot,
            [&](const fs::path&) {
                Save_Map_File(map, 240007, *game_.State->Objects, game_.State->Registry);
                c.damage(map);
            },
            "Unable to load map \"" + map.string() + "\". (" + c.reason);
        ++slot;
    }
}

TEST(High_Score_File_Limits, AnOversizedOrOverlongTableIsKeptAsideWithItsReason) {
    test::TScratch_Folder scratch;
    const fs::path file = scratch.Path() / "Data" / "Highscores.dat";
    struct Case {
        std::function<void()> damage;
        std::string reason;
    };
    const Case cases[] = {
        {[&] { fs::resize_file(file, High_Score_Limit + 1); },
         "is " + std::to_string(High_Score_Limit + 1) + " bytes, far more than any high-score table the game writes"},
        {[&] { std::ofstream(file, std::ios::binary | std::ios::app) << "xyz"; },
         "3 bytes follow the end of the high-score table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        THigh_Scores_List list;
        ASSERT_TRUE(Load_High_Scores(list, file));  // a fresh table is written
        c.damage();
        const std::string damaged = Read_Bytes(file);
        Path_Resolver().Invalidate();
        std::string finding;
        EXPECT_FALSE(Load_High_Scores(list, file, &finding));
        EXPECT_NE(finding.find(c.reason), std::string::npos) << finding;
        // The damaged table itself is kept beside the new one's place, byte
        // for byte, and the finding names it.
        const fs::path aside = file.string() + ".damaged";
        EXPECT_FALSE(fs::exists(file));
        ASSERT_TRUE(fs::exists(aside)) << finding;
        EXPECT_EQ(Read_Bytes(aside), damaged);
        EXPECT_NE(finding.find("It was kept as " + aside.filename().string() + " in " + aside.parent_path().string() +
                               ", and a new table was started"),
                  std::string::npos)
            << finding;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) fs::remove(entry.path());
        Path_Resolver().Invalidate();
    }
}

}  // namespace
}  // namespace vantorex

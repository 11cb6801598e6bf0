// A slot the game saved before any change of the saved records' code: the
// autosave of a career of the sample campaign on its arrival in Tessary,
// with a courier job taken at Halden Prime still to be carried. It must
// load through the game's own load for as long as old saves are promised to
// load; a record whose layout drifts fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "campaign/game_assembly.h"
#include "campaign/save_slots.h"
#include "foundation/path_settings.h"
#include "saved_game_fixture.h"
#include "space/ship.h"
#include "space/support/record_layout.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

// The old slot copied into slot 1 of a fresh user folder and loaded as the
// load dialog loads it, with the sample campaign's content.
class Saved_Slot : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path slot = Slot_Folder(paths_, 1);
        fs::create_directories(slot);
        for (const auto& file : fs::directory_iterator(fixture_))
            fs::copy_file(file.path(), slot / file.path().filename());
        std::string error;
        ASSERT_TRUE(game_.Load_From_Slot(paths_, 1, TSave_Ports{}, error)) << error;
    }

    const fs::path fixture_ = fs::path(VANTOREX_TEST_DATA) / "saved_slot";
    test::TScratch_Folder user_;
    TPath_Settings paths_{fs::path(VANTOREX_SOURCE_DIR) / "content", user_.Path()};
    TLive_Game game_{5};
};

TEST_F(Saved_Slot, ASlotSavedByAnEarlierGameLoadsWithEverythingInIt) {
    const TGame_State& state = game_.State();
    EXPECT_EQ(state.Character.Name, "Ada Varn");
    EXPECT_EQ(state.Character.Credits, 4617);
    EXPECT_EQ(state.Campaign.Current_Location.Map_Name, "Tessary");
    EXPECT_EQ(state.Map_File_Name, "2.map");
    EXPECT_EQ(state.Options.Stardate_Counter, 243709);

    const auto* ship = dynamic_cast<const TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID));
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->Get_Ship_Name(), "Salt and Iron");
    EXPECT_DOUBLE_EQ(ship->Fields().Hull, 154.0);
    EXPECT_GT(ship->Inventory().Get_Inventory_Count(), 0);

    ASSERT_EQ(state.Campaign.Accepted_Jobs.Count(), 1);
    const TSpecific_Job& job = state.Campaign.Accepted_Jobs.At(1);
    EXPECT_EQ(job.Title, "Courier wanted");
    EXPECT_EQ(job.Job_Name, "First Run");
    EXPECT_EQ(job.Offered_In_System, "Haldenport");
    EXPECT_EQ(job.Site_Name, "Halden Prime");
    EXPECT_EQ(job.Job_Value, 1094);
}

// The campaign file and game.id are written back as they were read, byte
// for byte, with the key each was scrambled with: no field of the old files
// is lost, moved or narrowed on the way through the game. (A system's file
// is not: its objects' scale matrices are made again from their models as
// they are read.)
TEST_F(Saved_Slot, TheSlotsFilesWriteBackByteForByte) {
    const TGame_State& state = game_.State();
    const auto old_bytes = [&](const char* name) {
        std::ifstream in(fixture_ / name, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // A file's key is drawn at random as it is written: each is written
    // again until it draws the key the old one was scrambled with.
    const auto written = [](const std::vector<std::uint8_t>& old, auto write) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            TValue_Writer writer;
            write(writer);
            std::vector<std::uint8_t> bytes(writer.Bytes().begin(), writer.Bytes().end());
            if (testing::Key_Index_Of(bytes) == testing::Key_Index_Of(old)) return bytes;
        }
        return std::vector<std::uint8_t>();
    };

    const auto old_campaign = old_bytes("campaign.dat");
    EXPECT_EQ(written(old_campaign, [&](TValue_Writer& w) { Write_Campaign_File(w, state.Campaign); }), old_campaign);

    // game.id as it was read: the load takes its parts over into the game.
    const auto old_id = old_bytes("game.id");
    TValue_Reader id_reader = TValue_Reader::Load_From_File(fixture_ / "game.id");
    TGame_Id id;
    Read_Game_Id(id_reader, id);
    EXPECT_EQ(written(old_id, [&](TValue_Writer& w) { Write_Game_Id(w, id); }), old_id);
}

}  // namespace
}  // namespace vantorex

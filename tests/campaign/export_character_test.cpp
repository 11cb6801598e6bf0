// The character carried into the next campaign, with its ship and cargo.

#include <gtest/gtest.h>

#include "campaign/export_character.h"
#include "foundation/game_error.h"
#include "saved_game_fixture.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

class Export_Character_Test : public ::testing::Test {
protected:
    test::TGame_Fixture game_;
    // A path inside the scratch folder, so each test writes its own file.
    fs::path file_ = game_.Scratch.Path() / "Temp" / "ExportCharacter.dat";

    // Dereferences the lookup directly, so the fixture's state must contain the player's ship.
    const TSpace_Object& Ship() const { return *game_.State->Objects->Find_By_ID(game_.State->Player_Ship_ID); }
};

TEST_F(Export_Character_Test, TheCareerShipAndCargoComeBackWithNewComponentIDs) {
    const TShip_Component* first = game_.State->Registry.Get_Ship_Component(1);
    const TShip_Component* second = game_.State->Registry.Get_Ship_Component(2);
    // The null in the middle stands for an empty position and comes back as null after loading.
    Save_Export_Character(file_, game_.State->Character, Ship(), {first, nullptr, second});

    TValue_Reader items = TValue_Reader::Load_From_File(file_);
    // The file starts with a key header, then its own path, then the version string.
    Read_Key_Header(items);
    EXPECT_EQ(Read_String(items), file_.string());
    EXPECT_EQ(Read_String(items), "1.00");

    TImported_Character imported = Load_Export_Character(file_);
    // Character and ship are compared by their serialized bytes rather than field by field.
    EXPECT_EQ(test::Fixed_Key_Bytes([&](TValue_Writer& w) { imported.Character.Save_To_Stream(w); }),
              test::Character_Bytes(*game_.State));
    EXPECT_EQ(test::Fixed_Key_Bytes([&](TValue_Writer& w) { imported.Ship->Save_To_Stream(w); }),
              test::Fixed_Key_Bytes([&](TValue_Writer& w) { Ship().Save_To_Stream(w); }));
    ASSERT_EQ(imported.Carried.size(), 3u);
    EXPECT_EQ(imported.Carried[1], nullptr);
    EXPECT_EQ(imported.Carried[2]->Event_ID, 42);

    // The next campaign's registry already holds one component: the imported
    // IDs 1 and 2 become 2 and 3, as one mapping (never chained).
    TShip_Component_List registry;
    // One component is already registered, so imported IDs shift up by one.
    registry.Add_Component(TShip_Component{});
    const auto mapping = Register_Imported_Components(imported, registry);
    EXPECT_EQ(mapping, (std::map<std::uint16_t, std::uint16_t>{{1, 2}, {2, 3}}));
    EXPECT_EQ(registry.Get_Ship_Component(3)->Event_ID, 42);
}

TEST_F(Export_Character_Test, AShipCarryingNothingWritesACountOfZero) {
    // An empty list is written as a count of zero and reads back as an empty Carried list.
    Save_Export_Character(file_, game_.State->Character, Ship(), {});
    EXPECT_TRUE(Load_Export_Character(file_).Carried.empty());
}

TEST_F(Export_Character_Test, AMissingOrCutFileIsRefused) {
    // No file exists yet, so loading throws.
    EXPECT_THROW(Load_Export_Character(file_), Game_Error);
    Save_Export_Character(file_, game_.State->Character, Ship(), {game_.State->Registry.Get_Ship_Component(1)});
    // Cutting the last 4 bytes leaves a truncated file, which must also throw rather than load
    // partly.
    fs::resize_file(file_, fs::file_size(file_) - 4);
    EXPECT_THROW(Load_Export_Character(file_), Game_Error);
}

}  // namespace
}  // namespace vantorex

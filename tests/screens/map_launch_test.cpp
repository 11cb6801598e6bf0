// The maps open only while the player's ship has their component working;
// a broken one is told on the HUD with the "not available" sound instead.

#include <gtest/gtest.h>

#include <algorithm>

#include "screens/dc_main.h"
#include "screens_fixture.h"
#include "session_fixture.h"

namespace vantorex::test {
namespace {

struct Map_Launch : TSession_Fixture {
    Recorded_Interface ui;
    std::vector<std::string> made;
    std::unique_ptr<TDC_Main> main;

    void Make_Main() {
        main = std::make_unique<TDC_Main>(
            nullptr, nullptr, *Session, [this](const std::string& name, TDC_Main& m) -> std::unique_ptr<TDC_Screen_Dialog> {
                made.push_back(name);
                return std::make_unique<Stub_Dialog>(m.DirectX, m.Owner_Form);
            });
        main->Setup_At("Main Window", 0, 0, false);
        main->Set_Visible(true);
    }
    bool Made(const std::string& name) const { return std::count(made.begin(), made.end(), name) > 0; }
    bool Said(const std::string& text) const {
        for (const auto& line : main->HUD().Lines())
            if (line.Text == text) return true;
        return false;
    }
};

TEST_F(Map_Launch, EachMapNeedsItsOwnAllowanceOnTheShip) {
    Start_Career();
    Make_Main();
    ASSERT_TRUE(Player());
    Player()->Fields().Allow_Galaxy_Map = false;
    Player()->Fields().Allow_System_Map = true;
    main->Launch_Galaxy_Map(false);
    EXPECT_FALSE(Made("Dlg Galaxy Map"));
    EXPECT_TRUE(Said("Quadrant Map unavailable due to damage"));
    EXPECT_EQ(std::count(ui.sounds.begin(), ui.sounds.end(), "Area Not Available"), 1);
    main->Launch_System_Map();
    EXPECT_TRUE(Made("Dlg System Map"));

    main->Dialog("Dlg System Map")->Set_Kill_Object(true);
    main->m_Kill_Any_Dead_Controls();
    Player()->Fields().Allow_Galaxy_Map = true;
    Player()->Fields().Allow_System_Map = false;
    main->Launch_System_Map();
    EXPECT_TRUE(Said("System Map unavailable due to damage"));
    EXPECT_EQ(std::count(made.begin(), made.end(), "Dlg System Map"), 1);
    main->Launch_Galaxy_Map(true);
    EXPECT_TRUE(Made("Dlg Galaxy Map"));
}

}  // namespace
}  // namespace vantorex::test

// The maps open only while the player's ship has their component working;
// a broken one is told on the HUD with the "not available" sound instead.

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/machine_options.h"
#include "screens/dc_main.h"
#include "screens/dlg_galaxy_map.h"
#include "screens_fixture.h"
#include "session_fixture.h"

namespace vantorex::test {
namespace {

// Fixture for map launches: the main window's dialog factory records each dialog name it is asked
// for and returns a stub, so a test can tell whether a launch got as far as creating its dialog.
struct Map_Launch : TSession_Fixture {
    Recorded_Interface ui;
    // Names in the order they were asked for, duplicates kept, so a count shows how many launches
    // created a dialog.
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
    // Scans the main window's HUD lines for an exact match, so Make_Main must have run first.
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
    // The two allowances are set opposite ways, so each launch is shown to check only its own
    // flag.
    Player()->Fields().Allow_Galaxy_Map = false;
    Player()->Fields().Allow_System_Map = true;
    main->Launch_Galaxy_Map(false);
    EXPECT_FALSE(Made("Dlg Galaxy Map"));
    EXPECT_TRUE(Said("Quadrant Map unavailable due to damage"));
    // Exactly one sound: the refused launch plays it once.
    EXPECT_EQ(std::count(ui.sounds.begin(), ui.sounds.end(), "Area Not Available"), 1);
    main->Launch_System_Map();
    EXPECT_TRUE(Made("Dlg System Map"));

    // The open system map is marked for killing and swept, so the later count of one shows that
    // the refused relaunch created no second dialog.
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

// The quadrant map closes by the key bound to "Display Quadrant Map" as the
// key commands match it: with Ctrl when it is bound with Ctrl, and not by
// its old default key once the command is unbound.
TEST_F(Map_Launch, TheQuadrantMapClosesByTheKeyBoundToItAsThePlayerBoundIt) {
    Start_Career();
    // Fresh options with default keys replace the machine's own for this test; the saved ones are
    // put back at the end.
    auto saved = std::move(Machine_Options);
    Machine_Options = std::make_unique<TMachine_Options>();
    Machine_Options->Set_Default_Keys(true);
    const int command = static_cast<int>(Key_Command::Display_Quadrant_Map);
    ASSERT_TRUE(Player());
    Player()->Fields().Allow_Galaxy_Map = true;
    // Per the case names, a binding of 1000 plus a key stands for that key with Ctrl; every case
    // presses a bare 'X' with the given shift.
    const struct {
        const char* what;
        std::int32_t binding;
        TShiftState shift;
        bool closes;
    } cases[] = {
        {"its key", 'X', 0, true},
        {"its key bound with Ctrl, pressed bare", 1000 + 'X', 0, false},
        {"its key bound with Ctrl, pressed with Ctrl", 1000 + 'X', ssCtrl, true},
        {"unbound", TMachine_Options::Unbound_Key, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Machine_Options->Set_Key(command, c.binding);
        // A new main window for each case, so a map closed in an earlier case does not carry over.
        auto root = std::make_unique<TDC_Main>(nullptr, nullptr, *Session);
        root->Setup_At("Main Window", 0, 0, false);
        root->Launch_Galaxy_Map(false);
        auto* map = dynamic_cast<TDC_Dlg_Galaxy_Map*>(root->Dialog("Dlg Galaxy Map"));
        ASSERT_NE(map, nullptr);
        std::uint16_t key = 'X';
        // Both the key handler's result and the map's Kill flag must agree with whether the case
        // closes it.
        EXPECT_EQ(map->On_Key_Down(key, c.shift), c.closes);
        EXPECT_EQ(map->Kill, c.closes);
    }
    Machine_Options = std::move(saved);
}

}  // namespace
}  // namespace vantorex::test

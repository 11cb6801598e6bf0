// The HUD's context buttons over a new career of the sample campaign: the
// "Shuttle" button is usable only within the target's landing distance, the
// long-range-scan button shows only within the ship's scan distance, and a
// press on it opens the target's hold only for a ship seen by a working
// target readout.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "campaign/saved_game.h"
#include "foundation/enumerations.h"
#include "screens/dc_main.h"
#include "screens_fixture.h"
#include "session_fixture.h"
#include "space/ship.h"
#include "space/space_object_kinds.h"

namespace vantorex::test {
namespace {

// The landing distance given to the test planet's site, so the shuttle cases can sit 0.5 either
// side of a known value.
constexpr double kLanding_Distance = 40.0;
// Added to the sensor suite's long-range scan effect; the scan test asserts the ship's scan
// distance is at least this much after the change.
constexpr double kScan_Added = 500.0;

// Starts a career on the live sample session and builds the main screen on it; its dialog factory
// records every dialog name it is asked for in made and hands back a stub, so a test can count
// which dialogs a press opened.
struct Hud_Buttons : TLive_Sample_Session {
    Recorded_Interface ui;
    std::vector<std::string> made;
    std::unique_ptr<TDC_Main> main;

    void SetUp() override {
        Start_Career();
        // The career must exist before the screen is built around the session; then the start menu
        // is removed and the screen set in game with the dialog-open flag off, so each test begins
        // in flight with no dialog marked open.
        main = std::make_unique<TDC_Main>(
            nullptr, nullptr, *Session,
            [this](const std::string& name, TDC_Main& m) -> std::unique_ptr<TDC_Screen_Dialog> {
                made.push_back(name);
                return std::make_unique<Stub_Dialog>(m.DirectX, m.Owner_Form);
            });
        main->Setup_At("Main Window", 0, 0, false);
        main->Set_Visible(true);
        // The career was started by the session itself: the title goes.
        main->Dialog("Dlg Start Menu")->Set_Kill_Object(true);
        // Set_Kill_Object only marks the start menu; this call removes the marked controls.
        main->m_Kill_Any_Dead_Controls();
        main->Set_In_Game(true);
        main->Force_Dialog_Open(false);
    }
    void TearDown() override { main.reset(); }

    TGame_State& State() { return *Session->Game_State(); }
    // Precondition: the player's ship ID names a TShip, since the cast result is dereferenced
    // unchecked.
    TShip& Ship() { return *dynamic_cast<TShip*>(State().Objects->Find_By_ID(State().Player_Ship_ID)); }
    // The first object of the kind other than the player's ship.
    TSpace_Object* First_Of_Kind(Space_Object_Kind kind, bool with_site = false) {
        // The object list is 1-based with Count inclusive; empty slots are skipped.
        for (int i = 1; i <= State().Objects->Count(); ++i) {
            TSpace_Object* object = State().Objects->Get_Object_At(i);
            if (!object || object->Get_ID() == State().Player_Ship_ID) continue;
            if (object->Get_Kind() != static_cast<std::uint8_t>(kind)) continue;
            // with_site keeps only objects that have a landing site name, which the shuttle tests
            // need.
            if (with_site && object->Landing_Site_Name().empty()) continue;
            return object;
        }
        return nullptr;
    }
    // The ship's sensor suite sees this much further.
    void Lengthen_Scan() {
        TShip& ship = Ship();
        // Walks the ship's inventory (1-based), resolves each component through the registry and
        // lengthens only the first one named Sensor Suite.
        for (int i = 1; i <= ship.Inventory().Get_Inventory_Count(); ++i) {
            TShip_Component* component =
                State().Registry.Get_Ship_Component(ship.Inventory().Get_Inventory_Component_ID(i));
            if (component && component->Name == "Sensor Suite") {
                component->Effects.Add_Effect(static_cast<std::uint8_t>(Effect_Type::Long_Range_Scan_Distance),
                                              kScan_Added, 0.0);
                return;
            }
        }
        // FAIL only returns from this helper; the calling test goes on, and its ASSERT_GE on the
        // scan distance stops it.
        FAIL() << "the starting ship has no sensor suite";
    }
    // The target at the origin and the ship `distance` from it along x.
    void Place(TSpace_Object& target, double distance) {
        // Both lie on the x axis, so the ship's distance to the target is distance itself, as a
        // float; the buttons are refreshed so Visible and Enabled reflect the new placement.
        target.Set_Position(0, 0, 0);
        Ship().Set_Position(static_cast<float>(distance), 0, 0);
        Ship().Set_Target_ID(target.Get_ID());
        main->Update_HUD_Buttons();
    }
};

TEST_F(Hud_Buttons, TheShuttleIsUsableOnlyWithinTheLandingDistance) {
    TSpace_Object* planet = First_Of_Kind(Space_Object_Kind::Planet, true);
    ASSERT_NE(planet, nullptr) << "the starting system has a planet to land on";
    // Keeps the site's name and bitmap and sets only its landing distance, to 40.
    planet->Set_Landing_Site(planet->Landing_Site_Name(), planet->Landscape_Bitmap(), kLanding_Distance);
    const struct {
        double distance;
        bool enabled;
    } cases[] = {{kLanding_Distance - 0.5, true}, {kLanding_Distance, true}, {kLanding_Distance + 0.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        Place(*planet, c.distance);
        EXPECT_TRUE(main->Shuttle_Button().Visible) << "a target with a site shows the button at any distance";
        EXPECT_EQ(main->Shuttle_Button().Caption, "Shuttle Over");
        EXPECT_EQ(main->Shuttle_Button().Enabled, c.enabled);
    }
    // A target without a landing site shows no shuttle.
    TSpace_Object* ship = First_Of_Kind(Space_Object_Kind::Ship);
    ASSERT_NE(ship, nullptr);
    // A ship target is used because it has no landing site name.
    ASSERT_TRUE(ship->Landing_Site_Name().empty());
    Place(*ship, 1.0);
    EXPECT_FALSE(main->Shuttle_Button().Visible);
}

TEST_F(Hud_Buttons, TheScanButtonShowsOnlyWithinTheScanDistance) {
    Lengthen_Scan();
    const double scan = Ship().Get_Scan_Distance();
    ASSERT_GE(scan, kScan_Added);
    // Place stores the position as a float; if the scan distance lost precision there, the middle
    // case would not sit on the boundary.
    ASSERT_EQ(static_cast<double>(static_cast<float>(scan)), scan) << "an exact distance for the boundary case";
    TSpace_Object* other = First_Of_Kind(Space_Object_Kind::Ship);
    ASSERT_NE(other, nullptr);
    const struct {
        double distance;
        bool shown;
    } cases[] = {{scan - 0.5, true}, {scan, true}, {scan + 0.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        Place(*other, c.distance);
        EXPECT_EQ(main->LRS_Button().Visible, c.shown);
    }
    // No target, no button.
    Ship().Set_Target_ID(0);
    main->Update_HUD_Buttons();
    EXPECT_FALSE(main->LRS_Button().Visible);
}

TEST_F(Hud_Buttons, TheScanButtonInspectsOnlyAShipThroughAWorkingReadout) {
    TSpace_Object* other = First_Of_Kind(Space_Object_Kind::Ship);
    TSpace_Object* planet = First_Of_Kind(Space_Object_Kind::Planet);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(planet, nullptr);
    // Only the first row opens the hold: a broken readout, a planet, an ID with no object and no
    // target all leave the factory unasked.
    const struct {
        const char* what;
        std::uint16_t target;
        bool readout;
        bool opens;
    } cases[] = {
        {"a ship through a working readout", other->Get_ID(), true, true},
        {"a ship through a broken readout", other->Get_ID(), false, false},
        {"a planet", planet->Get_ID(), true, false},
        {"a target that is gone", 60000, true, false},
        {"no target", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared each round so the count below belongs to this press alone.
        made.clear();
        Ship().Fields().Allow_Target_Readout = c.readout;
        Ship().Set_Target_ID(c.target);
        main->LRS_Button_Click("LRS Button");
        EXPECT_EQ(std::count(made.begin(), made.end(), "Dlg Inventory"), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(main->Inventory_Mode(), 3) << "the target's hold";
            // The opened hold is closed so the next case starts with no inventory dialog.
            main->Dialog("Dlg Inventory")->Set_Kill_Object(true);
            main->m_Kill_Any_Dead_Controls();
        }
    }
}

TEST_F(Hud_Buttons, TheSiteButtonsHideUnderTheDialogsThatCoverTheFlight) {
    TSpace_Object* planet = First_Of_Kind(Space_Object_Kind::Planet, true);
    ASSERT_NE(planet, nullptr);
    planet->Set_Landing_Site(planet->Landing_Site_Name(), planet->Landscape_Bitmap(), kLanding_Distance);
    Place(*planet, 1.0);
    ASSERT_TRUE(main->Shuttle_Button().Visible);
    // The death screen last: its close ends the career.
    const struct {
        const char* dialog;
        std::function<void(TDC_Main&)> open;
        bool shown;
    } cases[] = {
        {"Dlg Mission Status", [](TDC_Main& m) { m.Launch_Mission_Status(); }, true},
        {"Dlg Ship Status", [](TDC_Main& m) { m.Launch_Ship_Status(); }, true},
        {"Dlg Inventory", [](TDC_Main& m) { m.Launch_Inventory(); }, true},
        {"Dlg Game Menu", [](TDC_Main& m) { m.Launch_Game_Menu(); }, false},
        {"Dlg Galaxy Map", [](TDC_Main& m) { m.Launch_Galaxy_Map(false); }, false},
        {"Dlg System Map", [](TDC_Main& m) { m.Launch_System_Map(); }, false},
        {"Dlg Progress", [](TDC_Main& m) { m.Show_Progress(); }, false},
        {"Dlg Dead", [](TDC_Main& m) { m.Launch_Dead(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        c.open(*main);
        ASSERT_NE(main->Dialog(c.dialog), nullptr);
        main->Update_HUD_Buttons();
        EXPECT_EQ(main->Shuttle_Button().Visible, c.shown);
        // Closing means marking the dialog and removing dead controls; the buttons are then
        // recomputed.
        main->Dialog(c.dialog)->Set_Kill_Object(true);
        main->m_Kill_Any_Dead_Controls();
        main->Update_HUD_Buttons();
        // A start menu back on screen shows the career has ended, so the loop stops before
        // checking that the button returns.
        if (main->Dialog("Dlg Start Menu")) break;
        EXPECT_TRUE(main->Shuttle_Button().Visible) << "back once it has closed";
    }
}

}  // namespace
}  // namespace vantorex::test

/*
 * Tests call Make_Main first to get a root TDC_Main over the Recording_Session, then drive it with
 * Close, Press_Message, Tick, Click and Key and read back what the session recorded.
 * Recording_Session logs each call into public vectors and counters and answers from public flags
 * set beforehand, so a test picks the success or failure path per call. Stub_Dialog hands on a
 * choice or a site only where its fields are set, and the prepare map sets them per dialog name as
 * the maker builds each stub. Every helper goes through main, so none works before Make_Main.
 */
#pragma once
// What the screen tests share: a recording stand-in of the game session,
// stub dialogs that close with the result a test gives them, and the root
// controller on the recording interface of the control tests.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "screens/dc_main.h"
#include "ui/ui_fixture.h"

namespace vantorex::test {

class Recording_Session : public TGame_Session_Port {
public:
    // The choice is recorded first, so a failed creation is still counted; on failure one reason
    // is added and in_game is left as it was.
    bool Create_Campaign(const TNew_Game_Choice& choice, std::vector<std::string>& errors) override {
        created.push_back(choice);
        if (!create_ok) {
            errors.push_back("The campaign could not be made.");
            return false;
        }
        in_game = true;
        return true;
    }
    bool Has_Last_Game() const override { return has_last_game; }
    // Counts every attempt, failed or not; load_ok alone chooses the outcome.
    bool Load_Last_Game(std::string& error) override {
        ++loads;
        if (!load_ok) {
            error = "The last game could not be read.";
            return false;
        }
        in_game = true;
        return true;
    }
    // Slot and description are recorded even when save_ok is false, and a failed save leaves
    // in_game untouched.
    bool Save_To_Slot(int slot, const std::string& description, std::string& error) override {
        saves.push_back({slot, description});
        if (!save_ok) {
            error = "Unable to save the game.";
            return false;
        }
        return true;
    }
    // Shares load_ok with Load_Last_Game, so one flag fails both kinds of load.
    bool Load_From_Slot(int slot, std::string& error) override {
        slot_loads.push_back(slot);
        if (!load_ok) {
            error = "Unable to load the game.";
            return false;
        }
        in_game = true;
        return true;
    }
    std::string Current_Map_Music() const override { return "System.mp3"; }
    std::string Death_Music() const override { return "Death.mp3"; }
    void Game_Tick(bool dialog_open) override { ticks.push_back(dialog_open); }
    bool In_Game() const override { return in_game; }
    bool Player_Dead() const override { return dead; }
    // Clears dead as well as in_game, so a death followed by End_Game leaves no dead player behind
    // for the next game.
    void End_Game() override {
        ++ended;
        in_game = false;
        dead = false;
    }
    TGame_Session_Summary Summary() const override { return summary; }
    // An empty next_campaign_error means success; any other text is the one reason handed back.
    bool Start_Next_Campaign(const std::string& campaign_folder, std::vector<std::string>& errors) override {
        next_campaigns.push_back(campaign_folder);
        if (!next_campaign_error.empty()) errors.push_back(next_campaign_error);
        return next_campaign_error.empty();
    }
    THeld_Component* Inventory_Hand() override { return hand; }
    bool Paused() const override { return paused; }
    void Set_Paused(bool value) override { paused = value; }
    bool Blink_Phase() const override { return blink_phase; }
    int Target_Cycle_Index() const override { return cycle_index; }
    void Set_Target_Cycle_Index(int index) override { cycle_index = index; }
    TGame_State* Game_State() override { return state; }

    bool paused = false, blink_phase = true;
    int cycle_index = 0;
    THeld_Component* hand = nullptr;
    TGame_State* state = nullptr;
    std::vector<std::string> next_campaigns;
    std::string next_campaign_error;
    // All outcomes default to success, with no last game on record and no game running; tests flip
    // the flags they need before acting.
    bool create_ok = true, load_ok = true, save_ok = true, has_last_game = false, in_game = false, dead = false;
    int loads = 0, ended = 0;
    std::vector<TNew_Game_Choice> created;
    std::vector<bool> ticks;
    std::vector<std::pair<int, std::string>> saves;
    std::vector<int> slot_loads;
    TGame_Session_Summary summary;
};

// A dialog standing in for any of the game's: 100 x 100, a choice to hand
// on, and a site for the planet screen.
class Stub_Dialog : public TDC_Screen_Dialog {
public:
    using TDC_Screen_Dialog::TDC_Screen_Dialog;
    int Get_Width() override { return 100; }
    int Get_Height() override { return 100; }
    // With choice_given false the choice stays as the root passed it; otherwise only the parts
    // whose stub fields are non-empty are filled, and a ship also brings fixed ship and captain
    // names.
    void Read_Choice(TNew_Game_Choice& choice) const override {
        if (!choice_given) return;
        if (!folder.empty()) choice.Campaign_Folder = folder;
        if (!ship.empty()) {
            choice.Ship_Class = ship;
            choice.Ship_Name = "Kestrel";
            choice.Captain_Name = "Ada Vell";
        }
    }
    // A site type of 0 means no site was chosen, and chosen is then left untouched.
    bool Get_Selected_Site(TSite_Choice& chosen) const override {
        if (site.Site_Type == 0) return false;
        chosen = site;
        return true;
    }
    bool choice_given = true;
    std::string folder, ship;
    TSite_Choice site;
};

struct Screens : testing::Test {
    Recorded_Interface ui;
    Recording_Session session;
    std::vector<std::string> made;
    // Keyed by dialog name; the stub maker runs the matching entry on each new stub before the
    // root gets it.
    std::map<std::string, std::function<void(Stub_Dialog&)>> prepare;
    std::unique_ptr<TDC_Main> main;
    int closed_window = 0;
    // Read by the root through its Clock, so time moves only when Tick adds to it.
    std::uint64_t now = 1000;

    // The root over stub dialogs (or the game's own when real is set).
    // The game's own dialogs (`real`) or stubs; `missing` names one the
    // maker has not.
    void Make_Main(bool real = false, const std::string& missing = "") {
        // The real maker is built first; a name equal to missing yields null, so a test can see
        // how the root copes with a dialog it cannot make.
        TScreen_Dialog_Maker maker = [missing](const std::string& name, TDC_Main& m) {
            return name == missing ? nullptr : Make_Game_Screen_Dialog(name, m);
        };
        // Stubs replace the real maker wholesale, so missing matters only when real is set.
        if (!real) {
            // Each name is logged in made in creation order, so tests can check which dialogs the
            // flow opened.
            maker = [this](const std::string& name, TDC_Main& m) -> std::unique_ptr<TDC_Screen_Dialog> {
                made.push_back(name);
                auto stub = std::make_unique<Stub_Dialog>(m.DirectX, m.Owner_Form);
                if (prepare.count(name)) prepare[name](*stub);
                return stub;
            };
        }
        main = std::make_unique<TDC_Main>(nullptr, nullptr, session, maker);
        // Clock and Close_Window are set before Setup_At, so setup already sees the fixture's
        // clock and window closer.
        main->Clock = [this] { return now; };
        main->Close_Window = [this] { ++closed_window; };
        main->Setup_At("Main Window", 0, 0, false);
        main->Set_Visible(true);
    }

    // The open dialog of that name closes with result (as its own button
    // would), and the flow runs.
    void Close(const std::string& name, int result) {
        // Fails the test here when no open control of that name is a screen dialog.
        auto* dialog = dynamic_cast<TDC_Screen_Dialog*>(main->Dialog(name));
        ASSERT_NE(dialog, nullptr) << name << " is not open";
        dialog->Close_With(result);
        main->m_Kill_Any_Dead_Controls();
    }
    // The message box's button k (1 bottom, 2 "OK").
    void Press_Message(int k) {
        ASSERT_NE(main->Message_Box(), nullptr);
        // Buttons are found by the name "Button k", so Press_Message(2) clicks "Button 2".
        main->Message_Box()->Button_Click("Button " + std::to_string(k));
        main->m_Kill_Any_Dead_Controls();
    }
    void Tick(int ms) {
        // The clock moves before the timer fires, so the handler sees the new time: Tick(20) from
        // 1000 runs at 1020.
        now += static_cast<std::uint64_t>(ms);
        main->TimerFired();
    }
    // From the title into flight through "Resume Game".
    void Into_Flight() {
        // Forces a successful load so "Resume Game" reaches flight whatever a test set before.
        session.load_ok = true;
        Close("Dlg Start Menu", 2);
    }
    void Click(int x, int y) {
        // Moves first so the press lands on the control under the point, then presses and releases
        // in place.
        main->MouseMove(0, x, y);
        main->MouseDown(TMouseButton::Left, 0, x, y);
        main->MouseUp(TMouseButton::Left, 0, x, y, false);
    }
    void Click_Centre(TDisplay_Class& control) {
        // Integer halving: a control at Left 10 with Width 5 is clicked at x 12.
        Click(control.Left + control.Width / 2, control.Top + control.Height / 2);
    }
    bool Key(std::uint16_t key, TShiftState shift = 0) { return main->KeyDown(key, shift); }
};

}  // namespace vantorex::test

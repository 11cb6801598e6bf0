// Playing scripts against a game of controls made in memory: what each
// command sends and how many frames it takes, dialogs and controls found by
// name and refused when missing, hidden or disabled, list rows as shown,
// waits and their limit, the state line, and how a failing line stops the
// script with its number.

#include "shell/script_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <fstream>
#include <sstream>

#include "platform/key_codes.h"
#include "support/temp_folder.h"
#include "ui/display_class.h"
#include "ui/input_dispatch.h"
#include "ui/scrolling_list.h"

namespace vantorex {
namespace {

using platform::Input_Event;
using platform::Input_Event_Kind;
using Step = TScript_Runner::TStep;

// A control that notes its presses and releases.
class Noting_Control : public TDisplay_Class {
public:
    explicit Noting_Control(std::vector<std::string>& notes) : TDisplay_Class(nullptr, nullptr), notes_(notes) {}
    void On_Mouse_Down(TMouseButton button, TShiftState, int x, int y) override {
        // A right press is noted as rdown. The coordinates are those the dispatcher delivers, so a
        // test can check that a click lands on the control's centre.
        notes_.push_back(Name + (button == TMouseButton::Right ? " rdown " : " down ") + std::to_string(x) + "," +
                         std::to_string(y));
    }
    void On_Mouse_Up(TMouseButton, TShiftState, int, int, bool outside) override {
        // A release outside the control is not noted, so only a press and release inside it show
        // as a full click.
        if (!outside) notes_.push_back(Name + " up");
    }

private:
    // Borrowed: the vector must outlive the control, as the fixture's notes_ does for the controls
    // the tests declare.
    std::vector<std::string>& notes_;
};

// The game as the runner sees it: a control tree, a frame counter, and a
// log of what reached the game and when.
class Script_Runner_Test : public ::testing::Test, public TScript_Host {
protected:
    void SetUp() override {
        // The root stands for the main window at 1024 x 768 and is not modal; controls added
        // directly under it are reached as "Main Window".
        root_.Setup("Main Window", 0, 0, 1024, 768, false);
        root_.Set_Visible(true);
    }

    void Send_Input(const Input_Event& event) override {
        // Every event is logged in short form before it is delivered, so log_ shows the exact
        // sequence the runner sent and notes_ shows what the controls made of it.
        log_.push_back(Describe(event));
        Dispatch_Input_Event(root_, event);
    }
    TDisplay_Class* Control_Tree() override { return &root_; }
    bool In_Game() override { return in_game_; }
    TGame_Session_Summary Summary() override { return summary_; }
    long long Frames_Run() override { return frames_; }
    bool Write_Shot(const std::string& path, std::string& error) override {
        // Any path containing "full" is refused with an error, so a test can make a shot fail;
        // other paths are only logged and no file is made.
        if (path.find("full") != std::string::npos) {
            error = "the disk is full";
            return false;
        }
        log_.push_back("shot " + path);
        return true;
    }

    static std::string Describe(const Input_Event& e) {
        std::ostringstream out;
        switch (e.Kind) {
            case Input_Event_Kind::Mouse_Move: out << "move " << e.X << "," << e.Y; break;
            case Input_Event_Kind::Mouse_Down:
            case Input_Event_Kind::Mouse_Up:
                out << (e.Button == platform::Mouse_Button::Right ? "r" : "")
                    << (e.Kind == Input_Event_Kind::Mouse_Down ? "down " : "up ") << e.X << "," << e.Y;
                // Shift is printed only when nonzero. The cases below show a left click sending
                // shift 8 on its down and a right click sending 16, with the up carrying none.
                if (e.Shift) out << " shift " << e.Shift;
                break;
            case Input_Event_Kind::Key_Down:
            case Input_Event_Kind::Key_Up:
                // A Key_Down with Repeat set prints as repeat, so any auto-repeat the runner sent
                // would show; none of the expected logs contain one.
                out << (e.Kind == Input_Event_Kind::Key_Down ? (e.Repeat ? "repeat " : "press ") : "release ")
                    << e.Key;
                if (e.Shift) out << " shift " << e.Shift;
                break;
            // Any other kind is still logged as other, so an unexpected event breaks the compared
            // log.
            default: out << "other"; break;
        }
        return out.str();
    }

    // Reads the script (it must be good) and plays it as the main window
    // would: a frame for every Run_Frame, at most limit of them.
    Step Play(const std::string& text, long long limit = 10000) {
        TScript_Parse_Error error;
        auto commands = Parse_Play_Script(text, error);
        // A parse error fails the test, and the runner then gets an empty command list so the rest
        // of the test still runs.
        EXPECT_TRUE(commands) << error.Message;
        runner_ = std::make_unique<TScript_Runner>(commands ? std::move(*commands) : std::vector<TScript_Command>{},
                                                   *this);
        // Frames are counted and logged here, on each Run_Frame step, and not by the runner. The
        // loop ends on any other step, or once limit frames have run, and then returns Run_Frame
        // to show the limit cut the script off.
        for (;;) {
            const Step step = runner_->Next();
            if (step != Step::Run_Frame) return step;
            ++frames_;
            log_.push_back("frame");
            // The hook runs after the count rises and before the runner is asked again, so a
            // change made at frame 5 is what the runner checks next.
            if (on_frame_) on_frame_(frames_);
            if (frames_ >= limit) return Step::Run_Frame;
        }
    }

    // A shown dialog under the root with a shown control in it.
    void Add_Dialog(TDisplay_Class& dialog, const std::string& name, Noting_Control& control,
                    const std::string& control_name, int left, int top, bool modal = true) {
        // The dialog spans (100, 100) to (500, 400). The control's left and top are absolute: at
        // (150, 200) with size 100 x 40 its centre is (200, 220).
        dialog.Setup(name, 100, 100, 400, 300, modal);
        dialog.Set_Visible(true);
        root_.Add_Child_Control(&dialog);
        control.Setup(control_name, left, top, 100, 40, false);
        control.Set_Visible(true);
        dialog.Add_Child_Control(&control);
    }

    // Tests add HUD controls and dialogs under this root; it is what Control_Tree hands the
    // runner.
    TDisplay_Class root_{nullptr, nullptr};
    std::vector<std::string> log_;
    std::vector<std::string> notes_;
    long long frames_ = 0;
    // The host's answers for In_Game and Summary. Tests set them between calls to Play, and Play
    // does not reset them.
    bool in_game_ = false;
    TGame_Session_Summary summary_;
    std::function<void(long long frame)> on_frame_;
    // Kept after Play returns so a test can ask it for the failing line and its text.
    std::unique_ptr<TScript_Runner> runner_;
};

TEST_F(Script_Runner_Test, InputCommandsSendWhatAPlayerWouldWithTheFramesBetween) {
    const struct {
        const char* script;
        std::vector<std::string> log;
    } cases[] = {
        {"frames 2", {"frame", "frame"}},
        {"frames 0\nframes 1", {"frame"}},
        {"click 10 20", {"move 10,20", "down 10,20 shift 8", "up 10,20", "frame"}},
        {"rclick 5 6", {"move 5,6", "rdown 5,6 shift 16", "rup 5,6", "frame"}},
        {"move 7 8", {"move 7,8", "frame"}},
        // A key is down for one frame; it comes up before the next command.
        {"key ESCAPE\nmove 1 1", {"press 27", "frame", "release 27", "move 1,1", "frame"}},
        {"key CTRL+S", {"press 83 shift 4", "frame", "release 83 shift 4"}},
        // Held: pressed, down for the frames, released; the game makes the
        // repeats of held keys itself, the script sends none.
        {"hold UP 3", {"press 38", "frame", "frame", "frame", "release 38"}},
        // Held together: down in the order written, up in the same order.
        {"hold CTRL+1+LEFT 2", {"press 49 shift 4", "press 37 shift 4", "frame", "frame", "release 49 shift 4",
                                "release 37 shift 4"}},
        // Pressed and released around other lines, with no frames of their own.
        {"press 1\nframes 1\npress LEFT\nframes 2\nrelease 1+LEFT\nframes 1",
         {"press 49", "frame", "press 37", "frame", "frame", "release 49", "release 37", "frame"}},
        // One character a frame, capitals with Shift.
        {"type \"aB\"", {"press 65", "frame", "release 65", "press 66 shift 1", "frame", "release 66 shift 1"}},
        // The script's end closes the game like quit; nothing after quit runs.
        {"move 1 2\nquit\nmove 3 4", {"move 1,2", "frame"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        log_.clear();
        // Every case ends with Quit, either from quit or from the end of the script; frames_ keeps
        // counting across cases, which the compared log does not show.
        EXPECT_EQ(Play(c.script), Step::Quit);
        EXPECT_EQ(log_, c.log);
        EXPECT_EQ(runner_->Next(), Step::Quit);  // and it stays over
    }
}

TEST_F(Script_Runner_Test, AKeyPressedTwiceOrReleasedUnpressedFailsItsLine) {
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"press LEFT\nframes 1\nhold 1+LEFT 5", "script line 3: a key of 1+LEFT is down already (pressed and not released)"},
        {"press LEFT\nframes 1\nkey LEFT", "script line 3: the key LEFT is down already (pressed and not released)"},
        {"press LEFT\nframes 1\npress LEFT", "script line 3: the key LEFT is down already (pressed and not released)"},
        {"frames 1\nhold 1 2\nrelease 1", "script line 3: the key 1 is not down (press it first)"},
        {"press 1\nframes 1\nrelease 1+LEFT", "script line 3: a key of 1+LEFT is not down (press it first)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The failing line stops the script, and Failure_Text puts the line number in front of the
        // message.
        EXPECT_EQ(Play(c.script), Step::Failed);
        EXPECT_EQ(runner_->Failure_Text(), c.says);
    }
}

TEST_F(Script_Runner_Test, ClickPressesTheCentreOfANamedControlOfAnOpenDialog) {
    // The HUD's own buttons belong to "Main Window".
    Noting_Control hud(notes_);
    hud.Setup("Main Button 1", 900, 700, 50, 20, false);
    hud.Set_Visible(true);
    root_.Add_Child_Control(&hud);
    // The root's own children are found under the name given to the root in SetUp.
    EXPECT_EQ(Play("click \"Main Window\" \"Main Button 1\""), Step::Quit);
    TDisplay_Class menu(nullptr, nullptr);
    Noting_Control button(notes_);
    Add_Dialog(menu, "Dlg Start Menu", button, "Main Control Button 1", 150, 200);
    EXPECT_EQ(Play("click \"Dlg Start Menu\" \"Main Control Button 1\"\nexpect \"Dlg Start Menu\""), Step::Quit);
    // Centres: (900 + 50 / 2, 700 + 20 / 2) = (925, 710) and (150 + 100 / 2, 200 + 40 / 2) = (200,
    // 220).
    EXPECT_EQ(notes_, (std::vector<std::string>{"Main Button 1 down 925,710", "Main Button 1 up",
                                                "Main Control Button 1 down 200,220", "Main Control Button 1 up"}));
}

TEST_F(Script_Runner_Test, ClickFailsOnAMissingHiddenOrDisabledDialogOrControl) {
    TDisplay_Class menu(nullptr, nullptr);
    Noting_Control button(notes_);
    Add_Dialog(menu, "Dlg Start Menu", button, "Main Control Button 1", 150, 200);
    const struct {
        const char* what;
        std::function<void()> change;
        const char* says;
    } cases[] = {
        {"missing dialog", [&] { menu.Name = "Dlg Credits"; },
         "no dialog \"Dlg Start Menu\" is open (\"Dlg Credits\" is on top)"},
        {"hidden dialog", [&] { menu.Set_Visible(false); },
         "no dialog \"Dlg Start Menu\" is open (no dialog is on top)"},
        {"closing dialog", [&] { menu.Kill = true; },
         "no dialog \"Dlg Start Menu\" is open (no dialog is on top)"},
        {"missing control", [&] { button.Name = "Main Control Button 2"; },
         "\"Dlg Start Menu\" has no control \"Main Control Button 1\""},
        {"hidden control", [&] { button.Set_Visible(false); },
         "the control \"Main Control Button 1\" of \"Dlg Start Menu\" is hidden"},
        {"disabled control", [&] { button.Enabled = false; },
         "the control \"Main Control Button 1\" of \"Dlg Start Menu\" is disabled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first restores the dialog and the control to a clickable state, so every
        // change is tried alone.
        menu.Name = "Dlg Start Menu";
        menu.Set_Visible(true);
        menu.Kill = false;
        button.Name = "Main Control Button 1";
        button.Set_Visible(true);
        button.Enabled = true;
        c.change();
        log_.clear();
        EXPECT_EQ(Play("frames 1\n# then\nclick \"Dlg Start Menu\" \"Main Control Button 1\"\nframes 5"),
                  Step::Failed);
        EXPECT_EQ(runner_->Failed_Line(), 3);
        EXPECT_EQ(runner_->Failure_Text(), std::string("script line 3: ") + c.says);
        EXPECT_EQ(log_, std::vector<std::string>{"frame"});  // nothing was sent, nothing after it ran
        // Once failed, the runner stays failed on every later Next.
        EXPECT_EQ(runner_->Next(), Step::Failed);
    }
    // No case reached the control, because the runner refuses before it sends anything.
    EXPECT_TRUE(notes_.empty());
}

TEST_F(Script_Runner_Test, SelectClicksARowAsTheListShowsIt) {
    TDisplay_Class dialog(nullptr, nullptr);
    Noting_Control unused(notes_);
    Add_Dialog(dialog, "Dlg Select Campaign", unused, "Cancel", 300, 300);
    TDC_List list(nullptr, nullptr);
    list.Setup_List("Campaign List", 100, 100, 300, 220);  // ten rows of 22 pixels
    list.Set_Visible(true);
    std::vector<int> selected;
    list.OnSelect = [&](const std::string&, int index) { selected.push_back(index); };
    for (int i = 1; i <= 25; ++i) list.Add_Item("Campaign " + std::to_string(i));
    dialog.Add_Child_Control(&list);

    // On the first page row 3 is item 3; the index OnSelect receives counts from 1.
    EXPECT_EQ(Play("select \"Dlg Select Campaign\" \"Campaign List\" 3"), Step::Quit);
    list.Scroll_Down();  // items 11 to 20 shown
    // Rows count from the top of what is shown, so after one scroll row 1 is item 11 and row 10 is
    // item 20.
    EXPECT_EQ(Play("select \"Dlg Select Campaign\" \"Campaign List\" 1\n"
                   "select \"Dlg Select Campaign\" \"Campaign List\" 10"),
              Step::Quit);
    EXPECT_EQ(selected, (std::vector<int>{3, 11, 20}));

    // Only ten rows fit in 220 pixels, so row 11 is refused even though items remain below.
    EXPECT_EQ(Play("select \"Dlg Select Campaign\" \"Campaign List\" 11"), Step::Failed);
    // Failure is the bare message, without the "script line N: " that Failure_Text adds in front.
    EXPECT_EQ(runner_->Failure(), "row 11 of the list \"Campaign List\" is not shown (10 rows shown)");
    list.Scroll_Down();  // the last page: items 16 to 25
    // Cutting the list to 17 items leaves only items 16 and 17 on the page already scrolled to, so
    // two rows are shown and row 3 fails.
    list.Items.resize(17);
    EXPECT_EQ(Play("select \"Dlg Select Campaign\" \"Campaign List\" 3"), Step::Failed);
    EXPECT_EQ(runner_->Failure(), "row 3 of the list \"Campaign List\" is not shown (2 rows shown)");
    // Select needs a list control and refuses a plain control with the same checks.
    EXPECT_EQ(Play("select \"Dlg Select Campaign\" \"Cancel\" 1"), Step::Failed);
    EXPECT_EQ(runner_->Failure(), "the control \"Cancel\" of \"Dlg Select Campaign\" is not a list");
    list.Enabled = false;
    EXPECT_EQ(Play("select \"Dlg Select Campaign\" \"Campaign List\" 1"), Step::Failed);
    EXPECT_EQ(runner_->Failure(), "the control \"Campaign List\" of \"Dlg Select Campaign\" is disabled");
    // None of the refused selects reached OnSelect.
    EXPECT_EQ(selected.size(), 3u);
}

TEST_F(Script_Runner_Test, WaitRunsFramesUntilItHoldsAndGivesUpAfterThreeThousand) {
    TDisplay_Class menu(nullptr, nullptr);
    Noting_Control button(notes_);
    Add_Dialog(menu, "Dlg Start Menu", button, "Main Control Button 1", 150, 200);
    // Hidden at the start, so the first wait has to run frames before it holds.
    menu.Set_Visible(false);
    // The menu opens after the fifth frame; flight begins after the ninth.
    on_frame_ = [&](long long frame) {
        if (frame == 5) menu.Set_Visible(true);
        if (frame == 9) {
            menu.Set_Visible(false);
            in_game_ = true;
        }
    };
    // The first wait holds after frame 5, and the expect checks it without a frame. The second
    // wait runs frames 6 to 9, and the last wait holds at once because flight already holds. That
    // makes nine frames in all.
    EXPECT_EQ(Play("wait \"Dlg Start Menu\"\nexpect \"Dlg Start Menu\"\nwait flight\nexpect flight\nwait flight"),
              Step::Quit);
    EXPECT_EQ(frames_, 9);

    frames_ = 0;
    on_frame_ = nullptr;
    in_game_ = false;
    // Nothing ever shows the menu, so the wait gives up after kWait_Limit frames, which the
    // message gives as 3000.
    EXPECT_EQ(Play("wait \"Dlg Start Menu\""), Step::Failed);
    EXPECT_EQ(frames_, TScript_Runner::kWait_Limit);
    EXPECT_EQ(runner_->Failure(), "the dialog \"Dlg Start Menu\" did not come within 3000 frames (no dialog is on top)");
    frames_ = 0;
    // With the menu on top and no game, flight never comes; the message names what holds instead.
    menu.Set_Visible(true);
    EXPECT_EQ(Play("wait flight"), Step::Failed);
    EXPECT_EQ(frames_, TScript_Runner::kWait_Limit);
    EXPECT_EQ(runner_->Failure(),
              "flight did not come within 3000 frames (\"Dlg Start Menu\" is on top, no game is running)");
}

TEST_F(Script_Runner_Test, ExpectFailsWithWhatHoldsInstead) {
    TDisplay_Class ship(nullptr, nullptr), message(nullptr, nullptr), credits(nullptr, nullptr);
    Noting_Control ok(notes_), close(notes_);
    Add_Dialog(ship, "Dlg Select Starting Ship", ok, "OK", 150, 200);
    // A message over the dialog is the top one: found inside the dialog.
    message.Setup("Warning", 200, 200, 100, 100, true);
    message.Set_Visible(true);
    ship.Add_Child_Control(&message);
    // A later sibling that is no dialog (not modal, no "Dlg " name) counts for nothing.
    credits.Setup("Credits Strip", 0, 0, 1024, 20, false);
    credits.Set_Visible(true);
    root_.Add_Child_Control(&credits);
    const struct {
        const char* script;
        bool in_game;
        const char* says;
    } cases[] = {
        {"expect \"Dlg Select Starting Ship\"", false,
         "expected the dialog \"Dlg Select Starting Ship\" on top, but \"Warning\" is"},
        {"expect flight", false, "expected flight, but no game is running"},
        {"expect flight", true, "expected flight, but the dialog \"Warning\" is open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Expect flight fails in two ways here: with no game running, and with a game running
        // while a dialog is open.
        in_game_ = c.in_game;
        EXPECT_EQ(Play(c.script), Step::Failed);
        EXPECT_EQ(runner_->Failure(), c.says);
    }
    // The message, not the dialog holding it, counts as the one on top.
    EXPECT_EQ(Play("expect \"Warning\""), Step::Quit);
    ship.Set_Visible(false);
    // With the dialog hidden, its message no longer counts and the strip never did, so no dialog
    // is open and flight holds.
    EXPECT_EQ(Play("expect flight"), Step::Quit);
}

TEST_F(Script_Runner_Test, StateAppendsOneLineOfTheGameAsItIsNow) {
    test::Temp_Folder folder;
    const std::string path = (folder.Path() / "state.txt").string();
    TDisplay_Class menu(nullptr, nullptr);
    Noting_Control button(notes_);
    Add_Dialog(menu, "Dlg Start Menu", button, "Main Control Button 1", 150, 200);
    ASSERT_EQ(Play("frames 3\nstate " + path), Step::Quit);
    menu.Set_Visible(false);
    // In the order the state line prints them: campaign, map, stardate, credits, ship, hull, x, y,
    // z, target, objects, heading, shots.
    summary_ = {"VeyraReach", "Veyra Prime", 123456, 2500, "Kestrel \"Two\"", 87.25, -0.04, 1234.56, -7.96, 12, 48,
                359.96, 3};
    // This call runs no frames, so its line still reads frame 3, and it is appended after the
    // first.
    ASSERT_EQ(Play("state " + path), Step::Quit);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Reals get one decimal: hull 87.25 prints as 87.2, y 1234.56 as 1234.6 and z -7.96 as -8.0. X
    // -0.04 prints as 0.0 with no sign, heading 359.96 prints as 0.0 rather than 360.0, and quotes
    // inside the ship's name are escaped.
    EXPECT_EQ(text.str(),
              "frame 3 dialog \"Dlg Start Menu\" campaign \"\" map \"\" stardate 0 credits 0 ship \"\" hull 0.0 "
              "x 0.0 y 0.0 z 0.0 target 0 objects 0 heading 0.0 shots 0\n"
              "frame 3 dialog \"\" campaign \"VeyraReach\" map \"Veyra Prime\" stardate 123456 credits 2500 ship "
              "\"Kestrel \\\"Two\\\"\" hull 87.2 x 0.0 y 1234.6 z -8.0 target 12 objects 48 heading 0.0 shots 3\n");
}

TEST_F(Script_Runner_Test, AShotOrStateThatCannotBeWrittenFailsItsLine) {
    test::Temp_Folder folder;
    EXPECT_EQ(Play("frames 1\nshot " + (folder.Path() / "a.png").string() + "\nshot /disk/full.png"), Step::Failed);
    EXPECT_EQ(runner_->Failure_Text(), "script line 3: the picture /disk/full.png was not written: the disk is full");
    const auto blocked = folder.Path() / "file";
    // A plain file stands where the state file's folder should be, so the state line cannot be
    // opened for appending.
    std::ofstream(blocked) << "x";
    EXPECT_EQ(Play("state " + (blocked / "state.txt").string()), Step::Failed);
    // A failure on the very first line is numbered 1.
    EXPECT_EQ(runner_->Failed_Line(), 1);
    EXPECT_NE(runner_->Failure().find("cannot be written"), std::string::npos) << runner_->Failure();
}

}  // namespace
}  // namespace vantorex

/*
 * Plays a parsed script one frame at a time. Each call to Next either sends the current command's
 * input and asks the host for a frame, or finishes commands that need no frame and moves on in the
 * same call, until a failure or the end. The runner keeps the current command index, a per-command
 * progress count, the codes of keys it holds down, and one key to lift at the start of the next
 * call. Clicks and keys reach the host as window input events, and dialog and control positions
 * come from the host's control tree. Failures record the script line and a message for
 * Failure_Text.
 */
#include "shell/script_runner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/atomic_file.h"
#include "ui/control_lookup.h"
#include "ui/scrolling_list.h"

namespace vantorex {

namespace {

using platform::Input_Event;
using platform::Input_Event_Kind;
using platform::Mouse_Button;

// Wraps the text in double quotes and puts a backslash before quotes and backslashes, so a"b
// prints as "a\"b".
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// One decimal, and never "-0.0" for a value that rounds to nothing.
std::string One_Decimal(double value) {
    // snprintf rounds the value. For example, -0.04 formats as "-0.0" and comes back as "0.0".
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    if (std::string(text) == "-0.0") return "0.0";
    return text;
}

// Any control with this name in the subtree, shown or not (to tell a
// hidden control from a missing one).
TDisplay_Class* Find_Any(TDisplay_Class& root, const std::string& name) {
    // Searches children from the last down to index 1, depth-first, and returns the first match.
    for (int i = root.Child_Count(); i >= 1; --i) {
        TDisplay_Class* child = root.Child(i);
        if (!child) continue;
        if (child->Name == name) return child;
        if (TDisplay_Class* found = Find_Any(*child, name)) return found;
    }
    return nullptr;
}

// The wording follows the number of keys: one key reads "the key", several read "a key of".
std::string Already_Down(const TScript_Command& command) {
    return std::string(command.Keys.size() == 1 ? "the key " : "a key of ") + command.Key_Text +
           " is down already (pressed and not released)";
}

}  // namespace

std::string Format_State_Line(long long frame, const std::string& dialog, const TGame_Session_Summary& s) {
    // A heading a hair below a whole turn reads as none.
    std::string heading = One_Decimal(s.Heading);
    // For example, 359.96 rounds to "360.0" and is written as "0.0".
    if (heading == "360.0") heading = "0.0";
    // The fields come in a fixed order as name and value pairs. Text is quoted; numbers are
    // integers or carry one decimal.
    return "frame " + std::to_string(frame) + " dialog " + Quoted(dialog) + " campaign " + Quoted(s.Campaign_Folder) +
           " map " + Quoted(s.Map_Name) + " stardate " + std::to_string(s.Stardate) + " credits " +
           std::to_string(s.Credits) + " ship " + Quoted(s.Ship_Name) + " hull " + One_Decimal(s.Hull) + " x " +
           One_Decimal(s.X) + " y " + One_Decimal(s.Y) + " z " + One_Decimal(s.Z) + " target " +
           std::to_string(s.Target_ID) + " objects " + std::to_string(s.Objects) + " heading " + heading +
           " shots " + std::to_string(s.Shots);
}

TScript_Runner::TScript_Runner(std::vector<TScript_Command> commands, TScript_Host& host)
    : commands_(std::move(commands)), host_(host) {}

std::string TScript_Runner::Failure_Text() const {
    return "script line " + std::to_string(failed_line_) + ": " + failure_;
}

TScript_Runner::TStep TScript_Runner::Fail(const std::string& message) {
    // The line recorded is that of the current command; once past the end of the script it is 0.
    failed_line_ = next_ < commands_.size() ? commands_[next_].Line : 0;
    failure_ = message;
    return TStep::Failed;
}

void TScript_Runner::Advance() {
    // Each command starts its own progress count at zero, which then counts frames waited, keys
    // typed or frames held.
    ++next_;
    progress_ = 0;
}

// The button is set on every event, moves included; only a press also fills Shift.
void TScript_Runner::Send_Mouse(Input_Event_Kind kind, Mouse_Button button, int x, int y) {
    Input_Event event;
    event.Kind = kind;
    event.Button = button;
    event.X = x;
    event.Y = y;
    // As the window reports it: a press carries its own button as held.
    if (kind == Input_Event_Kind::Mouse_Down)
        event.Shift = button == Mouse_Button::Left ? ssLeft : ssRight;
    host_.Send_Input(event);
}

void TScript_Runner::Send_Key(Input_Event_Kind kind, const TScript_Key& key) {
    Input_Event event;
    event.Kind = kind;
    event.Key = key.Code;
    event.Shift = key.Shift;
    host_.Send_Input(event);
}

void TScript_Runner::Keys_Down(const std::vector<TScript_Key>& keys) {
    for (const TScript_Key& key : keys) {
        Send_Key(Input_Event_Kind::Key_Down, key);
        // down_ records codes in press order; Keys_Up removes every copy of a code with
        // std::erase.
        down_.push_back(key.Code);
    }
}

void TScript_Runner::Keys_Up(const std::vector<TScript_Key>& keys) {
    for (const TScript_Key& key : keys) {
        Send_Key(Input_Event_Kind::Key_Up, key);
        std::erase(down_, key.Code);
    }
}

bool TScript_Runner::Any_Down(const std::vector<TScript_Key>& keys) const {
    for (const TScript_Key& key : keys)
        if (std::find(down_.begin(), down_.end(), key.Code) != down_.end()) return true;
    return false;
}

bool TScript_Runner::All_Down(const std::vector<TScript_Key>& keys) const {
    for (const TScript_Key& key : keys)
        if (std::find(down_.begin(), down_.end(), key.Code) == down_.end()) return false;
    return true;
}

void TScript_Runner::Click(Mouse_Button button, int x, int y) {
    // The move comes first so the pointer is over the target before the press; all three events go
    // in before the single frame the caller then runs.
    Send_Mouse(Input_Event_Kind::Mouse_Move, button, x, y);
    Send_Mouse(Input_Event_Kind::Mouse_Down, button, x, y);
    Send_Mouse(Input_Event_Kind::Mouse_Up, button, x, y);
}

std::string TScript_Runner::Top_Dialog_Name() {
    TDisplay_Class* root = host_.Control_Tree();
    TDisplay_Class* dialog = root ? Top_Dialog(*root) : nullptr;
    return dialog ? dialog->Name : std::string();
}

// Flight means a game is running and no dialog is on top.
bool TScript_Runner::In_Flight() { return host_.In_Game() && Top_Dialog_Name().empty(); }

bool TScript_Runner::Control_Centre(const TScript_Command& command, int& x, int& y, std::string& error) {
    TDisplay_Class* root = host_.Control_Tree();
    // Only shown controls are searched, from the root down.
    TDisplay_Class* dialog = root ? Find_Shown_Control(*root, command.Dialog) : nullptr;
    if (!dialog) {
        const std::string top = Top_Dialog_Name();
        error = "no dialog " + Quoted(command.Dialog) + " is open (" +
                (top.empty() ? std::string("no dialog is") : Quoted(top) + " is") + " on top)";
        return false;
    }
    TDisplay_Class* control = Find_Shown_Control(*dialog, command.Control);
    // A lookup that returns the dialog itself counts as no control, so a control name equal to the
    // dialog's own name is never clicked.
    if (!control || control == dialog) {
        TDisplay_Class* hidden = Find_Any(*dialog, command.Control);
        error = hidden ? "the control " + Quoted(command.Control) + " of " + Quoted(command.Dialog) + " is hidden"
                       : Quoted(command.Dialog) + " has no control " + Quoted(command.Control);
        return false;
    }
    if (!control->Enabled) {
        error = "the control " + Quoted(command.Control) + " of " + Quoted(command.Dialog) + " is disabled";
        return false;
    }
    // Integer centre: a control with Left 100 and Width 41 is clicked at x 120.
    x = control->Left + control->Width / 2;
    y = control->Top + control->Height / 2;
    return true;
}

bool TScript_Runner::Row_Centre(const TScript_Command& command, int& x, int& y, std::string& error) {
    if (!Control_Centre(command, x, y, error)) return false;
    // Repeats the lookups that Control_Centre just made successfully, so with the tree unchanged
    // neither lookup returns null here.
    TDisplay_Class* control = Find_Shown_Control(*Find_Shown_Control(*host_.Control_Tree(), command.Dialog),
                                                 command.Control);
    const auto* list = dynamic_cast<const TDC_List*>(control);
    if (!list) {
        error = "the control " + Quoted(command.Control) + " of " + Quoted(command.Dialog) + " is not a list";
        return false;
    }
    // Count is the 1-based row among the shown rows. With Top_Index 5, row 1 is item 5 and row 3
    // is item 7.
    const long long item = list->Top_Index + command.Count - 1;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (item > list->Get_Item_Count() || !list->Get_Item_Rect(static_cast<int>(item), left, top, right, bottom)) {
        int shown = 0;
        while (list->Get_Item_Rect(list->Top_Index + shown, left, top, right, bottom)) ++shown;
        error = "row " + std::to_string(command.Count) + " of the list " + Quoted(command.Control) + " is not shown (" +
                std::to_string(shown) + " row" + (shown == 1 ? "" : "s") + " shown)";
        return false;
    }
    x = (left + right) / 2;
    y = (top + bottom) / 2;
    return true;
}

bool TScript_Runner::Append_State(const std::string& path, std::string& error) {
    // The whole file is written anew each time: a reader never sees half
    // a line, whatever happens to the game meanwhile.
    std::string text;
    std::error_code exists_error;
    // An existing file is read whole first. A missing file starts empty, and an error while
    // testing existence also counts as missing.
    if (std::filesystem::exists(path, exists_error)) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "the state file " + path + " cannot be read";
            return false;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    text += Format_State_Line(host_.Frames_Run(), Top_Dialog_Name(), host_.Summary()) + "\n";
    std::string reason;
    // The old contents and the new line are written together in one atomic replacement.
    if (!Write_File_Atomically(path, text, &reason)) {
        error = "the state file " + path + " cannot be written: " + reason;
        return false;
    }
    return true;
}

TScript_Runner::TStep TScript_Runner::Next() {
    // Once the run has failed or ended, every later call repeats that result without sending any
    // input.
    if (Failed()) return TStep::Failed;
    if (ended_) return TStep::Quit;
    // A key pressed for one frame comes up before anything else happens.
    if (has_pending_up_) {
        has_pending_up_ = false;
        Send_Key(Input_Event_Kind::Key_Up, pending_up_);
    }
    // Commands that need no frame break out of the switch, and the loop takes the next command in
    // the same call. These are Press, Release, Shot, State, the expectations, and Frames or Hold
    // once their count is done.
    while (next_ < commands_.size()) {
        const TScript_Command& command = commands_[next_];
        std::string error;
        int x = 0, y = 0;
        switch (command.Op) {
            case TScript_Op::Frames:
                if (progress_ < command.Count) {
                    ++progress_;
                    // For example, Frames with Count 3 returns a frame step on three calls, then
                    // advances without a frame on the fourth.
                    return command.Unseen ? TStep::Run_Unseen_Frame : TStep::Run_Frame;
                }
                Advance();
                break;
            case TScript_Op::Wait_Dialog:
            case TScript_Op::Wait_Flight: {
                const bool flight = command.Op == TScript_Op::Wait_Flight;
                // Once the wait is met, the runner advances and goes on in this call without
                // spending a frame.
                if (flight ? In_Flight() : Top_Dialog_Name() == command.Dialog) {
                    Advance();
                    break;
                }
                // Each call that finds the wait unmet runs one frame. After kWait_Limit such
                // frames the wait fails, naming what is on top.
                if (progress_ >= kWait_Limit) {
                    const std::string top = Top_Dialog_Name();
                    return Fail(std::string(flight ? "flight" : "the dialog " + Quoted(command.Dialog)) +
                                " did not come within " + std::to_string(kWait_Limit) + " frames (" +
                                (top.empty() ? std::string("no dialog is") : Quoted(top) + " is") + " on top" +
                                (flight && !host_.In_Game() ? ", no game is running)" : ")"));
                }
                ++progress_;
                return TStep::Run_Frame;
            }
            case TScript_Op::Click_Control:
                if (!Control_Centre(command, x, y, error)) return Fail(error);
                Click(Mouse_Button::Left, x, y);
                Advance();
                return TStep::Run_Frame;
            case TScript_Op::Select_Row:
                if (!Row_Centre(command, x, y, error)) return Fail(error);
                Click(Mouse_Button::Left, x, y);
                Advance();
                return TStep::Run_Frame;
            case TScript_Op::Click_At:
            case TScript_Op::Right_Click_At:
                Click(command.Op == TScript_Op::Click_At ? Mouse_Button::Left : Mouse_Button::Right, command.X,
                      command.Y);
                Advance();
                return TStep::Run_Frame;
            case TScript_Op::Move_To:
                Send_Mouse(Input_Event_Kind::Mouse_Move, Mouse_Button::Left, command.X, command.Y);
                Advance();
                return TStep::Run_Frame;
            case TScript_Op::Key:
                if (Any_Down(command.Keys)) return Fail(Already_Down(command));
                // Only the first key is sent. Its release is kept as pending and goes up at the
                // start of the next call, after one frame.
                Send_Key(Input_Event_Kind::Key_Down, command.Keys.front());
                pending_up_ = command.Keys.front();
                has_pending_up_ = true;
                Advance();
                return TStep::Run_Frame;
            case TScript_Op::Hold:
                // The keys go down together and stay down; the game repeats
                // held keys itself, as it does a player's.
                if (progress_ == 0) {
                    if (Any_Down(command.Keys)) return Fail(Already_Down(command));
                    Keys_Down(command.Keys);
                }
                if (progress_ < command.Count) {
                    ++progress_;
                    return command.Unseen ? TStep::Run_Unseen_Frame : TStep::Run_Frame;
                }
                Keys_Up(command.Keys);
                Advance();
                break;
            case TScript_Op::Press:
                // Press leaves its keys down beyond the command, for a later Release or Hold
                // check, and runs no frame.
                if (Any_Down(command.Keys)) return Fail(Already_Down(command));
                Keys_Down(command.Keys);
                Advance();
                break;
            case TScript_Op::Release:
                if (!All_Down(command.Keys))
                    return Fail(std::string(command.Keys.size() == 1 ? "the key " : "a key of ") + command.Key_Text +
                                " is not down (press it first)");
                Keys_Up(command.Keys);
                Advance();
                break;
            case TScript_Op::Type:
                // Each key goes down on its own frame and is lifted at the start of the next call,
                // so a command with three keys takes three frames.
                if (progress_ < static_cast<long long>(command.Keys.size())) {
                    const TScript_Key& key = command.Keys[static_cast<std::size_t>(progress_)];
                    Send_Key(Input_Event_Kind::Key_Down, key);
                    pending_up_ = key;
                    has_pending_up_ = true;
                    ++progress_;
                    return TStep::Run_Frame;
                }
                Advance();
                break;
            case TScript_Op::Shot: {
                // The folder is made as the state file's is.
                std::error_code ignored;
                // Parent folders are created first, with any error ignored; a failure to write
                // then shows up in Write_Shot's error.
                const auto folder = std::filesystem::path(command.Path).parent_path();
                if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
                if (!host_.Write_Shot(command.Path, error))
                    return Fail("the picture " + command.Path + " was not written: " + error);
                Advance();
                break;
            }
            case TScript_Op::State:
                if (!Append_State(command.Path, error)) return Fail(error);
                Advance();
                break;
            case TScript_Op::Expect_Dialog: {
                const std::string top = Top_Dialog_Name();
                if (top != command.Dialog)
                    return Fail("expected the dialog " + Quoted(command.Dialog) + " on top, but " +
                                (top.empty() ? std::string("no dialog is open") : Quoted(top) + " is"));
                Advance();
                break;
            }
            case TScript_Op::Expect_Flight:
                if (!In_Flight()) {
                    const std::string top = Top_Dialog_Name();
                    return Fail(!host_.In_Game() ? std::string("expected flight, but no game is running")
                                                 : "expected flight, but the dialog " + Quoted(top) + " is open");
                }
                Advance();
                break;
            case TScript_Op::Quit:
                // An explicit Quit ends the run even with commands left after it.
                ended_ = true;
                return TStep::Quit;
        }
    }
    // Running past the last command ends the run just as Quit does.
    ended_ = true;
    return TStep::Quit;
}

}  // namespace vantorex

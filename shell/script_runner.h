#pragma once
// Plays a script's commands against the running game, one frame at a time:
// before every frame the game asks Next, which carries out commands until
// one needs a frame to run (frames, wait, a click, a key), the script ends
// or a line fails. Input goes in through the same path as the window's
// mouse and keys; dialogs and controls are found by name in the control
// tree, as a person finds them on the screen.

#include <string>
#include <vector>

#include "platform/input_event.h"
#include "shell/session_summary.h"
#include "shell/play_script.h"

namespace vantorex {

class TDisplay_Class;

// What the runner needs of the game; the main window gives it, tests give a
// stand-in.
class TScript_Host {
public:
    virtual ~TScript_Host() = default;
    // Through the main window's input path, as the window's own events go.
    virtual void Send_Input(const platform::Input_Event& event) = 0;
    // The root of the control tree, "Main Window"; null while there is none.
    virtual TDisplay_Class* Control_Tree() = 0;
    // In a game (flying or with a dialog open over it).
    virtual bool In_Game() = 0;
    virtual TGame_Session_Summary Summary() = 0;
    // Frames run so far, drawn or not.
    virtual long long Frames_Run() = 0;
    // The last frame drawn, as a PNG.
    virtual bool Write_Shot(const std::string& path, std::string& error) = 0;
};

class TScript_Runner {
public:
    // How long wait looks before it gives up: a minute of game time.
    static constexpr int kWait_Limit = 3000;

    // Run_Unseen_Frame: a frame run as any other, its picture neither drawn
    // nor shown ("frames N unseen").
    enum class TStep { Run_Frame, Run_Unseen_Frame, Quit, Failed };

    TScript_Runner(std::vector<TScript_Command> commands, TScript_Host& host);

    // Before each frame: Run_Frame to draw the next one (Run_Unseen_Frame
    // to run it undrawn), Quit when the
    // script asked to or ran out (the window then closes as its close
    // button closes it), Failed when a line failed. Quit and Failed stay.
    TStep Next();

    bool Failed() const { return failed_line_ > 0; }
    int Failed_Line() const { return failed_line_; }
    const std::string& Failure() const { return failure_; }
    // "script line L: message", as printed on stderr.
    std::string Failure_Text() const;

private:
    TStep Fail(const std::string& message);
    void Advance();
    void Send_Mouse(platform::Input_Event_Kind kind, platform::Mouse_Button button, int x, int y);
    void Send_Key(platform::Input_Event_Kind kind, const TScript_Key& key);
    // The keys of a command go down, or come up, one after another within
    // the frame; the keys down are kept.
    void Keys_Down(const std::vector<TScript_Key>& keys);
    void Keys_Up(const std::vector<TScript_Key>& keys);
    bool Any_Down(const std::vector<TScript_Key>& keys) const;
    bool All_Down(const std::vector<TScript_Key>& keys) const;
    std::string Top_Dialog_Name();
    bool In_Flight();
    // The centre of a shown, enabled control of a shown dialog, or a failure.
    bool Control_Centre(const TScript_Command& command, int& x, int& y, std::string& error);
    bool Row_Centre(const TScript_Command& command, int& x, int& y, std::string& error);
    void Click(platform::Mouse_Button button, int x, int y);
    bool Append_State(const std::string& path, std::string& error);

    std::vector<TScript_Command> commands_;
    TScript_Host& host_;
    std::size_t next_ = 0;
    long long progress_ = 0;  // frames or keys the current command has used
    bool has_pending_up_ = false;
    TScript_Key pending_up_;
    std::vector<int> down_;  // the codes of the keys down, pressed and not yet released
    bool ended_ = false;
    int failed_line_ = 0;
    std::string failure_;
};

// The state line a script's "state" appends (no newline).
std::string Format_State_Line(long long frame, const std::string& dialog, const TGame_Session_Summary& summary);

}  // namespace vantorex

#include "shell/script_runner_play.h"

#include <fstream>
#include <iterator>

#include "shell/frm_main.h"

namespace vantorex {

// The runner's view of the main window.
class TScript_Play::Host : public TScript_Host {
public:
    explicit Host(TFrm_Main& form) : form_(form) {}

    void Send_Input(const platform::Input_Event& event) override { form_.Handle_Event(event); }
    TDisplay_Class* Control_Tree() override {
        return form_.Main_Window() ? form_.Main_Window()->Control_Tree() : nullptr;
    }
    bool In_Game() override { return form_.Session_View.In_Game && form_.Session_View.In_Game(); }
    TGame_Session_Summary Summary() override {
        return form_.Session_View.Summary ? form_.Session_View.Summary() : TGame_Session_Summary{};
    }
    // The loop's frames only: however many the progress box draws inside a
    // load, a save or a change of system, the script's count is the same.
    long long Frames_Run() override { return loop_frames_; }
    void Loop_Frame_Started() { ++loop_frames_; }
    bool Write_Shot(const std::string& path, std::string& error) override {
        if (form_.Frames() == 0) {
            error = "no frame was drawn yet";
            return false;
        }
        // Written beside its place and renamed into it: a reader never sees
        // half a picture, and a failed write leaves the old one.
        const std::string part = path + ".part";
        if (!form_.DirectX().SaveScreenshot(part, error)) return false;
        std::error_code rename_error;
        std::filesystem::rename(part, path, rename_error);
        if (rename_error) {
            error = "it could not be put in place: " + rename_error.message();
            std::filesystem::remove(part, rename_error);
            return false;
        }
        return true;
    }

private:
    TFrm_Main& form_;
    long long loop_frames_ = 0;
};

TScript_Play::TScript_Play() = default;
TScript_Play::~TScript_Play() = default;

bool TScript_Play::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "script " + file.string() + ": cannot be read";
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TScript_Parse_Error parse_error;
    auto commands = Parse_Play_Script(text, parse_error);
    if (!commands) {
        error = "script line " + std::to_string(parse_error.Line) + ": " + parse_error.Message;
        return false;
    }
    for (TScript_Command& command : *commands)
        if (!command.Path.empty()) {
            std::error_code ignored;
            const auto absolute = std::filesystem::absolute(command.Path, ignored);
            if (!absolute.empty()) command.Path = absolute.string();
        }
    commands_ = std::move(*commands);
    return true;
}

platform::Platform& TScript_Play::Clocked(platform::Platform& inner) {
    clock_ = std::make_unique<TScript_Clock_Platform>(inner);
    return *clock_;
}

void TScript_Play::Attach(TFrm_Main& form) {
    host_ = std::make_unique<Host>(form);
    runner_ = std::make_unique<TScript_Runner>(std::move(commands_), *host_);
    form.Window_Input_Ignored = true;
    // Only the loop's frames move the clock and count: the frames the
    // progress box runs inside a load, a save or a change of system all show
    // one instant, so a slower disk or more of them never moves a later line.
    form.Before_Frame = [runner = runner_.get(), &form] {
        const TScript_Runner::TStep step = runner->Next();
        form.Next_Frame_Unseen = step == TScript_Runner::TStep::Run_Unseen_Frame;
        return step == TScript_Runner::TStep::Run_Frame || form.Next_Frame_Unseen;
    };
    // The clock steps on after the script's input and the repeats of the
    // keys it holds: a key pressed before a frame is pressed at that frame's
    // start, and repeats steadily before each frame after it.
    form.Frame_Starting = [host = host_.get(), clock = clock_.get()] {
        if (clock) clock->Advance_Frame();
        host->Loop_Frame_Started();
    };
}

bool TScript_Play::Failed() const { return runner_ && runner_->Failed(); }

std::string TScript_Play::Failure_Text() const { return runner_ ? runner_->Failure_Text() : std::string(); }

}  // namespace vantorex

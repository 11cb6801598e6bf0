#pragma once
// What the shell's tests share: the game's content with user and config
// folders of the test's own, the path settings, the machine options and the
// fonts; a DirectX component on the headless platform; and a form host
// whose windows take their events from a script.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/direct_x.h"
#include "foundation/engine_startup.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "foundation/user_folders.h"
#include "platform/form_window.h"
#include "platform/headless_platform.h"
#include "shell/settings_save.h"
#include "support/temp_folder.h"
#include "ui/display_fonts.h"

namespace vantorex::test {

inline const std::filesystem::path kContent = std::filesystem::path(VANTOREX_SOURCE_DIR) / "content";

// The content of the source tree; everything written goes to a temporary
// folder.
class Shell_Test : public ::testing::Test {
protected:
    void SetUp() override {
        saved_cwd_ = std::filesystem::current_path();
        Set_User_Folders(TUser_Folders(kContent, folder_.Path() / "user", folder_.Path() / "config"));
        Path_Settings = std::make_unique<TPath_Settings>(User_Folders());
        Machine_Options = std::make_unique<TMachine_Options>();
        Install_Game_Fonts();
        Forget_Settings_Save_Failure();
    }
    void TearDown() override {
        Remove_Game_Fonts();
        Machine_Options.reset();
        Path_Settings.reset();
        std::filesystem::current_path(saved_cwd_);
    }

    std::filesystem::path Settings_File() const { return folder_.Path() / "config" / "settings.ini"; }
    // The options as saved on disk.
    TMachine_Options Saved_Options() const {
        TMachine_Options saved;
        saved.Load_Machine_Options(Settings_File());
        return saved;
    }

    Temp_Folder folder_;
    std::filesystem::path saved_cwd_;
};

// A form window of the script: its events come from the script, its
// pictures are kept.
class Scripted_Form : public platform::Form_Window {
public:
    Scripted_Form(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Show(const platform::Pixel_Surface& picture) override {
        Last = picture;
        ++Shown;
    }
    bool Poll_Event(platform::Input_Event& event) override {
        if (Events.empty()) return false;
        event = Events.front();
        Events.pop_front();
        return true;
    }
    bool Wait_Event(platform::Input_Event& event, int) override {
        // A script that ran dry closes the form, so no test can hang.
        if (Events.empty()) Events.push_back({platform::Input_Event_Kind::Close});
        return Poll_Event(event);
    }

    std::deque<platform::Input_Event> Events;
    platform::Pixel_Surface Last{1, 1};
    int Shown = 0;

private:
    int width_, height_;
};

inline platform::Input_Event Mouse(platform::Input_Event_Kind kind, int x, int y) {
    platform::Input_Event event;
    event.Kind = kind;
    event.X = x;
    event.Y = y;
    return event;
}

// A click: move there, press, release.
inline std::vector<platform::Input_Event> Click(int x, int y) {
    using K = platform::Input_Event_Kind;
    return {Mouse(K::Mouse_Move, x, y), Mouse(K::Mouse_Down, x, y), Mouse(K::Mouse_Up, x, y)};
}

// Opens scripted windows: the script gives each new form (by its caption)
// its events.
class Scripted_Form_Host : public platform::Form_Host {
public:
    std::function<std::vector<platform::Input_Event>(const std::string& caption)> Script;
    std::vector<std::string> Opened;
    std::vector<std::string> URLs;
    bool Fail_Open = false;
    // No browser opener on this desktop.
    bool Fail_URL = false;

    std::unique_ptr<platform::Form_Window> Open_Form(const platform::Form_Request& request,
                                                     std::string& error) override {
        if (Fail_Open) {
            error = "no display";
            return nullptr;
        }
        Opened.push_back(request.Title);
        auto form = std::make_unique<Scripted_Form>(request.Width, request.Height);
        if (Script)
            for (const auto& event : Script(request.Title)) form->Events.push_back(event);
        return form;
    }
    bool Open_URL(const std::string& url, std::string& error) override {
        if (Fail_URL) {
            error = "no browser opener";
            return false;
        }
        URLs.push_back(url);
        return true;
    }
};

// The DirectX component of a main form on the headless platform, listed
// with the game's mode rule.
struct Headless_DirectX {
    platform::Headless_Platform Platform;
    TComponent Form;
    std::unique_ptr<TWDirectX> DirectX;

    explicit Headless_DirectX(const std::function<void(platform::Headless_Platform&)>& setup = {}) {
        if (setup) setup(Platform);
        DirectX = std::make_unique<TWDirectX>(&Form, Platform);
        DirectX->OnAcceptVideoMode = Game_Accept_Video_Mode;
        DirectX->DisableDirect3D = false;
        DirectX->Loaded();
    }
};

}  // namespace vantorex::test

// The program from its entry: the launcher loop with the settings form, the
// start of play, quitting and failures; headless with scripted forms, then
// on a real display with events pushed through the window system, and the
// game program itself.

#include "shell/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>

#include "foundation/error_reports.h"
#include "platform/key_codes.h"
#include "foundation/quit_request.h"
#include "shell/display_services.h"
#include "shell/dlg_display_settings.h"
#include "shell/dlg_startup.h"
#include "shell/modal_form.h"
#include "shell/start_checks.h"
#include "shell_fixture.h"
#include "support/display_window.h"
#include "support/png_script.h"
#include "support/run_command.h"

// The graphics driver's leak suppressions come with scene_drawing_test.cpp.

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using platform::Input_Event;
using platform::Input_Event_Kind;

// The centre of a launcher button in form pixels.
std::pair<int, int> Launcher_Button(int button) {
    int x, y;
    TDlg_Startup::Button_Place(button, x, y);
    return {TDlg_Startup::kBox_Left + x + 98, TDlg_Startup::kBox_Top + y + 19};
}

std::pair<int, int> Settings_Close() {
    int x, y, w, h;
    std::string text;
    TDlg_DisplaySettings::Display_Settings_Button(TDlg_DisplaySettings::btClose, x, y, w, h, text);
    return {x + w / 2, y + h / 2};
}

std::pair<int, int> Settings_Change(int button) {
    int x, y, w, h;
    std::string text;
    TDlg_DisplaySettings::Display_Settings_Button(button, x, y, w, h, text);
    return {x + w / 2, y + h / 2};
}

std::vector<Input_Event> Click_At(std::pair<int, int> at) { return test::Click(at.first, at.second); }

Input_Event Key(int key) {
    Input_Event event;
    event.Kind = Input_Event_Kind::Key_Down;
    event.Key = key;
    return event;
}

// A copy of the game's content made of links to it, with some files written
// anew (an empty text leaves the file out).
fs::path Content_With(const fs::path& root, const std::map<std::string, std::string>& changed) {
    const std::function<void(const fs::path&, const fs::path&, const std::string&)> copy =
        [&](const fs::path& from, const fs::path& to, const std::string& prefix) {
            fs::create_directories(to);
            for (const auto& entry : fs::directory_iterator(from)) {
                const std::string relative = prefix + entry.path().filename().string();
                const bool below = std::any_of(changed.begin(), changed.end(), [&](const auto& change) {
                    return change.first.rfind(relative + "/", 0) == 0;
                });
                if (below) {
                    copy(entry.path(), to / entry.path().filename(), relative + "/");
                } else if (!changed.contains(relative)) {
                    fs::create_symlink(entry.path(), to / entry.path().filename());
                }
            }
        };
    copy(test::kContent, root, "");
    for (const auto& [relative, text] : changed)
        if (!text.empty()) std::ofstream(root / relative, std::ios::binary) << text;
    return root;
}

// Pixels of a PNG screenshot brighter than black, outside a square around
// the centre (where the game's cursor may be drawn); -1, and the test
// failed, when the picture cannot be read.
int Lit_Pixels_Outside_Centre(const std::filesystem::path& file) {
    const auto run = test::Run_Png_Script(
        file,
        "lit = sum(1 for y in range(h) for x in range(w)\n"
        "          if not (abs(x - w // 2) < 40 and abs(y - h // 2) < 40) and max(rows[y][3 * x:3 * x + 3]) > 40)\n"
        "print(lit)\n",
        "");
    return run.exit_code == 0 ? std::atoi(run.output.c_str()) : -1;
}

// Width and height of a PNG file (0, 0 when it is none).
std::pair<int, int> Png_Size(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P') return {0, 0};
    const auto be = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return {be(16), be(20)};
}

class Program_Test : public test::Shell_Test {
protected:
    TCommand_Line Line(std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments{"--data", test::kContent.string(), "--user-dir",
                                           (folder_.Path() / "user").string(), "--config",
                                           (folder_.Path() / "config").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::string error;
        auto line = Parse_Command_Line(arguments, error);
        EXPECT_TRUE(line) << error;
        return *line;
    }
    int Run(const TCommand_Line& line) {
        TProgram_Services services;
        services.Platform = &platform_;
        services.Forms = &forms_;
        return Run_Program(line, std::move(services));
    }
    bool Game_Window_Made() const {
        const auto& journal = platform_.Display.Journal;
        return std::find(journal.begin(), journal.end(), "render target 1024x768") != journal.end();
    }

    platform::Headless_Platform platform_;
    test::Scripted_Form_Host forms_;
};

TEST_F(Program_Test, LauncherSetupLauncherPlayReachesTheGame) {
    int launchers = 0;
    forms_.Script = [&](const std::string& caption) {
        if (caption == "Display Settings") return Click_At(Settings_Close());
        return Click_At(Launcher_Button(++launchers == 1 ? kStartup_Setup : kStartup_Play));
    };
    EXPECT_EQ(Run(Line({"--frames", "3"})), 0);
    EXPECT_EQ(forms_.Opened, (std::vector<std::string>{"Vantorex", "Display Settings", "Vantorex"}));
    EXPECT_TRUE(Game_Window_Made());
    // The first-run choice was kept.
    EXPECT_GE(Saved_Options().D3D_Device_Index, 0);
    EXPECT_EQ(Saved_Options().Install_Directory, TMachine_Options::Current_Install_Directory());
}

TEST_F(Program_Test, QuitEndsWithoutAGameWindow) {
    forms_.Script = [&](const std::string&) { return Click_At(Launcher_Button(kStartup_Quit)); };
    EXPECT_EQ(Run(Line()), 0);
    EXPECT_EQ(forms_.Opened.size(), 1u);
    EXPECT_FALSE(Game_Window_Made());
}

TEST_F(Program_Test, PressReleasedOffItsButtonDoesNothing) {
    forms_.Script = [&](const std::string&) {
        const auto play = Launcher_Button(kStartup_Play);
        std::vector<Input_Event> events{test::Mouse(Input_Event_Kind::Mouse_Down, play.first, play.second),
                                        test::Mouse(Input_Event_Kind::Mouse_Up, 3, 3)};
        for (const auto& e : Click_At(Launcher_Button(kStartup_Quit))) events.push_back(e);
        return events;
    };
    EXPECT_EQ(Run(Line()), 0);
    EXPECT_FALSE(Game_Window_Made());
}

TEST_F(Program_Test, WebsiteKeepsTheLauncherOpenAndUninstallExplainsThenQuits) {
    forms_.Script = [&](const std::string&) {
        auto events = Click_At(Launcher_Button(kStartup_Website));
        for (const auto& e : Click_At(Launcher_Button(4))) events.push_back(e);
        return events;
    };
    EXPECT_EQ(Run(Line()), 0);
    EXPECT_EQ(forms_.URLs, std::vector<std::string>{kMaker_Web_Page});
    EXPECT_EQ(forms_.Opened.size(), 1u);
    ASSERT_EQ(platform_.Message_Boxes.size(), 1u);
    EXPECT_EQ(platform_.Message_Boxes[0].Caption, "Uninstall");
    EXPECT_FALSE(Game_Window_Made());
}

TEST_F(Program_Test, SetupOptionOpensTheSettingsFirst) {
    forms_.Script = [&](const std::string& caption) {
        if (caption == "Display Settings") return Click_At(Settings_Close());
        return Click_At(Launcher_Button(kStartup_Quit));
    };
    EXPECT_EQ(Run(Line({"--setup"})), 0);
    EXPECT_EQ(forms_.Opened, (std::vector<std::string>{"Display Settings", "Vantorex"}));
}

TEST_F(Program_Test, PlayAndNonInteractiveSkipTheLauncher) {
    for (const char* option : {"--play", "--non-interactive"}) {
        forms_.Opened.clear();
        platform_.Display.Journal.clear();
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run(Line({option, "--frames", "2"})), 0) << option;
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(forms_.Opened.empty()) << option;
        EXPECT_TRUE(Game_Window_Made()) << option;
        // Every debug switch of the content is off: no log.
        EXPECT_FALSE(fs::exists(folder_.Path() / "user" / "Log.txt")) << option;
    }
}

TEST_F(Program_Test, FailuresAreShownAndEndWithOne) {
    folder_.Make_File("blocked", "a file where a folder should be");
    const fs::path empty = folder_.Make_Folder("empty");
    folder_.Make_File("stray/notes.txt", "not the game's");
    for (const char* part : {"fonts/Data", "fonts/Images/UI"}) folder_.Make_Folder(part);
    folder_.Make_File("fonts/Fonts/trebuc.ttf", "not a font");
    folder_.Make_File("fonts/Fonts/silicon.ttf", "not a font either");
    const struct {
        const char* why;
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {"an empty data folder", {"--data", empty.string()}, "does not hold the game's content"},
        {"a folder of something else", {"--data", (folder_.Path() / "stray").string()},
         "does not hold the game's content"},
        {"a data folder that is not there", {"--data", (folder_.Path() / "none").string()}, "does not exist"},
        {"a user folder that cannot be made", {"--user-dir", (folder_.Path() / "blocked/user").string()},
         "cannot be made"},
        {"fonts that cannot be read", {"--data", (folder_.Path() / "fonts").string()},
         "No font of the game could be read"},
        {"a screenshot that cannot be written",
         {"--frames", "2", "--screenshot", (folder_.Path() / "blocked/shot.png").string()}, "was not written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const bool non_interactive : {false, true}) {
            std::vector<std::string> options{"--play"};
            if (non_interactive) options.push_back("--non-interactive");
            options.insert(options.end(), c.options.begin(), c.options.end());
            platform_.Message_Boxes.clear();
            testing::internal::CaptureStderr();
            EXPECT_EQ(Run(Line(options)), kExit_Failure) << non_interactive;
            const std::string errors = testing::internal::GetCapturedStderr();
            // The person sees a message box; a script reads stderr.
            if (non_interactive) {
                EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
            } else {
                ASSERT_FALSE(platform_.Message_Boxes.empty());
                EXPECT_NE(platform_.Message_Boxes.back().Text.find(c.message), std::string::npos)
                    << platform_.Message_Boxes.back().Text;
            }
        }
    }
}

TEST_F(Program_Test, NonInteractiveRunThatReportedErrorsEndsWithFour) {
    const struct {
        const char* why;
        std::map<std::string, std::string> changed;
        const char* reported;
    } cases[] = {
        {"a data file with errors", {{"Data/HUDSettings.txt", "*BEGIN*\n\n\nRadar Map X := 17\n*END*\n"}},
         "HUD Settings File Errors"},
        {"a font that is missing", {{"Fonts/silicon.ttf", ""}}, "silicon.ttf not loaded"},
    };
    folder_.Make_File("blocked", "a file where a folder should be");
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const fs::path content = Content_With(folder_.Path() / ("content" + std::to_string(++made)), c.changed);
        const auto run = [&](std::vector<std::string> options, std::string* errors = nullptr) {
            options.insert(options.begin(), {"--data", content.string(), "--frames", "2"});
            testing::internal::CaptureStderr();
            const int code = Run(Line(options));
            const std::string printed = testing::internal::GetCapturedStderr();
            if (errors) *errors = printed;
            return code;
        };
        std::string errors;
        EXPECT_EQ(run({"--non-interactive"}, &errors), kExit_Reported_Errors);
        EXPECT_NE(errors.find(c.reported), std::string::npos) << errors;
        EXPECT_TRUE(Game_Window_Made());  // it played on with the defaults
        // A failure says more than the errors on the way.
        EXPECT_EQ(run({"--non-interactive", "--screenshot", (folder_.Path() / "blocked/shot.png").string()}),
                  kExit_Failure);
        // A person at the game saw the errors as they came.
        EXPECT_EQ(run({"--play"}), kExit_Normal);
    }
}

TEST_F(Program_Test, AQuitRequestInAnyWindowEndsTheProgram) {
    const struct {
        const char* where;
        std::vector<std::string> opened;
    } cases[] = {
        {"Vantorex", {"Vantorex"}},
        {"Display Settings", {"Vantorex", "Display Settings"}},
        {"Video Modes", {"Vantorex", "Display Settings", "Video Modes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        forms_.Opened.clear();
        int launchers = 0;
        forms_.Script = [&](const std::string& caption) -> std::vector<Input_Event> {
            if (caption == c.where) {
                // What the window system does on SIGTERM or SIGINT.
                Note_Quit_Request();
                return {Input_Event{Input_Event_Kind::Close}};
            }
            if (caption == "Display Settings") {
                auto events = Click_At(Settings_Change(TDlg_DisplaySettings::btVideoMode));
                for (const auto& e : Click_At(Settings_Close())) events.push_back(e);
                return events;
            }
            // Setup first, Quit should the launcher come back.
            return Click_At(Launcher_Button(++launchers == 1 ? kStartup_Setup : kStartup_Quit));
        };
        EXPECT_EQ(Run(Line()), kExit_Normal);
        EXPECT_EQ(forms_.Opened, c.opened);
        EXPECT_FALSE(Game_Window_Made());
        EXPECT_FALSE(Quit_Requested());  // the next run starts afresh
    }
}

TEST_F(Program_Test, FirstSetupShowsTheDisplayAndItsChoiceOutlivesTheLauncher) {
    forms_.Script = [&](const std::string& caption) -> std::vector<Input_Event> {
        if (caption == "Display Settings") {
            auto events = Click_At(Settings_Change(TDlg_DisplaySettings::btVideoMode));
            for (const auto& e : Click_At(Settings_Close())) events.push_back(e);
            return events;
        }
        if (caption == "Video Modes") return {Key(VK_END), Key(VK_RETURN)};
        return Click_At(Launcher_Button(kStartup_Quit));
    };
    EXPECT_EQ(Run(Line({"--setup"})), kExit_Normal);
    EXPECT_EQ(forms_.Opened, (std::vector<std::string>{"Display Settings", "Video Modes", "Vantorex"}));
    const TMachine_Options saved = Saved_Options();
    EXPECT_EQ(saved.Video_Mode_Text, "1600 x 1200 x 32");
    EXPECT_EQ(saved.Display_Driver_Text, "display 0, Headless display");
    EXPECT_EQ(saved.D3D_Device_Text, "OpenGL");
}

TEST_F(Program_Test, WebsiteWithoutABrowserSaysWhereItWouldGo) {
    forms_.Fail_URL = true;
    forms_.Script = [&](const std::string&) {
        auto events = Click_At(Launcher_Button(kStartup_Website));
        for (const auto& e : Click_At(Launcher_Button(kStartup_Quit))) events.push_back(e);
        return events;
    };
    EXPECT_EQ(Run(Line()), kExit_Normal);
    ASSERT_EQ(platform_.Message_Boxes.size(), 1u);
    EXPECT_EQ(platform_.Message_Boxes[0].Caption, "Website");
    EXPECT_NE(platform_.Message_Boxes[0].Text.find(kMaker_Web_Page), std::string::npos);
}

TEST(Program_Display, ANamedVideoDriverOrADesktopIsNeeded) {
    const struct {
        std::map<std::string, std::string> environment;
        bool refused;
    } cases[] = {
        {{}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, true},
        {{{"DISPLAY", ":0"}}, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {{{"SDL_VIDEODRIVER", "offscreen"}}, false},
    };
    for (const auto& c : cases) {
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            if (found == c.environment.end()) return std::nullopt;
            return found->second;
        };
        EXPECT_EQ(!Display_Problem(lookup).empty(), c.refused) << c.environment.size();
    }
}

TEST(Program_Display, TheGameWithoutADisplayRefusesAndEnds) {
    test::Temp_Folder folder;
    const auto run = test::Run_Command(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 timeout 60 '" +
        std::string(VANTOREX_GAME) + "' --play --frames 1 --data '" + test::kContent.string() + "' --user-dir '" +
        (folder.Path() / "user").string() + "' --config '" + (folder.Path() / "config").string() + "' 2>&1");
    EXPECT_EQ(run.exit_code, kExit_Failure);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
}

TEST_F(Program_Test, MissingLauncherPictureIsShownAndFails) {
    TCommand_Line line = Line();
    line.Folders.data_folder = Content_With(folder_.Path() / "content", {{"Images/UI/Dlg_Startup.bmp", ""}});
    EXPECT_EQ(Run(line), 1);
    ASSERT_EQ(platform_.Message_Boxes.size(), 1u);
    EXPECT_NE(platform_.Message_Boxes[0].Text.find("Dlg_Startup.bmp"), std::string::npos);
}

TEST_F(Program_Test, DeviceThatCannotStartIsShownAndFails) {
    platform_.Display.Failing.insert("device");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(Line({"--play"})), 1);
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(platform_.Message_Boxes.empty());
    EXPECT_NE(platform_.Message_Boxes.back().Text.find("The display did not start"), std::string::npos);
}

TEST(Uninstall, ExplainsAnInstalledCopyAndABuildTree) {
    const std::string installed =
        Uninstall_Explanation("/opt/games/bin/vantorex", "/opt/games/share/vantorex", "/c", "/u");
    EXPECT_NE(installed.find("/opt/games/share/applications/vantorex.desktop"), std::string::npos);
    EXPECT_NE(installed.find("install_manifest.txt"), std::string::npos);
    const std::string built = Uninstall_Explanation("/src/build/vantorex", "/src/content", "/c", "/u");
    EXPECT_NE(built.find("build folder /src/build"), std::string::npos);
    for (const auto& text : {installed, built}) {
        EXPECT_NE(text.find("settings: /c"), std::string::npos);
        EXPECT_NE(text.find("logs: /u"), std::string::npos);
    }
}

// ---- On a real display

// The leak checker's own hook, asked as the process ends. The tests on a
// real display open the launcher's forms, close the video system and open it
// again: the X and GL libraries are loaded afresh each time, and each load
// gives the main thread new dynamic thread-local blocks. This compiler's leak
// checker takes a block that starts 16 bytes into a page for an old C
// library's layout and reads its bounds from the 16 bytes before it, which
// here are the allocator's own header: it then scans an address such as
// 0x1c92 and crashes ("Tracer caught signal 11", "DTLS 12 at
// 0x1c92-0x1800002d94" in its thread log), after the test has passed. Where
// the blocks land varies from run to run (about 1 run in 6 on a busy
// machine), and a leak check asked for in the test's own tear-down crashes
// the same way, so these processes turn the leak check off; every other test
// keeps it.
namespace {
bool leak_check_at_exit_off = false;
}  // namespace
extern "C" int __lsan_is_turned_off() { return leak_check_at_exit_off ? 1 : 0; }

class Display_Program_Test : public Program_Test {
protected:
    void SetUp() override {
        Program_Test::SetUp();
        leak_check_at_exit_off = true;
        if (!test::Has_Display(sdl_, reason_)) GTEST_SKIP() << reason_;
    }
    void TearDown() override {
        Set_Form_Shown_Hook(nullptr);
        Program_Test::TearDown();
    }
    platform::Sdl_Platform sdl_{true};
    std::string reason_;
};

TEST_F(Display_Program_Test, PushedClicksDriveLauncherSetupLauncherPlay) {
    std::vector<std::string> shown;
    Set_Form_Shown_Hook([&](TModal_Form& form, platform::Form_Window& window) {
        shown.push_back(form.Caption());
        const bool settings = form.Caption() == "Display Settings";
        const auto at = settings ? Settings_Close()
                                 : Launcher_Button(shown.size() == 1 ? kStartup_Setup : kStartup_Play);
        for (const auto& event : Click_At(at)) platform::Sdl_Form_Host::Push_Event(window, event);
    });
    platform::Sdl_Form_Host forms;
    TProgram_Services services;
    services.Platform = &sdl_;
    services.Forms = &forms;
    Add_Display_Services(services.Main_Window);
    const auto shot = folder_.Path() / "first.png";
    EXPECT_EQ(Run_Program(Line({"--windowed", "--frames", "1", "--screenshot", shot.string()}), std::move(services)),
              0);
    EXPECT_EQ(shown, (std::vector<std::string>{"Vantorex", "Display Settings", "Vantorex"}));
    EXPECT_EQ(Png_Size(shot), (std::pair{1024, 768}));
}

TEST_F(Display_Program_Test, PushedQuitEndsAtOnceAndAStrayReleaseDoesNothing) {
    int launchers = 0;
    Set_Form_Shown_Hook([&](TModal_Form&, platform::Form_Window& window) {
        ++launchers;
        const auto play = Launcher_Button(kStartup_Play);
        platform::Sdl_Form_Host::Push_Event(window, test::Mouse(Input_Event_Kind::Mouse_Down, play.first, play.second));
        platform::Sdl_Form_Host::Push_Event(window, test::Mouse(Input_Event_Kind::Mouse_Up, 2, 2));
        for (const auto& event : Click_At(Launcher_Button(kStartup_Quit)))
            platform::Sdl_Form_Host::Push_Event(window, event);
    });
    platform::Sdl_Form_Host forms;
    TProgram_Services services;
    services.Platform = &sdl_;
    services.Forms = &forms;
    EXPECT_EQ(Run_Program(Line(), std::move(services)), 0);
    EXPECT_EQ(launchers, 1);
}

TEST_F(Display_Program_Test, SignalsEndTheProgramInOrderFromAnyWindow) {
    const struct {
        int signal;
        const char* where;
        std::vector<std::string> shown;
    } cases[] = {
        {SIGTERM, "Display Settings", {"Vantorex", "Display Settings"}},
        {SIGINT, "Video Modes", {"Vantorex", "Display Settings", "Video Modes"}},
    };
    int heard = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        struct sigaction current {};
        sigaction(c.signal, nullptr, &current);
        if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) {
            // The window system took no handler here (an ignored signal
            // stays ignored): nothing would hear it.
            continue;
        }
        std::vector<std::string> shown;
        Set_Form_Shown_Hook([&](TModal_Form& form, platform::Form_Window& window) {
            shown.push_back(form.Caption());
            if (form.Caption() == c.where) {
                std::raise(c.signal);
                return;
            }
            std::vector<Input_Event> events;
            if (form.Caption() == "Display Settings") {
                events = Click_At(Settings_Change(TDlg_DisplaySettings::btVideoMode));
                for (const auto& e : Click_At(Settings_Close())) events.push_back(e);
            } else if (form.Caption() == "Video Modes") {
                events = {Key(VK_ESCAPE)};
            } else {
                // Setup first, Quit should the launcher come back.
                events = Click_At(Launcher_Button(shown.size() == 1 ? kStartup_Setup : kStartup_Quit));
            }
            for (const auto& event : events) platform::Sdl_Form_Host::Push_Event(window, event);
        });
        platform::Sdl_Form_Host forms;
        TProgram_Services services;
        services.Platform = &sdl_;
        services.Forms = &forms;
        EXPECT_EQ(Run_Program(Line(), std::move(services)), kExit_Normal);
        EXPECT_EQ(shown, c.shown);
        ++heard;
    }
    if (heard == 0) GTEST_SKIP() << "no handler for SIGTERM or SIGINT";
}

TEST_F(Display_Program_Test, GameProgramPlaysFramesAndWritesItsScreenshot) {
    const auto shot = folder_.Path() / "shot.png";
    // The graphics driver is unloaded before the game's leak report, so its
    // own leaks lose their library's name and no suppression can match
    // them: the game's leaks are checked by the tests that run it in process.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(VANTOREX_GAME) + " --play --windowed --non-interactive --frames 30" +
                                " --screenshot '" + shot.string() + "' --data '" + test::kContent.string() +
                                "' --user-dir '" + (folder_.Path() / "user").string() + "' --config '" +
                                (folder_.Path() / "config").string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Png_Size(shot), (std::pair{1024, 768}));
    // The backdrop of empty space shows: at least the stars of its field.
    EXPECT_GT(Lit_Pixels_Outside_Centre(shot), 5);
}

// The installed game: program, content and desktop entry in their places,
// and the program finds its content without being told where it is.
TEST_F(Display_Program_Test, InstalledGameFindsItsContent) {
    const fs::path build = fs::path(VANTOREX_GAME).parent_path();
    const fs::path prefix = folder_.Path() / "prefix";
    const std::string install = "cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "' >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    EXPECT_TRUE(fs::exists(prefix / "bin" / "vantorex"));
    EXPECT_TRUE(fs::exists(prefix / "share" / "applications" / "vantorex.desktop"));
    EXPECT_TRUE(fs::exists(prefix / "share" / "vantorex" / "Images" / "UI" / "Dlg_Startup.bmp"));
    EXPECT_TRUE(fs::exists(prefix / "share" / "vantorex" / "Fonts" / "trebuc.ttf"));
    const auto shot = folder_.Path() / "installed.png";
    // Run from elsewhere, with no --data: the content comes from the prefix.
    const auto run = test::Run_Command(
        "cd / && ASAN_OPTIONS=detect_leaks=0 '" + (prefix / "bin" / "vantorex").string() +
        "' --play --windowed --non-interactive --frames 2 --screenshot '" + shot.string() + "' --user-dir '" +
        (folder_.Path() / "user").string() + "' --config '" + (folder_.Path() / "config").string() + "' 2>&1");
    // Exit 0, not 4: nothing of the content was missing on the way.
    EXPECT_EQ(run.exit_code, kExit_Normal) << run.output;
    EXPECT_EQ(Png_Size(shot), (std::pair{1024, 768}));
    EXPECT_EQ(run.output.find("not loaded"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace vantorex

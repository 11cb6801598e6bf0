#include "shell/program.h"

#include <atomic>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/direct_x.h"
#include "foundation/debug_log.h"
#include "foundation/engine_startup.h"
#include "foundation/error_reports.h"
#include "foundation/machine_options.h"
#include "foundation/path_resolver.h"
#include "foundation/path_settings.h"
#include "foundation/user_folder_lock.h"
#include "foundation/user_folders.h"
#include "platform/font_library.h"
#include "foundation/quit_request.h"
#include "platform/sdl_platform.h"
#include "shell/dlg_display_settings.h"
#include "shell/dlg_error_list.h"
#include "shell/dlg_list.h"
#include "shell/dlg_startup.h"
#include "shell/script_runner_play.h"
#include "shell/settings_save.h"
#include "shell/start_checks.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {

// Files named the way the game names them, found without regard to case.
Media_Files Game_Media_Files() {
    Media_Files files;
    files.Exists = [](const std::string& path) { return !path.empty() && Path_Resolver().File_Exists(path); };
    files.Read = [](const std::string& path, std::vector<std::uint8_t>& bytes) {
        const auto real = Path_Resolver().Resolve(path);
        if (!real) return false;
        std::ifstream in(*real, std::ios::binary);
        if (!in) return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    };
    return files;
}

// Passes every report on and counts the error lists among them.
class TCounting_Error_Reporter : public TError_Reporter {
public:
    explicit TCounting_Error_Reporter(TError_Reporter& inner) : inner_(inner) {}

    void Display_Error_List(const std::string& header, const std::string& file_name,
                            const std::vector<std::string>& lines) override {
        if (!lines.empty()) ++error_lists_;
        inner_.Display_Error_List(header, file_name, lines);
    }
    void Show_Message_Box(const std::string& caption, const std::string& text) override {
        inner_.Show_Message_Box(caption, text);
    }
    int Error_Lists() const { return error_lists_; }

private:
    TError_Reporter& inner_;
    int error_lists_ = 0;
};

// What one run installs and takes away again at its end, whichever way it
// ends: the error reporter, the listener of problem lines and the request
// to quit (a run starts without one and leaves none behind).
class TRun_Scope {
public:
    TRun_Scope(TError_Reporter& reporter, Debug_Problem_Listener listener)
        : previous_reporter_(Set_Error_Reporter(&reporter)),
          previous_listener_(Set_Debug_Problem_Listener(std::move(listener))) {
        Clear_Quit_Request();
        Forget_Settings_Save_Failure();
    }
    ~TRun_Scope() {
        Set_Debug_Problem_Listener(std::move(previous_listener_));
        Set_Error_Reporter(previous_reporter_);
        Clear_Quit_Request();
    }
    TRun_Scope(const TRun_Scope&) = delete;
    TRun_Scope& operator=(const TRun_Scope&) = delete;

private:
    TError_Reporter* previous_reporter_;
    Debug_Problem_Listener previous_listener_;
};

}  // namespace

std::string Uninstall_Explanation(const std::filesystem::path& executable, const std::filesystem::path& content,
                                  const std::filesystem::path& config, const std::filesystem::path& user_data) {
    const std::filesystem::path folder = executable.parent_path();
    std::string text;
    if (folder.filename() == "bin") {
        const std::filesystem::path prefix = folder.parent_path();
        text = "Vantorex was installed under " + prefix.string() +
               " (cmake --install). To remove it, delete:\n"
               "  " + executable.string() + "\n"
               "  " + content.string() + "\n"
               "  " + (prefix / "share/applications/vantorex.desktop").string() +
               "\n(or run 'xargs rm < install_manifest.txt' in the build folder it was installed from).";
    } else {
        text = "Vantorex runs from its build folder " + folder.string() +
               ", with its content in " + content.string() +
               ". To remove it, delete the build folder (and the source tree it was built from).";
    }
    text += "\n\nYour own files stay until you delete them too:\n"
            "  settings: " + config.string() + "\n"
            "  saved games, high scores and logs: " + user_data.string();
    return text;
}

int Run_Program(const TCommand_Line& line, TProgram_Services services) {
    std::setlocale(LC_ALL, "C");
    const bool non_interactive = line.Non_Interactive;
    std::unique_ptr<platform::Sdl_Platform> sdl_platform;
    std::unique_ptr<platform::Sdl_Form_Host> sdl_forms;
    if (!services.Platform) {
        sdl_platform = std::make_unique<platform::Sdl_Platform>(non_interactive);
        services.Platform = sdl_platform.get();
    }
    if (!services.Forms) {
        sdl_forms = std::make_unique<platform::Sdl_Form_Host>();
        services.Forms = sdl_forms.get();
    }
    // Scripted play: the whole script is read before anything starts, and
    // the game runs on the script's clock.
    TScript_Play script;
    if (!line.Script.empty()) {
        std::string script_error;
        if (!script.Load(line.Script, script_error)) {
            std::fprintf(stderr, "%s\n", script_error.c_str());
            return kExit_Script;
        }
        services.Platform = &script.Clocked(*services.Platform);
    }
    platform::Platform& platform = *services.Platform;
    platform::Form_Host& forms = *services.Forms;

    Set_User_Folders(TUser_Folders::From_Options(line.Folders));
    const TUser_Folders& folders = User_Folders();
    // Error lists and message boxes reach the player from here on (and the
    // log, when it is on). Problems outside the data files, a picture or a
    // sound that did not load, go to stderr; both are counted.
    TWindowed_Error_Reporter windowed(forms, platform, non_interactive,
                                      [](const std::string& text) { Write_Debug_Log_Quietly(text); });
    TCounting_Error_Reporter reporter(windowed);
    std::atomic<int> problems{0};
    TRun_Scope scope(reporter, [&problems](std::string_view text) {
        ++problems;
        std::fprintf(stderr, "vantorex: %.*s\n", static_cast<int>(text.size()), text.data());
    });

    // A step that failed: shown (on stderr too, where a window may go
    // unseen), logged, and the program ends.
    const auto fail = [&](const std::string& caption, const std::string& text) {
        if (!non_interactive) std::fprintf(stderr, "vantorex: %s\n", text.c_str());
        Show_Message_Box(caption, text);
        return kExit_Failure;
    };

    if (const std::string problem = Content_Folder_Problem(folders.Content_Folder()); !problem.empty())
        return fail("Vantorex", problem);
    // The content folder is the current folder: the component's own
    // folders ("images\", "xfiles\") are found from there.
    std::error_code cd_error;
    std::filesystem::current_path(folders.Content_Folder(), cd_error);
    if (cd_error)
        return fail("Vantorex", "The content folder " + folders.Content_Folder().string() +
                                    " cannot be opened: " + cd_error.message());
    if (const std::string problem = User_Folder_Problem(folders.User_Data_Folder()); !problem.empty())
        return fail("Vantorex", problem);
    // Held until the run ends: a second copy on this folder stops here,
    // before it has written anything.
    std::string lock_problem;
    const auto user_folder_lock = TUser_Folder_Lock::Take(folders.User_Data_Folder(), lock_problem);
    if (!user_folder_lock) return fail("Vantorex", lock_problem);
    Save_Install_Directory_Telling_Player(TMachine_Options());
    Engine_Startup({.Seed = line.Seed,
                    .Install_Game_Fonts = [] { Install_Game_Fonts(); },
                    .Remove_Game_Fonts = [] { Remove_Game_Fonts(); }});
    if (!platform::Game_Font_Library().Has_Face(kTrebuchet_Face) &&
        !platform::Game_Font_Library().Has_Face(kSilicon_Face)) {
        Engine_Shutdown();
        return fail("Vantorex", "No font of the game could be read from " +
                                    (folders.Content_Folder() / "Fonts").string() +
                                    " (trebuc.ttf, silicon.ttf): the game cannot draw its text.");
    }

    auto form = std::make_unique<TFrm_Main>(platform, std::move(services.Main_Window));
    form->DirectX().Files = Game_Media_Files();

    // The launcher, with the display settings behind "Setup", until it
    // says play or quit.
    int result = 9999;
    if (line.Play || non_interactive) result = kStartup_Play;
    const auto show_settings = [&]() -> std::optional<int> {
        if (non_interactive) return std::nullopt;  // nothing to set without a person
        try {
            TDlg_DisplaySettings settings(*Path_Settings, form->DirectX(), *Machine_Options, [&](TDlg_List& list) {
                std::string error;
                if (!Show_Modal(list, forms, error)) Show_Message_Box("Vantorex", "No window for the list: " + error);
            });
            std::string error;
            if (!Show_Modal(settings, forms, error)) return fail("Vantorex", "The settings window cannot open: " + error);
        } catch (const std::exception& error) {
            return fail("Vantorex", error.what());
        }
        return std::nullopt;
    };
    bool first = true;
    int failure = 0;
    while (result != kStartup_Play && result != kStartup_Quit && failure == 0) {
        if (first && line.Setup) {
            if (auto failed = show_settings()) failure = *failed;
            first = false;
        } else {
            first = false;
            try {
                TDlg_Startup::Services launcher_services;
                launcher_services.Open_URL = [&](const std::string& url) {
                    std::string error;
                    if (!forms.Open_URL(url, error))
                        Show_Message_Box("Website", "No web browser could be started here (" + error +
                                                        "). The Vantorex web site is at " + url);
                };
                launcher_services.Explain_Uninstall = [&] {
                    Show_Message_Box("Uninstall", Uninstall_Explanation(Executable_Path(), folders.Content_Folder(),
                                                                        folders.Config_Folder(),
                                                                        folders.User_Data_Folder()));
                };
                TDlg_Startup launcher(*Path_Settings, form->DirectX(), *Machine_Options, launcher_services);
                std::string error;
                if (!Show_Modal(launcher, forms, error)) {
                    failure = fail("Vantorex", "The launcher window cannot open: " + error);
                    break;
                }
                result = launcher.Result();
            } catch (const std::exception& error) {
                failure = fail("Vantorex", error.what());
                break;
            }
            if (result == kStartup_Setup)
                if (auto failed = show_settings()) failure = *failed;
        }
        // A signal, or the session ending, in any of these windows ends
        // the program.
        if (Quit_Requested()) result = kStartup_Quit;
    }

    if (failure != 0 || result != kStartup_Play || Quit_Requested()) {
        form.reset();
        Engine_Shutdown();
        return failure;
    }

    try {
        form->Apply_Machine_Options(line.Windowed);
    } catch (const std::exception& error) {
        // The device did not start: nothing more can be shown in its window.
        form->FormCloseQuery();
        return fail("Vantorex", std::string("The display did not start:\n") + error.what());
    }
    form->Screenshot_Path = line.Screenshot;
    form->Progress_Frames = line.Progress_Frames;
    if (!line.Script.empty()) script.Attach(*form);
    int code = form->Run(line.Frames ? *line.Frames : -1);
    form->FormCloseQuery();
    if (code == kExit_Normal && form->Screenshot_Failed()) code = kExit_Failure;
    form.reset();
    // Scripts learn of what went wrong on the way; a failure says more.
    if (code == kExit_Normal && non_interactive && (reporter.Error_Lists() > 0 || problems.load() > 0))
        code = kExit_Reported_Errors;
    if (script.Failed()) {
        std::fprintf(stderr, "%s\n", script.Failure_Text().c_str());
        if (code == kExit_Normal || code == kExit_Reported_Errors) code = kExit_Script;
    }
    return code;
}

}  // namespace vantorex

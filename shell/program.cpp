#include "shell/program.h"

#include <clocale>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/direct_x.h"
#include "foundation/debug_log.h"
#include "foundation/engine_startup.h"
#include "foundation/error_reports.h"
#include "foundation/machine_options.h"
#include "foundation/path_resolver.h"
#include "foundation/path_settings.h"
#include "foundation/user_folders.h"
#include "platform/sdl_platform.h"
#include "shell/dlg_display_settings.h"
#include "shell/dlg_error_list.h"
#include "shell/dlg_list.h"
#include "shell/dlg_startup.h"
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

// A launcher step that failed: shown, logged, and the program ends.
int Fail(const std::string& caption, const std::string& text) {
    Write_Debug_Log(caption + ": " + text);
    Show_Message_Box(caption, text);
    return 1;
}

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
    platform::Platform& platform = *services.Platform;
    platform::Form_Host& forms = *services.Forms;

    Set_User_Folders(TUser_Folders::From_Options(line.Folders));
    const TUser_Folders& folders = User_Folders();
    // Error lists and message boxes reach the player from here on.
    TWindowed_Error_Reporter reporter(forms, platform, non_interactive,
                                      [](const std::string& text) { Write_Debug_Log(text); });
    TError_Reporter* previous_reporter = Set_Error_Reporter(&reporter);
    struct Restore_Reporter {
        TError_Reporter* previous;
        ~Restore_Reporter() { Set_Error_Reporter(previous); }
    } restore_reporter{previous_reporter};

    // The content folder is the current folder: the component's own
    // folders ("images\", "xfiles\") are found from there.
    std::error_code cd_error;
    std::filesystem::current_path(folders.Content_Folder(), cd_error);
    if (cd_error)
        return Fail("Vantorex", "The content folder " + folders.Content_Folder().string() +
                                    " cannot be opened: " + cd_error.message());
    TMachine_Options().Save_Install_Directory();
    Engine_Startup({.Seed = line.Seed,
                    .Install_Game_Fonts = [] { Install_Game_Fonts(); },
                    .Remove_Game_Fonts = [] { Remove_Game_Fonts(); }});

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
            if (!Show_Modal(settings, forms, error)) return Fail("Vantorex", "The settings window cannot open: " + error);
        } catch (const std::exception& error) {
            return Fail("Vantorex", error.what());
        }
        return std::nullopt;
    };
    bool first = true;
    int failure = 0;
    while (result != kStartup_Play && result != kStartup_Quit && failure == 0) {
        if (first && line.Setup) {
            if (auto failed = show_settings()) failure = *failed;
            first = false;
            continue;
        }
        first = false;
        try {
            TDlg_Startup::Services launcher_services;
            launcher_services.Open_URL = [&](const std::string& url) {
                std::string error;
                if (!forms.Open_URL(url, error)) Write_Debug_Log("The web page " + url + " did not open: " + error);
            };
            launcher_services.Explain_Uninstall = [&] {
                Show_Message_Box("Uninstall", Uninstall_Explanation(Executable_Path(), folders.Content_Folder(),
                                                                    folders.Config_Folder(),
                                                                    folders.User_Data_Folder()));
            };
            TDlg_Startup launcher(*Path_Settings, form->DirectX(), *Machine_Options, launcher_services);
            std::string error;
            if (!Show_Modal(launcher, forms, error)) {
                failure = Fail("Vantorex", "The launcher window cannot open: " + error);
                break;
            }
            result = launcher.Result();
        } catch (const std::exception& error) {
            failure = Fail("Vantorex", error.what());
            break;
        }
        if (result == kStartup_Setup)
            if (auto failed = show_settings()) failure = *failed;
    }

    if (failure != 0 || result != kStartup_Play) {
        form.reset();
        Engine_Shutdown();
        return failure;
    }

    form->Screenshot_Path = line.Screenshot;
    try {
        form->Apply_Machine_Options(line.Windowed);
    } catch (const std::exception& error) {
        // The device did not start: nothing more can be shown in its window.
        Write_Debug_Log(std::string("The display did not start: ") + error.what());
        Show_Message_Box("Vantorex", std::string("The display did not start:\n") + error.what());
        form->FormCloseQuery();
        return 1;
    }
    const int code = form->Run(line.Frames ? *line.Frames : -1);
    form->FormCloseQuery();
    form.reset();
    return code;
}

}  // namespace vantorex

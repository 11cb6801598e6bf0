#pragma once
// The real game played by random input: scripts made from a seed that click
// and right-click anywhere (more often where the screens keep their
// buttons), move the mouse, press every key the scripts know with and
// without Ctrl, Shift and Alt, hold keys for many frames, type and let time
// run. A run that ends early (a random Quit) is started again on the same
// user folder until the frames asked for have been played; a run that stops
// making progress is killed and reported as a hang, one that ends any other
// way than a normal end or says anything a sanitizer says is a crash.
// Afterwards every save slot must still read, with the data tool and in the
// game's own Load list.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/game_random.h"
#include "support/game_play.h"

namespace vantorex::test {

// The parts of the screen the game's screens keep their buttons in, as
// left, top, right, bottom; a click lands in one of them more often than
// anywhere else.
struct TScreen_Box {
    int Left, Top, Right, Bottom;
};
inline constexpr std::array<TScreen_Box, 9> kButton_Boxes = {{
    {0, 0, 1024, 60},        // the HUD's top strip: its buttons and bars
    {0, 668, 1024, 768},     // the bottom strip: the HUD's lower buttons, dialogs' OK and Cancel
    {312, 250, 712, 560},    // the middle: message and question boxes
    {414, 440, 610, 740},    // the title's menu buttons
    {112, 84, 912, 684},     // a full-size dialog's body: lists, tabs, edits
    {700, 600, 1000, 760},   // a dialog's corner buttons
    {20, 600, 330, 760},     // the other corner
    {850, 60, 1024, 400},    // the right-hand column of buttons and lists
    {0, 60, 170, 400},       // the left-hand column
}};

// Every key name a script knows, and the keys of the game's default table
// that have no name (] [ \ = - ; ' , . / `).
inline std::vector<std::string> Random_Key_Names() {
    std::vector<std::string> names;
    for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
    for (int f = 1; f <= 12; ++f) names.push_back("F" + std::to_string(f));
    for (const char* name : {"ESCAPE", "RETURN", "SPACE", "TAB", "BACK", "LEFT", "RIGHT", "UP", "DOWN", "PRIOR",
                             "NEXT", "HOME", "END", "INSERT", "DELETE", "ADD", "SUBTRACT"})
        names.emplace_back(name);
    for (int code : {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222}) names.push_back(std::to_string(code));
    return names;
}

// How a run begins before its random part: from the title, through a new
// game into flight, or by loading a slot that was saved before.
enum class TRandom_Start { Title, New_Game, Load_Slot };

// The file a run's script writes last: a run without it ended early.
inline constexpr const char* kRandom_Done_File = "done.txt";

// One run's script and what it holds.
struct TRandom_Script {
    std::string Text;
    long long Frames = 0;      // the frames its commands take, the start's waits not counted
    int Start_Lines = 0;       // the lines of the start (the only lines that can fail)
    TRandom_Start Start = TRandom_Start::Title;
    int Slot = 0;              // the slot a Load_Slot start loads
};

// A script of random input for about `frames` frames, made from `seed`
// alone (the same seed makes the same script), that writes a `state` line
// to `progress` every few dozen frames, after the start asked for (a load
// picks one of `saved_slots`; without any it is a new game).
inline TRandom_Script Random_Input_Script(std::uint64_t seed, long long frames, const std::string& progress,
                                          const std::vector<int>& saved_slots, TRandom_Start start_with) {
    Game_Random random(seed);
    const auto below = [&](std::int64_t n) { return static_cast<int>(random.Below(n)); };
    const auto pick_box = [&](const TScreen_Box& box) {
        return std::to_string(box.Left + below(box.Right - box.Left)) + " " +
               std::to_string(box.Top + below(box.Bottom - box.Top));
    };
    // Anywhere on the screen half the time, else in a box buttons live in.
    const auto point = [&] {
        if (below(2) == 0) return pick_box({0, 0, 1024, 768});
        return pick_box(kButton_Boxes[static_cast<std::size_t>(below(kButton_Boxes.size()))]);
    };
    static const std::vector<std::string> keys = Random_Key_Names();
    const auto key = [&] {
        std::string name;
        const int modifiers = below(8);
        if (modifiers == 1 || modifiers == 4) name += "CTRL+";
        if (modifiers == 2 || modifiers == 4) name += "SHIFT+";
        if (modifiers == 3) name += "ALT+";
        return name + keys[static_cast<std::size_t>(below(static_cast<std::int64_t>(keys.size())))];
    };

    TRandom_Script script;
    std::ostringstream out;
    if (start_with == TRandom_Start::Load_Slot && saved_slots.empty()) start_with = TRandom_Start::New_Game;
    if (start_with == TRandom_Start::New_Game) {
        script.Start = TRandom_Start::New_Game;
        out << kNew_Game_Script;
    } else if (start_with == TRandom_Start::Load_Slot) {
        script.Start = TRandom_Start::Load_Slot;
        script.Slot = saved_slots[static_cast<std::size_t>(below(static_cast<std::int64_t>(saved_slots.size())))];
        out << "key SPACE\n"
               "wait \"Dlg Start Menu\"\n"
               "frames 40\n"
               "click \"Dlg Start Menu\" \"Main Control Button 3\"\n"
               "wait \"Dlg Load Save\"\n"
               "click \"Dlg Load Save\" \"Opt "
            << script.Slot
            << "\"\n"
               "click \"Dlg Load Save\" \"OK Button\"\n";
    }
    {
        const std::string start_text = out.str();
        script.Start_Lines = static_cast<int>(std::count(start_text.begin(), start_text.end(), '\n'));
    }
    out << "state " << progress << "\n";

    long long since_state = 0;
    while (script.Frames < frames) {
        long long cost = 1;
        const int kind = below(100);
        if (kind < 3) {
            // Now and then the game menu's Save or Load, a slot and OK,
            // by their pixels: random clicks alone would seldom save or
            // load, and the slots are what must survive. Off flight the
            // clicks land on whatever is open.
            const bool save = kind < 2;
            out << "key ESCAPE\nframes 3\nclick 512 " << (save ? 286 : 245) << "\nframes 3\nclick 364 "
                << 200 + 38 * below(10) << "\nclick 468 585\nframes 5\n";
            cost = 14;
        } else if (kind < 28) {
            out << "click " << point() << "\n";
        } else if (kind < 34) {
            out << "rclick " << point() << "\n";
        } else if (kind < 42) {
            out << "move " << point() << "\n";
        } else if (kind < 70) {
            out << "key " << key() << "\n";
        } else if (kind < 78) {
            // Held from a moment to several seconds: turning, firing,
            // the throttle, a key repeating into a list or an edit.
            cost = 2 + below(below(5) == 0 ? 300 : 40);
            out << "hold " << key() << " " << cost << "\n";
        } else if (kind < 84) {
            static const std::string letters =
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-'!?:;/()[]=+*&%$#@";
            std::string text;
            for (int n = 1 + below(24); n > 0; --n)
                text += letters[static_cast<std::size_t>(below(static_cast<std::int64_t>(letters.size())))];
            out << "type \"" << text << "\"\n";
            cost = static_cast<long long>(text.size());
        } else {
            // Time for the game to play on: mostly short, now and then
            // long enough for a fight, a warp or a message to come.
            cost = 1 + below(below(8) == 0 ? 300 : 20);
            // In pieces, each followed by a progress line: a slow machine
            // still shows progress within the hang limit.
            for (long long left = cost; left > 0; left -= 50) {
                out << "frames " << std::min<long long>(left, 50) << "\n";
                if (left > 50) out << "state " << progress << "\n";
            }
        }
        script.Frames += cost;
        since_state += cost;
        if (since_state >= 50) {
            out << "state " << progress << "\n";
            since_state = 0;
        }
    }
    out << "state " << progress << "\n";
    // Written only by a run that played its script to the end.
    out << "state " << kRandom_Done_File << "\n";
    script.Text = out.str();
    return script;
}

// The slots of a user folder that hold a saved game.
inline std::vector<int> Saved_Slots(const play_fs::path& user) {
    std::vector<int> slots;
    for (int slot = 1; slot <= 10; ++slot) {
        char name[16];
        std::snprintf(name, sizeof name, "slot%02d", slot);
        std::error_code error;
        if (play_fs::is_directory(user / "Savegames" / name, error)) slots.push_back(slot);
    }
    return slots;
}

// What one game run did.
struct TGame_Run {
    int Exit_Code = -1;      // -1 when it was killed or died of a signal
    int Signal = 0;          // the signal that ended it, if one did
    bool Hung = false;       // killed after making no progress in time
    bool Ended_Early = false;  // ended before its script did
    long long Frames = 0;    // the frame of its last `state` line
    std::string Errors;      // what it said on stderr
};

// The frame of the last `state` line in the file; 0 when there is none.
inline long long Last_State_Frame(const play_fs::path& file) {
    const auto lines = Read_Lines(file);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (line->rfind("frame ", 0) == 0) return std::atoll(line->c_str() + 6);
    return 0;
}

// The game run in `folder` on `script` (written there as `script_name`),
// its user and config folders beside it; killed once its `progress` file
// has not grown for `hang_seconds` (the start, before the first line, has
// twice that).
inline TGame_Run Run_Watched(const play_fs::path& folder, const std::string& script_name, const std::string& script,
                             const std::string& progress, std::uint64_t seed, int hang_seconds) {
    std::ofstream(folder / script_name) << script;
    std::error_code ignored;
    play_fs::remove(folder / progress, ignored);
    play_fs::remove(folder / kRandom_Done_File, ignored);
    const play_fs::path errors = folder / (script_name + ".err");
    const std::string game = VANTOREX_GAME;
    const std::vector<std::string> args = {game,
                                           "--play",
                                           "--windowed",
                                           "--seed",
                                           std::to_string(seed),
                                           "--script",
                                           script_name,
                                           "--data",
                                           kSample_Content.string(),
                                           "--user-dir",
                                           (folder / "user").string(),
                                           "--config",
                                           (folder / "config").string()};
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (chdir(folder.c_str()) != 0) _exit(127);
        const int null_out = open("/dev/null", O_WRONLY);
        const int error_out = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (null_out < 0 || error_out < 0) _exit(127);
        dup2(null_out, 1);
        dup2(error_out, 2);
        // The leak check stays off as in every play test: at exit it misreads
        // the GL driver's thread blocks.
        std::string asan = "detect_leaks=0";
        if (const char* given = getenv("ASAN_OPTIONS"); given && *given) asan = std::string(given) + ":detect_leaks=0";
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        std::vector<char*> argv;
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(game.c_str(), argv.data());
        _exit(127);
    }
    TGame_Run run;
    if (pid < 0) return run;
    setpgid(pid, pid);
    using clock = std::chrono::steady_clock;
    auto last_change = clock::now();
    std::uintmax_t last_size = 0;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        std::error_code error;
        const std::uintmax_t size = play_fs::file_size(folder / progress, error);
        if (!error && size != last_size) {
            last_size = size;
            last_change = clock::now();
        }
        const auto limit = std::chrono::seconds(last_size == 0 ? 2 * hang_seconds : hang_seconds);
        if (clock::now() - last_change > limit) {
            run.Hung = true;
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!run.Hung) {
        if (WIFEXITED(status)) run.Exit_Code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) run.Signal = WTERMSIG(status);
    }
    run.Frames = Last_State_Frame(folder / progress);
    run.Ended_Early = !play_fs::exists(folder / kRandom_Done_File, ignored);
    std::ifstream in(errors, std::ios::binary);
    run.Errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

// Whether the game's stderr holds a sanitizer's report.
inline bool Has_Sanitizer_Report(const std::string& errors) {
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:",
                             "ThreadSanitizer", "MemorySanitizer"})
        if (errors.find(mark) != std::string::npos) return true;
    return false;
}

// What a whole random play did.
struct TRandom_Play {
    long long Frames = 0;                // frames played, counted to each run's last `state` line
    int Runs = 0;                        // game starts
    int Early_Ends = 0;                  // runs that ended before their script did
    std::vector<std::string> Failures;   // each hang, crash or sanitizer report, with its seed and script
    std::vector<std::string> Log;        // a line per run: how it started, its frames, the slots saved after it
};

inline const char* Start_Name(TRandom_Start start) {
    switch (start) {
        case TRandom_Start::Title: return "title";
        case TRandom_Start::New_Game: return "new game";
        case TRandom_Start::Load_Slot: return "load";
    }
    return "";
}

// Random input played into the game in `folder` (its user and config
// folders inside) until `frame_budget` frames have been played: runs of up
// to `run_frames` frames each, the scripts from `seed` and the run's number.
// Scripts of failed runs are kept in the folder as random-SEED-RUN.txt.
inline TRandom_Play Play_Random_Input(const play_fs::path& folder, std::uint64_t seed, long long frame_budget,
                                      long long run_frames = 4000, int hang_seconds = 300) {
    TRandom_Play play;
    // Runs that play almost nothing (a Quit clicked at the title) still
    // come to an end: at most one start per 50 frames asked for.
    const int max_runs = static_cast<int>(std::max<long long>(20, frame_budget / 50));
    while (play.Frames < frame_budget && play.Runs < max_runs) {
        const std::uint64_t run_seed = seed * 1000003ULL + static_cast<std::uint64_t>(play.Runs);
        const long long frames = std::min(run_frames, frame_budget - play.Frames);
        // The runs take turns to start with a new game, a load and the
        // title, so that even a short play meets flight and a saved game.
        static constexpr TRandom_Start kStarts[] = {TRandom_Start::New_Game, TRandom_Start::Load_Slot,
                                                   TRandom_Start::Title};
        const TRandom_Start start = kStarts[(seed + static_cast<std::uint64_t>(play.Runs) + 2) % 3];
        const auto script =
            Random_Input_Script(run_seed, frames, "progress.txt", Saved_Slots(folder / "user"), start);
        const std::string name = "random-" + std::to_string(seed) + "-" + std::to_string(play.Runs) + ".txt";
        const TGame_Run run = Run_Watched(folder, name, script.Text, "progress.txt", run_seed, hang_seconds);
        ++play.Runs;
        play.Frames += run.Frames;
        {
            std::string line = "run " + std::to_string(play.Runs - 1) + ": " + Start_Name(script.Start);
            if (script.Start == TRandom_Start::Load_Slot) line += " " + std::to_string(script.Slot);
            line += ", " + std::to_string(run.Frames) + " frames" + (run.Ended_Early ? " (ended early)" : "") +
                    ", slots saved:";
            for (int slot : Saved_Slots(folder / "user")) line += " " + std::to_string(slot);
            play.Log.push_back(line);
        }
        std::string failure;
        if (run.Hung)
            failure = "hang: no progress for " + std::to_string(hang_seconds) + " s after frame " +
                      std::to_string(run.Frames);
        else if (run.Signal != 0)
            failure = "crash: signal " + std::to_string(run.Signal);
        else if (run.Exit_Code != 0)
            failure = "exit code " + std::to_string(run.Exit_Code);
        if (failure.empty() && Has_Sanitizer_Report(run.Errors)) failure = "sanitizer report";
        if (!failure.empty()) {
            play.Failures.push_back(failure + " (seed " + std::to_string(seed) + ", run " +
                                    std::to_string(play.Runs - 1) + ", script " + (folder / name).string() +
                                    ", --seed " + std::to_string(run_seed) + ")\n" + run.Errors.substr(0, 4000));
            continue;
        }
        std::error_code ignored;
        play_fs::remove(folder / name, ignored);
        play_fs::remove(folder / (name + ".err"), ignored);
        if (run.Ended_Early) ++play.Early_Ends;
    }
    return play;
}

// Each saved slot read by the data tool; the line it printed, or its
// failure, per slot.
inline std::vector<std::string> Slot_Readings(const play_fs::path& user, bool& all_read) {
    all_read = true;
    std::vector<std::string> readings;
    for (int slot : Saved_Slots(user)) {
        const auto run = Run_Command(std::string(VANTOREX_DATA_TOOL) + " career show --slot " + std::to_string(slot) +
                                     " --data '" + kSample_Content.string() + "' --user-dir '" + user.string() +
                                     "' 2>&1");
        const bool read = run.exit_code == 0 && run.output.rfind("slot " + std::to_string(slot) + " ", 0) == 0;
        all_read = all_read && read;
        readings.push_back((read ? "" : "NOT READ: ") + run.output);
    }
    return readings;
}

}  // namespace vantorex::test

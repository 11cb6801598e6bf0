// The user folder kept safe in the real game: a second copy of the game on
// a folder another copy is using stops before it writes anything there (and
// so does `vantorex-data career`), while a copy that was killed holds
// nothing up; and a slot whose current map file holds another system is
// refused with a message, the game in play untouched.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

class Display_User_Folder_Play_Test : public test::Game_Play_Test {
protected:
    // The game started on the folder's user and config folders, running in
    // the background; its process ID.
    pid_t Start_In_Background(const std::string& script) {
        std::ofstream(Folder() / "background.txt") << script;
        const std::string command = "cd '" + Folder().string() + "' && ASAN_OPTIONS=detect_leaks=0 exec '" +
                                    std::string(VANTOREX_GAME) + "' --play --windowed --seed 3 --script background.txt" +
                                    " --data '" + test::kSample_Content.string() + "' --user-dir '" +
                                    (Folder() / "user").string() + "' --config '" + (Folder() / "config").string() +
                                    "' >/dev/null 2>&1";
        const pid_t pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    std::string Data_Tool(const std::string& arguments) {
        return test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " " + arguments + " --data '" +
                                 test::kSample_Content.string() + "' --user-dir '" + (Folder() / "user").string() +
                                 "' 2>&1")
            .output;
    }
};

bool Wait_For_File(const fs::path& file, pid_t running) {
    for (int i = 0; i < 1200; ++i) {
        if (fs::exists(file)) return true;
        if (waitpid(running, nullptr, WNOHANG) == running) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST_F(Display_User_Folder_Play_Test, ASecondCopyOnTheSameUserFolderStopsAndAKilledOneHoldsNothingUp) {
    // The first copy writes a state line once it runs, then plays on.
    const pid_t first = Start_In_Background("frames 5\nstate started.txt\nframes 1000000\n");
    ASSERT_GT(first, 0);
    const bool started = Wait_For_File(Folder() / "started.txt", first);
    if (!started) {
        kill(first, SIGKILL);
        waitpid(first, nullptr, 0);
        FAIL() << "the first copy did not start";
    }

    const auto second = Play("frames 5\nstate second.txt\n");
    EXPECT_EQ(second.exit_code, 1) << second.output;
    EXPECT_NE(second.output.find("Another copy of Vantorex is using the folder " + (Folder() / "user").string()),
              std::string::npos)
        << second.output;
    EXPECT_FALSE(fs::exists(Folder() / "second.txt")) << "the second copy played";

    // The data tool's careers write there too: they wait their turn.
    const std::string career = Data_Tool("career new --slot 2 VeyraReach");
    EXPECT_NE(career.find("error: Another copy of Vantorex is using the folder"), std::string::npos) << career;
    EXPECT_FALSE(fs::exists(Folder() / "user/Savegames/slot02"));

    // A copy that dies leaves the lock file behind, but no lock.
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    EXPECT_TRUE(fs::exists(Folder() / "user/vantorex.lock"));
    const auto after = Play("frames 5\nstate after.txt\n");
    EXPECT_EQ(after.exit_code, 0) << after.output;
    EXPECT_TRUE(fs::exists(Folder() / "after.txt"));
}

std::vector<char> Read_Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Display_User_Folder_Play_Test, ASlotWhoseMapFileHoldsAnotherSystemIsRefusedAndTheGoodCopyLoads) {
    const std::string made = Data_Tool("career new --seed 5 --slot 1 --ship-name \"Lantern\" VeyraReach");
    ASSERT_NE(made.find("slot 1 "), std::string::npos) << made;
    const fs::path slot = Folder() / "user/Savegames/slot01";
    const fs::path good = Folder() / "user/Savegames/slot02";
    fs::copy(slot, good);
    // Every system's file holds the next system: the current one too,
    // whichever it is (their objects' IDs repeat between systems).
    std::vector<fs::path> maps;
    for (const auto& entry : fs::directory_iterator(slot))
        if (entry.path().extension() == ".map") maps.push_back(entry.path());
    ASSERT_GE(maps.size(), 2u);
    std::sort(maps.begin(), maps.end());
    for (std::size_t i = 0; i < maps.size(); ++i)
        fs::copy_file(good / maps[(i + 1) % maps.size()].filename(), maps[i], fs::copy_options::overwrite_existing);
    const auto damaged = Read_Bytes(maps[0]);

    const auto run = Play(
        "key SPACE\nwait \"Dlg Start Menu\"\nframes 40\n"
        "click \"Dlg Start Menu\" \"Main Control Button 3\"\n"
        "wait \"Dlg Load Save\"\n"
        "click \"Dlg Load Save\" \"Opt 1\"\n"
        "click \"Dlg Load Save\" \"OK Button\"\n"
        "wait \"Dlg Message\"\n"
        "state state.txt\n"
        "click \"Dlg Message\" \"Button 1\"\n"
        "wait \"Dlg Load Save\"\n"
        "click \"Dlg Load Save\" \"Opt 2\"\n"
        "click \"Dlg Load Save\" \"OK Button\"\n"
        "wait flight\n"
        "state state.txt\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 2u);
    // Refused: no system, no ship in play.
    EXPECT_EQ(states[0].Dialog, "Dlg Message");
    EXPECT_EQ(states[0].Map, "");
    EXPECT_EQ(states[0].Ship, "");
    // The untouched copy flies its ship.
    EXPECT_EQ(states[1].Ship, "Lantern");
    EXPECT_GT(states[1].Hull, 0.0);
    EXPECT_NE(states[1].Map, "");
    // The damaged slot is left as it was.
    EXPECT_EQ(Read_Bytes(maps[0]), damaged);
}

}  // namespace
}  // namespace vantorex

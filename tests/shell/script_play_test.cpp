// Scripted play of the game program itself: the real program under the
// display, driven by a script file, writing its pictures and state lines
// where the player started it; one seed replays the same; a failing or
// unreadable line ends with exit 3 and the line's number; in process, a
// failing line wins over errors reported on the way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/display_services.h"
#include "shell/program.h"
#include "shell_fixture.h"
#include "support/display_window.h"
#include "support/png_script.h"
#include "support/run_command.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Width and height of a PNG file (0, 0 when it is none).
std::pair<int, int> Png_Size(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P') return {0, 0};
    const auto be = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return {be(16), be(20)};
}

// Near-white pixels of a PNG picture in the 10 x 16 box whose top left is
// (x, y), where the game draws its arrow cursor for a pointer at (x, y),
// for (100, 100) and (900, 600); empty without python3.
std::vector<int> White_Pixels_At_Both_Points(const fs::path& file) {
    if (!test::Require_Python()) return {};
    const auto run = test::Run_Png_Script(
        file,
        "for x0, y0 in ((100, 100), (900, 600)):\n"
        "    print(sum(1 for y in range(y0, y0 + 16) for x in range(x0, x0 + 10)"
        " if min(rows[y][3 * x:3 * x + 3]) > 200))\n",
        "");
    std::vector<int> counts;
    std::istringstream lines(run.output);
    for (int count = 0; lines >> count;) counts.push_back(count);
    return counts;
}

class Script_Play_Test : public test::Shell_Test {
protected:
    // The game run from the folder "where" with this script; what it
    // printed on stderr comes back in the output.
    test::Command_Run Play(const std::string& script, const std::string& where, const std::string& seed = "7") {
        const fs::path folder = folder_.Path() / where;
        fs::create_directories(folder);
        std::ofstream(folder / "play.txt") << script;
        // The graphics driver's own leaks cannot be told from the game's in
        // a program that unloads it: the in-process tests check leaks.
        return test::Run_Command("cd '" + folder.string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                                 std::string(VANTOREX_GAME) + "' --play --windowed --seed " + seed +
                                 " --script play.txt --data '" + test::kContent.string() + "' --user-dir '" +
                                 (folder_.Path() / "user").string() + "' --config '" +
                                 (folder_.Path() / "config").string() + "' 2>&1 >/dev/null");
    }
};

class Display_Script_Play_Test : public Script_Play_Test {
protected:
    void SetUp() override {
        Script_Play_Test::SetUp();
        if (!test::Has_Display(sdl_, reason_)) GTEST_SKIP() << reason_;
    }
    platform::Sdl_Platform sdl_{true};
    std::string reason_;
};

TEST_F(Display_Script_Play_Test, AScriptPlaysFramesKeysAndWritesItsPictureAndStateWhereItWasStarted) {
    const std::string script =
        "# the title screen, a key and the mouse\n"
        "frames 3\n"
        "key ESCAPE\n"
        "move 100 100\n"
        "shot pictures/first.png\n"
        "state state.txt\n"
        "hold SPACE 2\n"
        "type \"Go 1\"\n"
        "click 900 600\n"
        "state state.txt\n"
        "shot pictures/last.png\n";
    const auto first = Play(script, "first");
    ASSERT_EQ(first.exit_code, kExit_Normal) << first.output;
    const fs::path folder = folder_.Path() / "first";
    EXPECT_EQ(Png_Size(folder / "pictures/first.png"), (std::pair{1024, 768}));
    EXPECT_FALSE(fs::exists(test::kContent / "pictures"));  // not in the game's own folder
    // The cursor is where the script put the mouse, and only there.
    const auto first_shot = White_Pixels_At_Both_Points(folder / "pictures/first.png");
    const auto last_shot = White_Pixels_At_Both_Points(folder / "pictures/last.png");
    if (test::Require_Python()) {
        ASSERT_EQ(first_shot.size(), 2u);
        ASSERT_EQ(last_shot.size(), 2u);
        EXPECT_GT(first_shot[0], 15);
        EXPECT_LT(first_shot[1], 5);
        EXPECT_LT(last_shot[0], 5);
        EXPECT_GT(last_shot[1], 15);
    }
    EXPECT_EQ(Read(folder / "state.txt"),
              "frame 5 dialog \"Dlg Start Menu\" campaign \"\" map \"\" stardate 0 credits 0 ship \"\" hull 0.0 "
              "x 0.0 y 0.0 z 0.0 target 0 objects 0 heading 0.0 shots 0\n"
              "frame 12 dialog \"Dlg Start Menu\" campaign \"\" map \"\" stardate 0 credits 0 ship \"\" hull 0.0 "
              "x 0.0 y 0.0 z 0.0 target 0 objects 0 heading 0.0 shots 0\n");
    // The same script and seed play the same game.
    const auto second = Play(script, "second");
    ASSERT_EQ(second.exit_code, kExit_Normal) << second.output;
    EXPECT_EQ(Read(folder_.Path() / "second/state.txt"), Read(folder / "state.txt"));
    EXPECT_EQ(Read(folder_.Path() / "second/pictures/last.png"), Read(folder / "pictures/last.png"));
}

TEST_F(Display_Script_Play_Test, AFailingLineEndsTheGameWithThreeAndSaysWhichLine) {
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"frames 2\n\nexpect \"Dlg Select Campaign\"\nframes 100\n",
         "script line 3: expected the dialog \"Dlg Select Campaign\" on top, but \"Dlg Start Menu\" is"},
        // The title's intro hides its buttons.
        {"frames 1\nclick \"Dlg Start Menu\" \"Main Control Button 1\"\n",
         "script line 2: the control \"Main Control Button 1\" of \"Dlg Start Menu\" is hidden"},
        // The script itself is a file where the picture's folder should be.
        {"frames 1\nshot play.txt/shot.png\n", "script line 2: the picture "},
        // Read before the game starts: nothing is played.
        {"frames 1\nfly 2\n", "script line 2: unknown command 'fly'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto run = Play(std::string(c.script) + "state state.txt\n", "failing");
        EXPECT_EQ(run.exit_code, kExit_Script);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(folder_.Path() / "failing/state.txt"));  // no line ran after it
    }
    const auto missing = test::Run_Command("ASAN_OPTIONS=detect_leaks=0 '" + std::string(VANTOREX_GAME) +
                                           "' --script '" + (folder_.Path() / "none.txt").string() + "' 2>&1");
    EXPECT_EQ(missing.exit_code, kExit_Script);
    EXPECT_NE(missing.output.find("none.txt: cannot be read"), std::string::npos) << missing.output;
}

// ---- In process, on the headless platform

class Headless_Script_Play_Test : public test::Shell_Test {
protected:
    int Run(const std::string& script, const fs::path& content, std::string& errors) {
        const fs::path file = folder_.Path() / "play.txt";
        std::ofstream(file) << script;
        std::string error;
        const auto line = Parse_Command_Line({"--play", "--script", file.string(), "--data", content.string(),
                                              "--user-dir", (folder_.Path() / "user").string(), "--config",
                                              (folder_.Path() / "config").string()},
                                             error);
        EXPECT_TRUE(line) << error;
        TProgram_Services services;
        services.Platform = &platform_;
        services.Forms = &forms_;
        Add_Display_Services(services.Main_Window);
        testing::internal::CaptureStderr();
        const int code = Run_Program(*line, std::move(services));
        errors = testing::internal::GetCapturedStderr();
        return code;
    }

    platform::Headless_Platform platform_;
    test::Scripted_Form_Host forms_;
};

TEST_F(Headless_Script_Play_Test, AFailingLineWinsOverErrorsReportedOnTheWay) {
    // The game's content with one font left out: reported, played on.
    const fs::path content = folder_.Path() / "content";
    fs::create_directories(content / "Fonts");
    for (const auto& entry : fs::directory_iterator(test::kContent))
        if (entry.path().filename() != "Fonts") fs::create_symlink(entry.path(), content / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(test::kContent / "Fonts"))
        if (entry.path().filename() != "silicon.ttf")
            fs::create_symlink(entry.path(), content / "Fonts" / entry.path().filename());
    std::string errors;
    EXPECT_EQ(Run("frames 2\n", content, errors), kExit_Reported_Errors);
    EXPECT_EQ(Run("frames 2\nexpect flight\n", content, errors), kExit_Script);
    EXPECT_NE(errors.find("silicon.ttf not loaded"), std::string::npos) << errors;
    EXPECT_NE(errors.find("script line 2: expected flight, but no game is running"), std::string::npos) << errors;
    EXPECT_EQ(Run("quit\n", test::kContent, errors), kExit_Normal) << errors;
}

}  // namespace
}  // namespace vantorex

// What the build scripts and the README's install line build and install:
// playing builds the game alone, and the install line builds every program
// the install copies, which then finds the installed content by itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = VANTOREX_SOURCE_DIR;
// The build tree these tests come from: the game sits at its top.
const fs::path kBuild = fs::path(VANTOREX_GAME).parent_path();

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line of the text that holds `command`.
std::string Line_With(const std::string& text, const std::string& command) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(command) != std::string::npos) return line;
    return {};
}

// The names after "--target" in a "cmake --build" command.
std::vector<std::string> Build_Targets(const std::string& line) {
    std::vector<std::string> targets;
    std::istringstream words(line.substr(line.find("cmake --build")));
    bool in_targets = false;
    for (std::string word; words >> word;) {
        if (word == "--target") {
            in_targets = true;
        } else if (in_targets && (word.starts_with("-") || word == "&&")) {
            break;
        } else if (in_targets) {
            while (!word.empty() && (word.back() == '`' || word.back() == ';')) word.pop_back();
            targets.push_back(word);
        }
    }
    return targets;
}

TEST(Build_Scripts, PlayBuildsOnlyTheGame) {
    const std::string line = Line_With(Read(kSource / "scripts" / "play"), "cmake --build");
    ASSERT_FALSE(line.empty());
    const auto targets = Build_Targets(line);
    EXPECT_EQ(targets, std::vector<std::string>{"vantorex"}) << line;
    // And the game itself needs nothing of the tools, tests or benchmarks.
    if (!fs::exists(kBuild / "build.ninja")) GTEST_SKIP() << "not a Ninja build tree";
    const auto inputs = vantorex::test::Run_Command("ninja -C '" + kBuild.string() + "' -t inputs vantorex 2>/dev/null");
    ASSERT_EQ(inputs.exit_code, 0);
    EXPECT_FALSE(inputs.output.empty());
    for (const char* folder : {"tools", "tests", "bench"})
        EXPECT_EQ(inputs.output.find((kSource / folder).string() + "/"), std::string::npos) << folder;
}

// Every program the install copies is built by the README's install line
// before it runs.
TEST(Build_Scripts, ReadmeInstallLineBuildsWhatItInstalls) {
    const std::string line = Line_With(Read(kSource / "README.md"), "cmake --install");
    ASSERT_FALSE(line.empty());
    const auto build = line.find("cmake --build");
    ASSERT_NE(build, std::string::npos) << line;
    EXPECT_LT(build, line.find("cmake --install")) << line;
    const auto targets = Build_Targets(line);
    const std::set<std::string> built(targets.begin(), targets.end());

    std::set<std::string> installed;
    const std::regex executable("TYPE EXECUTABLE FILES \"([^\"]+)\"");
    for (const auto& entry : fs::recursive_directory_iterator(kBuild)) {
        if (entry.path().filename() != "cmake_install.cmake") continue;
        const std::string script = Read(entry.path());
        for (std::sregex_iterator it(script.begin(), script.end(), executable), end; it != end; ++it)
            installed.insert(fs::path((*it)[1].str()).filename().string());
    }
    EXPECT_TRUE(installed.contains("vantorex"));
    for (const auto& program : installed) EXPECT_TRUE(built.contains(program)) << program << " in: " << line;
}

// Installed, vantorex-data checks the installed content without being told
// where it is.
TEST(Build_Scripts, InstalledDataToolFindsTheInstalledContent) {
    vantorex::test::Temp_Folder folder;
    const fs::path prefix = folder.Path() / "prefix";
    ASSERT_EQ(vantorex::test::Run_Command("cmake --install '" + kBuild.string() + "' --prefix '" + prefix.string() +
                                          "' >/dev/null 2>&1")
                  .exit_code,
              0);
    const fs::path tool = prefix / "bin" / "vantorex-data";
    ASSERT_TRUE(fs::exists(tool));
    const auto run = vantorex::test::Run_Command("cd / && '" + tool.string() + "' check 2>/dev/null");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // Its findings (missing assets) point into the installed content.
    const std::string installed_content = (prefix / "share" / "vantorex").string();
    if (!run.output.empty()) {
        EXPECT_NE(run.output.find(installed_content), std::string::npos) << run.output;
    }
}

}  // namespace

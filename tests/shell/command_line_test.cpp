/*
 * Checks the parser of the game's arguments, which returns an optional result and fills a reason
 * string when it refuses, and checks the built game as a child process. An option's value comes as
 * the next argument or after '='. Flags refuse a value. The help text must name every option and
 * every exit code, and the real game must exit with the codes the help lists.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "shell/program.h"
#include "support/run_command.h"

namespace vantorex {
namespace {

// Parse_Command_Line reports a refusal through an out string. This adapter lets a test ignore that
// reason or capture it through error_out.
std::optional<TCommand_Line> Parse(std::vector<std::string> arguments, std::string* error_out = nullptr) {
    std::string error;
    auto line = Parse_Command_Line(arguments, error);
    if (error_out) *error_out = error;
    return line;
}

TEST(Command_Line, ValuesFollowOrComeAfterEquals) {
    // Mixes both spellings in one line. Play and Frames stay unset because neither --play nor
    // --frames is given.
    const auto line = Parse({"--data", "/d", "--user-dir=/u", "--config", "/c", "--seed=42", "--non-interactive"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Folders.data_folder, "/d");
    EXPECT_EQ(line->Folders.user_folder, "/u");
    EXPECT_EQ(line->Folders.config_folder, "/c");
    EXPECT_EQ(line->Seed, 42u);
    EXPECT_TRUE(line->Non_Interactive);
    EXPECT_FALSE(line->Show_Help);
    EXPECT_FALSE(line->Play);
    EXPECT_FALSE(line->Frames);
}

TEST(Command_Line, PlayOptionsEitherSpelling) {
    for (const auto& arguments : {std::vector<std::string>{"--play", "--setup", "--windowed", "--frames", "30",
                                                           "--screenshot", "out.png"},
                                  std::vector<std::string>{"--play", "--setup", "--windowed", "--frames=30",
                                                           "--screenshot=out.png"}}) {
        const auto line = Parse(arguments);
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->Play);
        EXPECT_TRUE(line->Setup);
        EXPECT_TRUE(line->Windowed);
        EXPECT_EQ(line->Frames, 30);
        EXPECT_EQ(line->Screenshot, "out.png");
    }
    // Zero is accepted, since the range for --frames starts at 0.
    EXPECT_EQ(Parse({"--frames", "0"})->Frames, 0);
    // A script never waits for a person.
    const auto scripted = Parse({"--play", "--script=title.txt"});
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scripted->Script, "title.txt");
    // --script alone turns on Non_Interactive, with no --non-interactive flag.
    EXPECT_TRUE(scripted->Non_Interactive);
    // The progress box runs one frame at each update unless asked otherwise.
    EXPECT_EQ(scripted->Progress_Frames, 1);
    EXPECT_EQ(Parse({"--progress-frames", "0"})->Progress_Frames, 0);
    // 100 is the top of the accepted range and parses to kMost_Progress_Frames; 101 is refused in
    // the next test.
    EXPECT_EQ(Parse({"--progress-frames=100"})->Progress_Frames, kMost_Progress_Frames);
}

TEST(Command_Line, BadArgumentsAreRefusedWithAReason) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "12x"}, "--seed needs a whole number, not '12x'"},
        {{"--seed=-1"}, "--seed needs a whole number, not '-1'"},
        {{"--data="}, "--data needs a value"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames needs a whole number of at least 0, not '-3'"},
        {{"--frames=ten"}, "--frames needs a whole number of at least 0, not 'ten'"},
        {{"--screenshot="}, "--screenshot needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--progress-frames", "-1"}, "--progress-frames needs a whole number from 0 to 100, not '-1'"},
        {{"--progress-frames=101"}, "--progress-frames needs a whole number from 0 to 100, not '101'"},
        {{"--progress-frames=2x"}, "--progress-frames needs a whole number from 0 to 100, not '2x'"},
        {{"--play=yes"}, "--play takes no value"},
        {{"stray"}, "unknown option 'stray'"},
    };
    // Each case must fail with exactly the given message. An empty value after '=' counts as
    // missing, a negative seed is not a whole number, and a bare word is an unknown option.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(Command_Line, HelpNamesEveryOption) {
    const std::string help = Command_Line_Help();
    for (const char* option : {"--play", "--setup", "--windowed", "--frames", "--screenshot", "--data", "--user-dir",
                               "--config", "--non-interactive", "--seed", "--script", "--progress-frames", "--help",
                               "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(Command_Line, HelpTellsTheExitCodesTheGameUses) {
    const std::string help = Command_Line_Help();
    // Each code must appear as its own help line, indented two spaces and followed by two more, as
    // in a table.
    for (const int code : {kExit_Normal, kExit_Failure, kExit_Usage, kExit_Script, kExit_Reported_Errors})
        EXPECT_NE(help.find("\n  " + std::to_string(code) + "  "), std::string::npos) << code;
    // What the game answers is the code the help names for it.
    const auto run = test::Run_Command(std::string(VANTOREX_GAME) + " --frames=many 2>/dev/null");
    EXPECT_EQ(run.exit_code, kExit_Usage);
    // Help needs no display.
    EXPECT_EQ(test::Run_Command("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(VANTOREX_GAME) + " --help").exit_code,
              kExit_Normal);
}

TEST(Command_Line, GameAnswersHelpAndVersion) {
    // std::system returns the shell's wait status, so 0 means the game exited with 0. An unknown
    // option must give anything else.
    EXPECT_EQ(std::system((std::string(VANTOREX_GAME) + " --help > /dev/null").c_str()), 0);
    EXPECT_EQ(std::system((std::string(VANTOREX_GAME) + " --version > /dev/null").c_str()), 0);
    EXPECT_NE(std::system((std::string(VANTOREX_GAME) + " --bogus 2> /dev/null").c_str()), 0);
}

}  // namespace
}  // namespace vantorex

/*
 * Checks how TUser_Folders settles the content, user data and config folders from command-line
 * options, the environment and the program's location. It also checks that folders are made only
 * when a Prepare call asks. Environment values come from a lookup function rather than the real
 * environment, so every case runs the same on any machine.
 */
#include "foundation/user_folders.h"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_folder.h"

namespace vantorex {
namespace {

using test::Temp_Folder;

// The lambda holds its own copy of the map, so the lookup stays valid after the argument is gone.
// A name absent from the map answers nullopt, which is how an unset variable differs from one set
// to an empty string.
Environment_Lookup Fake_Environment(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

// With only HOME set, data goes under HOME/.local/share and config under HOME/.config; an absolute
// XDG variable replaces that base, while a relative or empty one falls back to the HOME form.
TEST(User_Folders, UserFoldersFollowTheXdgRules) {
    const struct {
        std::map<std::string, std::string> environment;
        const char* data;
        const char* config;
    } cases[] = {
        {{{"HOME", "/home/pat"}}, "/home/pat/.local/share/vantorex", "/home/pat/.config/vantorex"},
        {{{"HOME", "/home/pat"}, {"XDG_DATA_HOME", "/xdg/data"}, {"XDG_CONFIG_HOME", "/xdg/config"}},
         "/xdg/data/vantorex",
         "/xdg/config/vantorex"},
        // A relative XDG path is not valid and is ignored.
        {{{"HOME", "/home/pat"}, {"XDG_DATA_HOME", "relative"}, {"XDG_CONFIG_HOME", ""}},
         "/home/pat/.local/share/vantorex",
         "/home/pat/.config/vantorex"},
    };
    for (const auto& c : cases) {
        const auto folders = TUser_Folders::From_Options({}, Fake_Environment(c.environment));
        EXPECT_EQ(folders.User_Data_Folder(), c.data);
        EXPECT_EQ(folders.Config_Folder(), c.config);
    }
}

TEST(User_Folders, CommandLineFoldersOverrideTheDefaults) {
    const char* argv[] = {"vantorex", "--data", "/games/content", "--user-dir", "/u", "--config", "/c", "--play"};
    const int argc = 8;
    Folder_Options options;
    std::string error;
    // Take_Folder_Option answers true for an option it consumed and leaves index on that option's
    // value, so the loop's ++index steps past the value: after --data at 1 the next look is at 3,
    // and only --play is left over.
    int index = 1;
    std::vector<std::string> others;
    for (; index < argc; ++index)
        if (!Take_Folder_Option(index, argc, argv, options, error)) others.push_back(argv[index]);
    EXPECT_EQ(error, "");
    EXPECT_EQ(others, std::vector<std::string>{"--play"});
    const auto folders = TUser_Folders::From_Options(options, Fake_Environment({{"HOME", "/home/pat"}}));
    EXPECT_EQ(folders.Content_Folder(), "/games/content");
    EXPECT_EQ(folders.User_Data_Folder(), "/u");
    EXPECT_EQ(folders.Config_Folder(), "/c");

    const char* missing[] = {"vantorex", "--config"};
    index = 1;
    // A folder option with nothing after it is still taken (true) but leaves its message in error.
    EXPECT_TRUE(Take_Folder_Option(index, 2, missing, options, error));
    EXPECT_EQ(error, "--config needs a folder");
}

TEST(User_Folders, ContentDefaultsToTheFolderBesideTheProgramElseTheInstalledOne) {
    Temp_Folder scratch;
    // Before bin/content exists the answer is the share/vantorex folder beside bin under the same
    // prefix; once it exists it wins.
    const auto bin = scratch.Make_Folder("prefix/bin");
    EXPECT_EQ(Default_Content_Folder(bin), scratch / "prefix/share/vantorex");
    scratch.Make_Folder("prefix/bin/content");
    EXPECT_EQ(Default_Content_Folder(bin), bin / "content");
    EXPECT_FALSE(Executable_Folder().empty());
}

TEST(User_Folders, FoldersAreMadeOnFirstUse) {
    Temp_Folder scratch;
    // Constructing TUser_Folders makes no folders; the Prepare calls create them, nested levels
    // included.
    const TUser_Folders folders(scratch / "content", scratch / "data/deep", scratch / "config");
    EXPECT_FALSE(std::filesystem::exists(scratch / "data/deep"));
    EXPECT_TRUE(folders.Prepare_User_Data_Folder());
    EXPECT_TRUE(folders.Prepare_Config_Folder());
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "data/deep"));
    // A file where a folder should be: a failure, not an exception.
    scratch.Make_File("blocked");
    EXPECT_FALSE(Prepare_Folder(scratch / "blocked/sub"));
}

}  // namespace
}  // namespace vantorex

#include "foundation/user_folder_lock.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/temp_folder.h"

namespace vantorex {
namespace {

using test::Temp_Folder;

// The kernel's lock conflicts between two opens of the file even in one
// process, which is how a second copy of the game meets it.
TEST(User_Folder_Lock, OneHolderAtATimeUntilItLetsGo) {
    Temp_Folder folder;
    std::string problem;
    {
        auto first = TUser_Folder_Lock::Take(folder.Path(), problem);
        ASSERT_TRUE(first) << problem;
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / kUser_Folder_Lock_File));

        EXPECT_FALSE(TUser_Folder_Lock::Take(folder.Path(), problem));
        EXPECT_NE(problem.find("Another copy of Vantorex is using the folder " + folder.Path().string()),
                  std::string::npos)
            << problem;

        // A moved lock still holds; the emptied one lets nothing go.
        TUser_Folder_Lock moved = std::move(*first);
        first.reset();
        EXPECT_FALSE(TUser_Folder_Lock::Take(folder.Path(), problem));
    }
    // The lock file stays behind, and holds nobody off.
    auto again = TUser_Folder_Lock::Take(folder.Path(), problem);
    EXPECT_TRUE(again) << problem;
}

TEST(User_Folder_Lock, AFolderThatIsNotThereSaysWhy) {
    Temp_Folder folder;
    std::string problem;
    EXPECT_FALSE(TUser_Folder_Lock::Take(folder.Path() / "missing", problem));
    EXPECT_NE(problem.find("cannot be opened"), std::string::npos) << problem;
    EXPECT_NE(problem.find("--user-dir"), std::string::npos) << problem;
}

}  // namespace
}  // namespace vantorex

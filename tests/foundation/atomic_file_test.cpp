/*
 * Checks that Write_File_Atomically and TAtomic_File_Writer replace a file's contents whole or not
 * at all. The tests check four things: missing folders are created, an existing file keeps its
 * permission bits, a writer destroyed without Commit leaves the old contents, and failures come
 * back as false with an error text rather than an exception. After each case the test counts the
 * folder's entries to show that no temporary file stayed beside the target.
 */
#include "foundation/atomic_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vantorex {
namespace {

using test::Temp_Folder;

// Counts every entry directly in the folder, files and subfolders alike, without recursing, so any
// leftover temporary file beside a target raises the count.
std::size_t Entries_In(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(Atomic_File, WritesAndReplacesLeavingNoTemporaryFile) {
    Temp_Folder scratch;
    const auto target = scratch / "Savegames/slot01/game.id";
    ASSERT_TRUE(Write_File_Atomically(target, "first"));  // the folders are made
    EXPECT_EQ(Temp_Folder::Read_Any(target), "first");
    ::chmod(target.c_str(), 0600);
    ASSERT_TRUE(Write_File_Atomically(target, "second, longer"));
    EXPECT_EQ(Temp_Folder::Read_Any(target), "second, longer");
    // One entry, game.id itself, so the second write left no temporary file in slot01.
    EXPECT_EQ(Entries_In(target.parent_path()), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // the replaced file's mode is kept
}

TEST(Atomic_File, AnUnfinishedWriteLeavesTheOldFile) {
    Temp_Folder scratch;
    const auto target = scratch.Make_File("settings.ini", "old");
    {
        TAtomic_File_Writer writer(target);
        ASSERT_TRUE(writer.Is_Open());
        EXPECT_TRUE(writer.Write("half of the new"));
        // No Commit: the game stopped in the middle.
    }
    EXPECT_EQ(Temp_Folder::Read_Any(target), "old");
    // Only settings.ini remains, so the writer's temporary file went away when the writer was
    // destroyed uncommitted.
    EXPECT_EQ(Entries_In(scratch.Path()), 1u);
}

TEST(Atomic_File, FailuresAreReportedNotThrown) {
    Temp_Folder scratch;
    scratch.Make_File("blocked", "a file where a folder should be");
    std::string error;
    // Creating the parent folder cannot succeed while a regular file named "blocked" is in its
    // way, so the call returns false and fills error.
    EXPECT_FALSE(Write_File_Atomically(scratch / "blocked/settings.ini", "x", &error));
    EXPECT_NE(error, "");
    // A folder in the target's place cannot be replaced by a file.
    scratch.Make_Folder("target");
    EXPECT_FALSE(Write_File_Atomically(scratch / "target", "x", &error));
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "target"));
    // Exactly the "blocked" file and the "target" folder: neither failed write left anything
    // behind.
    EXPECT_EQ(Entries_In(scratch.Path()), 2u);
}

}  // namespace
}  // namespace vantorex

#include "foundation/flush_later.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "foundation/atomic_file.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

using test::Temp_Folder;

// The disk's waits spent by f.
template <typename F>
std::uint64_t Flushes_Of(F&& f) {
    const std::uint64_t before = Disk_Flushes();
    f();
    return Disk_Flushes() - before;
}

// Files of the deferred folder are in place at once and cost no wait until
// Flush, which waits once for each file (a file written twice included) and
// once for the folder. A file anywhere else, a subfolder included, is
// flushed as it is written.
TEST(Flush_Later, TheFolderIsFlushedTogetherAndEverythingElseAtOnce) {
    Temp_Folder scratch;
    const auto staging = scratch / "slot10.tmp";
    TFlush_Later later(scratch / "slot10.tmp/");
    EXPECT_EQ(Flushes_Of([&] {
                  ASSERT_TRUE(Write_File_Atomically(staging / "1.map", "one"));
                  ASSERT_TRUE(Write_File_Atomically(staging / "game.id", "first"));
                  ASSERT_TRUE(Write_File_Atomically(staging / "game.id", "second"));
              }),
              0u);
    EXPECT_EQ(Temp_Folder::Read_Any(staging / "game.id"), "second");
    EXPECT_EQ(Flushes_Of([&] { ASSERT_TRUE(Write_File_Atomically(scratch / "settings.ini", "x")); }), 2u);
    EXPECT_EQ(Flushes_Of([&] { ASSERT_TRUE(Write_File_Atomically(staging / "sub/deep.txt", "x")); }), 2u);

    std::string error;
    EXPECT_EQ(Flushes_Of([&] { EXPECT_TRUE(later.Flush(&error)) << error; }), 3u);
    EXPECT_EQ(Flushes_Of([&] { EXPECT_TRUE(later.Flush(&error)); }), 0u);  // nothing left
}

// A file gone before the flush fails it with its name; the pause runs
// between groups of files; a scope left unflushed flushes as it ends, and
// the writer flushes at once again after it; one left by an exception
// flushes nothing.
TEST(Flush_Later, AMissingFileFailsTheFlushAndAScopeLeftUnflushedStillFlushes) {
    Temp_Folder scratch;
    const auto folder = scratch / "staging";
    auto later = std::make_unique<TFlush_Later>(folder);
    for (const char* name : {"a", "b", "c", "d", "e"}) ASSERT_TRUE(Write_File_Atomically(folder / name, name));
    int pauses = 0;
    std::string error;
    EXPECT_TRUE(later->Flush(&error, [&pauses] { ++pauses; }, 2));
    EXPECT_EQ(pauses, 2);  // after a, b and after c, d

    ASSERT_TRUE(Write_File_Atomically(folder / "f", "f"));
    std::filesystem::remove(folder / "f");
    EXPECT_FALSE(later->Flush(&error));
    EXPECT_NE(error.find("staging/f"), std::string::npos) << error;

    ASSERT_TRUE(Write_File_Atomically(folder / "g", "g"));
    EXPECT_EQ(Flushes_Of([&] { later.reset(); }), 2u);  // g, then the folder
    EXPECT_EQ(Flushes_Of([&] { ASSERT_TRUE(Write_File_Atomically(folder / "h", "h")); }), 2u);

    // A failure leaving the scope leaves the folder to be thrown away.
    EXPECT_EQ(Flushes_Of([&] {
                  try {
                      TFlush_Later failing(folder);
                      ASSERT_TRUE(Write_File_Atomically(folder / "i", "i"));
                      throw std::runtime_error("a later file failed");
                  } catch (const std::runtime_error&) {
                  }
              }),
              0u);
}

}  // namespace
}  // namespace vantorex

/*
 * Checks TPath_Resolver, which maps game paths written with any separators and letter case onto
 * the real spelling on disk. The Path_Resolver_Tree fixture builds a temporary tree holding one
 * file and one empty folder, then registers it as a root. Lookups read folder listings into a
 * cache. That cache must be refreshed with Invalidate or Invalidate_Folder after outside changes,
 * or told of new files through Note_File_Created. Writes through Write_File_Atomically reach the
 * shared Path_Resolver() without any of these calls.
 */
#include "foundation/path_resolver.h"

#include <gtest/gtest.h>

#include "foundation/atomic_file.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

using test::Temp_Folder;

TEST(Path_Resolver, NormalisesSeparators) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Images\\UI\\Dlg_Base.bmp", "Images/UI/Dlg_Base.bmp"},
        {"Campaigns\\Alpha\\\\Data\\x.txt", "Campaigns/Alpha/Data/x.txt"},
        {"/base//Images/./UI/", "/base/Images/UI/"},
        {"\\\\root\\", "/root/"},
        {"Data\\", "Data/"},
        {"", ""},
    };
    // Backslashes become slashes, runs of separators collapse to one, "." parts drop, and a
    // trailing separator is kept. The empty path stays empty.
    for (const auto& c : cases) EXPECT_EQ(TPath_Resolver::Normalise_Path(c.in), c.out) << c.in;
}

class Path_Resolver_Tree : public ::testing::Test {
protected:
    void SetUp() override {
        file = tree.Make_File("Images/UI/Dlg_Base.bmp");
        tree.Make_Folder("Sounds");
        resolver.Add_Root(tree.Path());
    }
    // Joins with "/" but keeps the game path's own separators and case, leaving them for the
    // resolver to sort out.
    std::string In_Tree(std::string_view game_path) const { return tree.Path().string() + "/" + std::string(game_path); }

    Temp_Folder tree;
    std::filesystem::path file;
    TPath_Resolver resolver;
};

TEST_F(Path_Resolver_Tree, FindsTheRealFileWhateverTheSpelling) {
    for (const char* spelling : {"Images\\UI\\Dlg_Base.bmp", "images\\ui\\DLG_BASE.BMP", "IMAGES/Ui/dlg_base.bmp",
                                 "Images\\\\UI\\\\Dlg_Base.bmp", "Images//UI/./Dlg_Base.bmp"}) {
        const auto real = resolver.Resolve(In_Tree(spelling));
        ASSERT_TRUE(real) << spelling;
        EXPECT_EQ(*real, file) << spelling;
        EXPECT_TRUE(resolver.File_Exists(In_Tree(spelling))) << spelling;
    }
    // The root's own spelling is trusted; below it, a game path from a data file.
    EXPECT_EQ(resolver.Resolve_In(tree.Path(), "images\\ui\\dlg_base.BMP"), file);
    // An existing folder comes back in its real spelling, with the trailing "/" kept.
    EXPECT_EQ(resolver.Real_Or_Normalised(In_Tree("IMAGES\\ui\\")), (tree / "Images/UI").string() + "/");
}

TEST_F(Path_Resolver_Tree, MissingComponentsAndWrongKindsAreNotFound) {
    EXPECT_FALSE(resolver.Resolve(In_Tree("Images\\Stellar\\Dlg_Base.bmp")));
    EXPECT_FALSE(resolver.Resolve(In_Tree("Images\\UI\\Dlg_Base.bmp\\more")));  // a file is not a folder
    // Names must match whole: no extension is supplied.
    EXPECT_FALSE(resolver.Resolve(In_Tree("Images\\UI\\Dlg_Base")));
    EXPECT_FALSE(resolver.Resolve_In(tree / "nowhere", "Images"));
    // A folder exists but is no file.
    EXPECT_TRUE(resolver.Folder_Exists(In_Tree("sounds\\")));
    EXPECT_FALSE(resolver.File_Exists(In_Tree("sounds")));
    EXPECT_FALSE(resolver.Resolve_File_In(tree.Path(), "Sounds"));
    // Nothing below the root exists here, so the path is only normalised and its case kept as
    // given.
    EXPECT_EQ(resolver.Real_Or_Normalised(In_Tree("Data\\\\Missing.txt")), In_Tree("Data/Missing.txt"));
    // A new file goes into the folder that exists, however the path spells it.
    EXPECT_EQ(resolver.Real_Or_Normalised(In_Tree("IMAGES\\ui\\New.bmp")), In_Tree("Images/UI/New.bmp"));
    // "images" takes the existing folder's spelling; "New" is kept as written.
    EXPECT_EQ(resolver.Real_Or_Normalised_In(tree.Path(), "images\\New\\"), In_Tree("Images/New/"));
}

TEST_F(Path_Resolver_Tree, ExactSpellingWinsOverAnotherCase) {
    const auto upper = tree.Make_File("Data/Names.txt");
    const auto lower = tree.Make_File("Data/names.txt");
    // Drops cached listings, so the two files just made on disk are seen.
    resolver.Invalidate();
    EXPECT_EQ(resolver.Resolve(In_Tree("Data\\names.txt")), lower);
    EXPECT_EQ(resolver.Resolve(In_Tree("Data\\Names.txt")), upper);
    // Neither spelt so: the first name in byte order, every time.
    EXPECT_EQ(resolver.Resolve(In_Tree("Data\\NAMES.TXT")), upper);
}

TEST_F(Path_Resolver_Tree, PathsOutsideTheRootsAreWalkedFromTheTop) {
    TPath_Resolver no_roots;
    // Without roots, the case-insensitive walk starts at the filesystem's top, here through a
    // backslash-joined path.
    EXPECT_EQ(no_roots.Resolve(tree.Path().string() + "\\IMAGES\\ui\\Dlg_Base.bmp"), file);
    EXPECT_FALSE(no_roots.Resolve(tree.Path().string() + "\\IMAGES\\none"));
}

TEST_F(Path_Resolver_Tree, CachedListingsAreTrustedUntilInvalidated) {
    ASSERT_FALSE(resolver.File_Exists(In_Tree("Images\\UI\\New.bmp")));
    // Taken after the first lookup has filled the cache, so later lookups should add no reads.
    const std::size_t listings = resolver.Listings_Read();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(resolver.File_Exists(In_Tree("images\\ui\\dlg_base.bmp")));
    EXPECT_EQ(resolver.Listings_Read(), listings);  // warm: no folder read again

    // Made behind the resolver's back: unseen until the folder is read again.
    tree.Make_File("Images/UI/New.bmp");
    EXPECT_FALSE(resolver.File_Exists(In_Tree("Images\\UI\\New.bmp")));
    // Refreshing only the changed folder is enough to see the new file.
    resolver.Invalidate_Folder(tree / "Images/UI");
    EXPECT_TRUE(resolver.File_Exists(In_Tree("Images\\UI\\new.bmp")));

    // Removed: a full invalidation forgets it.
    std::filesystem::remove(tree / "Images/UI/New.bmp");
    resolver.Invalidate();
    EXPECT_FALSE(resolver.File_Exists(In_Tree("Images\\UI\\New.bmp")));

    // Files and folders made by our own writers are seen at once.
    resolver.Note_File_Created(tree.Make_File("Savegames/slot01/game.id"));
    // The new Savegames and slot01 folders resolve too, so noting the file also records its parent
    // folders.
    EXPECT_TRUE(resolver.File_Exists(In_Tree("savegames\\SLOT01\\game.id")));
}

TEST(Path_Resolver, TheGameResolverSeesFilesOurWritersMake) {
    Temp_Folder tree;
    // This is the process-wide resolver that the file writers notify.
    TPath_Resolver& resolver = Path_Resolver();
    const std::string game_path = tree.Path().string() + "\\CurrGame\\game.id";
    EXPECT_FALSE(resolver.File_Exists(game_path));
    ASSERT_TRUE(Write_File_Atomically(tree / "CurrGame/game.id", "saved"));
    EXPECT_TRUE(resolver.File_Exists(game_path));
}

}  // namespace
}  // namespace vantorex

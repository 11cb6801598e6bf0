/*
 * Tests how media files are found and decoded: GetFileExtension picks the reader, LocateMediaFile
 * searches in turn, and LoadImageFile reads from disk or from a resource. The search order is two
 * folders, the program's resources, the bare name, then the executable's folder. Media_Files
 * bundles the existence check, the reader and the resource lookup, so each test swaps in a fake
 * file system to steer the search.
 */
#include "engine/image_files.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/jpeg_codec.h"
#include "support/image_builders.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

TEST(Image_Files, GetFileExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ship.BMP", "bmp"}, {"a.b.Tga", "tga"}, {"noextension", ""}, {"trailing.", ""},
        {"images\\sky.JPeG", "jpeg"}, {"", ""},
    };
    // The extension is the lower-cased text after the last dot, even past a backslash; no dot or a
    // trailing dot gives "".
    for (const auto& [name, extension] : cases) EXPECT_EQ(GetFileExtension(name), extension) << name;
    // A 300-character extension is cut to 255.
    EXPECT_EQ(GetFileExtension("x." + std::string(300, 'A')).size(), 255u);
}

// A file system holding only the given paths.
Media_Files Only(std::set<std::string> existing) {
    // Reads always fail and no resource exists, so only Exists steers the search.
    Media_Files files;
    files.Exists = [existing](const std::string& path) { return existing.count(path) > 0; };
    files.Read = [](const std::string&, std::vector<std::uint8_t>&) { return false; };
    files.Resource = [](std::string_view, std::string_view) -> const std::vector<std::uint8_t>* { return nullptr; };
    return files;
}

TEST(Image_Files, LocateMediaFileTriesTheFoldersInOrder) {
    const std::string exe = "/opt/game/vantorex";
    struct Case {
        std::set<std::string> existing;
        bool found;
        std::string path;
    };
    // The order is first folder, second folder, bare name, then the executable's folder /opt/game/
    // joined to the second folder. When nothing exists, the result is false with path left at that
    // last candidate.
    const Case cases[] = {
        {{"alt\\a.bmp", "img\\a.bmp", "a.bmp"}, true, "alt\\a.bmp"},
        {{"img\\a.bmp", "a.bmp"}, true, "img\\a.bmp"},
        {{"a.bmp", "/opt/game/\\img\\a.bmp"}, true, "a.bmp"},
        {{"/opt/game/\\img\\a.bmp"}, true, "/opt/game/\\img\\a.bmp"},
        {{}, false, "/opt/game/\\img\\a.bmp"},
    };
    for (const auto& c : cases) {
        std::string path;
        bool is_resource = true;
        EXPECT_EQ(LocateMediaFile(exe, "a.bmp", "alt\\", "img\\", "IMAGE", path, is_resource, Only(c.existing)), c.found);
        EXPECT_EQ(path, c.path);
        // is_resource starts true, so each case shows it is cleared when no resource matches.
        EXPECT_FALSE(is_resource);
    }
}

TEST(Image_Files, LoadImageFileChoosesTheReaderByExtension) {
    test::Temp_Folder folder;
    const auto bmp = test::Make_Bmp_24(3, 2, test::Pattern_RGB);
    test::Tga_Recipe tga;
    tga.Argb = [](int x, int y) { return 0xFF000000 | test::Pattern_RGB(x, y); };
    platform::Bitmap_Image picture;
    picture.Width = picture.Height = 8;
    picture.Pixels.assign(64, 0xFF808080);
    folder.Write("a.BMP", bmp);
    folder.Write("b.Tga", test::Make_Tga(tga));
    folder.Write("c.JPEG", platform::Write_Jpeg(picture, 90));
    folder.Write("d.png", bmp);
    // Three bytes with a BMP signature, too short to decode.
    folder.Write("e.bmp", {'B', 'M', 1});

    Loaded_Image image;
    ASSERT_TRUE(LoadImageFile(folder.Folder() + "a.BMP", false, image));
    ASSERT_TRUE(image.Bitmap);
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Bitmap->Pixel(2, 1), 0xFF000000 | test::Pattern_RGB(2, 1));
    ASSERT_TRUE(LoadImageFile(folder.Folder() + "b.Tga", false, image));
    EXPECT_TRUE(image.Tga);
    EXPECT_EQ(image.Bits(), 24);
    ASSERT_TRUE(LoadImageFile(folder.Folder() + "c.JPEG", false, image));
    EXPECT_EQ(image.Height(), 8);

    // The reader comes from the extension, not the bytes, so BMP data named .png fails with an
    // error naming png.
    EXPECT_FALSE(LoadImageFile(folder.Folder() + "d.png", false, image));
    EXPECT_NE(image.Error.find("png"), std::string::npos);
    EXPECT_FALSE(LoadImageFile(folder.Folder() + "e.bmp", false, image));
    // A truncated BMP fails with a "bmp:" error and leaves no bitmap behind.
    EXPECT_NE(image.Error.find("bmp:"), std::string::npos);
    EXPECT_FALSE(image.Bitmap);
    EXPECT_FALSE(LoadImageFile(folder.Folder() + "missing.bmp", false, image));
    // The default file system holds no resource for a.bmp.
    EXPECT_FALSE(LoadImageFile("a.bmp", true, image));
}

// A file system of the given paths and a program holding one "IMAGE"
// resource named "a".
Media_Files With_Resource(std::set<std::string> existing) {
    Media_Files files = Only(std::move(existing));
    files.Resource = [](std::string_view kind, std::string_view name) -> const std::vector<std::uint8_t>* {
        // Built once and kept for the program's life, so the returned pointer stays valid.
        static const std::vector<std::uint8_t> bytes = test::Make_Bmp_24(2, 1, test::Pattern_RGB);
        return kind == "IMAGE" && name == "a" ? &bytes : nullptr;
    };
    return files;
}

TEST(Image_Files, LocateMediaFileLooksAmongTheResourcesAfterTheFoldersBeforeTheBareName) {
    const std::string exe = "/opt/game/vantorex";
    // A resource of the asked kind is tried after both folders but before the bare name and the
    // executable's folder. A hit returns the bare file name as the path with is_resource set.
    struct Case {
        const char* why;
        std::set<std::string> existing;
        const char* type;
        bool resource;
        std::string path;
    } cases[] = {
        {"a file in the first folder wins", {"alt\\a.bmp"}, "IMAGE", false, "alt\\a.bmp"},
        {"a file in the second folder wins", {"img\\a.bmp"}, "IMAGE", false, "img\\a.bmp"},
        {"the resource before the bare name", {"a.bmp"}, "IMAGE", true, "a.bmp"},
        {"the resource before the executable's folder", {"/opt/game/\\img\\a.bmp"}, "IMAGE", true, "a.bmp"},
        {"a resource of another kind is not it", {"a.bmp"}, "XFILE", false, "a.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string path;
        // is_resource starts opposite to the expected value, so each case proves it is written.
        bool is_resource = !c.resource;
        EXPECT_TRUE(LocateMediaFile(exe, "a.bmp", "alt\\", "img\\", c.type, path, is_resource, With_Resource(c.existing)));
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(is_resource, c.resource);
    }
}

TEST(Image_Files, ImagesLoadFromTheProgramsResources) {
    Loaded_Image image;
    ASSERT_TRUE(LoadImageFile("a.bmp", true, image, With_Resource({})));
    ASSERT_TRUE(image.Bitmap);
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.Bitmap->Pixel(1, 0), 0xFF000000 | test::Pattern_RGB(1, 0));
    // Only resource "a" exists, so b.bmp fails.
    EXPECT_FALSE(LoadImageFile("b.bmp", true, image, With_Resource({})));
    // The program's own table, which the plain files look in.
    Add_Program_Resource("image", "Built_In", test::Make_Bmp_24(3, 3, test::Pattern_RGB));
    std::string path;
    bool is_resource = false;
    // The name finds the resource added as "Built_In" of kind "image", matched without its
    // extension and regardless of case.
    EXPECT_TRUE(LocateMediaFile("/x/vantorex", "BUILT_IN.bmp", "no\\", "no\\", "IMAGE", path, is_resource));
    EXPECT_TRUE(is_resource);
    EXPECT_TRUE(LoadImageFile(path, is_resource, image));
    EXPECT_EQ(image.Height(), 3);
    // Once the table is cleared, the same path no longer loads.
    Clear_Program_Resources();
    EXPECT_FALSE(LoadImageFile(path, is_resource, image));
}

TEST(Image_Files, PlainFilesAcceptBackslashes) {
    test::Temp_Folder folder;
    folder.Write("sub/x.bmp", test::Make_Bmp_24(1, 1, test::Pattern_RGB));
    const Media_Files files = Plain_Media_Files();
    // Backslashes in the path work as separators, and a folder does not count as a file.
    EXPECT_TRUE(files.Exists(folder.Folder() + "sub\\x.bmp"));
    EXPECT_FALSE(files.Exists(folder.Folder() + "sub"));
}

}  // namespace
}  // namespace vantorex

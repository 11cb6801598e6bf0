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
    for (const auto& [name, extension] : cases) EXPECT_EQ(GetFileExtension(name), extension) << name;
    EXPECT_EQ(GetFileExtension("x." + std::string(300, 'A')).size(), 255u);
}

// A file system holding only the given paths.
Media_Files Only(std::set<std::string> existing) {
    Media_Files files;
    files.Exists = [existing](const std::string& path) { return existing.count(path) > 0; };
    files.Read = [](const std::string&, std::vector<std::uint8_t>&) { return false; };
    return files;
}

TEST(Image_Files, LocateMediaFileTriesTheFoldersInOrder) {
    const std::string exe = "/opt/game/vantorex";
    struct Case {
        std::set<std::string> existing;
        bool found;
        std::string path;
    };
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

    EXPECT_FALSE(LoadImageFile(folder.Folder() + "d.png", false, image));
    EXPECT_NE(image.Error.find("png"), std::string::npos);
    EXPECT_FALSE(LoadImageFile(folder.Folder() + "e.bmp", false, image));
    EXPECT_NE(image.Error.find("bmp:"), std::string::npos);
    EXPECT_FALSE(image.Bitmap);
    EXPECT_FALSE(LoadImageFile(folder.Folder() + "missing.bmp", false, image));
    EXPECT_FALSE(LoadImageFile("a.bmp", true, image));
}

TEST(Image_Files, PlainFilesAcceptBackslashes) {
    test::Temp_Folder folder;
    folder.Write("sub/x.bmp", test::Make_Bmp_24(1, 1, test::Pattern_RGB));
    const Media_Files files = Plain_Media_Files();
    EXPECT_TRUE(files.Exists(folder.Folder() + "sub\\x.bmp"));
    EXPECT_FALSE(files.Exists(folder.Folder() + "sub"));
}

}  // namespace
}  // namespace vantorex

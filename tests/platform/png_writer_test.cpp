/*
 * Checks Write_Png by writing a surface and reading the file's header back, and by making it fail.
 * A path through a regular file and a name already held by a folder must both return false with
 * error text. A failed write must leave the folder's contents as they were.
 */
#include "platform/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace vantorex::platform {
namespace {

// PNG stores its integers most significant byte first; this reads four such bytes starting at
// position at.
std::uint32_t Big_Endian(const std::vector<unsigned char>& bytes, std::size_t at) {
    return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) | (std::uint32_t(bytes[at + 2]) << 8) |
           bytes[at + 3];
}

TEST(Png_Writer, WritesAnRgbPictureOfTheSurfaceSize) {
    test::Temp_Folder folder;
    Pixel_Surface surface(7, 3);
    surface.Fill(0x336699);
    std::string error;
    const std::string path = (folder.Path() / "shot.png").string();
    ASSERT_TRUE(Write_Png(path, surface, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 33u);
    // After the 8-byte signature come the IHDR chunk's 4-byte length and its type, then the width
    // at 16, height at 20, bit depth at 24 and colour type at 25, where 2 means RGB without alpha.
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(Big_Endian(bytes, 16), 7u);
    EXPECT_EQ(Big_Endian(bytes, 20), 3u);
    EXPECT_EQ(bytes[24], 8);  // bits per channel
    EXPECT_EQ(bytes[25], 2);  // RGB

    { std::ofstream(folder.Path() / "a_file") << "x"; }
    EXPECT_FALSE(Write_Png((folder.Path() / "a_file/shot.png").string(), surface, error));
    EXPECT_FALSE(error.empty());
}

// A screenshot that cannot be put in place (here a folder holds its name)
// fails, leaves what was there untouched and no temporary file beside it.
TEST(Png_Writer, AFailedWriteLeavesWhatWasThereAndNoStrayFile) {
    test::Temp_Folder folder;
    const std::filesystem::path path = folder.Path() / "shot.png";
    std::filesystem::create_directory(path);
    { std::ofstream(path / "kept.txt") << "kept"; }
    Pixel_Surface surface(4, 4);
    std::string error;
    EXPECT_FALSE(Write_Png(path.string(), surface, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::exists(path / "kept.txt"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace vantorex::platform

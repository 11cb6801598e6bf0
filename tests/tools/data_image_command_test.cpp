// vantorex-data image: run the tool on generated pictures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "platform/jpeg_codec.h"
#include "support/image_builders.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

// Only the exit code and stderr are kept; the picture itself is read back from the output file.
struct Run_Result {
    int exit_code;
    std::string error;
};

Run_Result Run_Tool(const test::Temp_Folder& folder, const std::string& input, const std::string& output) {
    const std::string command = std::string("'") + VANTOREX_DATA_TOOL + "' image '" + input + "' '" + output +
                                "' 2>'" + folder.Folder() + "stderr.txt'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.Read_Text("stderr.txt")};
}

// Builds a binary PPM: the header "P6\n<w> <h>\n255\n", then three bytes per pixel in rows from
// top to bottom. For example 0x123456 gives the bytes 0x12, 0x34, 0x56; the char cast keeps only
// the low byte of each shift.
std::string Expected_Ppm(int width, int height, const std::function<std::uint32_t(int, int)>& rgb) {
    std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = rgb(x, y);
            ppm += static_cast<char>(c >> 16);
            ppm += static_cast<char>(c >> 8);
            ppm += static_cast<char>(c);
        }
    return ppm;
}

TEST(Data_Image_Command, WritesTheDecodedColoursAsPpm) {
    test::Temp_Folder folder;
    test::Tga_Recipe tga;
    tga.Width = 5;
    tga.Height = 3;
    tga.Bits = 32;
    tga.Type = 10;
    // Type 10 is run-length-encoded true colour. Alpha 0x20 is set in every pixel, yet the
    // expected PPM holds only Pattern_RGB, so the alpha must not leak into the colours.
    tga.Argb = [](int x, int y) { return 0x20000000 | test::Pattern_RGB(x, y); };  // alpha is dropped
    const std::pair<std::string, std::vector<std::uint8_t>> files[] = {
        {"picture.BMP", test::Make_Bmp_24(5, 3, test::Pattern_RGB)},
        {"picture.Tga", test::Make_Tga(tga)},
    };
    // The mixed-case extensions .BMP and .Tga must still pick the right decoder.
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const Run_Result result = Run_Tool(folder, folder.Write(name, bytes), folder.Folder() + "out.ppm");
        EXPECT_EQ(result.exit_code, 0) << result.error;
        EXPECT_EQ(folder.Read_Text("out.ppm"), Expected_Ppm(5, 3, test::Pattern_RGB));
    }

    platform::Bitmap_Image grey;
    grey.Width = 6;
    grey.Height = 2;
    // 12 = 6 × 2 opaque grey pixels. JPEG is lossy, so only the 11-byte header "P6\n6 2\n255\n" is
    // compared, not the pixel bytes.
    grey.Pixels.assign(12, 0xFF808080);
    const Run_Result jpeg = Run_Tool(folder, folder.Write("photo.JpG", platform::Write_Jpeg(grey, 95)),
                                     folder.Folder() + "photo.ppm");
    EXPECT_EQ(jpeg.exit_code, 0) << jpeg.error;
    EXPECT_EQ(folder.Read_Text("photo.ppm").substr(0, 11), "P6\n6 2\n255\n");
}

TEST(Data_Image_Command, RefusedFilesExitWithOneLine) {
    test::Temp_Folder folder;
    auto short_bmp = test::Make_Bmp_24(4, 4, test::Pattern_RGB);
    // Removing the last 5 bytes leaves the pixel data short of what the header declares.
    short_bmp.resize(short_bmp.size() - 5);
    const std::pair<std::string, std::vector<std::uint8_t>> files[] = {
        {"short.bmp", short_bmp},
        {"bad.tga", {0, 1, 1}},
        {"bad.jpeg", {0xFF, 0xD8, 0xFF, 0x00}},
        {"picture.gif", {1, 2, 3}},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const Run_Result result = Run_Tool(folder, folder.Write(name, bytes), folder.Folder() + "out.ppm");
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_FALSE(result.error.empty());
        // Exactly one newline means a one-line message, whatever the cause of the refusal.
        EXPECT_EQ(std::count(result.error.begin(), result.error.end(), '\n'), 1) << result.error;
    }
    // A missing input file is refused the same way.
    EXPECT_EQ(Run_Tool(folder, folder.Folder() + "none.bmp", folder.Folder() + "out.ppm").exit_code, 1);
}

}  // namespace
}  // namespace vantorex

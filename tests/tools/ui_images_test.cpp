// The launcher's pictures are written by tools/make_ui_images.py: the files
// in the content are what it writes, byte for byte, and they have the
// geometry the forms rely on.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bmp_reader.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

const fs::path UI_Folder = fs::path(VANTOREX_SOURCE_DIR) / "content" / "Images" / "UI";

int Run_Shell(const std::string& command, std::string& output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Has_Python() {
    std::string ignored;
    return Run_Shell("python3 --version >/dev/null 2>&1", ignored) == 0;
}

platform::Bitmap_Image Read(const std::string& name) {
    std::ifstream in(UI_Folder / name, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Read_Bmp(bytes);
}

TEST(UI_Images, GeneratorReproducesTheContentFiles) {
    if (!Has_Python()) GTEST_SKIP() << "python3 not found";
    std::string output;
    EXPECT_EQ(Run_Shell("python3 '" + std::string(VANTOREX_SOURCE_DIR) + "/tools/make_ui_images.py' --check 2>&1", output), 0)
        << output;
}

TEST(UI_Images, PicturesHaveTheFormsGeometry) {
    const struct {
        const char* name;
        int min_width, min_height;
        int exact_width, exact_height;  // 0: any size from the minimum up
    } cases[] = {
        {"Dlg_Startup.bmp", 295, 498, 295, 498},
        {"Dlg_DisplaySettings.bmp", 661, 539, 0, 0},
        {"Dlg_Base.bmp", 463, 367, 0, 0},
        {"ButtonsMetalLong.bmp", 196, 156, 0, 0},
        {"ButtonsMetal.bmp", 133, 156, 0, 0},
        {"ButtonsArrow.bmp", 58, 120, 0, 0},
        {"MiscBackgrounds.bmp", 256, 244, 0, 0},
    };
    for (const auto& c : cases) {
        const platform::Bitmap_Image image = Read(c.name);
        EXPECT_GE(image.Width, c.min_width) << c.name;
        EXPECT_GE(image.Height, c.min_height) << c.name;
        if (c.exact_width) {
            EXPECT_EQ(image.Width, c.exact_width) << c.name;
            EXPECT_EQ(image.Height, c.exact_height) << c.name;
        }
    }
}

TEST(UI_Images, CursorSitsInItsCellOnASeeThroughSheet) {
    const platform::Bitmap_Image sheet = Read("MiscBackgrounds.bmp");
    const std::uint32_t magenta = 0xFFFF00FF;
    int drawn = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 42; x < 70; ++x) drawn += sheet.Pixel(x, y) != magenta;
    EXPECT_GT(drawn, 50);
    // The point of the arrow is the cell's top left.
    EXPECT_NE(sheet.Pixel(42, 0), magenta);
    // Nothing of it leaks out of the cell.
    for (int y = 0; y < 40; ++y) {
        EXPECT_EQ(sheet.Pixel(41, y), magenta);
        EXPECT_EQ(sheet.Pixel(70, y), magenta);
    }
    for (int x = 30; x < 80; ++x) EXPECT_EQ(sheet.Pixel(x, 28), magenta);
}

TEST(UI_Images, ButtonStripsHaveADistinctRowPerState) {
    for (const char* name : {"ButtonsMetalLong.bmp", "ButtonsMetal.bmp", "ButtonsArrow.bmp"}) {
        const platform::Bitmap_Image strip = Read(name);
        const int cell = strip.Height / 4;
        for (int state = 1; state < 4; ++state)
            EXPECT_NE(strip.Pixel(3, cell / 2), strip.Pixel(3, state * cell + cell / 2))
                << name << " row " << state;
    }
}

}  // namespace
}  // namespace vantorex

// The backdrop, effect, component, portrait and landscape pictures are
// written by tools/make_content_images.py: the files in the content are what
// it writes, byte for byte, and the game's reader takes them with the sizes
// and layouts the drawing code relies on.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bmp_reader.h"
#include "support/run_command.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

const fs::path Images_Folder = fs::path(VANTOREX_SOURCE_DIR) / "content" / "Images";

platform::Bitmap_Image Read(const std::string& relative) {
    std::ifstream in(Images_Folder / relative, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Read_Bmp(bytes);
}

std::uint32_t Rgb(std::uint32_t pixel) { return pixel & 0xFFFFFFu; }

TEST(Content_Images, GeneratorReproducesTheContentFiles) {
    if (!test::Require_Python()) return;
    const auto run = test::Run_Generator_Check("make_content_images.py");
    EXPECT_EQ(run.exit_code, 0) << run.output;
}

TEST(Content_Images, PicturesHaveTheirSizes) {
    const struct {
        const char* name;
        int width, height;
    } cases[] = {
        {"Stellar/SkyboxEmptySpace.bmp", 128, 128},
        {"Stellar/sky_blue_front.bmp", 128, 128},
        {"Stellar/BackgroundStars.bmp", 128, 128},  // 4 x 4 cells
        {"Components/Components.bmp", 400, 240},    // 10 x 6 cells of 40
        {"Portraits/shields_medium.bmp", 80, 100},
        {"Landscapes/landscape_halden.bmp", 596, 290},
        {"Effects/explosion_ship.bmp", 128, 128},
    };
    for (const auto& c : cases) {
        const platform::Bitmap_Image image = Read(c.name);
        EXPECT_EQ(image.Width, c.width) << c.name;
        EXPECT_EQ(image.Height, c.height) << c.name;
    }
}

// Background stars and effects are drawn additively or keyed black: the
// sheet's corners must be black, and each background-star cell must hold a
// lit star at its centre.
TEST(Content_Images, AdditivePicturesLieOnBlack) {
    const platform::Bitmap_Image stars = Read("Stellar/BackgroundStars.bmp");
    EXPECT_EQ(Rgb(stars.Pixel(0, 0)), 0u);
    for (int k = 0; k < 16; ++k) {
        const int cx = (k % 4) * 32 + 16, cy = (k / 4) * 32 + 16;
        EXPECT_NE(Rgb(stars.Pixel(cx, cy)), 0u) << "cell " << k;
    }
    for (const char* name : {"Effects/flare.bmp", "Effects/ring_red.bmp", "Effects/explosion_small.bmp"}) {
        const platform::Bitmap_Image image = Read(name);
        EXPECT_EQ(Rgb(image.Pixel(0, 0)), 0u) << name;
        EXPECT_EQ(Rgb(image.Pixel(image.Width - 1, image.Height - 1)), 0u) << name;
    }
}

// Each explosion frame is drawn inside its own rectangle of the sheet: the
// first frame (top-left quarter cell) is lit at its centre.
TEST(Content_Images, ExplosionFramesSitInTheirCells) {
    const platform::Bitmap_Image image = Read("Effects/explosion_ship.bmp");
    const int cell = image.Width / 4;
    EXPECT_NE(Rgb(image.Pixel(cell / 2, cell / 2)), 0u);
    EXPECT_EQ(Rgb(image.Pixel(cell, cell / 2)), 0u);  // the border between two frames stays dark
}

}  // namespace
}  // namespace vantorex

// The backdrop, effect, component, portrait and landscape pictures are
// written by tools/make_content_images.py: the files in the content are what
// it writes, byte for byte, and the game's reader takes them with the sizes
// and layouts the drawing code relies on.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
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


// Nebula clouds, warp swirls and warp centres are drawn a quarter of their
// picture at a time (a 2 x 2 atlas of four variants, or a warp centre's four
// frames). A picture of one cloud over the whole sheet showed as hard-edged
// quarters in flight and on the map: each cell has to be lit at its heart
// and fade to black before its own edges.
TEST(Content_Images, CloudAndWarpPicturesHoldFourVariantsThatFadeInsideTheirCells) {
    for (const char* name : {"Stellar/nebula_green.bmp", "Stellar/nebula_red.bmp", "Stellar/warp_cloud.bmp",
                             "Stellar/warp_center.bmp"}) {
        const platform::Bitmap_Image image = Read(name);
        ASSERT_EQ(image.Width, image.Height) << name;
        const int cell = image.Width / 2;
        for (int k = 0; k < 4; ++k) {
            const int left = (k % 2) * cell, top = (k / 2) * cell;
            std::uint32_t brightest = 0;
            for (int y = top + cell / 4; y < top + 3 * cell / 4; ++y)
                for (int x = left + cell / 4; x < left + 3 * cell / 4; ++x) {
                    const std::uint32_t p = image.Pixel(x, y);
                    brightest = std::max({brightest, p & 0xFFu, (p >> 8) & 0xFFu, (p >> 16) & 0xFFu});
                }
            EXPECT_GE(brightest, 40u) << name << " cell " << k << " is lit at its heart";
            for (int i = 0; i < cell; ++i) {
                for (const auto& [x, y] : {std::pair{left + i, top}, std::pair{left + i, top + cell - 1},
                                           std::pair{left, top + i}, std::pair{left + cell - 1, top + i}}) {
                    ASSERT_EQ(Rgb(image.Pixel(x, y)), 0u) << name << " cell " << k << " at " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vantorex

/*
 * Checks the two platform back ends. The headless one reports one fixed primary display with a
 * known mode list and makes surfaces of bounded size. The SDL one, run on SDL's dummy video
 * driver, must report a mode list with no duplicates and no 24-bit entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"

namespace vantorex::platform {
namespace {

TEST(Headless_Platform, ReportsItsFixedDisplay) {
    Headless_Platform platform;
    const auto drivers = platform.Display_Drivers();
    ASSERT_EQ(drivers.size(), 1u);
    EXPECT_TRUE(drivers[0].Primary);
    auto display = platform.Open_Display(0);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Display_Modes(), Headless_Mode_List());
    EXPECT_EQ(display->Z_Buffer_Formats(0).size(), 3u);
    EXPECT_TRUE(display->Z_Buffer_Formats(1).empty());
    EXPECT_EQ(platform.Open_Display(1), nullptr);
}

TEST(Headless_Platform, SurfacesAreThirtyTwoBitAndBounded) {
    Headless_Platform platform;
    auto display = platform.Open_Display(0);
    const Pixel_Format rgb565{kFormat_RGB, 0, 16, 0xF800, 0x7E0, 0x1F, 0};
    auto made = display->Create_Surface(8, 4, rgb565);
    ASSERT_TRUE(made.Surface);
    // A format without alpha, here 16-bit RGB, is made as X8R8G8B8, while an alpha format keeps
    // its alpha; a zero side or one past kMax_Surface_Side gives no surface, the first with error
    // text.
    EXPECT_EQ(made.Surface->Format(), Format_X8R8G8B8());
    made = display->Create_Surface(8, 4, Format_A8R8G8B8());
    EXPECT_TRUE(made.Surface->Format().Has_Alpha());
    made = display->Create_Surface(0, 4, rgb565);
    EXPECT_FALSE(made.Surface);
    EXPECT_FALSE(made.Error.empty());
    made = display->Create_Surface(kMax_Surface_Side + 1, 1, rgb565);
    EXPECT_FALSE(made.Surface);
}

// SDL's dummy video driver needs no display.
TEST(Sdl_Platform, ModesOfTheDummyDisplayCountFourBytePixelsAsThirtyTwoBits) {
    // The variable must be set before Sdl_Platform starts SDL's video so that the dummy driver is
    // picked; with no video at all the test is skipped.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Sdl_Platform platform(true);
    const auto drivers = platform.Display_Drivers();
    if (drivers.empty()) GTEST_SKIP() << "SDL video unavailable";
    EXPECT_EQ(drivers[0].Name, "display 0");
    auto display = platform.Open_Display(0);
    ASSERT_NE(display, nullptr);
    const auto modes = display->Display_Modes();
    ASSERT_FALSE(modes.empty());
    for (std::size_t i = 0; i < modes.size(); ++i) {
        EXPECT_NE(modes[i].Bits, 24);
        EXPECT_EQ(std::count(modes.begin(), modes.end(), modes[i]), 1);
    }
    EXPECT_GT(display->Desktop_Mode().Width, 0);
    EXPECT_EQ(platform.Open_Display(static_cast<int>(drivers.size())), nullptr);
}

}  // namespace
}  // namespace vantorex::platform

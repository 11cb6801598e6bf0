/*
 * Checks that Letterbox fits a 1024 x 768 picture into a window at its own shape, centred, and
 * that Window_To_Picture maps window points back to picture pixels.
 */
#include "platform/letterbox.h"

#include <gtest/gtest.h>

namespace vantorex::platform {
namespace {

TEST(Letterbox, TheScreenKeepsItsShapeCentred) {
    EXPECT_EQ(Letterbox(1024, 768, {0, 0, 1024, 768}), (TRect{0, 0, 1024, 768}));
    // 1080 / 768 scales the picture to 1440 wide, leaving (1920 - 1440) / 2 = 240 on each side;
    // for the next case 1280 / 1024 gives 960 high, leaving 32 above and below.
    EXPECT_EQ(Letterbox(1024, 768, {0, 0, 1920, 1080}), (TRect{240, 0, 1680, 1080}));  // bars left and right
    EXPECT_EQ(Letterbox(1024, 768, {0, 0, 1280, 1024}), (TRect{0, 32, 1280, 992}));    // bars above and below
    EXPECT_EQ(Letterbox(0, 768, {0, 0, 100, 100}), (TRect{0, 0, 100, 100}));
}

TEST(Letterbox, WindowPositionsBackInScreenPixels) {
    const TRect shown{240, 0, 1680, 1080};
    const struct {
        int wx, wy, x, y;
    } cases[] = {
        {240, 0, 0, 0}, {1679, 1079, 1023, 767}, {960, 540, 512, 384},
        {239, 0, -1, 0},  // left of the picture: outside
        {1680, 1080, 1024, 768},
    };
    for (const auto& c : cases) {
        int x = 0, y = 0;
        Window_To_Picture(c.wx, c.wy, shown, 1024, 768, x, y);
        EXPECT_EQ(x, c.x) << c.wx;
        EXPECT_EQ(y, c.y) << c.wy;
    }
    int x = 0, y = 0;
    Window_To_Picture(5, 6, {}, 1024, 768, x, y);  // nothing shown yet
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

}  // namespace
}  // namespace vantorex::platform

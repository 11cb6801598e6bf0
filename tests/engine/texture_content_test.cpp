// The non-black part of an area of a picture: the texels a bilinear sample
// in the area can read (one beyond each edge, round the far edge as wrapping
// does), widened by a texel and cut to the area.

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/texture_content.h"
#include "platform/pixel_surface.h"

namespace vantorex {
namespace {

// 16 x 8 texels, two frames side by side (u 0 .. 0.5 and 0.5 .. 1), black
// but for the texels listed.
platform::Pixel_Surface Picture(std::initializer_list<std::pair<int, int>> lit) {
    platform::Pixel_Surface picture(16, 8);
    picture.Fill(0xFF000000u);  // black with full alpha: still adds nothing
    for (auto [x, y] : lit) picture.Set_Pixel(x, y, 0xFF201008u);
    return picture;
}

constexpr Texture_Area kLeft{0, 0, 0.5f, 1}, kRight{0.5f, 0, 1, 1};

TEST(Texture_Content, TheAreaIsCutToItsLitTexelsWithATexelToSpare) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> lit;
        Texture_Area asked;
        std::optional<Texture_Area> expected;
    };
    const Case cases[] = {
        // Texels 3..4 by 2..3: samples read them from u 2/16 to 6/16 (texel
        // edges 3 - 1 and 4 + 2), v 1/8 to 5/8.
        {"a spot in the left frame", {{3, 2}, {4, 3}}, kLeft, Texture_Area{2 / 16.f, 1 / 8.f, 6 / 16.f, 5 / 8.f}},
        {"the other frame is all black", {{3, 2}, {4, 3}}, kRight, std::nullopt},
        {"a flipped area reads as upright", {{3, 2}}, Texture_Area{0.5f, 1, 0, 0},
         Texture_Area{2 / 16.f, 1 / 8.f, 5 / 16.f, 4 / 8.f}},
        // The right frame's first column is read by the left frame's samples
        // at its edge.
        {"a lit texel just past the edge", {{8, 4}}, kLeft, Texture_Area{7 / 16.f, 3 / 8.f, 0.5f, 6 / 8.f}},
        // Wrapping: samples at u 0 read the last column, at v 1 the top row.
        {"round the far edge", {{15, 3}}, kLeft, Texture_Area{0, 2 / 8.f, 1 / 16.f, 5 / 8.f}},
        {"round the bottom edge", {{9, 0}}, kRight, Texture_Area{8 / 16.f, 0, 11 / 16.f, 1}},
        {"lit corner to corner keeps all", {{0, 0}, {15, 7}}, Texture_Area{0, 0, 1, 1}, Texture_Area{0, 0, 1, 1}},
        {"nothing lit", {}, Texture_Area{0, 0, 1, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        const platform::Pixel_Surface picture = Picture(c.lit);
        const std::optional<Texture_Area> found = Non_Black_Area(picture, c.asked);
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.what;
        if (!found) continue;
        EXPECT_FLOAT_EQ(found->U0, c.expected->U0) << c.what;
        EXPECT_FLOAT_EQ(found->V0, c.expected->V0) << c.what;
        EXPECT_FLOAT_EQ(found->U1, c.expected->U1) << c.what;
        EXPECT_FLOAT_EQ(found->V1, c.expected->V1) << c.what;
    }
}

TEST(Texture_Content, ATiledOrDamagedAreaIsKeptWhole) {
    const platform::Pixel_Surface picture = Picture({});
    EXPECT_EQ(Non_Black_Area(picture, Texture_Area{0, 0, 8, 1}), (Texture_Area{0, 0, 8, 1}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::optional<Texture_Area> damaged = Non_Black_Area(picture, Texture_Area{nan, 0, 1, 1});
    EXPECT_TRUE(damaged.has_value());
}

TEST(Texture_Content, AnswersAreKeptUntilThePictureChanges) {
    platform::Pixel_Surface picture = Picture({});
    Texture_Content content;
    EXPECT_FALSE(content.Area(picture, kLeft));
    picture.Row(2)[3] = 0xFFFFFFFFu;  // written behind the picture's back: the answer stands
    EXPECT_FALSE(content.Area(picture, kLeft));
    picture.Mark_Changed();
    EXPECT_EQ(content.Area(picture, kLeft), (Texture_Area{2 / 16.f, 1 / 8.f, 5 / 16.f, 4 / 8.f}));
    EXPECT_FALSE(content.Area(picture, kRight));
}

}  // namespace
}  // namespace vantorex

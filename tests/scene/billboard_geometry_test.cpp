// The shapes built without a device: the billboard quad, the strip between
// two points, effect frame rectangles, glow colours and the map marker.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "scene/billboard_geometry.h"
#include "scene/ship_drawer.h"

namespace vantorex {
namespace {

TEST(Billboard_Geometry, QuadCornersCarryTheirTextureCorners) {
    const TQuad_Vertices quad = Build_Billboard_Quad(2, 3, TQuad_UV{0.25f, 0.5f, 0.75f, 1.0f}, 0xFF112233u);
    const struct {
        float x, y, u, v;
    } expected[] = {{-2, -3, 0.25f, 1.0f}, {-2, 3, 0.25f, 0.5f}, {2, 3, 0.75f, 0.5f}, {2, -3, 0.75f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(quad[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(quad[i].y, expected[i].y);
        EXPECT_FLOAT_EQ(quad[i].z, 0);
        EXPECT_FLOAT_EQ(quad[i].tu, expected[i].u);
        EXPECT_FLOAT_EQ(quad[i].tv, expected[i].v);
        EXPECT_EQ(quad[i].color, 0xFF112233u);
    }
    // Both windings of both triangles, so the quad shows from either side.
    EXPECT_EQ(kQuad_Indices, (std::array<std::uint16_t, 12>{0, 1, 3, 1, 2, 3, 3, 1, 0, 3, 2, 1}));
}

TEST(Billboard_Geometry, FrameRectanglesAndFramesOutsideTheTable) {
    TBitmap_Effect effect;
    effect.Number_Of_Frames = 2;
    effect.Frames = {{}, {0, 0, 0.5, 1}, {0.5, 0, 1, 1}};
    EXPECT_EQ(Effect_Frame_UV(effect, 1), (TQuad_UV{0, 0, 0.5f, 1}));
    EXPECT_EQ(Effect_Frame_UV(effect, 2), (TQuad_UV{0.5f, 0, 1, 1}));
    // A damaged record's frame never reads past the table: the whole picture.
    for (int frame : {0, -1, 3, 1000}) EXPECT_EQ(Effect_Frame_UV(effect, frame), TQuad_UV{}) << frame;
    TBitmap_Effect short_table;  // a count the table does not hold
    short_table.Number_Of_Frames = 4;
    short_table.Frames = {{}, {0, 0, 0.25, 1}};
    EXPECT_EQ(Effect_Frame_UV(short_table, 3), TQuad_UV{});
}

TEST(Billboard_Geometry, StripFacesTheEyeAndNeverCollapses) {
    const struct {
        const char* what;
        D3DVECTOR start, end, eye;
        D3DVECTOR across;  // the unit direction from the left edge to the right
    } cases[] = {
        {"seen from above", {0, 0, 0}, {10, 0, 0}, {5, 0, 50}, {0, 1, 0}},
        {"seen from the side", {0, 0, 0}, {10, 0, 0}, {5, -50, 0}, {0, 0, 1}},
        {"seen end on", {0, 0, 0}, {0, 0, 10}, {0, 0, 50}, {0, 0, 0}},
        {"no length", {3, 3, 3}, {3, 3, 3}, {0, 0, 50}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TQuad_Vertices strip = Build_Strip(c.start, c.end, 2.0, c.eye, 0xFF0000FFu, 0xFFFF0000u);
        for (const D3DLVERTEX& v : strip) {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        }
        // Two units across at each end.
        const D3DVECTOR width = VectorSubtract(D3DVECTOR{strip[1].x, strip[1].y, strip[1].z},
                                               D3DVECTOR{strip[0].x, strip[0].y, strip[0].z});
        EXPECT_NEAR(VectorMagnitude(width), 2.0, 1e-5);
        if (VectorMagnitude(c.across) > 0) EXPECT_NEAR(std::abs(VectorDotProduct(width, c.across)), 2.0, 1e-5);
        EXPECT_EQ(strip[0].color, 0xFF0000FFu);
        EXPECT_EQ(strip[2].color, 0xFFFF0000u);
        EXPECT_FLOAT_EQ(strip[0].tu, 0);
        EXPECT_FLOAT_EQ(strip[2].tu, 1);
    }
}

TEST(Billboard_Geometry, StripCarriesTheFramesRectangleAlongIt) {
    const TQuad_UV frame{0.25f, 0.5f, 0.5f, 1.0f};
    const TQuad_Vertices strip = Build_Strip({0, 0, 0}, {10, 0, 0}, 2.0, {5, 0, 50}, 0xFFFFFFFFu, 0xFFFFFFFFu, frame);
    // Start edge at U0, end edge at U1; each edge spans V0 .. V1.
    const float expected[4][2] = {{0.25f, 1.0f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(strip[i].tu, expected[i][0]);
        EXPECT_FLOAT_EQ(strip[i].tv, expected[i][1]);
    }
    EXPECT_FLOAT_EQ(strip[0].x, 0);
    EXPECT_FLOAT_EQ(strip[2].x, 10);
}

TEST(Billboard_Geometry, WorldQuadSpansItsHalfAxesAboutTheCentre) {
    // Right along y and up along z, three and two long: the quad stands on
    // its edge about (10, 0, 0) with the billboard quad's corner order.
    const TQuad_Vertices quad =
        Build_World_Quad({10, 0, 0}, {0, 3, 0}, {0, 0, 2}, TQuad_UV{0, 0.5f, 0.5f, 1}, 0xFF808080u);
    const struct {
        float x, y, z, u, v;
    } expected[] = {{10, -3, -2, 0, 1}, {10, -3, 2, 0, 0.5f}, {10, 3, 2, 0.5f, 0.5f}, {10, 3, -2, 0.5f, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(quad[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(quad[i].y, expected[i].y);
        EXPECT_FLOAT_EQ(quad[i].z, expected[i].z);
        EXPECT_FLOAT_EQ(quad[i].tu, expected[i].u);
        EXPECT_FLOAT_EQ(quad[i].tv, expected[i].v);
        EXPECT_EQ(quad[i].color, 0xFF808080u);
    }
    // The billboard quad is the same shape about the origin.
    const TQuad_Vertices billboard = Build_Billboard_Quad(3, 2, TQuad_UV{}, 0);
    const TQuad_Vertices world = Build_World_Quad({0, 0, 0}, {3, 0, 0}, {0, 2, 0}, TQuad_UV{}, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(billboard[i].x, world[i].x);
        EXPECT_FLOAT_EQ(billboard[i].y, world[i].y);
        EXPECT_FLOAT_EQ(billboard[i].tu, world[i].tu);
        EXPECT_FLOAT_EQ(billboard[i].tv, world[i].tv);
    }
}

TEST(Billboard_Geometry, AtlasCellsAreQuartersRowByRow) {
    const struct {
        int cell;
        TQuad_UV expected;
    } cases[] = {
        {1, {0, 0, 0.5f, 0.5f}},     {2, {0.5f, 0, 1, 0.5f}}, {3, {0, 0.5f, 0.5f, 1}}, {4, {0.5f, 0.5f, 1, 1}},
        {5, {0, 0, 0.5f, 0.5f}},     // past the atlas: wraps round
        {0, {0.5f, 0.5f, 1, 1}},     // a damaged 0 still shows a quarter
        {-3, {0, 0, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) EXPECT_EQ(Atlas_Cell_UV(c.cell), c.expected) << c.cell;
}

TEST(Billboard_Geometry, GlowColourFollowsTheSpeed) {
    const D3DCOLOR colour = RGBA_MAKE(200, 100, 50, 255);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double speed, maximum;
        D3DCOLOR expected;
    } cases[] = {
        {1.0, 1.0, RGBA_MAKE(200, 100, 50, 255)},
        {0.5, 1.0, RGBA_MAKE(100, 50, 25, 255)},
        {0.0, 1.0, RGBA_MAKE(0, 0, 0, 255)},
        {2.0, 1.0, RGBA_MAKE(200, 100, 50, 255)},  // over the maximum: held at full
        {-1.0, 1.0, RGBA_MAKE(0, 0, 0, 255)},
        {0.5, 0.0, RGBA_MAKE(0, 0, 0, 255)},  // no maximum speed: no glow, no division
        {0.5, -3.0, RGBA_MAKE(0, 0, 0, 255)},
        {nan, 1.0, RGBA_MAKE(0, 0, 0, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine_Glow_Colour(colour, c.speed, c.maximum), c.expected) << c.speed << " of " << c.maximum;
}

TEST(Billboard_Geometry, MapMarkerPointsAlongTheHeading) {
    // Heading 0 points up the y axis; radius 1 gives s = 2.
    const auto marker = Build_Map_Marker({10, 20, 5}, 0.0, 1.0, 0xAB);
    const D3DLVERTEX& tip = marker[0];
    EXPECT_NEAR(tip.x, 10, 1e-5);
    EXPECT_NEAR(tip.y, 23, 1e-5);
    EXPECT_NEAR(tip.z, 5, 1e-5);
    // Back corners at y 18, one unit either side.
    EXPECT_NEAR(marker[1].y, 18, 1e-5);
    EXPECT_NEAR(marker[3].y, 18, 1e-5);
    EXPECT_NEAR(std::abs(marker[1].x - marker[3].x), 2, 1e-5);
    // Three closed lines: tip - corner - corner - tip.
    EXPECT_EQ(marker[1].x, marker[2].x);
    EXPECT_EQ(marker[3].x, marker[4].x);
    EXPECT_EQ(marker[5].x, tip.x);
    for (const D3DLVERTEX& v : marker) EXPECT_EQ(v.color, 0xABu);

    const auto turned = Build_Map_Marker({0, 0, 0}, std::numbers::pi / 2, 1.0, 0);
    EXPECT_NEAR(turned[0].x, -3, 1e-5);  // (-sin h, cos h) = (-1, 0)
    EXPECT_NEAR(turned[0].y, 0, 1e-5);
}

}  // namespace
}  // namespace vantorex

namespace vantorex {
namespace {

// Where each corner of a trimmed quad lies, with its texture corner.
struct Corner {
    float x, y, u, v;
    D3DCOLOR colour;
};

void Expect_Corners(const TQuad_Vertices& quad, const std::array<Corner, 4>& expected) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(quad[i].x, expected[i].x, 1e-5);
        EXPECT_NEAR(quad[i].y, expected[i].y, 1e-5);
        EXPECT_NEAR(quad[i].tu, expected[i].u, 1e-6);
        EXPECT_NEAR(quad[i].tv, expected[i].v, 1e-6);
        EXPECT_EQ(quad[i].color, expected[i].colour);
    }
}

TEST(Billboard_Geometry, TrimmingKeepsWhatEveryPointLeftHad) {
    constexpr D3DCOLOR kWhite = 0xFFFFFFFFu, kBlue = 0xFF0000FFu, kRed = 0xFFFF0000u, kMiddle = 0xFF800080u;
    // A 4 x 2 billboard of the left half of a picture, cut to its middle.
    TQuad_Vertices quad = Build_Billboard_Quad(2, 1, TQuad_UV{0, 0, 0.5f, 1}, kWhite);
    ASSERT_TRUE(Trim_Quad(quad, TQuad_UV{0.125f, 0.25f, 0.375f, 0.75f}));
    Expect_Corners(quad, {{{-1, -0.5f, 0.125f, 0.75f, kWhite},
                           {-1, 0.5f, 0.125f, 0.25f, kWhite},
                           {1, 0.5f, 0.375f, 0.25f, kWhite},
                           {1, -0.5f, 0.375f, 0.75f, kWhite}}});

    // A mirrored frame (u running right to left) is cut at the same places.
    quad = Build_Billboard_Quad(2, 1, TQuad_UV{0.5f, 0, 0, 1}, kWhite);
    ASSERT_TRUE(Trim_Quad(quad, TQuad_UV{0.125f, 0.25f, 0.375f, 0.75f}));
    Expect_Corners(quad, {{{-1, -0.5f, 0.375f, 0.75f, kWhite},
                           {-1, 0.5f, 0.375f, 0.25f, kWhite},
                           {1, 0.5f, 0.125f, 0.25f, kWhite},
                           {1, -0.5f, 0.125f, 0.75f, kWhite}}});

    // A strip from blue to red keeps the colour halfway along where it now
    // starts.
    TQuad_Vertices strip = Build_Strip({0, 0, 0}, {10, 0, 0}, 2, {5, 0, 50}, kBlue, kRed);
    ASSERT_TRUE(Trim_Quad(strip, TQuad_UV{0.5f, 0, 1, 1}));
    EXPECT_NEAR(strip[0].x, 5, 1e-5);
    EXPECT_NEAR(strip[1].x, 5, 1e-5);
    EXPECT_NEAR(strip[2].x, 10, 1e-5);
    EXPECT_EQ(strip[0].color, kMiddle);
    EXPECT_EQ(strip[1].color, kMiddle);
    EXPECT_EQ(strip[2].color, kRed);
    EXPECT_FLOAT_EQ(strip[1].tu, 0.5f);
}

TEST(Billboard_Geometry, QuadsThatCannotBeTrimmedStayWhole) {
    const TQuad_Vertices square = Build_Billboard_Quad(1, 1, TQuad_UV{}, 0xFFFFFFFFu);
    TQuad_Vertices bent = square;
    bent[2].x = 3;  // no longer a parallelogram
    TQuad_Vertices uneven = square;
    uneven[2].color = 0xFF808080u;  // a colour that does not run evenly across
    TQuad_Vertices scrambled = square;
    std::swap(scrambled[0].tv, scrambled[1].tv);  // texture corners not in the quad's layout
    const TQuad_UV middle{0.25f, 0.25f, 0.75f, 0.75f};
    const struct {
        const char* what;
        TQuad_Vertices quad;
        TQuad_UV keep;
    } cases[] = {
        {"the picture lies inside what is kept", square, TQuad_UV{-1, -1, 2, 2}},
        {"a bent quad", bent, middle},
        {"uneven colours", uneven, middle},
        {"scrambled texture corners", scrambled, middle},
    };
    for (const auto& c : cases) {
        TQuad_Vertices quad = c.quad;
        EXPECT_TRUE(Trim_Quad(quad, c.keep)) << c.what;
        EXPECT_EQ(std::memcmp(quad.data(), c.quad.data(), sizeof quad), 0) << c.what;
    }
    TQuad_Vertices outside = square;
    EXPECT_FALSE(Trim_Quad(outside, TQuad_UV{1.5f, 0, 2, 1})) << "nothing of the quad is kept";
}

}  // namespace
}  // namespace vantorex

// Procedural meshes: counts, the built arrays of each shape, and the setters.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/direct_object.h"
#include "engine/direct_x.h"
#include "platform/headless_platform.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

// Each test gets a DirectX component that is never started and logs only errors to a temporary
// folder; Construct is passed this component, and the log is read back when a shape is refused.
struct Direct_Object_Fixture : testing::Test {
    test::Temp_Folder folder;
    platform::Headless_Platform platform;
    TComponent form;
    TWDirectX dx{&form, platform};

    void SetUp() override {
        dx.LogFolder = folder.Path().string();
        dx.LogType = TdxLogging::dxlogError;
    }
};

// Triangle, vertex and index counts as one value, so a single EXPECT_EQ compares all three and
// prints them together.
struct Counts {
    std::uint32_t triangles, vertices, indices;
    friend bool operator==(const Counts&, const Counts&) = default;
};
Counts Counts_Of(const TWDirectObject& o) { return {o.NumTriangles(), o.NumVertices(), o.NumIndices()}; }

TEST_F(Direct_Object_Fixture, CountsFollowTheShapeAndTheSegments) {
    using T = TWDirectObjectType;
    const struct {
        T type;
        bool indexed;
        Counts counts;
    } cases[] = {
        {T::dxotPlaneXY, true, {2 * 2 * 3, 3 * 4, 36}},
        {T::dxotPlaneXY2, false, {12, 36, 36}},
        {T::dxotPlaneXZ, true, {2 * 2 * 4, 3 * 5, 48}},
        {T::dxotPlaneZY2, true, {2 * 4 * 3, 5 * 4, 72}},
        {T::dxotCube, true, {4 * (6 + 8 + 12), 2 * (12 + 15 + 20), 312}},
        {T::dxotCube, false, {104, 312, 312}},
        {T::dxotEllipse, true, {2 * 2 * 5, 3 * 5 + 2, 60}},
        {T::dxotTube, false, {20, 60, 60}},
    };
    // The counts are checked before Construct, and the test expects Constructed to be false at
    // that point: they follow from the parameters alone, while the arrays appear only after
    // Construct.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TWDirectObject o(&form);
        o.SetSegmentsX(2);
        o.SetSegmentsY(3);
        o.SetSegmentsZ(4);
        o.SetIndexed(c.indexed);
        o.SetObjectType(c.type);
        EXPECT_EQ(Counts_Of(o), c.counts);
        EXPECT_FALSE(o.Constructed());
        o.Construct(&dx);
        EXPECT_TRUE(o.Constructed());
        EXPECT_EQ(o.Vertices().size(), c.counts.vertices);
        // A non-indexed shape keeps an empty index array, so its vertices are read three per
        // triangle.
        EXPECT_EQ(o.Indices().size(), c.indexed ? c.counts.indices : 0u);
        // Every index must name an existing vertex.
        for (std::uint16_t i : o.Indices()) EXPECT_LT(i, o.Vertices().size());
    }
}

TEST_F(Direct_Object_Fixture, TheDefaultCubeStartsWithItsNearFace) {
    TWDirectObject o(&form);
    // The default object has 12 triangles and 36 vertices: six faces of two unindexed triangles.
    EXPECT_EQ(Counts_Of(o), (Counts{12, 36, 36}));
    o.Construct(&dx);
    ASSERT_EQ(o.Vertices().size(), 36u);
    // The first face takes the first six vertices, at z = -1 with normals along -z.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(o.Vertices()[static_cast<std::size_t>(i)].z, -1);
        EXPECT_FLOAT_EQ(o.Vertices()[static_cast<std::size_t>(i)].nz, -1);
    }
    // Winding 1 on the near face: (0,0), (1,1), (1,0); tu falls along x.
    const D3DVERTEX& second = o.Vertices()[1];
    EXPECT_FLOAT_EQ(second.x, 1);
    EXPECT_FLOAT_EQ(second.y, 1);
    EXPECT_FLOAT_EQ(second.tu, 0);
    EXPECT_FLOAT_EQ(second.tv, 1);
    // Faces follow in the order XY, XY2, ZY, ZY2, XZ, XZ2.
    const float normals[6][3] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (int face = 0; face < 6; ++face) {
        // Each face holds six vertices, so face n starts at vertex 6n.
        const D3DVERTEX& v = o.Vertices()[static_cast<std::size_t>(face) * 6];
        EXPECT_EQ((std::vector<float>{v.nx, v.ny, v.nz}),
                  (std::vector<float>{normals[face][0], normals[face][1], normals[face][2]}));
    }

    o.NegativeNormal = true;
    // The field is set directly, and an explicit Rebuild follows before the arrays are read, so
    // the first normal turns from -1 to 1.
    o.Rebuild();
    EXPECT_FLOAT_EQ(o.Vertices()[0].nz, 1);
}

TEST_F(Direct_Object_Fixture, AnIndexedPlaneSharesItsGridPoints) {
    TWDirectObject o(&form);
    o.AutoRebuild = false;
    o.SetObjectType(TWDirectObjectType::dxotPlaneXY);
    o.SetSegmentsX(2);
    o.SetIndexed(true);
    o.SetTextureFactor(2);
    o.SetSizeX(3);
    o.SetPositionX(10);
    // Without AutoRebuild the counts wait for the next Construct.
    EXPECT_EQ(Counts_Of(o), (Counts{12, 36, 36}));
    o.Construct(&dx);
    // Two X segments and one Y segment give a 3 by 2 grid: 6 shared points, 2 quads, 4 triangles
    // and 12 indices.
    EXPECT_EQ(Counts_Of(o), (Counts{4, 6, 12}));
    // Points are numbered row by row, three to a row. Quad 0 uses 0,4,1 and 0,3,4, and quad 1 is
    // the same shifted by one.
    EXPECT_EQ(o.Indices(), (std::vector<std::uint16_t>{0, 4, 1, 0, 3, 4, 1, 5, 2, 1, 4, 5}));
    const auto& v = o.Vertices();
    // x runs from PositionX - SizeX to PositionX + SizeX: 10 - 3 = 7 up to 10 + 3 = 13.
    EXPECT_FLOAT_EQ(v[0].x, 7);
    EXPECT_FLOAT_EQ(v[2].x, 13);
    EXPECT_FLOAT_EQ(v[4].y, 1);
    // TextureFactor 2 stretches the coordinates to 0..2. tu falls as x grows (2 at the first
    // point, 1 at the middle one), and the second row has tv 2.
    EXPECT_FLOAT_EQ(v[0].tu, 2);
    EXPECT_FLOAT_EQ(v[1].tu, 1);
    EXPECT_FLOAT_EQ(v[4].tv, 2);
}

TEST_F(Direct_Object_Fixture, EllipsoidRingsAndFans) {
    TWDirectObject o(&form);
    o.SetObjectType(TWDirectObjectType::dxotEllipse);
    o.SetSegmentsX(4);
    o.SetIndexed(true);
    o.Construct(&dx);
    // Two poles plus two rings of five points make 12 vertices. The 16 triangles are a top fan of
    // four, a band of eight and a bottom fan of four, with 48 indices.
    EXPECT_EQ(Counts_Of(o), (Counts{16, 12, 48}));
    const auto& v = o.Vertices();
    EXPECT_FLOAT_EQ(v[0].z, 1);
    EXPECT_FLOAT_EQ(v[11].z, -1);
    EXPECT_FLOAT_EQ(v[11].tv, 1);
    // Rings at pi/3 and 2pi/3; point k = 0 lies along -y.
    EXPECT_NEAR(v[1].z, std::cos(std::numbers::pi / 3), 1e-6);
    EXPECT_NEAR(v[1].y, -std::sin(std::numbers::pi / 3), 1e-6);
    EXPECT_NEAR(v[6].z, std::cos(2 * std::numbers::pi / 3), 1e-6);
    EXPECT_NEAR(v[1].tv, 1.0 / 3, 1e-6);
    EXPECT_FLOAT_EQ(v[1].tu, 1);
    // The top fan joins pole 0 to neighbouring points of the first ring, which takes vertices 1 to
    // 5.
    const std::vector<std::uint16_t> top(o.Indices().begin(), o.Indices().begin() + 6);
    EXPECT_EQ(top, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
    // The band starts at index 12. Point k of the first ring (vertex 1 + k) joins points k and k +
    // 1 of the second ring (vertex 6 + k).
    const std::vector<std::uint16_t> band(o.Indices().begin() + 12, o.Indices().begin() + 18);
    EXPECT_EQ(band, (std::vector<std::uint16_t>{1, 6, 7, 1, 7, 2}));
    // The last triangle joins the bottom pole, vertex 11, to the second ring in reverse order
    // compared with the top fan.
    const std::vector<std::uint16_t> bottom(o.Indices().end() - 3, o.Indices().end());
    EXPECT_EQ(bottom, (std::vector<std::uint16_t>{11, 7, 6}));

    // The arrays are read straight after the type change, without another Construct.
    o.SetObjectType(TWDirectObjectType::dxotTube);
    // The tube's rings run straight from z = 1 to z = -1.
    EXPECT_FLOAT_EQ(o.Vertices()[1].z, 1);
    EXPECT_FLOAT_EQ(o.Vertices()[6].z, -1);
    EXPECT_FLOAT_EQ(o.Vertices()[1].y, -1);
}

TEST_F(Direct_Object_Fixture, SettersClampAndUserCountsAreChecked) {
    TWDirectObject o(&form);
    o.SetSegmentsX(0);
    o.SetSizeY(-2);
    // Segments below 1 are raised to 1, and negative sizes become 0.
    EXPECT_EQ(o.SegmentsX(), 1);
    EXPECT_EQ(o.SizeY(), 0);

    o.SetNumTriangles(5);  // not user-defined: ignored
    EXPECT_EQ(o.NumTriangles(), 12u);
    o.SetObjectType(TWDirectObjectType::dxotUserDefined);
    o.SetIndexed(true);
    o.SetNumTriangles(2);
    o.SetNumVertices(4);
    EXPECT_EQ(Counts_Of(o), (Counts{2, 4, 6}));
    // For a user-defined shape the index count is three per triangle and must fit in 65535. So
    // 21845 triangles give 65535 and are accepted, while 21846 would give 65538 and is refused, as
    // is 0. Vertex counts of 0 and 65536 are refused too, and SetNumIndices leaves the derived
    // count at 6.
    for (std::uint32_t bad : {0u, 21846u}) o.SetNumTriangles(bad);
    for (std::uint32_t bad : {0u, 65536u}) o.SetNumVertices(bad);
    o.SetNumIndices(99);
    EXPECT_EQ(Counts_Of(o), (Counts{2, 4, 6}));
    o.SetNumTriangles(21845);
    EXPECT_EQ(o.NumIndices(), 65535u);

    o.SetNumTriangles(2);
    std::vector<std::string> events;
    o.OnBeforeConstruct = [&](TWDirectObject&) { events.push_back("before"); };
    o.OnSetData = [&](TWDirectObject& self) {
        events.push_back("set data " + std::to_string(self.Vertices().size()) + " " +
                         std::to_string(self.Indices().size()));
        self.Vertices()[3].x = 5;
    };
    o.OnCalcPoint = [&](TWDirectObject&, D3DVERTEX& v) { v.y = v.x * 2; };
    o.OnAfterConstruct = [&](TWDirectObject&) { events.push_back("after"); };
    // The hooks run in order: before, then set data with the arrays already sized to 4 and 6, then
    // after. OnCalcPoint runs after OnSetData, because the x of 5 written to vertex 3 comes out as
    // y = 2 × 5 = 10.
    o.Construct(&dx);
    EXPECT_EQ(events, (std::vector<std::string>{"before", "set data 4 6", "after"}));
    EXPECT_FLOAT_EQ(o.Vertices()[3].y, 10);
}

TEST_F(Direct_Object_Fixture, ShapesBeyondSixteenBitVerticesAreNotBuilt) {
    TWDirectObject o(&form);
    o.SetSegmentsX(200);
    o.SetSegmentsY(200);
    o.SetObjectType(TWDirectObjectType::dxotPlaneXY);
    o.SetIndexed(true);  // 201 x 201 = 40401 vertices: fine
    o.Construct(&dx);
    EXPECT_TRUE(o.Constructed());
    // The change rebuilds at once, without Construct. The 80601 points need more than 65535
    // vertices, so the build is refused: the arrays are emptied, Constructed turns false, and the
    // refusal is logged rather than thrown to the test.
    o.SetSegmentsY(400);  // 201 x 401 = 80601
    EXPECT_EQ(o.NumVertices(), 80601u);
    EXPECT_FALSE(o.Constructed());
    EXPECT_TRUE(o.Vertices().empty());
    EXPECT_NE(folder.Read_Text("Log.log").find("TDirectObject.Construct: 80601 vertices, more than 65535"),
              std::string::npos);
}

}  // namespace
}  // namespace vantorex

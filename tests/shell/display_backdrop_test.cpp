/*
 * Tests how the display builds and draws its backdrop: the six-face skybox at both detail levels,
 * the point star field, and the background star sprites. The fixture gives each test default
 * machine options and restores the old ones in TearDown. It also hands the display a texture list
 * whose uploader records every request and fails the names listed as missing. Each test builds
 * through the display, then checks the display's quads or star arrays and the headless device's
 * recorded draws. Face checks rest on Skybox_Half_Side: a cube of half side h has corners h·√3
 * from its centre, so a back plane of 1000 gives h ≈ 577.35.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/texture_list.h"
#include "foundation/game_random.h"
#include "foundation/machine_options.h"
#include "platform/headless_window.h"
#include "scene_fixture.h"

namespace vantorex {
namespace {

// Loads every file but those named missing, and notes each request.
struct Recording_Uploader : Texture_Uploader {
    // File names and flags in call order, repeats included, so tests can check both the order of
    // requests and the transparency flag each one asked for.
    std::vector<std::pair<std::string, Td3dTextr>> Requests;
    std::set<std::string> Missing;
    // Owns each 2 x 2 surface so the raw Surface pointer handed back in the handle stays valid as
    // long as the uploader lives.
    std::vector<std::unique_ptr<platform::Pixel_Surface>> Made;
    bool Load_Texture(const std::string& file_name, Td3dTextr flags, Texture_Handle& texture,
                      std::string& error) override {
        // A missing file is recorded before it fails, so request lists still name it.
        Requests.emplace_back(file_name, flags);
        if (Missing.contains(file_name)) {
            error = "File not found";
            return false;
        }
        Made.push_back(std::make_unique<platform::Pixel_Surface>(2, 2));
        texture.Surface = Made.back().get();
        return true;
    }
    // Does nothing; the surfaces are freed only when Made is destroyed with the fixture.
    void Release_Texture(const Texture_Handle&) override {}
};

struct Backdrop : test::Scene_Fixture {
    Recording_Uploader uploader;
    // Declared after uploader, so the reference the list binds to is already constructed.
    TTexture_List textures{uploader};
    // Takes the global options when the fixture is constructed, before SetUp replaces them, so
    // TearDown can put the original back.
    std::unique_ptr<TMachine_Options> saved_options = std::move(Machine_Options);
    void SetUp() override {
        Machine_Options = std::make_unique<TMachine_Options>();
        textures.Log = nullptr;
        Scene_Fixture::SetUp();
        display->Set_Texture_List(&textures);
    }
    void TearDown() override {
        Scene_Fixture::TearDown();
        Machine_Options = std::move(saved_options);
    }
    // The six names go in face order L, R, F, B, T, D, and tests index faces 0 to 5 in that order.
    void Build(bool detailed) {
        Machine_Options->Background_Detail_Level_High = detailed;
        display->Build_Backdrop("L.bmp", "R.bmp", "F.bmp", "B.bmp", "T.bmp", "D.bmp");
    }
    std::vector<std::string> Requested_Names() const {
        std::vector<std::string> names;
        for (const auto& r : uploader.Requests) names.push_back(r.first);
        return names;
    }
    const std::vector<platform::Recorded_Draw>& Draws() {
        // The reference dynamic_cast throws std::bad_cast if the fixture's device is not the
        // headless one.
        return dynamic_cast<platform::Headless_Device&>(Device()).Draws();
    }
};

double Length(const D3DLVERTEX& v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z); }

TEST_F(Backdrop, SimpleSkyboxHasSixFacesAtTheBackClippingPlane) {
    // 1000 / √3 = 577.350..., so every cube corner lies exactly on the 1000-unit back clipping
    // distance.
    EXPECT_NEAR(TDisplay_Object::Skybox_Half_Side(1000), 577.35, 0.005);
    Build(false);
    EXPECT_EQ(Requested_Names(), (std::vector<std::string>{"L.bmp", "R.bmp", "F.bmp", "B.bmp", "T.bmp", "D.bmp"}));
    for (const auto& request : uploader.Requests) EXPECT_EQ(request.second, 0u);  // no transparent colour
    for (int k = 0; k < 6; ++k) {
        const TSkybox_Quad& quad = display->Skybox_Quads[k];
        // Face k gets texture slot k + 1 because slots are numbered from 1 in request order; 0
        // marks an entry with no texture.
        EXPECT_EQ(quad.Texture, static_cast<std::uint32_t>(k + 1));
        EXPECT_EQ(textures.Get_Slot_Group(k + 1), kSkybox_Texture_Group);
        for (const D3DLVERTEX& v : quad.Vertices) {
            // Each vertex is a cube corner, at distance h·√3 = 1000.
            EXPECT_NEAR(Length(v), 1000.0, 0.01);
            EXPECT_EQ(v.color, 0xFFFFFFFFu);
        }
    }
    // Face 1 is the plane x = -h; face 5 (Top) is on the camera's side, z = -h.
    for (const D3DLVERTEX& v : display->Skybox_Quads[0].Vertices) EXPECT_FLOAT_EQ(v.x, -577.35027f);
    for (const D3DLVERTEX& v : display->Skybox_Quads[4].Vertices) EXPECT_FLOAT_EQ(v.z, -577.35027f);
    // Face 2 maps the picture as face 1 does: the fourth vertex carries tu 1 and the second
    // carries tv 1.
    EXPECT_EQ(display->Skybox_Quads[1].Vertices[3].tu, 1.0f);
    EXPECT_EQ(display->Skybox_Quads[1].Vertices[1].tv, 1.0f);
    // In the simple build only the first six entries are used; the rest keep texture 0.
    for (int k = 6; k < kSkybox_Quad_Count; ++k) EXPECT_EQ(display->Skybox_Quads[k].Texture, 0u);

    display->Draw_Skybox();
    // One triangle strip per textured face.
    ASSERT_EQ(Draws().size(), 6u);
    for (const auto& draw : Draws()) EXPECT_EQ(draw.Type, D3DPT_TRIANGLESTRIP);
    // The cube turns with the camera but never moves away from it.
    EXPECT_EQ(Device().Get_Render_State(D3DRENDERSTATE_ZENABLE), 1u);
}

TEST_F(Backdrop, DetailedSkyboxFillsEachFaceWithEmptySpaceAroundItsPicture) {
    Build(true);
    // The shared empty-space picture is requested first, so it takes slot 1 and the face pictures
    // move to slots 2 to 7.
    EXPECT_EQ(Requested_Names(), (std::vector<std::string>{"SkyboxEmptySpace.bmp", "L.bmp", "R.bmp", "F.bmp",
                                                           "B.bmp", "T.bmp", "D.bmp"}));
    const float h = TDisplay_Object::Skybox_Half_Side(1000);
    for (int entry = 0; entry < kSkybox_Quad_Count; ++entry) {
        const TSkybox_Quad& quad = display->Skybox_Quads[entry];
        // Entries come five per face, four quarters then the picture at part 4; e.g. entry 29 is
        // face 29 / 5 = 5 (Bottom), whose picture is slot 5 + 2 = 7, D.bmp.
        const bool centre = entry % 5 == 4;
        EXPECT_EQ(quad.Texture, centre ? static_cast<std::uint32_t>(entry / 5 + 2) : 1u) << entry;
        // Quarters and centres alike are squares of side h.
        const D3DLVERTEX& a = quad.Vertices[0];
        const D3DLVERTEX& d = quad.Vertices[3];
        const double diagonal = std::sqrt(double(a.x - d.x) * (a.x - d.x) + double(a.y - d.y) * (a.y - d.y) +
                                          double(a.z - d.z) * (a.z - d.z));
        // Vertices 0 and 3 are opposite corners in strip order, so a square of side h has diagonal
        // h·√2.
        EXPECT_NEAR(diagonal, h * std::sqrt(2.0), 0.01) << entry;
    }
    // Entry 30 (Bottom's picture) spans -h/2..h/2 in the plane z = +h.
    for (const D3DLVERTEX& v : display->Skybox_Quads[29].Vertices) {
        EXPECT_FLOAT_EQ(v.z, h);
        // All four corners sit at ±h/2, so the picture covers the middle half of the face.
        EXPECT_FLOAT_EQ(std::abs(v.x), h / 2);
    }
    display->Draw_Skybox();
    // Six faces of five quads each.
    EXPECT_EQ(Draws().size(), 30u);
}

// Face k of the cube: the axis its plane is across and that plane's side.
struct Face_Plane {
    int axis;  // 0 x, 1 y, 2 z
    // -1 or +1; the rows of kFace_Planes follow the face order L, R, F, B, T, D, so Top is z = -h
    // as checked above.
    float side;
};
constexpr Face_Plane kFace_Planes[6] = {{0, -1}, {0, 1}, {1, -1}, {1, 1}, {2, -1}, {2, 1}};

std::array<double, 3> Point(const D3DLVERTEX& v) { return {v.x, v.y, v.z}; }
std::array<double, 3> Minus(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
// The unit direction a picture's u (or v) runs along: vertex 1 to vertex 3
// (or vertex 2).
std::array<double, 3> Direction(const TSkybox_Quad& quad, int to) {
    // Indices here are 0-based: to = 2 gives the u direction and to = 1 the v direction.
    auto d = Minus(Point(quad.Vertices[to]), Point(quad.Vertices[0]));
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (double& c : d) c /= length;
    return d;
}

// Face 1 of the simple cube, vertex by vertex; and every face's strip turns the
// same way seen from the camera inside, so culling treats all six alike.
TEST_F(Backdrop, SimpleSkyboxFaceVertexOrder) {
    Build(false);
    const float h = TDisplay_Object::Skybox_Half_Side(1000);
    const struct {
        float x, y, z, tu, tv;
    } face_1[4] = {{-h, h, h, 0, 0}, {-h, -h, h, 0, 1}, {-h, h, -h, 1, 0}, {-h, -h, -h, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        const D3DLVERTEX& v = display->Skybox_Quads[0].Vertices[i];
        EXPECT_EQ((std::array<float, 5>{v.x, v.y, v.z, v.tu, v.tv}),
                  (std::array<float, 5>{face_1[i].x, face_1[i].y, face_1[i].z, face_1[i].tu, face_1[i].tv}))
            << "vertex " << i + 1;
    }
    for (int k = 0; k < 6; ++k) {
        const auto u = Direction(display->Skybox_Quads[k], 2), v = Direction(display->Skybox_Quads[k], 1);
        // The first triangle's normal, (v2 - v1) x (v3 - v1), points into
        // the cube on every face.
        const std::array<double, 3> normal = {v[1] * u[2] - v[2] * u[1], v[2] * u[0] - v[0] * u[2],
                                              v[0] * u[1] - v[1] * u[0]};
        // Face 1 traced: v = (0, -1, 0) and u = (0, 0, -1) give the normal (1, 0, 0), pointing
        // inward; 1 × side -1 = -1.
        EXPECT_NEAR(normal[static_cast<std::size_t>(kFace_Planes[k].axis)] * kFace_Planes[k].side, -1.0, 1e-6)
            << "face " << k + 1;
    }
}

// Each face of the detailed cube: four quarters tiling the face, then the
// picture over the middle half, every quad in the face's plane and with the
// picture turned as on the simple cube.
TEST_F(Backdrop, DetailedSkyboxLayoutFollowsTheSimpleFaces) {
    // The simple build records each face's u and v directions; the detailed build then replaces
    // the quads on the same display.
    Build(false);
    std::array<std::array<std::array<double, 3>, 2>, 6> simple_axes;
    for (int k = 0; k < 6; ++k)
        simple_axes[static_cast<std::size_t>(k)] = {Direction(display->Skybox_Quads[k], 2),
                                                    Direction(display->Skybox_Quads[k], 1)};
    Build(true);
    const double h = TDisplay_Object::Skybox_Half_Side(1000);
    for (int k = 0; k < 6; ++k) {
        const Face_Plane plane = kFace_Planes[k];
        std::set<std::pair<long, long>> quarter_centres;
        for (int part = 0; part < 5; ++part) {
            const int entry = 5 * k + part;
            SCOPED_TRACE("entry " + std::to_string(entry + 1));
            const TSkybox_Quad& quad = display->Skybox_Quads[entry];
            std::array<double, 3> centre{};
            for (const D3DLVERTEX& vertex : quad.Vertices) {
                const auto p = Point(vertex);
                // Every vertex lies in its face's plane, at side × h on the face's axis.
                EXPECT_NEAR(p[static_cast<std::size_t>(plane.axis)], plane.side * h, 1e-3);
                for (int c = 0; c < 3; ++c) centre[static_cast<std::size_t>(c)] += p[static_cast<std::size_t>(c)] / 4;
            }
            EXPECT_EQ(Direction(quad, 2), simple_axes[static_cast<std::size_t>(k)][0]);
            EXPECT_EQ(Direction(quad, 1), simple_axes[static_cast<std::size_t>(k)][1]);
            // The centre of the quad in the face's own two directions.
            std::vector<long> in_plane;
            for (int c = 0; c < 3; ++c)
                if (c != plane.axis) in_plane.push_back(std::lround(centre[static_cast<std::size_t>(c)] / (h / 2)));
            if (part < 4)
                quarter_centres.insert({in_plane[0], in_plane[1]});
            else
                EXPECT_EQ(in_plane, (std::vector<long>{0, 0}));
        }
        // Four distinct corner positions show that the quarters tile the face with no repeats.
        EXPECT_EQ(quarter_centres, (std::set<std::pair<long, long>>{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}))
            << "face " << k + 1;
    }
}

TEST_F(Backdrop, AFaceWhosePictureIsMissingIsLeftUndrawn) {
    // F is face 3 and T face 5; their failed loads leave those faces with no texture.
    uploader.Missing = {"F.bmp", "T.bmp"};
    Build(false);
    display->Draw_Skybox();
    // 6 - 2 = 4 draws.
    EXPECT_EQ(Draws().size(), 4u);
    textures.Clear_All();  // the system's graphics went: nothing left to draw
    // Draws accumulate, so an unchanged count of 4 after the second Draw_Skybox means it drew
    // nothing.
    display->Clear_Skybox_Textures();
    display->Draw_Skybox();
    EXPECT_EQ(Draws().size(), 4u);
}

TEST_F(Backdrop, StarFieldCoversTheCampaignsMapOnBothSidesOfThePlane) {
    test::Test_Campaign campaign;
    campaign.Width = 3000;
    campaign.Height = 2000;
    display->Set_Campaign(&campaign);
    // A fixed seed makes the field repeatable; it is rebuilt with the same seed below.
    Randomize(42);
    display->Build_Star_Field();
    // A copy, because the rebuild overwrites the display's points.
    const auto first = display->Star_Field_Points;
    ASSERT_EQ(first.size(), 2000u);
    int below = 0;
    double widest = 0, highest = 0;
    for (const D3DLVERTEX& p : first) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 3000.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 2000.0f);
        widest = std::max<double>(widest, p.x);
        highest = std::max<double>(highest, p.y);
        // Stars sit 20 to 50 units on either side of the plane; about a third lie below, 2000 / 3
        // = 666 give or take 80.
        if (p.z < 0) {
            ++below;
            EXPECT_GE(p.z, -50.0f);
            EXPECT_LE(p.z, -20.0f);
        } else {
            EXPECT_GE(p.z, 20.0f);
            EXPECT_LE(p.z, 50.0f);
        }
        EXPECT_EQ(p.color, RGBA_MAKE(150, 150, 150, 0));
        EXPECT_EQ(p.specular, RGBA_MAKE(150, 150, 150, 0));
    }
    EXPECT_GT(widest, 2900);  // the whole map, not the first 1000 units
    EXPECT_GT(highest, 1900);
    EXPECT_NEAR(below, 2000 / 3, 80);
    // The same seed builds the same field.
    Randomize(42);
    display->Build_Star_Field();
    // A byte-for-byte match of all 2000 vertices.
    EXPECT_EQ(std::memcmp(first.data(), display->Star_Field_Points.data(), first.size() * sizeof(D3DLVERTEX)), 0);
    display->Draw_Star_Field();
    // The whole field goes out as one point list of 2000 vertices.
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].Type, D3DPT_POINTLIST);
    EXPECT_EQ(Draws()[0].Vertex_Count, 2000);
}

TEST_F(Backdrop, BackgroundStarsAreBlackKeyedSpritesBeyondThePlane) {
    Randomize(7);
    display->Build_Background_Stars();
    ASSERT_EQ(uploader.Requests.size(), 1u);
    EXPECT_EQ(uploader.Requests[0].first, "BackgroundStars.bmp");
    // The sprite picture asks for black as its transparent colour.
    EXPECT_EQ(uploader.Requests[0].second, d3dTRANSPARENTBLACK);
    EXPECT_EQ(textures.Get_Slot_Group(static_cast<int>(display->Background_Stars_Texture)),
              kBackground_Stars_Texture_Group);
    std::set<double> sizes;
    for (const TBackground_Star_Sprite& s : display->Background_Star_Sprites) {
        sizes.insert(s.Size);
        // Positions spread 500 units past the 0..1000 square on every side, all at depth 110.
        EXPECT_GE(s.X, -500.0f);
        EXPECT_LE(s.X, 1500.0f);
        EXPECT_GE(s.Y, -500.0f);
        EXPECT_LE(s.Y, 1500.0f);
        EXPECT_EQ(s.Z, 110.0f);
        // One cell of the 4 x 4 atlas.
        EXPECT_FLOAT_EQ(s.Vertices[2].tu - s.Vertices[0].tu, 0.25f);
        EXPECT_FLOAT_EQ(s.Vertices[0].tv - s.Vertices[1].tv, 0.25f);
        // Vertex 2's x equals the sprite's size, so the corners are held relative to the sprite,
        // not at X, Y.
        EXPECT_EQ(s.Vertices[2].x, static_cast<float>(s.Size));
    }
    // All four sizes, 3 to 6, occur in the built set.
    EXPECT_EQ(sizes, (std::set<double>{3, 4, 5, 6}));

    // Drawn additively, each turned to the camera, those out of view culled.
    Camera({500, 500, -800}, {500, 500, 0});
    display->Draw_Background_Stars();
    const auto& cache = display->Render_State_Cache();
    EXPECT_TRUE(cache.Alpha_Blend_Enable);
    EXPECT_EQ(cache.Src_Blend, D3DBLEND_ONE);
    EXPECT_EQ(cache.Dest_Blend, D3DBLEND_ONE);
    // Texels below alpha 8 fail the test and are not drawn.
    EXPECT_EQ(cache.Alpha_Ref, 8u);
    EXPECT_EQ(cache.Alpha_Func, D3DCMP_GREATEREQUAL);
    // More than 5 and fewer than 100 draws: some sprites are drawn and the rest are culled.
    EXPECT_GT(Draws().size(), 5u);
    EXPECT_LT(Draws().size(), 100u);
    for (const auto& draw : Draws()) EXPECT_EQ(draw.Index_Count, 12);
    D3DMATRIX world;
    Device().Get_Transform(D3DTRANSFORMSTATE_WORLD, world);
    // After the sprites, the world transform is left at identity for whatever is drawn next.
    EXPECT_EQ(world, IdentityMatrix);
}

TEST_F(Backdrop, BackgroundStarsWithoutTheirPictureAreNotDrawn) {
    uploader.Missing = {"BackgroundStars.bmp"};
    display->Build_Background_Stars();
    Camera({500, 500, -200}, {500, 500, 0});
    display->Draw_Background_Stars();
    // Without its picture no sprite is drawn at all.
    EXPECT_TRUE(Draws().empty());
}

}  // namespace
}  // namespace vantorex

// The mesh component: finding and loading files, failures, the questions it
// answers about its tree, and the two drawing passes through a recording
// renderer.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/direct_x.h"
#include "engine/xfile_component.h"
#include "foundation/d3d_math.h"
#include "platform/headless_platform.h"
#include "support/image_builders.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

// Copies the characters of text as bytes, for writing test files.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Draw calls as text: "world", "texture N", "material R,G,B,A", "draw FIRST..COUNT".
class Recording_Renderer : public Mesh_Renderer {
public:
    // Each renderer call as one string, in call order.
    std::vector<std::string> calls;
    // The current world matrix, so tests can check that a render puts it back.
    D3DMATRIX world = IdentityMatrix;
    // The world matrix in force at each draw, with one entry per Draw_Indexed_Triangles call.
    std::vector<D3DMATRIX> draw_worlds;

    void Save_Mesh_State() override { calls.push_back("save"); }
    void Restore_Mesh_State() override { calls.push_back("restore"); }
    D3DMATRIX World_Transform() const override { return world; }
    void Set_World_Transform(const D3DMATRIX& m) override {
        world = m;
        calls.push_back("world");
    }
    void Set_Material(const D3DMATERIAL7& m) override {
        std::ostringstream s;
        s << "material " << m.diffuse.r << "," << m.diffuse.g << "," << m.diffuse.b << "," << m.diffuse.a;
        calls.push_back(s.str());
    }
    void Bind_Texture(int surface_index) override { calls.push_back("texture " + std::to_string(surface_index)); }
    void Begin_Blended_Pass(bool additive) override { calls.push_back(additive ? "blend additive" : "blend alpha"); }
    // Records the vertex count followed by every index; for example, four vertices and one
    // triangle give "draw 4: 0 2 3".
    void Draw_Indexed_Triangles(std::span<const D3DVERTEX> vertices, std::span<const std::uint16_t> indices) override {
        draw_worlds.push_back(world);
        std::string text = "draw " + std::to_string(vertices.size()) + ":";
        for (std::uint16_t i : indices) text += " " + std::to_string(i);
        calls.push_back(text);
    }
};

// Frame Ship, moved 5 along z, holds Body. Body's face 1 uses the textured Red material and its
// face 0 an inline blue one. Canopy, moved 2 along x, holds Glass, which is half transparent and
// textured with glass.bmp; no test writes glass.bmp to the images folder.
const char* const kShip =
    "xof 0303txt 0032\n"
    "Material Red { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"Hull.bmp\"; } }\n"
    "Frame Ship {\n"
    "  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,5,1;; }\n"
    "  Mesh Body { 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;; 2; 3;0,1,2;, 3;0,2,3;;\n"
    "    MeshMaterialList { 2; 2; 1, 0;; { Red } Material { 0;0;1;1;; 0; 0;0;0;; 0;0;0;; } }\n"
    "  }\n"
    "  Frame Canopy {\n"
    "    FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 2,0,0,1;; }\n"
    "    Mesh Glass { 3; 0;0;0;, 0;3;0;, 0;0;-4;; 1; 3;0,1,2;;\n"
    "      MeshMaterialList { 1; 1; 0;; Material { 0;1;0;0.5;; 0; 0;0;0;; 0;0;0;;\n"
    "        TextureFilename { \"glass.bmp\"; } } }\n"
    "    }\n"
    "  }\n"
    "}\n";

struct XFile_Fixture : testing::Test {
    test::Temp_Folder folder;
    platform::Headless_Platform platform;
    TComponent form;
    std::unique_ptr<TWDirectX> dx;

    void SetUp() override {
        // Clears the record of failures already logged, so the logged-once checks start from
        // nothing in each test.
        TWDirect3DxFile::Forget_Reported_Failures();
        folder.Write("xfiles/ship.x", Bytes(kShip));
        folder.Write("images/Hull.bmp", test::Make_Bmp_24(2, 2, test::Pattern_RGB));
        dx = std::make_unique<TWDirectX>(&form, platform);
        dx->LogFolder = folder.Path().string();
        dx->LogType = TdxLogging::dxlogError;
        // The main and alternate folders point to the same place, each ending in a backslash.
        dx->Path3DxFiles = dx->AltPath3DxFiles = folder.Folder() + "xfiles\\";
        dx->PathImages = dx->AltImagePath = folder.Folder() + "images\\";
        dx->DisableDirect3D = false;
        // Loaded and then StartAll bring the display up before any mesh starts against it.
        dx->Loaded();
        dx->StartAll();
    }
    void TearDown() override { TWDirect3DxFile::Forget_Reported_Failures(); }

    std::vector<std::string> Log_Texts() const {
        std::vector<std::string> texts;
        std::istringstream in(folder.Read_Text("Log.log"));
        // Drops the first 20 characters of each log line before matching; a line shorter than that
        // makes substr throw std::out_of_range.
        for (std::string line; std::getline(in, line);) texts.push_back(line.substr(20));
        return texts;
    }
    std::size_t Log_Lines_Containing(const std::string& part) const {
        std::size_t n = 0;
        // Adds one for each line that holds part, however often part appears in that line.
        for (const auto& line : Log_Texts()) n += line.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(XFile_Fixture, StartLoadsTheTreeAndItsTextures) {
    TWDirect3DxFile mesh(&form);
    mesh.SetXFile("ship.x");
    std::vector<std::string> textures;
    int loaded = 0;
    // Called once per texture name, in file order, whether or not the texture is found.
    mesh.OnTextureFilename = [&](TWDirect3DxFile&, const std::string& name) { textures.push_back(name); };
    mesh.OnFileLoaded = [&](TWDirect3DxFile&) { ++loaded; };
    ASSERT_TRUE(mesh.Start(*dx));
    EXPECT_TRUE(mesh.Active());
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(textures, (std::vector<std::string>{"Hull.bmp", "glass.bmp"}));
    // The hull texture is in the surface list; the missing glass texture is
    // logged once and its group draws untextured.
    EXPECT_GE(dx->IndexOfSurface("hull.bmp"), 0);
    EXPECT_EQ(dx->IndexOfSurface("glass.bmp"), -1);
    EXPECT_EQ(Log_Lines_Containing("glass.bmp"), 1u);

    TWDirect3DxFile second(&form);
    second.SetXFile("ship.x");
    ASSERT_TRUE(second.Start(*dx));
    // A second component with the same missing texture adds no new log line.
    EXPECT_EQ(Log_Lines_Containing("glass.bmp"), 1u);

    // The surface lives while one of its users does.
    mesh.Stopped();
    EXPECT_FALSE(mesh.Active());
    EXPECT_EQ(mesh.Root(), nullptr);
    EXPECT_GE(dx->IndexOfSurface("hull.bmp"), 0);
    second.Stopped();
    EXPECT_EQ(dx->IndexOfSurface("hull.bmp"), -1);
}

TEST_F(XFile_Fixture, MissingOrBrokenFilesLeaveTheComponentInactiveAndAreLoggedOnce) {
    folder.Write("xfiles/broken.x", Bytes("xof 0303txt 0032\nFrame A { Mesh B { 3; 0;0;0;"));
    folder.Write("xfiles/binary.x", Bytes("xof 0303bin 0032\x01\x02\x03"));
    const struct {
        const char* file;
        const char* log_part;
    } cases[] = {
        {"nowhere.x", "TDirect3DxFile.Start - Cant find xfile"},
        {"broken.x", "TDirect3DxFile.Start - Failure\rbroken.x: line 2: file ends inside Mesh"},
        {"binary.x", "TDirect3DxFile.Start - Failure\rbinary.x: binary .x files are not read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Two attempts per file: the failure must be logged on the first attempt only.
        for (int attempt = 0; attempt < 2; ++attempt) {
            TWDirect3DxFile mesh(&form);
            mesh.SetXFile(c.file);
            EXPECT_FALSE(mesh.Start(*dx));
            EXPECT_FALSE(mesh.Active());
            EXPECT_EQ(mesh.Root(), nullptr);
            Recording_Renderer renderer;
            // An inactive component draws nothing.
            mesh.Render(renderer);
            EXPECT_TRUE(renderer.calls.empty());
        }
        EXPECT_EQ(Log_Lines_Containing(c.log_part), 1u);
    }
    // The display goes on.
    EXPECT_TRUE(dx->Active());
}

TEST_F(XFile_Fixture, RenderDrawsOpaqueMeshesFirstThenBlendedOnes) {
    TWDirect3DxFile mesh(&form);
    mesh.SetXFile("ship.x");
    ASSERT_TRUE(mesh.Start(*dx));
    const int hull = dx->IndexOfSurface("Hull.bmp");
    Recording_Renderer renderer;
    mesh.Render(renderer);
    const std::string hull_texture = "texture " + std::to_string(hull);
    // In the opaque pass, Body's groups are drawn Red first and then blue, each binding its
    // texture (-1 for none) and its material. Glass's half-transparent group waits until after
    // "blend alpha", when the tree is walked again and only that group is drawn.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{
                                  "save", "world", "world",  // root, Ship
                                  hull_texture, "material 1,0,0,1", "draw 4: 0 2 3",
                                  "texture -1", "material 0,0,1,1", "draw 4: 0 1 2",
                                  "world", "world",  // Canopy: its glass waits for the blended pass
                                  "world", "world",
                                  "blend alpha",
                                  "world", "world", "world",
                                  "texture -1", "material 0,1,0,0.5", "draw 3: 0 1 2",
                                  "world", "world", "world",
                                  "restore",
                              }));
    // The canopy is drawn with its own matrix applied first, then the ship's
    // (z mirrored on load).
    ASSERT_EQ(renderer.draw_worlds.size(), 3u);
    // draw_worlds[2] is the Glass draw: x 2 comes from Canopy and z -5 from the Ship's 5.
    EXPECT_EQ(renderer.draw_worlds[2].m[3][0], 2);
    EXPECT_EQ(renderer.draw_worlds[2].m[3][2], -5);
    // Render puts the world matrix back where it started.
    EXPECT_EQ(renderer.world, IdentityMatrix);

    // An override replaces every group texture, bound once per mesh.
    TWDirect3DxFile::SetFrameTexture(mesh.FindFrame("Ship"), 7);
    mesh.AdditiveBlend = true;
    renderer.calls.clear();
    mesh.Render(renderer);
    // With the override, Body binds texture 7 once before both of its groups, binds of 7 also
    // appear at frames below Ship in both passes, and AdditiveBlend makes the second pass start
    // with "blend additive".
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{
                                  "save", "world", "world",
                                  "texture 7", "material 1,0,0,1", "draw 4: 0 2 3", "material 0,0,1,1", "draw 4: 0 1 2",
                                  "world", "texture 7", "world", "world", "world",
                                  "blend additive",
                                  "world", "world", "texture 7",
                                  "world", "texture 7", "material 0,1,0,0.5", "draw 3: 0 1 2",
                                  "world", "world", "world",
                                  "restore",
                              }));
}

TEST_F(XFile_Fixture, FramesAreFoundByExactNameAndMeasured) {
    TWDirect3DxFile mesh(&form);
    // Before Start there is no tree, so no frame is found and the radius is 0.
    EXPECT_EQ(mesh.FindFrame(""), nullptr);
    EXPECT_EQ(mesh.GetBoundingRadius(), 0);
    mesh.SetXFile("ship.x");
    ASSERT_TRUE(mesh.Start(*dx));
    // An empty name returns the root.
    EXPECT_EQ(mesh.FindFrame(""), mesh.Root());
    ASSERT_TRUE(mesh.FindFrame("Canopy"));
    EXPECT_EQ(mesh.FindFrame("Canopy")->GetFrameName(), "Canopy");
    EXPECT_EQ(mesh.FindFrame("canopy"), nullptr);
    // Meshes are found by name in the same way as frames.
    EXPECT_EQ(mesh.FindFrame("Glass")->GetFrameName(), "Glass");
    // The farthest vertex: the glass's (0, 0, -4), moved by the canopy
    // (x + 2) and by the ship (z + 5 in the file, -5 once mirrored):
    // (2, 0, -9). Vertices themselves are not mirrored.
    EXPECT_NEAR(mesh.GetBoundingRadius(), std::sqrt(4.0f + 81.0f), 1e-5);

    // A walk that stops early reports it, with the matrix where it stopped.
    D3DMATRIX m = IdentityMatrix;
    std::vector<std::string> seen;
    // The callback returns true to stop the walk. EnumFrames then returns true and leaves m
    // holding the matrix at that frame, here the Ship's mirrored z of -5.
    EXPECT_TRUE(mesh.EnumFrames(
        [&](TCD3DFileObject& frame, D3DMATRIX&) {
            seen.push_back(frame.GetFrameName());
            return frame.GetFrameName() == "Canopy";
        },
        m));
    // The walk is depth first: Body, the mesh inside Ship, comes before Ship's child frame Canopy.
    EXPECT_EQ(seen, (std::vector<std::string>{"D3DFile_Root", "Ship", "Body", "Canopy"}));
    EXPECT_EQ(m.m[3][2], -5);
}

// A frame's matrix moves what lies below it and nothing after it: a mesh
// that follows a moved frame is measured where it stands.
TEST_F(XFile_Fixture, AFrameMovesOnlyWhatLiesBelowIt) {
    // Pod moves its Inner mesh 10 to the left; Outer comes after Pod at the top level, outside it.
    folder.Write("xfiles/pod.x", Bytes("xof 0303txt 0032\n"
                                       "Frame Pod {\n"
                                       "  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, -10,0,0,1;; }\n"
                                       "  Mesh Inner { 3; 10;0;0;, 10;1;0;, 11;0;0;; 1; 3;0,1,2;; }\n"
                                       "}\n"
                                       "Mesh Outer { 3; 0;0;0;, 6;0;0;, 0;8;0;; 1; 3;0,1,2;; }\n"));
    TWDirect3DxFile mesh(&form);
    mesh.SetXFile("pod.x");
    ASSERT_TRUE(mesh.Start(*dx));
    // Inner, moved 10 left, lies within 1 of the origin; Outer reaches 8.
    EXPECT_FLOAT_EQ(mesh.GetBoundingRadius(), 8);
    // The walk hands each frame the matrix of its parents.
    D3DMATRIX m = IdentityMatrix;
    std::vector<std::pair<std::string, float>> seen;
    // A callback that never stops makes the walk visit every frame and return false.
    EXPECT_FALSE(mesh.EnumFrames(
        [&](TCD3DFileObject& frame, D3DMATRIX& matrix) {
            seen.emplace_back(frame.GetFrameName(), matrix.m[3][0]);
            return false;
        },
        m));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, float>>{
                        {"D3DFile_Root", 0}, {"Pod", 0}, {"Inner", -10}, {"Outer", 0}}));
    // The caller's matrix ends as it began.
    EXPECT_EQ(m.m[3][0], 0);
}

TEST_F(XFile_Fixture, TextureNamesCanBeCountedAndMarkBlending) {
    TWDirect3DxFile mesh(&form);
    mesh.SetXFile("ship.x");
    ASSERT_TRUE(mesh.Start(*dx));
    std::string current;
    int count = 0;
    // Starting from an empty name, Hull.bmp and then glass.bmp each differ from the current name,
    // which gives 2 and leaves current as glass.bmp.
    TWDirect3DxFile::CountTextureNames(mesh.Root(), current, count);
    // Body's groups: blue (none), red "Hull.bmp"; Glass: "glass.bmp".
    EXPECT_EQ(count, 2);
    EXPECT_EQ(current, "glass.bmp");
    current = "glass.bmp";
    count = 0;
    // Starting from the name that Glass already uses, nothing is counted.
    TWDirect3DxFile::CountTextureNames(mesh.FindFrame("Glass"), current, count);
    EXPECT_EQ(count, 0);

    EXPECT_FALSE(mesh.FindFrame("Body")->Blended);
    // Names match regardless of case: HULL.BMP marks Body, whose group uses Hull.bmp.
    TWDirect3DxFile::MarkFramesUsingTexture(mesh.Root(), "HULL.BMP");
    EXPECT_TRUE(mesh.FindFrame("Body")->Blended);
}

TEST_F(XFile_Fixture, ChangingTheFileOfAStartedComponentReloads) {
    folder.Write("xfiles/rock.x",
                 Bytes("xof 0303txt 0032\nMesh Rock { 3; 0;0;0;, 9;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n"));
    TWDirect3DxFile mesh(&form);
    mesh.SetXFile("ship.x");
    ASSERT_TRUE(mesh.Start(*dx));
    // SetXFile on an active component reloads at once, and the component stays active with the new
    // tree.
    mesh.SetXFile("rock.x");
    EXPECT_TRUE(mesh.Active());
    // A root holding one mesh and no frames.
    EXPECT_EQ(mesh.Root()->GetFirstChild()->GetFrameName(), "Rock");
    // The vertex (9, 0, 0) is the farthest from the origin.
    EXPECT_FLOAT_EQ(mesh.GetBoundingRadius(), 9);
    Recording_Renderer renderer;
    mesh.Render(renderer);
    // A mesh with no material list is drawn untextured in white; with nothing blended, the second
    // pass draws nothing.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"save", "world", "texture -1", "material 1,1,1,1",
                                                        "draw 3: 0 1 2", "world", "blend alpha", "world", "world",
                                                        "restore"}));
}

}  // namespace
}  // namespace vantorex

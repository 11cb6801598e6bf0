/*
 * Checks when a scene model draws on the headless device and what it leaves behind. A model is
 * refused if its X file mesh did not load, or if its own texture or an override texture is
 * missing, and each model file gets one log line. A model that loads draws once and turns the
 * device's lighting on. A blended mesh leaves the display's render-state cache equal to what the
 * device reports. The fixture sends TScene_Model::Log into notes and clears the remembered reports
 * of both model classes first, so every test starts with empty notes.
 */
#include "shell/scene_model.h"

#include <gtest/gtest.h>

#include "engine/texture_list.h"
#include "engine/xfile_component.h"
#include "platform/headless_window.h"
#include "scene_fixture.h"
#include "shell/display_mesh_renderer.h"
#include "support/image_builders.h"

namespace vantorex {
namespace {

// A one-triangle text X file with a white opaque material that names skin.bmp as its texture. The
// picture is written only partway through the first test, so the mesh loads but the model first
// lacks its texture.
const char* const kTextured_Triangle =
    "xof 0303txt 0032\n"
    "Mesh T {\n 3;\n 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;;\n 1;\n 3;0,1,2;;\n"
    " MeshMaterialList {\n  1;\n  1;\n  0;\n"
    "  Material {\n   1.0;1.0;1.0;1.0;;\n   0.0;\n   0.0;0.0;0.0;;\n   0.0;0.0;0.0;;\n"
    "   TextureFilename {\n    \"skin.bmp\";\n   }\n  }\n }\n}\n";

struct Scene_Model : test::Scene_Fixture {
    std::vector<std::string> notes;
    // Saved at construction so TearDown can put the logger back; otherwise the lambda set below
    // would keep pushing into this destroyed fixture's notes.
    std::function<void(const std::string&)> saved_log = TScene_Model::Log;
    void SetUp() override {
        Scene_Fixture::SetUp();
        // Both classes remember what they already reported; clearing them here keeps an earlier
        // test's report from silencing this test's first line.
        TScene_Model::Forget_Reported_Models();
        TWDirect3DxFile::Forget_Reported_Failures();
        TScene_Model::Log = [this](const std::string& line) { notes.push_back(line); };
        // Textures are looked up in the temporary folder, so skin.bmp is found only once the test
        // has written it there.
        dx->PathImages = dx->AltImagePath = folder.Folder();
    }
    void TearDown() override {
        TScene_Model::Log = saved_log;
        Scene_Fixture::TearDown();
    }
    // Counts the draw calls the headless device recorded; the cast needs the fixture's headless
    // platform to hand out a Headless_Device.
    int Draws() { return static_cast<int>(dynamic_cast<platform::Headless_Device&>(Device()).Draws().size()); }
};

TEST_F(Scene_Model, AModelWithoutItsMeshOrATextureIsLeftOutAndNotedOnce) {
    TDisplay_Mesh_Renderer renderer(*display);
    TWDirect3DxFile missing(&form);
    missing.SetXFile(folder.Folder() + "none.x");
    EXPECT_FALSE(missing.Start(*dx));
    TScene_Model nothing(missing);
    // Drawn twice to show that the refusal adds only one line to notes, not one per attempt.
    EXPECT_FALSE(nothing.Draw(*display, renderer));
    EXPECT_FALSE(nothing.Draw(*display, renderer));

    const std::string text = kTextured_Triangle;
    TWDirect3DxFile triangle(&form);
    triangle.SetXFile(folder.Write("tri.x", std::vector<std::uint8_t>(text.begin(), text.end())));
    ASSERT_TRUE(triangle.Start(*dx));
    TScene_Model bare(triangle);
    std::string reason;
    EXPECT_FALSE(bare.Drawable(&reason));
    EXPECT_EQ(reason, "texture skin.bmp is missing");
    EXPECT_FALSE(bare.Draw(*display, renderer));
    EXPECT_EQ(Draws(), 0);
    ASSERT_EQ(notes.size(), 2u);  // one line per model file, however often drawn
    // The second note belongs to the triangle model's missing texture; only the mesh line's
    // wording is checked.
    EXPECT_EQ(notes[0], "Model " + folder.Folder() + "none.x is not drawn: the mesh did not load");

    // Once the picture is there the model draws, with the device's lighting on.
    folder.Write("skin.bmp", test::Make_Bmp_24(4, 4, [](int, int) { return 0x808080u; }));
    // Stopping the file and clearing its remembered failures lets Start load the mesh again and
    // pick up the texture now written.
    triangle.Stopped();
    TWDirect3DxFile::Forget_Reported_Failures();
    ASSERT_TRUE(triangle.Start(*dx));
    ASSERT_TRUE(bare.Drawable());
    // Lighting is switched off first, so the check below shows Draw turning it on rather than
    // finding it already on.
    display->Set_Lighting(false);
    EXPECT_TRUE(bare.Draw(*display, renderer));
    EXPECT_EQ(Draws(), 1);
    EXPECT_TRUE(display->Render_State_Cache().Lighting);

    // A texture drawn in its place counts instead of its own.
    struct Failing : Texture_Uploader {
        // Every load fails, so whatever texture the list hands back never loads.
        bool Load_Texture(const std::string&, Td3dTextr, Texture_Handle&, std::string& error) override {
            error = "File not found";
            return false;
        }
        void Release_Texture(const Texture_Handle&) override {}
    } failing;
    TTexture_List textures(failing);
    textures.Log = nullptr;
    // The override replaces skin.bmp, which is present, so drawability now depends only on the
    // texture that failed to load.
    bare.Set_Override_Texture(&textures, textures.Find_Or_Load_Texture("gone.bmp", 2, 0));
    EXPECT_FALSE(bare.Drawable(&reason));
    EXPECT_EQ(reason, "its texture is missing");
    // A null list and 0 remove the override, and the model falls back to its own loaded texture.
    bare.Set_Override_Texture(nullptr, 0);
    EXPECT_TRUE(bare.Drawable());
}

TEST_F(Scene_Model, BlendedMeshesLeaveTheRenderStateCacheTellingTheTruth) {
    // The same triangle with material alpha 0.5 and no texture, so the model goes through
    // blending.
    const std::string text =
        "xof 0303txt 0032\nMesh G {\n 3;\n 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;;\n 1;\n 3;0,1,2;;\n"
        " MeshMaterialList {\n  1;\n  1;\n  0;\n"
        "  Material {\n   1.0;1.0;1.0;0.5;;\n   0.0;\n   0.0;0.0;0.0;;\n   0.0;0.0;0.0;;\n  }\n }\n}\n";
    TWDirect3DxFile glass(&form);
    glass.SetXFile(folder.Write("glass.x", std::vector<std::uint8_t>(text.begin(), text.end())));
    ASSERT_TRUE(glass.Start(*dx));
    TDisplay_Mesh_Renderer renderer(*display);
    TScene_Model model(glass);
    display->Reset_Render_States();
    display->Set_Alpha_Test_Enable(true);  // as a sprite before it might leave it
    ASSERT_TRUE(model.Draw(*display, renderer));
    const platform::Render_Device& device = Device();
    const TRender_State_Cache& cache = display->Render_State_Cache();
    const struct {
        D3DRENDERSTATETYPE state;
        std::uint32_t cached;
    } states[] = {{D3DRENDERSTATE_ALPHABLENDENABLE, cache.Alpha_Blend_Enable},
                  {D3DRENDERSTATE_SRCBLEND, cache.Src_Blend},
                  {D3DRENDERSTATE_DESTBLEND, cache.Dest_Blend},
                  {D3DRENDERSTATE_ALPHATESTENABLE, cache.Alpha_Test_Enable},
                  {D3DRENDERSTATE_ALPHAREF, cache.Alpha_Ref},
                  {D3DRENDERSTATE_ALPHAFUNC, cache.Alpha_Func},
                  {D3DRENDERSTATE_LIGHTING, cache.Lighting}};
    // Each value the cache holds must match what the device really holds; otherwise a render state
    // the cache believes is already set could be skipped while the device has another.
    for (const auto& s : states) EXPECT_EQ(device.Get_Render_State(s.state), s.cached) << s.state;
    EXPECT_EQ(cache.Alpha_Ref, 8u);  // the blended pass's, kept and known
}

}  // namespace
}  // namespace vantorex

// Models drawn through the shared frame trees: each object at its own place,
// the shared tree and the simulation left as they were, missing models
// logged once and skipped.

#include <gtest/gtest.h>

#include "foundation/d3d_math.h"
#include "scene/mesh_drawer.h"
#include "scene/scene_object_view.h"
#include "scene_fixtures.h"

namespace vantorex {
namespace {

using testing::TScene_World;
using testing::TTest_Model;

// Only the translation row is checked, within 1e-4: D3D matrices carry the offset in m[3][0..2],
// so rotation and scale can differ freely.
void Expect_Translation(const D3DMATRIX& m, float x, float y, float z) {
    EXPECT_NEAR(m.m[3][0], x, 1e-4);
    EXPECT_NEAR(m.m[3][1], y, 1e-4);
    EXPECT_NEAR(m.m[3][2], z, 1e-4);
}

// w.Reads counts every call the port makes to the fixture's file reader, so a count of 1 after
// several lookups shows that the file was read once and the result kept.
TEST(Mesh_Port, ReadsEachFileOnceAndLogsAMissingOneOnce) {
    TScene_World w;
    const TCD3DFileObject* first = w.Meshes.Find_Mesh("Square.x");
    ASSERT_TRUE(first);
    EXPECT_EQ(w.Meshes.Find_Mesh("SQUARE.X"), first);  // names compare without case
    EXPECT_EQ(w.Reads["Square.x"], 1);
    // A tree the port handed out comes back from Drawable_Tree as the same pointer.
    EXPECT_EQ(w.Meshes.Drawable_Tree(first), first);

    // The file exists and reads, but it holds only a header and an unclosed frame, so it is found
    // on disk yet fails to load.
    w.Files["Broken.x"] = "xof 0303txt 0032\nFrame {";
    // Three rounds of lookups: each failure must be remembered, not retried or logged again.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(w.Meshes.Find_Mesh("Gone.x"));
        EXPECT_FALSE(w.Meshes.Find_Mesh("Broken.x"));
    }
    EXPECT_EQ(w.Reads["Gone.x"], 1);
    // Two lines in all, one for the missing file and one for the broken one, over six failed
    // lookups.
    EXPECT_EQ(w.Log.size(), 2u);

    // A tree the port did not give is never drawn through it.
    TCD3DFileObject stranger("Stranger");
    EXPECT_FALSE(w.Meshes.Drawable_Tree(&stranger));
    EXPECT_FALSE(w.Meshes.Drawable_Tree(nullptr));
}

// Both objects use Square.x, so one shared tree must serve two places: (10, 20) and (-30, 5).
TEST(Mesh_Drawing, ObjectsSharingAModelDrawAtTheirOwnPlacesAndLeaveTheTreeAsItWas) {
    TScene_World w;
    TTest_Model& a = w.Add_Model(1, "Square.x", 10, 20);
    TTest_Model& b = w.Add_Model(14, "Square.x", -30, 5);
    ASSERT_EQ(a.Mesh(), b.Mesh());
    TCD3DFileObject* root = w.Meshes.Drawable_Tree(a.Mesh());
    // The root frame and both world matrices are captured here so the checks after drawing can
    // compare them exactly.
    const D3DMATRIX root_before = root->GetFrameMatrix();
    const D3DMATRIX world_a = a.World_Matrix(), world_b = b.World_Matrix();

    TMesh_Drawer drawer;
    drawer.Draw(a, w.Context);
    drawer.Draw(b, w.Context);
    auto& draws = w.Device.Renderer.Draws;
    ASSERT_EQ(draws.size(), 2u);  // one material group each
    Expect_Translation(draws[0].World, 10, 20, 0);
    Expect_Translation(draws[1].World, -30, 5, 0);
    // Six indices are the two triangles of the square model, three each.
    EXPECT_EQ(draws[0].Indices, 6u);

    EXPECT_EQ(root->GetFrameMatrix(), root_before);
    EXPECT_EQ(a.World_Matrix(), world_a);  // drawing never moves the simulation
    EXPECT_EQ(b.World_Matrix(), world_b);
    // The renderer's world transform is back at identity, and every Save_Mesh_State has a matching
    // Restore_Mesh_State.
    EXPECT_EQ(w.Device.Renderer.World_Transform(), IdentityMatrix);
    EXPECT_EQ(w.Device.Renderer.Saves, w.Device.Renderer.Restores);
}

TEST(Mesh_Drawing, AnObjectsOwnTextureCoversOnlyThatObject) {
    TScene_World w;
    TTest_Model& a = w.Add_Model(1, "Square.x", 0, 0);
    TTest_Model& b = w.Add_Model(1, "Square.x", 5, 0);
    // The texture is set on the shared tree, two levels below the root, the frame and then the
    // mesh of Square_Model, so it is the default for every object using the model.
    w.Meshes.Drawable_Tree(a.Mesh())->GetFirstChild()->GetFirstChild()->Group(0).TextureIndex = 3;
    // The override is keyed by object ID, so only a's draw uses surface 7 and b falls back to the
    // model's 3.
    w.Context.Override_Surface[a.Get_ID()] = 7;
    TMesh_Drawer drawer;
    drawer.Draw(a, w.Context);
    drawer.Draw(b, w.Context);
    ASSERT_EQ(w.Device.Renderer.Draws.size(), 2u);
    EXPECT_EQ(w.Device.Renderer.Draws[0].Texture, 7);
    EXPECT_EQ(w.Device.Renderer.Draws[1].Texture, 3);
}

TEST(Mesh_Drawing, AModelThatDidNotLoadIsLoggedOnceAndNotDrawn) {
    TScene_World w;
    // Missing.x is not in w.Files, so both objects point at a model that never loads.
    TTest_Model& a = w.Add_Model(1, "Missing.x", 0, 0);
    TTest_Model& b = w.Add_Model(1, "Missing.x", 5, 0);
    // Log lines from adding the models are cleared so only the drawing's own logging is counted.
    w.Log.clear();
    TMesh_Drawer drawer;
    // Three frames of two draws are six failed attempts, and they must give exactly one log line
    // naming the file.
    for (int frame = 0; frame < 3; ++frame) {
        drawer.Draw(a, w.Context);
        drawer.Draw(b, w.Context);
    }
    EXPECT_TRUE(w.Device.Renderer.Draws.empty());
    ASSERT_EQ(w.Log.size(), 1u);
    EXPECT_NE(w.Log[0].find("Missing.x"), std::string::npos);
}

TEST(Mesh_Drawing, AmbientLightFollowsTheCampaignAndTheSystemMap) {
    TScene_World w;
    TTest_Model& a = w.Add_Model(1, "Square.x", 0, 0);
    TMesh_Drawer drawer;
    drawer.Draw(a, w.Context);  // no campaign: 0.35 grey
    // With the system map open the ambient changes from 0.35 to 0.5 grey; each Draw opens one mesh
    // batch, so Ambients gets one entry per draw.
    w.Device.Map_Open = true;
    drawer.Draw(a, w.Context);
    ASSERT_EQ(w.Device.Ambients.size(), 2u);
    EXPECT_EQ(w.Device.Ambients[0], D3DRGB(0.35f, 0.35f, 0.35f));
    EXPECT_EQ(w.Device.Ambients[1], D3DRGB(0.5f, 0.5f, 0.5f));
}

// The list view lists every object in w.World.List, but draws only those whose kind has a drawer
// in w.Drawers.
TEST(Scene_List_View, KindsWithoutADrawerAreListedButNotDrawn) {
    TScene_World w;
    w.Add_Model(1, "Square.x", 0, 0);
    w.World.Add(9, 3, 3);  // a beam: no drawer yet
    TScene_List_View view(*w.World.List, w.Drawers, w.Context);
    ASSERT_EQ(view.Count(), 2);
    // Positions are 1-based, running from 1 to Count(), and 0 and Count()+1 give null, as checked
    // below.
    for (int i = 1; i <= view.Count(); ++i) {
        TSpace_Object_View* object = view.Get_Object_At(i);
        ASSERT_TRUE(object);
        object->Draw();
    }
    // Only the square model reaches the renderer; drawing the object with no drawer records
    // nothing.
    EXPECT_EQ(w.Device.Renderer.Draws.size(), 1u);
    // The second object, which has no drawer, reports that it is not in view.
    EXPECT_FALSE(view.Get_Object_At(2)->Is_In_View());
    EXPECT_FALSE(view.Get_Object_At(0));
    EXPECT_FALSE(view.Get_Object_At(3));
    // The view over a position follows the object now there.
    TSpace_Object_View* before = view.Get_Object_At(1);
    EXPECT_EQ(view.Get_Object_At(1), before);
    EXPECT_EQ(view.Find_By_ID(before->ID()), before);
}

}  // namespace
}  // namespace vantorex

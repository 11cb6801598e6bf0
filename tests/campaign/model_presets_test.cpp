// Model presets: the start scale, the radius of the scaled tree, look-up by
// class name, texture names and the saved table.

#include "campaign/model_presets.h"

#include <gtest/gtest.h>

#include "campaign_fixture.h"
#include "foundation/game_error.h"

namespace vantorex {
namespace {

using test::Mesh_Class;

// The start scale is applied only when at least one component is above zero, and then all three
// are applied as given. With 0, 1, 0 the radius shrinks from 5 to 4. For raised.x the frame's own
// transform already gives 13, and scale 2 doubles it to 26 because the scale sits below the frame.
TEST(Model_Presets, TheStartScaleAppliesOnlyWhenAboveZero) {
    const struct {
        const char* file;
        double sx, sy, sz;
        double radius;
    } cases[] = {
        {"flat.x", 0, 0, 0, 5},      // kept as loaded
        {"flat.x", 2, 2, 2, 10},     //
        {"flat.x", -3, -3, -3, 5},   // not above 0
        {"raised.x", 0, 0, 0, 13},   // the frame's own transform counts
        {"raised.x", 2, 2, 2, 26},   // scaled in the model's space, below the frame
        {"flat.x", 0, 1, 0, 4},      // one above 0 applies all three
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.sx) + " " + std::to_string(c.sy));
        TCampaign_Presets presets(test::Test_Model_Reader());
        TClass_XFile mesh_class = Mesh_Class("Pod", c.file, 0);
        mesh_class.Starting_Scale_X = c.sx;
        mesh_class.Starting_Scale_Y = c.sy;
        mesh_class.Starting_Scale_Z = c.sz;
        ASSERT_TRUE(presets.Add_Preset(mesh_class));
        EXPECT_NEAR(presets.Get_Preset_Radius(1), c.radius, 1e-5);
        const D3DMATRIX& root = presets.Get_Preset_Mesh(1)->GetFrameMatrix();
        // Mirrors the rule above: the root's m[0][0] holds the x scale when scaling applies and
        // stays at the identity 1 otherwise.
        const bool scaled = c.sx > 0 || c.sy > 0 || c.sz > 0;
        EXPECT_FLOAT_EQ(root.m[0][0], scaled ? static_cast<float>(c.sx) : 1.0f);
    }
}

// Both a missing model and a preset list with no model reader fail Add_Preset. The failed entry is
// still kept, with a null tree and radius 0, while its file name and class remain queryable; an
// index past the count gives null.
TEST(Model_Presets, APresetWhoseModelIsMissingIsKeptWithoutTree) {
    TCampaign_Presets presets(test::Test_Model_Reader());
    EXPECT_FALSE(presets.Add_Preset(Mesh_Class("Lost", "missing.x", 1)));
    TCampaign_Presets no_reader;
    EXPECT_FALSE(no_reader.Add_Preset(Mesh_Class("Lost", "flat.x", 1)));
    ASSERT_EQ(presets.Count(), 1);
    EXPECT_EQ(presets.Get_Preset_Mesh(1), nullptr);
    EXPECT_EQ(presets.Get_Preset_Radius(1), 0);
    EXPECT_EQ(presets.Get_Preset_File_Name(1), "missing.x");
    EXPECT_EQ(presets.Get_Preset_XFile(1)->Name, "Lost");
    EXPECT_EQ(presets.Get_Preset_XFile(2), nullptr);
}

// The lookup ignores letter case and returns the last class with the name (3, not 1); an unknown
// name gives 0.
TEST(Model_Presets, FindTakesTheLastClassOfTheName) {
    TCampaign_Presets presets(test::Test_Model_Reader());
    presets.Add_Preset(Mesh_Class("Mine", "flat.x", 0));
    presets.Add_Preset(Mesh_Class("Cargo Pod", "flat.x", 0));
    presets.Add_Preset(Mesh_Class("MINE", "raised.x", 0));
    EXPECT_EQ(presets.Find_Preset("mine"), 3);
    EXPECT_EQ(presets.Find_Preset("Cargo pod"), 2);
    EXPECT_EQ(presets.Find_Preset("Beacon"), 0);
}

// Textures are collected from each loaded tree, with duplicates kept and the missing model
// skipped. The resolver then maps each name to a surface index, and the test checks the mesh two
// levels below raised.x's root receives 6.
TEST(Model_Presets, TexturesAreCollectedAndAssignedByName) {
    TCampaign_Presets presets(test::Test_Model_Reader());
    presets.Add_Preset(Mesh_Class("Mine", "flat.x", 0));
    presets.Add_Preset(Mesh_Class("Lost", "missing.x", 0));
    presets.Add_Preset(Mesh_Class("Pod", "raised.x", 0));
    std::vector<std::string> names;
    TWordList values;
    presets.Collect_Preset_Textures(names, values);
    EXPECT_EQ(names, (std::vector<std::string>{"hull.bmp", "hull.bmp"}));
    EXPECT_EQ(values.Count(), 2);
    EXPECT_EQ(values.Get_Item(1), 0);

    presets.Assign_Preset_Textures([](const std::string& name) { return name == "hull.bmp" ? 6 : kNo_Surface; });
    const TCD3DFileObject* hull = presets.Get_Preset_Mesh(3)->GetFirstChild()->GetFirstChild();
    ASSERT_TRUE(hull && hull->IsMesh());
    EXPECT_EQ(hull->Group(0).TextureIndex, 6);
}

// Loading replaces whatever the table held (Old is dropped) and reads the models again, so the
// radius of 10 is recomputed rather than taken from the saved bytes.
TEST(Model_Presets, TheSavedTableReplacesTheOldOneAndLoadsTheModelsAgain) {
    TCampaign_Presets saved(test::Test_Model_Reader());
    saved.Add_Preset(Mesh_Class("Pod", "flat.x", 2));
    saved.Add_Preset(Mesh_Class("Gone", "missing.x", 0));
    TValue_Writer writer;
    EXPECT_TRUE(saved.Save_Presets(writer));

    TCampaign_Presets loaded(test::Test_Model_Reader());
    loaded.Add_Preset(Mesh_Class("Old", "raised.x", 0));
    TValue_Reader reader(writer.Bytes());
    EXPECT_TRUE(loaded.Load_Presets(reader));
    EXPECT_TRUE(reader.At_End());
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Get_Preset_XFile(1)->Name, "Pod");
    EXPECT_DOUBLE_EQ(loaded.Get_Preset_XFile(1)->Base_Model_Radius, 2.5);
    EXPECT_DOUBLE_EQ(loaded.Get_Preset_Radius(1), 10);
    EXPECT_EQ(loaded.Get_Preset_File_Name(2), "missing.x");

    // An empty table reads back empty; a cut-off one leaves the table alone.
    TValue_Writer empty_writer;
    // Even an empty table writes something readable, and loading it clears the existing entries.
    TCampaign_Presets().Save_Presets(empty_writer);
    TValue_Reader empty_reader(empty_writer.Bytes());
    TCampaign_Presets emptied(test::Test_Model_Reader());
    emptied.Add_Preset(Mesh_Class("Old", "flat.x", 0));
    EXPECT_TRUE(emptied.Load_Presets(empty_reader));
    EXPECT_EQ(emptied.Count(), 0);

    const auto bytes = writer.Bytes();
    // Cutting off the last three bytes makes the load throw, and the table keeps its previous two
    // entries, so a failed load changes nothing.
    TValue_Reader cut(bytes.first(bytes.size() - 3));
    EXPECT_THROW(loaded.Load_Presets(cut), Game_Error);
    EXPECT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Get_Preset_XFile(1)->Name, "Pod");
}

}  // namespace
}  // namespace vantorex

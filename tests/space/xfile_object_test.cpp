// The mesh object: its world matrix, its model geometry (box, radius, size,
// hits, random points), its point tables, its mesh class and its record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "database/xfile_class.h"
#include "foundation/d3d_math.h"
#include "foundation/game_error.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "foundation/value_stream.h"
#include "meshes/xfile_loader.h"
#include "space/mesh_geometry.h"
#include "space/space_object_kinds.h"
#include "space/support/test_object.h"
#include "space/support/test_world.h"
#include "space/xfile_object.h"

namespace vantorex {
namespace {

using testing::TTest_World;

// Half a turn in radians; kPi / 2 is the quarter turn most cases use.
constexpr double kPi = std::numbers::pi;

// A mesh object whose angles a test sets and which moves by a set offset
// each step (as a ship flies).
class TTest_Mesh_Object : public TXFile_Object {
public:
    // The context defaults to null, so matrix and record tests can build objects that belong to no
    // world.
    explicit TTest_Mesh_Object(const TSimulation_Context* context = nullptr) : TXFile_Object(context) {}
    // Kind 1 is the kind the saved-system test registers Make_Test_Mesh_Object under, so objects
    // read back from a list are of this class.
    std::uint8_t Get_Kind() const override { return 1; }
    std::uint8_t Get_Category() const override { return 6; }
    // The three angle getters return public fields, so a test sets an angle by plain assignment
    // before refreshing the matrix.
    double Get_Heading() const override { return Heading; }
    double Get_Angle_2() const override { return Angle_2; }
    double Get_Angle_3() const override { return Angle_3; }
    // Runs the base update first, then moves by Step once the object's age reaches
    // kStep_Milliseconds; an update of exactly one step moves it exactly once, as the
    // hit-following test relies on.
    void Update(int elapsed_ms) override {
        TXFile_Object::Update(elapsed_ms);
        // An update shorter than a step leaves the object where it is.
        if (Age() < kStep_Milliseconds) return;
        const D3DVECTOR& p = Position();
        Set_Position(p.x + Step.x, p.y + Step.y, p.z + Step.z);
        // Resets the age so the next move waits for another full step.
        Reset_Age();
    }
    double Heading = 0, Angle_2 = 0, Angle_3 = 0;
    // The offset added to the position at each step; zero unless a test sets it.
    D3DVECTOR Step{};
};

// Maker handed to the kind registry in the saved-system test.
std::unique_ptr<TSpace_Object> Make_Test_Mesh_Object() { return std::make_unique<TTest_Mesh_Object>(); }

// Compares all sixteen elements within 1e-5 and names the row and column of any that differ.
void Expect_Matrix_Near(const D3DMATRIX& actual, const D3DMATRIX& expected) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-5) << "row " << r << " column " << c;
}

// Compares each component within tolerance, 1e-5 unless the caller asks for a looser one.
void Expect_Vector_Near(const D3DVECTOR& actual, const D3DVECTOR& expected, double tolerance = 1e-5) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Builds a matrix whose first three rows are the images of the model's x, y and z axes, with w 0,
// and whose last row is the translation t, with w 1; for example
// Rows({1,0,0},{0,1,0},{0,0,1},{10,20,30}) is the identity moved to (10, 20, 30).
D3DMATRIX Rows(D3DVECTOR r0, D3DVECTOR r1, D3DVECTOR r2, D3DVECTOR t = {}) {
    return D3DMATRIX{{{r0.x, r0.y, r0.z, 0}, {r1.x, r1.y, r1.z, 0}, {r2.x, r2.y, r2.z, 0}, {t.x, t.y, t.z, 1}}};
}

// Paths of the sample campaign's files under the source tree, so tests run against the shipped
// models and class list.
std::string Sample_Path(const std::string& relative) {
    return (std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" / relative).string();
}

// Reads the whole file as bytes into a string and builds its frame tree with Build_XFile_Frames;
// on failure the expectation prints the parser's error text and an empty pointer is returned,
// which callers assert on.
std::unique_ptr<TCD3DFileObject> Load_Sample_Mesh(const std::string& name) {
    std::ifstream in(Sample_Path("xfiles/" + name), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto root = Build_XFile_Frames(text, {}, error);
    EXPECT_TRUE(root) << error;
    return root;
}

// Root → frame moved by (0, 0, 10) → mesh of two vertices, all coordinates
// positive; and a second top-level mesh of one vertex.
std::unique_ptr<TCD3DFileObject> Small_Tree() {
    // The frame matrix's translation row moves the frame's mesh 10 along z, so its vertices (1, 2,
    // 0) and (3, 1, 1) end at (1, 2, 10) and (3, 1, 11), while the loose mesh keeps (0, 4, 0).
    auto root = std::make_unique<TCD3DFileObject>("D3DFile_Root");
    auto frame = std::make_unique<TCD3DFileObject>("Frame");
    D3DMATRIX moved = IdentityMatrix;
    moved.m[3][2] = 10;
    frame->SetFrameMatrix(moved);
    auto mesh = std::make_unique<TCD3DFileObject>("Mesh");
    const D3DVECTOR points[] = {{1, 2, 0}, {3, 1, 1}};
    // Stored in the mesh's own coordinates; the frame matrix is applied only when the tree is
    // walked.
    mesh->SetMeshGeometry(points);
    frame->AddChild(std::move(mesh));
    root->AddChild(std::move(frame));
    auto loose = std::make_unique<TCD3DFileObject>("Loose");
    const D3DVECTOR loose_point[] = {{0, 4, 0}};
    loose->SetMeshGeometry(loose_point);
    root->AddChild(std::move(loose));
    return root;
}

// ---- The world matrix

struct World_Case {
    // Printed by SCOPED_TRACE so a failure names its case.
    const char* name;
    double heading, angle_2, angle_3;
    // Starting rotations, in units where 50 is half a turn.
    double rotate_x, rotate_y, rotate_z;
    // The spin turns about the placement's spin axis, which the loop sets to (0, 0, 5) for every
    // case.
    double spin_speed, spin_angle;
    D3DVECTOR position;
    D3DMATRIX expected;  // all zero: only the place is checked
};

// Each case sets angles, starting rotations, spin and place on a fresh object, refreshes it and
// compares the world matrix with one worked by hand; an all-zero expected matrix checks only the
// translation row.
TEST(XFile_Object_World_Matrix, MatchesHandWorkedMatrices) {
    // q is the quarter turn, so a turned axis lands exactly on another axis.
    const double q = kPi / 2;  // a quarter turn
    // Read each row as where a model axis goes: in the heading case the second row (-1, 0, 0)
    // sends the model's +y to -x, and starting rotate x of 25 is a quarter turn because 50 is half
    // a turn.
    const World_Case cases[] = {
        {"position only", 0, 0, 0, 0, 0, 0, 0, 0, {10, 20, 30}, Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 20, 30})},
        // Heading h flies along (-sin h, cos h): the model's +y turns to -x.
        {"heading", q, 0, 0, 0, 0, 0, 0, 0, {5, 6, 0}, Rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {5, 6, 0})},
        {"negative heading adds nothing", -q, 0, 0, 0, 0, 0, 0, 0, {}, Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1})},
        {"angle 2", 0, q, 0, 0, 0, 0, 0, 0, {}, Rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0})},
        {"negative angle 2", 0, -q, 0, 0, 0, 0, 0, 0, {}, Rows({0, 0, 1}, {0, 1, 0}, {-1, 0, 0})},
        {"angle 3 turns about x the other way", 0, 0, q, 0, 0, 0, 0, 0, {}, Rows({1, 0, 0}, {0, 0, -1}, {0, 1, 0})},
        {"negative angle 3", 0, 0, -q, 0, 0, 0, 0, 0, {}, Rows({1, 0, 0}, {0, 0, 1}, {0, -1, 0})},
        // Starting rotations count 50 to half a turn.
        {"starting rotate x", 0, 0, 0, 25, 0, 0, 0, 0, {}, Rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0})},
        {"starting rotate y", 0, 0, 0, 0, 25, 0, 0, 0, {}, Rows({0, -1, 0}, {1, 0, 0}, {0, 0, 1})},
        {"starting rotate z", 0, 0, 0, 0, 0, 25, 0, 0, {}, Rows({1, 0, 0}, {0, 0, -1}, {0, 1, 0})},
        {"starting rotate x of a full turn", 0, 0, 0, 100, 0, 0, 0, 0, {}, Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1})},
        // Angle 2 turns the model before the heading does: x goes to -z
        // (angle 2), and the heading leaves z alone.
        {"angle 2 before heading", q, q, 0, 0, 0, 0, 0, 0, {}, Rows({0, 0, -1}, {-1, 0, 0}, {0, 1, 0})},
        // The spin about (0, 0, 5) (normalised) turns the model first.
        {"spin", 0, 0, 0, 0, 0, 0, 0.5, q, {}, Rows({0, -1, 0}, {1, 0, 0}, {0, 0, 1})},
        {"spin without speed", 0, 0, 0, 0, 0, 0, 0, q, {}, Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1})},
        // Turning never moves the object.
        {"all at once keep the place", q, q, q, 10, 20, 30, 1, 1, {7, 8, 9}, {}},
    };
    for (const World_Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTest_Mesh_Object object;
        object.Heading = c.heading, object.Angle_2 = c.angle_2, object.Angle_3 = c.angle_3;
        TXFile_Placement& p = object.Placement();
        p.Rotate_X = c.rotate_x, p.Rotate_Y = c.rotate_y, p.Rotate_Z = c.rotate_z;
        // The spin axis (0, 0, 5) is normalised, so it turns exactly as (0, 0, 1) would.
        p.Spin_Axis_Z = 5, p.Spin_Speed = c.spin_speed, p.Spin_Angle = c.spin_angle;
        object.Set_Position(c.position.x, c.position.y, c.position.z);
        // World_Matrix reads the matrix stored at the last refresh, so each case has to refresh
        // before reading.
        object.Refresh_World_Matrix();
        const D3DMATRIX& w = object.World_Matrix();
        // An all-zero expected matrix compares only the translation row against the position.
        if (c.expected == D3DMATRIX{})
            Expect_Vector_Near({w.m[3][0], w.m[3][1], w.m[3][2]}, c.position);
        else
            Expect_Matrix_Near(w, c.expected);
    }
}

// Build_World_Matrix adds the object's position as the translation row when its second argument is
// true, and returns the given matrix unchanged when it is false; the scale 2 doubles the axis rows
// but not the place (3, 4, 5).
TEST(XFile_Object_World_Matrix, PositionMovesAlongTheBaseAxesByTheirUnitLength) {
    TTest_Mesh_Object object;
    object.Set_Position(3, 4, 5);
    D3DMATRIX doubled;
    MakeScaleMatrix(doubled, 2, 2, 2);
    // A matrix of uniform scale 2 stands in for the model's root matrix.
    const D3DMATRIX world = object.Build_World_Matrix(doubled, true);
    Expect_Matrix_Near(world, Rows({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {3, 4, 5}));
    Expect_Matrix_Near(object.Build_World_Matrix(doubled, false), doubled);
}

// Transform_Point runs a model point through the last refreshed world matrix.
TEST(XFile_Object_World_Matrix, TransformPointUsesTheWorldMatrix) {
    TTest_Mesh_Object object;
    object.Heading = kPi / 2;
    object.Set_Position(100, 50, 0);
    // With heading q, the model point (0, 2, 1) goes 2 along -x from the place (100, 50, 0),
    // ending at (98, 50, 1).
    object.Refresh_World_Matrix();
    // The nose of the model (+y) points along the heading: toward -x.
    Expect_Vector_Near(object.Transform_Point({0, 2, 1}), {98, 50, 1});
}

// The matrix read is the one of the placement at the last refresh, however
// the object turned, moved or spun since, and a refresh brings it up to date.
TEST(XFile_Object_World_Matrix, AReadSeesThePlacementOfTheLastRefresh) {
    // A quarter-turn heading and a spin axis are set before the only refresh, so the stored matrix
    // reflects them.
    TTest_Mesh_Object object;
    object.Heading = kPi / 2;
    object.Placement().Spin_Axis_Z = 1;
    object.Set_Position(100, 50, 0);
    object.Refresh_World_Matrix();
    // The matrix this refresh should have produced, built independently from Root_Matrix and the
    // position.
    const D3DMATRIX refreshed = object.Build_World_Matrix(object.Root_Matrix(), true);

    // Heading, angle 2, spin and place all change below without a refresh.
    object.Heading = 0;
    object.Angle_2 = 1.0;
    object.Placement().Spin_Speed = 1, object.Placement().Spin_Angle = 2;
    // The qualified call runs TSpace_Object's Set_Position whatever the mesh class overrides, so
    // only the stored place changes.
    object.TSpace_Object::Set_Position(7, 8, 9);
    // Exact equality: none of the changes above touched the stored matrix.
    EXPECT_EQ(object.World_Matrix(), refreshed);
    // Still (98, 50, 1), the point the old heading and place give.
    Expect_Vector_Near(object.Transform_Point({0, 2, 1}), {98, 50, 1});

    // After a refresh the stored matrix equals a fresh build, and its translation row holds the
    // new place (7, 8, 9).
    object.Refresh_World_Matrix();
    EXPECT_EQ(object.World_Matrix(), object.Build_World_Matrix(object.Root_Matrix(), true));
    Expect_Vector_Near({object.World_Matrix().m[3][0], object.World_Matrix().m[3][1], object.World_Matrix().m[3][2]},
                       {7, 8, 9});
}

// ---- The model

struct Model_Test : ::testing::Test {
    // Each test gets its own small tree entered under "small.x" in the world's mesh table; the
    // fixture owns the tree and the table only points at it.
    Model_Test() {
        tree = Small_Tree();
        world.Meshes.Meshes["small.x"] = tree.get();
    }
    // Objects share the fixture world's context, so Set_Model finds "small.x" in its mesh table.
    std::unique_ptr<TTest_Mesh_Object> Make() { return std::make_unique<TTest_Mesh_Object>(&world.Context); }
    TTest_World world;
    std::unique_ptr<TCD3DFileObject> tree;
};

// Set_Model takes up the shared tree and the model's box, radius and names.
TEST_F(Model_Test, BoxHoldsTheOriginAndFrameMatricesApply) {
    auto object = Make();
    object->Set_Model("small.x", "skin.bmp", "glass.bmp", true);
    // The object points at the table's tree itself.
    ASSERT_EQ(object->Mesh(), tree.get());
    D3DVECTOR low, high;
    // The low corner stays at the origin because the box always holds the origin; no vertex lies
    // below zero on any axis.
    object->Get_Bounds(low, high);
    // Every vertex lies on the positive side; the frame moves two of them 10 up z.
    Expect_Vector_Near(low, {0, 0, 0});
    Expect_Vector_Near(high, {3, 4, 11});
    // The radius is the farthest vertex from the origin, (3, 1, 11): 9 + 1 + 121 = 131, beyond (1,
    // 2, 10) at 105 and (0, 4, 0) at 16.
    EXPECT_NEAR(object->Radius(), std::sqrt(9.0 + 1 + 121), 1e-5);
    EXPECT_EQ(object->Get_XFile_Name(), "small.x");
    EXPECT_EQ(object->Get_Texture_Name(), "skin.bmp");
    EXPECT_EQ(object->Get_Extra_Name(), "glass.bmp");
}

// The scale and offset reshape this object's box, but the shared tree's frame matrices stay as
// they were.
TEST_F(Model_Test, StartingScaleAndOffsetShapeTheModelButNotTheSharedTree) {
    auto object = Make();
    // A base radius of 3 at largest scale 2 gives the size 6 checked below.
    object->Set_Base_Model_Radius(3);
    object->Placement().Scale_X = 2, object->Placement().Scale_Y = 2, object->Placement().Scale_Z = 2;
    object->Placement().Offset_Z = 5;
    // Placement is set before Set_Model, so the model is measured with the starting scale and
    // offset.
    object->Set_Model("small.x", "", "", true);
    D3DVECTOR low, high;
    object->Get_Bounds(low, high);
    Expect_Vector_Near(low, {0, 0, 0});
    // Scaled first (frame moves scale too: 10 becomes 20), then moved 5 along z.
    Expect_Vector_Near(high, {6, 8, 27});
    EXPECT_DOUBLE_EQ(object->Get_Size(), 6.0);

    // Another object showing the same model sees it unscaled.
    Expect_Matrix_Near(tree->GetFrameMatrix(), IdentityMatrix);
    // A second object taking up the same model with no placement still measures the unscaled box.
    auto plain = Make();
    plain->Set_Model("small.x", "", "", true);
    plain->Get_Bounds(low, high);
    Expect_Vector_Near(high, {3, 4, 11});
}

// Size is the base radius times the largest of the three scales: base 2 with scales (1, 3, 2)
// gives 6, and all-zero scales give 0.
TEST_F(Model_Test, SizeIsTheBaseRadiusTimesTheLargestScale) {
    struct Case {
        double x, y, z, size;
    } cases[] = {{0, 0, 0, 0}, {1, 3, 2, 6}, {2, 1, 1, 4}, {1, 1, 4, 8}};
    for (const Case& c : cases) {
        auto object = Make();
        object->Set_Base_Model_Radius(2);
        object->Placement().Scale_X = c.x, object->Placement().Scale_Y = c.y, object->Placement().Scale_Z = c.z;
        object->Set_Model("small.x", "", "", true);
        EXPECT_DOUBLE_EQ(object->Get_Size(), c.size) << c.x << " " << c.y << " " << c.z;
    }
    // A zero scale leaves the model at its own size.
    auto unscaled = Make();
    // With no scale set, the radius is the model's own, sqrt(131) as in the first model test.
    unscaled->Set_Model("small.x", "", "", true);
    EXPECT_NEAR(unscaled->Radius(), std::sqrt(131.0), 1e-5);
}

// A blank model name leaves the model and both texture names untouched; a model missing from the
// table leaves no mesh, and the world's error list records that name only once however many
// objects ask for it.
TEST_F(Model_Test, BlankNameChangesNothingAndAMissingModelIsReportedOnce) {
    auto object = Make();
    object->Set_Model("small.x", "a.bmp", "", true);
    // Only spaces: treated as blank, so the texture b.bmp is ignored too.
    object->Set_Model("   ", "b.bmp", "c.bmp", true);
    EXPECT_EQ(object->Get_XFile_Name(), "small.x");
    EXPECT_EQ(object->Get_Texture_Name(), "a.bmp");
    EXPECT_EQ(object->Mesh(), tree.get());

    object->Set_Model("gone-for-this-test.x", "", "", true);
    // A missing model drops the previous mesh.
    EXPECT_EQ(object->Mesh(), nullptr);
    D3DVECTOR hit;
    // Without a mesh nothing is hit, even at the object's own position with speed 1000.
    EXPECT_FALSE(object->Precise_Hit(object->Position(), hit, 1000, 1));
    auto another = Make();
    another->Set_Model("gone-for-this-test.x", "", "", true);
    // A second object asking for the same missing model adds no second entry.
    ASSERT_EQ(world.Errors.Error_Lists().size(), 1u);
    EXPECT_EQ(world.Errors.Error_Lists()[0].File_Name, "gone-for-this-test.x");
}

// Random_Mesh_Point returns a vertex in model coordinates, with the frame's offset already applied
// but not the starting scale, heading or place.
TEST_F(Model_Test, RandomMeshPointsAreModelVerticesThatTheWorldMatrixPlaces) {
    auto object = Make();
    object->Placement().Scale_X = object->Placement().Scale_Y = object->Placement().Scale_Z = 2;
    object->Heading = 1.0;
    object->Set_Position(40, 30, 0);
    object->Set_Model("small.x", "", "", true);
    object->Refresh_World_Matrix();
    // The three model vertices after the frame moves two of them 10 along z.
    const std::vector<D3DVECTOR> model = {{1, 2, 10}, {3, 1, 11}, {0, 4, 0}};
    std::vector<bool> seen(model.size());
    // Sixty draws from three vertices are checked to reach all three; the draws come from the
    // world's random source.
    for (int draw = 0; draw < 60; ++draw) {
        const D3DVECTOR point = object->Random_Mesh_Point();
        bool known = false;
        for (std::size_t i = 0; i < model.size(); ++i)
            if (point == model[i]) seen[i] = known = true;
        ASSERT_TRUE(known) << point.x << " " << point.y << " " << point.z;
        // Placed in the world, the point is a vertex the hit test finds.
        D3DVECTOR hit;
        // Carried into the world by the world matrix, the point is found by Precise_Hit at speed 0
        // and a reach of 1e-3.
        EXPECT_TRUE(object->Precise_Hit(object->Transform_Point(point), hit, 0.0, 1e-3));
    }
    EXPECT_EQ(seen, std::vector<bool>(model.size(), true));

    // Without a model, the random point is the object's own position, (1, 2, 3).
    auto bare = Make();
    bare->Set_Position(1, 2, 3);
    Expect_Vector_Near(bare->Random_Mesh_Point(), {1, 2, 3});
}

// The texture list depends on the names given: a texture name alone is listed; with no texture
// name, the extra name comes first with flag 1, followed by each material texture with flag 0;
// with neither, only the materials' textures are listed.
TEST_F(Model_Test, TexturesToLoad) {
    auto with_textures = std::make_unique<TCD3DFileObject>("D3DFile_Root");
    for (const char* name : {"A", "B"}) {
        auto frame = std::make_unique<TCD3DFileObject>(name);
        auto mesh = std::make_unique<TCD3DFileObject>(std::string(name) + "_mesh");
        const D3DVECTOR p[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetMeshGeometry(p);
        const std::uint32_t face[] = {3, 0, 1, 2};
        mesh->AddFace(0, face, 1);
        // Each frame's mesh carries a material naming a texture after the frame, A.bmp or B.bmp.
        mesh->SetMeshMaterial(0, InitMaterial(1, 1, 1, 1), kNo_Surface, std::string(name) + ".bmp");
        frame->AddChild(std::move(mesh));
        with_textures->AddChild(std::move(frame));
    }
    // Entered in the table next to "small.x", so Set_Model finds it by name.
    world.Meshes.Meshes["textured.x"] = with_textures.get();

    struct Case {
        const char* texture;
        const char* extra;
        std::vector<std::string> names;
        std::vector<std::uint8_t> flags;
    } cases[] = {
        {"skin.bmp", "glass.bmp", {"skin.bmp"}, {0}},
        {"", "glass.bmp", {"glass.bmp", "A.bmp", "B.bmp"}, {1, 0, 0}},
        {"", "", {"A.bmp", "B.bmp"}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto object = Make();
        object->Set_Model("textured.x", c.texture, c.extra, true);
        std::vector<std::string> names;
        std::vector<std::uint8_t> flags;
        object->Collect_Model_Textures(names, flags);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(flags, c.flags);
    }
}

// ---- Hits on a model of the sample campaign

struct Sample_Hit_Test : ::testing::Test {
    // Loads the sample cargo pod model and the sample class list, and finds the "Cargo" class; any
    // failed assertion here stops the test before it runs.
    void SetUp() override {
        crate = Load_Sample_Mesh("CargoPod.x");
        ASSERT_TRUE(crate);
        world.Meshes.Meshes["CargoPod.x"] = crate.get();
        ASSERT_TRUE(Load_XFile_Class_List(classes, Sample_Path("XFiles.txt")));
        cargo_class = Find_XFile_Class_By_Name(classes, "Cargo");
        ASSERT_NE(cargo_class, nullptr);
    }
    // Applies the class to a new object, takes up the model names the class gave, places it and
    // hands it to the world's list; the reference stays valid while the list owns the object.
    TTest_Mesh_Object& Add_Crate(double x, double y) {
        auto object = std::make_unique<TTest_Mesh_Object>(&world.Context);
        Apply_XFile_Class_To_Object(*object, *cargo_class);
        object->Set_Model(object->Get_XFile_Name(), object->Get_Texture_Name(), object->Get_Extra_Name(), true);
        object->Set_Position(x, y, 0);
        TTest_Mesh_Object& added = *object;
        world.List->Add_Object(std::move(object));
        return added;
    }
    TTest_World world;
    std::unique_ptr<TCD3DFileObject> crate;
    TClass_XFile_List classes;
    const TClass_XFile* cargo_class = nullptr;
};

TEST_F(Sample_Hit_Test, AMoverWithinSpeedPlusOneOfAVertexHitsThatVertex) {
    // The crate is placed at (100, 50, 0), so its vertices sit at that offset with no turn
    // applied.
    TTest_Mesh_Object& target = Add_Crate(100, 50);
    // A corner of the pod's nose rim, (0.203186, 0.203186, 0.957826)
    // scaled 1.5 by its class, and a point 1.5 further out from the pod's
    // centre: no other vertex lies within 1.57 of it.
    const D3DVECTOR offset{0.304779f, 0.304779f, 1.436739f};
    const D3DVECTOR corner{100 + offset.x, 50 + offset.y, offset.z};
    // Scales the offset to length 1.5, so start lies 1.5 beyond the corner on the line from the
    // crate's centre.
    const float out = 1.5f / std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    const D3DVECTOR start{corner.x + offset.x * out, corner.y + offset.y * out, corner.z + offset.z * out};
    struct Case {
        double speed;
        bool hits;
    } cases[] = {{0.52, true}, {0.4, false}};
    for (const Case& c : cases) {
        D3DVECTOR hit{};
        EXPECT_EQ(target.Precise_Hit(start, hit, c.speed, 1.0), c.hits) << c.speed;
        if (c.hits) Expect_Vector_Near(hit, corner, 1e-4);
    }

    // The same through the collision test of a mover with that speed.
    testing::TTest_Object& mover = world.Add(10, start.x, start.y, 1.0);
    mover.Set_Position(start.x, start.y, start.z);
    mover.Speed = 0.52;
    D3DVECTOR hit{};
    bool shielded = false;
    // Collides_With reaches the same corner through the mover's own speed.
    EXPECT_TRUE(mover.Collides_With(target, hit, false, shielded));
    Expect_Vector_Near(hit, corner, 1e-4);
}

// The vertex test settles most vertices by their squared distance: a reach
// exactly at the nearest vertex's distance, a hair short of it, a wider one
// and reaches that are no usable number find the vertex that measuring each
// vertex in walk order finds.
TEST_F(Sample_Hit_Test, TheVertexTestFindsWhatMeasuringEveryVertexFinds) {
    // The crate's world matrix is the one the vertex walk below uses.
    const TTest_Mesh_Object& target = Add_Crate(100, 50);
    const D3DMATRIX& m = target.World_Matrix();
    // Points near the rim, a point well off to one side and the crate's centre.
    const D3DVECTOR points[] = {{100.7f, 50.2f, 0.3f}, {103.0f, 48.0f, -1.0f}, {100.0f, 50.0f, 0.0f}};
    for (const D3DVECTOR& point : points) {
        std::vector<std::pair<double, D3DVECTOR>> measured;
        // Gathers the distance from point to every placed vertex in walk order; the callback
        // returns false each time.
        Walk_Mesh_Vertices(*crate, m, [&](const D3DVECTOR& p) {
            // Distances are worked in double from the float coordinates.
            const double dx = static_cast<double>(p.x) - point.x, dy = static_cast<double>(p.y) - point.y,
                         dz = static_cast<double>(p.z) - point.z;
            measured.push_back({std::sqrt(dx * dx + dy * dy + dz * dz), p});
            return false;
        });
        ASSERT_FALSE(measured.empty());
        double nearest = measured[0].first;
        for (const auto& [distance, p] : measured) nearest = std::min(nearest, distance);
        // The nearest vertex's distance exactly, one representable value below it, 1.5 times it,
        // zero, a negative reach, NaN and infinity.
        const double reaches[] = {nearest, std::nextafter(nearest, 0.0), nearest * 1.5, 0.0, -1.0,
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
        for (const double reach : reaches) {
            // The expected vertex is the first in walk order within reach, not the nearest: at 1.5
            // times the nearest distance several may qualify and the earliest wins; with NaN no
            // comparison holds, so nothing is expected.
            const auto first = std::find_if(measured.begin(), measured.end(),
                                            [&](const auto& entry) { return entry.first <= reach; });
            D3DVECTOR found{};
            const bool hit = Find_Mesh_Vertex_Near(*crate, m, point, reach, found);
            // Hit and miss must agree with the measurement for every reach.
            ASSERT_EQ(hit, first != measured.end()) << point.x << " reach " << reach;
            if (hit) {
                // The vertex found must be the same one, component for component.
                EXPECT_EQ(found.x, first->second.x);
                EXPECT_EQ(found.y, first->second.y);
                EXPECT_EQ(found.z, first->second.z);
            }
        }
    }
}

// The hit index lets the search pass over runs of vertices only where none
// of them could be found. Sample models of one and of several frames, placed
// at the origin and far out, turned, shrunk, stretched and flattened: points
// on and near vertices and anywhere about the model find with the index the
// vertex they find without it, at the nearest vertex's distance, a hair short
// of it and at other reaches. An index of another model is not trusted.
// The stretch bounds how far the matrix carries any unit length (measured
// over many directions) and, for a turn with a scale, is that scale.
TEST(Mesh_Hit_Index, TheStretchBoundsEveryLengthTheMatrixMakes) {
    // turned_scale is a scale of (3, 0.5, 8) turned about y and then x, so its stretch should be
    // its largest scale, 8; shear has off-diagonal terms and no scale to compare with; holed
    // carries a NaN.
    D3DMATRIX turned_scale, turn, shear = IdentityMatrix, holed = IdentityMatrix;
    MakeScaleMatrix(turned_scale, 3, 0.5f, 8);
    RotationMatrixY(turn, 0.9f);
    // The result is written over one of the inputs.
    MatrixMultiply(turn, turned_scale, turned_scale);
    RotationMatrixX(turn, -2.3f);
    MatrixMultiply(turn, turned_scale, turned_scale);
    // A translation far out must not change the stretch.
    turned_scale.m[3][0] = 5000;  // the place does not stretch
    shear.m[1][0] = 4, shear.m[2][1] = -2.5f;
    holed.m[2][1] = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        D3DMATRIX m;
        double largest_scale;  // 0: not a turn with a scale
    } cases[] = {{"identity", IdentityMatrix, 1}, {"turned scale", turned_scale, 8}, {"shear", shear, 0}};
    for (const Case& c : cases) {
        // Matrix_Stretch bounds how far the matrix's upper 3 × 3 part can carry a unit length.
        const double stretch = Matrix_Stretch(c.m);
        if (c.largest_scale > 0) {
            // For a turned scale the bound is the largest scale itself, within a relative 1e-5.
            EXPECT_NEAR(stretch, c.largest_scale, c.largest_scale * 1e-5) << c.name;
        }
        double longest = 0;
        // Sixty longitudes in steps of 6 degrees and thirty latitudes from pole to pole give 1800
        // unit directions.
        for (int a = 0; a < 60; ++a)
            for (int b = 0; b < 30; ++b) {
                const double theta = a * kPi / 30, phi = b * kPi / 29;
                const double v[3] = {std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta), std::cos(phi)};
                double length = 0;
                for (int col = 0; col < 3; ++col) {
                    double sum = 0;
                    // The direction is taken as a row vector times the upper 3 × 3 part, the
                    // convention whose translation sits in row 3.
                    for (int row = 0; row < 3; ++row) sum += v[row] * c.m.m[row][col];
                    length += sum * sum;
                }
                longest = std::max(longest, std::sqrt(length));
            }
        // No sampled length may exceed the stretch.
        EXPECT_LE(longest, stretch) << c.name;
    }
    // A NaN in the matrix yields a NaN stretch, not a number.
    EXPECT_TRUE(std::isnan(Matrix_Stretch(holed)));
}

TEST(Mesh_Hit_Index, FindsWhatTheSearchWithoutItFinds) {
    // A fixed seed, 11, makes the random points the same on every run.
    Game_Random random(11);
    const auto uniform = [&](double low, double high) {
        // Maps Random_Range's 0 to 1000000 onto the span from low to high.
        return low + (high - low) * Random_Range(random, 0, 1000000) / 1000000.0;
    };
    const auto other = Load_Sample_Mesh("CargoPod.x");
    ASSERT_TRUE(other);
    // An index built for the cargo pod, passed below with other models; it must not change what
    // any search finds.
    const TMesh_Hit_Index other_index(*other);
    for (const char* name : {"Freighter.x", "Fighter.x", "OruLongbarge.x"}) {
        const auto mesh = Load_Sample_Mesh(name);
        ASSERT_TRUE(mesh);
        // Each model's own index, built once and used for every placement.
        const TMesh_Hit_Index index(*mesh);
        struct Placement {
            float scale_x, scale_y, scale_z, turn;
            D3DVECTOR at;
        } placements[] = {{1, 1, 1, 0, {0, 0, 0}},
                          {12.5f, 12.5f, 12.5f, 2.1f, {9000.25f, -4000.5f, 120.0f}},
                          {1e-3f, 1e-3f, 1e-3f, 0.7f, {3.0f, 4.0f, 5.0f}},
                          {3, 0.5f, 8, -1.3f, {-200, 77, 0}},
                          {2, 2, 0, 0.4f, {50, 50, 50}}};
        for (const Placement& placement : placements) {
            D3DMATRIX m, turn;
            MakeScaleMatrix(m, placement.scale_x, placement.scale_y, placement.scale_z);
            RotationMatrixY(turn, placement.turn);
            MatrixMultiply(turn, m, m);
            RotationMatrixZ(turn, placement.turn / 2);
            MatrixMultiply(turn, m, m);
            // The placement's position goes in the translation row.
            m.m[3][0] = placement.at.x, m.m[3][1] = placement.at.y, m.m[3][2] = placement.at.z;
            std::vector<D3DVECTOR> placed;
            Walk_Mesh_Vertices(*mesh, m, [&](const D3DVECTOR& p) {
                placed.push_back(p);
                return false;
            });
            ASSERT_FALSE(placed.empty());
            D3DVECTOR low, high;
            Mesh_Bounds(*mesh, m, low, high);
            // The largest extent of the placed box plus 1e-3, so the flattened and the shrunk
            // model still give jitter and margins of some size.
            const double size = std::max({high.x - low.x, high.y - low.y, high.z - low.z}) + 1e-3;
            std::vector<D3DVECTOR> points;
            // Every seventh vertex, plus a copy moved up to 2% of the size along each axis.
            for (std::size_t i = 0; i < placed.size(); i += 7) {
                points.push_back(placed[i]);
                points.push_back({static_cast<float>(placed[i].x + uniform(-0.02, 0.02) * size),
                                  static_cast<float>(placed[i].y + uniform(-0.02, 0.02) * size),
                                  static_cast<float>(placed[i].z + uniform(-0.02, 0.02) * size)});
            }
            // Forty points spread over the box grown by a quarter of the size on each side.
            for (int i = 0; i < 40; ++i)
                points.push_back({static_cast<float>(uniform(low.x - size / 4, high.x + size / 4)),
                                  static_cast<float>(uniform(low.y - size / 4, high.y + size / 4)),
                                  static_cast<float>(uniform(low.z - size / 4, high.z + size / 4))});
            for (const D3DVECTOR& point : points) {
                // The nearest vertex distance, found by measuring every placed vertex.
                double nearest = std::numeric_limits<double>::infinity();
                for (const D3DVECTOR& p : placed) {
                    const double dx = static_cast<double>(p.x) - point.x, dy = static_cast<double>(p.y) - point.y,
                                 dz = static_cast<double>(p.z) - point.z;
                    nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy + dz * dz));
                }
                for (const double reach :
                     {nearest, std::nextafter(nearest, 0.0), nearest * 2 + size / 50, nearest / 2, 0.0, -1.0}) {
                    D3DVECTOR plain{}, indexed{}, mistrusted{};
                    // The search with no index gives the expected answer.
                    const bool hit = Find_Mesh_Vertex_Near(*mesh, m, point, reach, plain);
                    // With the model's own index, the hit or miss must be the same.
                    ASSERT_EQ(Find_Mesh_Vertex_Near(*mesh, m, point, reach, indexed, &index), hit)
                        << name << " at " << point.x << " " << point.y << " " << point.z << " reach " << reach;
                    // With the cargo pod's index, the hit or miss must also be the same.
                    ASSERT_EQ(Find_Mesh_Vertex_Near(*mesh, m, point, reach, mistrusted, &other_index), hit);
                    if (!hit) continue;
                    // On a hit, both searches with an index must return the very vertex the plain
                    // search found.
                    EXPECT_TRUE(indexed == plain && mistrusted == plain) << name << " reach " << reach;
                }
            }
        }
    }
}

// A mesh made where a freed one was, with as many vertices, gets a hit
// index of its own, though an object still holds the old mesh's index: the
// old one's vertices lie elsewhere and would hide the new one's.
TEST(Mesh_Hit_Index, ANewMeshWhereAFreedOneWasGetsItsOwnIndex) {
    // Builds trees in one fixed buffer by placement new, so the second tree takes the address of
    // the first after it is destroyed; each of its 40 vertices lies on one axis at the corner
    // value, chosen by i % 3: with corner 5 they are (5, 0, 0), (0, 5, 0) and (0, 0, 5).
    TTest_World world;
    const auto make_tree = [](void* where, D3DVECTOR corner) {
        auto* root = new (where) TCD3DFileObject("D3DFile_Root");
        auto mesh = std::make_unique<TCD3DFileObject>("Hull");
        std::vector<D3DVECTOR> points(40, D3DVECTOR{0, 0, 0});
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = {corner.x * static_cast<float>(i % 3 == 0), corner.y * static_cast<float>(i % 3 == 1),
                         corner.z * static_cast<float>(i % 3 == 2)};
        mesh->SetMeshGeometry(points);
        root->AddChild(std::move(mesh));
        return root;
    };
    // Storage for exactly one tree; each tree built there is destroyed by an explicit destructor
    // call, since it is never deleted.
    alignas(TCD3DFileObject) unsigned char storage[sizeof(TCD3DFileObject)];
    TCD3DFileObject* small = make_tree(storage, {1, 1, 1});
    world.Meshes.Meshes["small.x"] = small;
    TTest_Mesh_Object first(&world.Context);
    first.Set_Model("small.x", "", "", true);
    first.Refresh_World_Matrix();
    D3DVECTOR hit{};
    // The first hit search leaves the first object holding a hit index for the small mesh.
    ASSERT_TRUE(first.Precise_Hit({1, 0, 0}, hit, 0.0, 1e-3));  // the first object now holds the index

    // The small tree is destroyed in place while the first object still exists.
    small->~TCD3DFileObject();
    TCD3DFileObject* large = make_tree(storage, {5, 5, 5});
    // The test depends on the large tree having the small one's address.
    ASSERT_EQ(static_cast<void*>(large), static_cast<void*>(small));
    // The mesh table drops the old name and lists the new tree under its own.
    world.Meshes.Meshes.erase("small.x");
    world.Meshes.Meshes["large.x"] = large;
    TTest_Mesh_Object second(&world.Context);
    second.Set_Model("large.x", "", "", true);
    second.Refresh_World_Matrix();
    // The large mesh's vertex (0, 5, 0) is found.
    EXPECT_TRUE(second.Precise_Hit({0, 5, 0}, hit, 0.0, 1e-3));
    Expect_Vector_Near(hit, {0, 5, 0});
    // (0, 1, 0) was a vertex only of the small mesh, so nothing is found there.
    EXPECT_FALSE(second.Precise_Hit({0, 1, 0}, hit, 0.0, 1e-3));
    // The large tree is destroyed in place before the buffer goes out of scope.
    large->~TCD3DFileObject();
}

TEST_F(Sample_Hit_Test, HitsFollowTheModelAsItMovesWithoutAnyDrawing) {
    // The crate starts at (100, 50, 0).
    TTest_Mesh_Object& target = Add_Crate(100, 50);
    target.Step = {10, 0, 0};
    target.Heading = kPi / 2;  // the pod's handle (+y) now points to -x
    // One full step moves the crate 10 along x, and the hit test must see the new place with no
    // drawing in between.
    world.List->Update_All(kStep_Milliseconds);
    ASSERT_NEAR(target.Position().x, 110, 1e-4);
    // The top of the handle: (0.095783, 0.622587, 0.095783) × 1.5, turned a
    // quarter.
    const D3DVECTOR handle{110 - 0.933881f, 50 + 0.143675f, 0.143675f};
    D3DVECTOR hit{};
    EXPECT_TRUE(target.Precise_Hit(handle, hit, 0.0, 1e-3));
    Expect_Vector_Near(hit, handle, 1e-4);
    // Where the crate was before its step, nothing is hit.
    EXPECT_FALSE(target.Precise_Hit({100 - 0.933881f, 50.143675f, 0.143675f}, hit, 0.0, 0.5));

    // Placed anew from outside its step, it is hit at once where it now is.
    target.Set_Position(-300, 20, 0);
    // After Set_Position the handle is hit at its new place straight away, with no step in
    // between.
    EXPECT_TRUE(target.Precise_Hit({-300 - 0.933881f, 20.143675f, 0.143675f}, hit, 0.0, 1e-3));
}

TEST_F(Sample_Hit_Test, TheClassGivesNamesPlacementColoursAndPoints) {
    // A crate built from the sample "Cargo" class, at the origin.
    TTest_Mesh_Object& crate_object = Add_Crate(0, 0);
    EXPECT_EQ(crate_object.Mesh_Class_Name(), "Cargo");
    EXPECT_EQ(crate_object.Get_XFile_Name(), "CargoPod.x");
    EXPECT_DOUBLE_EQ(crate_object.Placement().Scale_X, 1.5);
    EXPECT_DOUBLE_EQ(crate_object.Placement().Spin_Speed, 0.02);
    // The mask drops the top byte, so only the colour channels are compared.
    EXPECT_EQ(crate_object.Firing_Flash_Colour() & 0xFFFFFF, RGBA_MAKE(255, 230, 180, 0));
    // The light table is numbered from 1.
    ASSERT_EQ(crate_object.Get_Light_Point_Count(), 1);
    Expect_Vector_Near(crate_object.Get_Light_Point(1), {0, 0, 1});
    // The size comes from the class: base radius 1 at scale 1.5.
    EXPECT_DOUBLE_EQ(crate_object.Get_Size(), 1.5);

    // A hull with weapon mounts.
    const TClass_XFile* hull = Find_XFile_Class_By_Name(classes, "Warden Hull");
    ASSERT_NE(hull, nullptr);
    // A ship that belongs to no world; applying the class needs neither a context nor a model.
    TTest_Mesh_Object ship;
    Apply_XFile_Class_To_Object(ship, *hull);
    ASSERT_EQ(ship.Get_Firing_Point_Count(), hull->Number_Of_Firing_Points);
    // Firing points are numbered from 1 up to the count.
    for (int i = 1; i <= ship.Get_Firing_Point_Count(); ++i) {
        D3DVECTOR position;
        std::uint16_t start = 0, end = 0;
        ASSERT_TRUE(ship.Get_Firing_Point(i, position, start, end));
        // The class's table is read at the same index i, starting at 1.
        const TXFile_Firing_Point& expected = hull->Firing_Points[static_cast<std::size_t>(i)];
        Expect_Vector_Near(position, {static_cast<float>(expected.X), static_cast<float>(expected.Y),
                                      static_cast<float>(expected.Z)});
        EXPECT_EQ(start, expected.Arc_Start);
        EXPECT_EQ(end, expected.Arc_End);
    }
    EXPECT_EQ(ship.Get_Engine_Point_Count(), hull->Number_Of_Engine_Points);
}

// ---- Point tables

TEST(XFile_Object_Points, OutsideTheTableGiveZeroAndLeaveTheRest) {
    // One firing point, one engine point and one light point, each found at index 1.
    TTest_Mesh_Object object;
    object.Add_Firing_Point({1, 2, 3}, 100, 200);
    object.Add_Engine_Point({4, 5, 6}, {0, -1, 0}, RGBA_MAKE(1, 2, 3, 0), 2.5);
    object.Add_Light_Point({7, 8, 9});
    // 0, one past the end, and a negative index all fall outside the tables.
    for (const int index : {0, 2, -1}) {
        SCOPED_TRACE(index);
        D3DVECTOR position{9, 9, 9}, offset{9, 9, 9};
        std::uint16_t start = 11, end = 12;
        EXPECT_FALSE(object.Get_Firing_Point(index, position, start, end));
        // A failed lookup sets the position to zero but leaves the arc values as they were.
        EXPECT_EQ(position, D3DVECTOR{});
        EXPECT_EQ(start, 11);
        EXPECT_EQ(end, 12);
        D3DCOLOR colour = 7;
        double radius = 8;
        position = {9, 9, 9};
        EXPECT_FALSE(object.Get_Engine_Point(index, position, offset, colour, radius));
        EXPECT_EQ(position, D3DVECTOR{});
        // The engine lookup likewise leaves the colour untouched.
        EXPECT_EQ(colour, 7u);
        // An index outside the light table gives the zero vector.
        EXPECT_EQ(object.Get_Light_Point(index), D3DVECTOR{});
    }
    D3DVECTOR position, offset;
    std::uint16_t start = 0, end = 0;
    // Index 1 returns the point exactly as it was added.
    ASSERT_TRUE(object.Get_Firing_Point(1, position, start, end));
    EXPECT_EQ(position, (D3DVECTOR{1, 2, 3}));
    EXPECT_EQ(start, 100);
    EXPECT_EQ(end, 200);
    D3DCOLOR colour = 0;
    double radius = 0;
    ASSERT_TRUE(object.Get_Engine_Point(1, position, offset, colour, radius));
    EXPECT_EQ(offset, (D3DVECTOR{0, -1, 0}));
    EXPECT_DOUBLE_EQ(radius, 2.5);
}

// ---- The record

std::unique_ptr<TTest_Mesh_Object> Filled_Object() {
    // Sets every recorded field away from its default, so a field lost in the record would show in
    // the bytes; the object has no context, and Set_Model is called with false.
    auto object = std::make_unique<TTest_Mesh_Object>();
    object->Set_ID(42);
    object->Set_Object_Name("Rock");
    object->Set_Position(1, 2, 3);
    object->Set_Model("small.x", "skin.bmp", "glass.bmp", false);
    object->Set_Base_Model_Radius(4.5);
    object->Set_Mesh_Class_Name("Big Rock");
    object->Set_Drawn(true);
    TXFile_Placement& p = object->Placement();
    // Seventeen placement values in declaration order, the same count as the seventeen floats
    // Record_With_Firing_Count writes.
    p = {1.5, 2.5, 3.5, 4, 5, 6, 1.25, 1.5, 1.75, 0.1, 0.2, 0.3, 0, 0, 1, 0.02, 2.75};
    object->Set_Colours(RGBA_MAKE(10, 20, 30, 0), RGBA_MAKE(40, 50, 60, 0));
    object->Set_Explosion("Big Bang", RGBA_MAKE(70, 80, 90, 0), 12.5);
    object->Add_Firing_Point({1, 0, 0}, 3300, 300);
    object->Add_Firing_Point({-1, 0, 0}, 900, 2700);
    object->Add_Engine_Point({0, -2, 0}, {0, -0.5f, 0}, RGBA_MAKE(0, 128, 255, 0), 0.75);
    object->Add_Light_Point({0, 0, 1});
    object->Add_Light_Point({0, 1, 0});
    object->Heading = 1.0;
    // Refreshed so the stored world matrix is not the identity when it is written.
    object->Refresh_World_Matrix();
    return object;
}

// A record read back and written again must give the same bytes, and its fields must match the
// original.
TEST(XFile_Object_Record, WritesReadsAndWritesTheSameBytes) {
    const auto original = Filled_Object();
    const auto first = testing::Written_Bytes([&](TValue_Writer& w) { original->Save_To_Stream(w); });
    TTest_Mesh_Object copy;
    auto reader = testing::Reader_Of(first);
    ASSERT_TRUE(copy.Load_From_Stream(reader));
    // No bytes may be left, so the load reads exactly what the save wrote.
    EXPECT_EQ(reader.Bytes_Left(), 0u);
    const auto second = testing::Written_Bytes([&](TValue_Writer& w) { copy.Save_To_Stream(w); });
    EXPECT_EQ(first, second);

    EXPECT_EQ(copy.Get_ID(), 42);
    EXPECT_EQ(copy.Get_Extra_Name(), "glass.bmp");
    EXPECT_EQ(copy.Mesh_Class_Name(), "Big Rock");
    EXPECT_EQ(copy.Placement(), original->Placement());
    // The world matrix is read back as stored, not rebuilt from the fields.
    EXPECT_EQ(copy.World_Matrix(), original->World_Matrix());
    EXPECT_EQ(copy.Explosion_Effect(), "Big Bang");
    EXPECT_EQ(copy.Get_Firing_Point_Count(), 2);
    EXPECT_EQ(copy.Get_Engine_Point_Count(), 1);
    EXPECT_EQ(copy.Get_Light_Point_Count(), 2);
    // A read record names its model but does not take it up here.
    EXPECT_EQ(copy.Mesh(), nullptr);
}

// A cut record and placement values a float cannot hold are both refused with Game_Error.
TEST(XFile_Object_Record, DamagedRecordsFailWithAnError) {
    const auto original = Filled_Object();
    const auto bytes = testing::Written_Bytes([&](TValue_Writer& w) { original->Save_To_Stream(w); });
    // Cut anywhere inside the mesh record, reading fails rather than
    // leaving a half-read table.
    for (std::size_t keep : {bytes.size() - 1, bytes.size() - 20, bytes.size() / 2}) {
        // The length kept names the case in a failure.
        SCOPED_TRACE(keep);
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
        TTest_Mesh_Object copy;
        auto reader = testing::Reader_Of(cut);
        EXPECT_THROW(copy.Load_From_Stream(reader), Game_Error);
        // A refused record leaves the light table empty, not partly filled.
        EXPECT_EQ(copy.Get_Light_Point_Count(), 0);
    }

    // A placement value that no single float holds would overflow the
    // matrices built from it.
    for (const double bad : {1e300, -1e300, std::nan("")}) {
        const auto damaged = Filled_Object();
        // 1e300 is far beyond the largest float (about 3.4e38), and NaN is not a number at all;
        // the value is written as it stands and must be refused on reading.
        damaged->Placement().Scale_Y = bad;
        const auto written = testing::Written_Bytes([&](TValue_Writer& w) { damaged->Save_To_Stream(w); });
        TTest_Mesh_Object copy;
        auto reader = testing::Reader_Of(written);
        EXPECT_THROW(copy.Load_From_Stream(reader), Game_Error) << bad;
    }
}

// A mesh record written value by value up to its firing count, so a test can
// make the count claim more points than follow.
std::vector<std::uint8_t> Record_With_Firing_Count(std::uint16_t count, int points_written) {
    // Writes the mesh record value by value, with the firing count and each point (a vector and
    // two words) as the caller asks, followed by two more zero words.
    return testing::Written_Bytes([&](TValue_Writer& w) {
        const testing::TTest_Object base(0);
        // The qualified call writes only the base record of a kind-0 test object.
        base.TSpace_Object::Save_To_Stream(w);
        for (int i = 0; i < 3; ++i) Write_String(w, "");
        Write_Float(w, 0);
        Write_Vector(w, {});
        Write_Vector(w, {});
        Write_Bool(w, false);
        Write_Matrix(w, IdentityMatrix);
        Write_String(w, "");
        // The seventeen placement values, all zero.
        for (int i = 0; i < 17; ++i) Write_Float(w, 0);
        Write_D3D_Color(w, 0);
        Write_D3D_Color(w, 0);
        Write_String(w, "");
        Write_D3D_Color(w, 0);
        Write_Float(w, 0);
        // The count of firing points claimed, which may exceed the points that follow.
        Write_Word(w, count);
        for (int i = 0; i < points_written; ++i) {
            Write_Vector(w, {1, 2, 3});
            Write_Word(w, 10);
            Write_Word(w, 20);
        }
        Write_Word(w, 0);
        Write_Word(w, 0);
    });
}

// A count matching the points written reads; a count of 65535 with one point written is refused
// with a message naming the count, and the table stays empty.
TEST(XFile_Object_Record, ACountBeyondTheRecordIsRefused) {
    {
        TTest_Mesh_Object object;
        // Two points claimed and two written: the record reads.
        auto reader = testing::Reader_Of(Record_With_Firing_Count(2, 2));
        ASSERT_TRUE(object.Load_From_Stream(reader));
        EXPECT_EQ(object.Get_Firing_Point_Count(), 2);
    }
    TTest_Mesh_Object object;
    auto reader = testing::Reader_Of(Record_With_Firing_Count(65535, 1));
    try {
        object.Load_From_Stream(reader);
        // Reaching this line means the short record was accepted.
        FAIL() << "a record of 65535 firing points holding one was read";
    } catch (const Game_Error& error) {
        // The error text must carry the claimed count, 65535 items.
        EXPECT_NE(std::string(error.what()).find("65535 items"), std::string::npos) << error.what();
    }
    EXPECT_EQ(object.Get_Firing_Point_Count(), 0);
}

// ---- Saved systems

TEST(XFile_Object_In_A_System, ReadBackItTakesUpItsModelAndIsHitWhereItStands) {
    // Gives kind 1 its maker, so the list load builds TTest_Mesh_Object for it.
    TScoped_Space_Object_Kind planets(1, Make_Test_Mesh_Object);
    TTest_World world;
    auto tree = Small_Tree();
    // The first world's table lists the tree under the name its object uses.
    world.Meshes.Meshes["small.x"] = tree.get();
    auto object = std::make_unique<TTest_Mesh_Object>(&world.Context);
    object->Set_Model("small.x", "", "", true);
    object->Set_Position(200, 100, 0);
    world.List->Add_Object(std::move(object));
    const auto bytes = testing::Written_Bytes([&](TValue_Writer& w) { world.List->Save_Space_Object_List(w); });

    TTest_World later;
    // The second world lists the same tree under the same name, so the read object can take it up.
    later.Meshes.Meshes["small.x"] = tree.get();
    auto reader = testing::Reader_Of(bytes);
    // The list is read into a second world, as a saved system would be loaded.
    ASSERT_TRUE(later.List->Load_Space_Object_List(reader, "system.map"));
    const auto* read = dynamic_cast<const TXFile_Object*>(later.List->Get_Object_At(1));
    ASSERT_NE(read, nullptr);
    // The read object takes up its model from the second world's table.
    EXPECT_EQ(read->Mesh(), tree.get());
    D3DVECTOR hit;
    // Heading 0 and the place (200, 100, 0) put the loose vertex (0, 4, 0) at (200, 104, 0).
    EXPECT_TRUE(read->Precise_Hit({200, 104, 0}, hit, 0.0, 1e-3));  // the loose vertex (0, 4, 0)
    // Saving the second world must reproduce the first save byte for byte.
    EXPECT_EQ(testing::Written_Bytes([&](TValue_Writer& w) { later.List->Save_Space_Object_List(w); }), bytes);
}

}  // namespace
}  // namespace vantorex

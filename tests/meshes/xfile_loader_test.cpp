// Building the frame tree from .x text: triangulation, material groups,
// materials, normals, frame transforms and the objects that are skipped.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "meshes/xfile_loader.h"
#include "foundation/d3d_math.h"
#include "foundation/game_error.h"

namespace vantorex {
namespace {

// The .x text header put in front of every body, so each case writes only the objects that follow
// it.
constexpr const char* kHeader = "xof 0303txt 0032\n";

// Everything one load produces: the root (null when the load fails), the error text, and each line
// the Problem, Trace and Texture hooks passed, in the order they came.
struct Loaded {
    std::unique_ptr<TCD3DFileObject> root;
    std::vector<std::string> problems;
    std::vector<std::string> trace;
    std::vector<std::string> textures;
    std::string error;
};

// The lambdas capture result by reference and append to its vectors; the header is prepended here
// so the bodies hold objects only.
Loaded Load(const std::string& body) {
    Loaded result;
    XFile_Load_Hooks hooks;
    hooks.Problem = [&](const std::string& line) { result.problems.push_back(line); };
    hooks.Trace = [&](const std::string& line) { result.trace.push_back(line); };
    hooks.Texture = [&](const std::string& name) { result.textures.push_back(name); };
    result.root = Build_XFile_Frames(std::string(kHeader) + body, hooks, result.error);
    return result;
}

// Six vertices on a row; faces given as text.
std::string Six_Vertex_Mesh(const std::string& name, const std::string& faces, const std::string& children = "") {
    // Six vertices, so any corner from 0 to 5 is in range; children go after the faces and before
    // the closing brace, which makes them child objects of the mesh.
    return "Mesh " + name + " { 6; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;, -1;1;0;, -1;0;0;;\n" + faces + "\n" + children +
           "}\n";
}

std::vector<std::uint16_t> Indices(const TCD3DFileObject& mesh) { return mesh.Indices(); }

// A face of n corners becomes a fan of n - 2 triangles that share its first corner, so 0,1,2,3,4
// gives (0,1,2), (0,2,3), (0,3,4); with no material list every triangle lands in a single group 0.
TEST(XFile_Loader, FacesBecomeFansInOneIndexArray) {
    const struct {
        const char* faces;
        std::vector<std::uint16_t> indices;
    } cases[] = {
        {"1; 3; 0,1,2;;", {0, 1, 2}},
        {"1; 4; 0,1,2,3;;", {0, 1, 2, 0, 2, 3}},
        {"1; 5; 0,1,2,3,4;;", {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {"3; 2; 0,1;, 1; 5;, 3; 5,4,3;;", {5, 4, 3}},  // faces of two or fewer corners add nothing
        {"0;;", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faces);
        const Loaded loaded = Load(Six_Vertex_Mesh("M", c.faces));
        ASSERT_TRUE(loaded.root) << loaded.error;
        // No frame wraps the mesh, so it is the root's first child.
        const TCD3DFileObject* mesh = loaded.root->GetFirstChild();
        ASSERT_TRUE(mesh && mesh->IsMesh());
        EXPECT_EQ(Indices(*mesh), c.indices);
        EXPECT_EQ(mesh->GroupCount(), 1);
        EXPECT_EQ(mesh->Group(0).IndexCount, c.indices.size());
    }
}

// Material numbers 1, 0, 1 for three faces: group 0 takes face 1 alone, and group 1 takes faces 0
// and 2 in file order.
TEST(XFile_Loader, FacesAreGroupedByMaterialInFaceOrder) {
    const std::string body =
        "Material Shared { 0;0;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"blue.bmp\"; } }\n" +
        Six_Vertex_Mesh("M", "3; 3;0,1,2;, 3;0,2,3;, 3;3,4,5;;",
                        "MeshMaterialList { 2; 3; 1, 0, 1;;\n"
                        "  Material { 1;0;0;0.5;; 8; 1;1;1;; 0.25;0;0;; TextureFilename { \"red.bmp\"; } }\n"
                        "  { Shared }\n"
                        "}\n");
    const Loaded loaded = Load(body);
    ASSERT_TRUE(loaded.root) << loaded.error;
    const TCD3DFileObject& mesh = *loaded.root->GetFirstChild();
    // The index array is ordered by group, not by face: face 1's triangle (0,2,3) comes first,
    // then faces 0 and 2.
    EXPECT_EQ(Indices(mesh), (std::vector<std::uint16_t>{0, 2, 3, 0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(mesh.GroupCount(), 2);
    const auto group0 = mesh.GetMeshMaterial(0);
    const auto group1 = mesh.GetMeshMaterial(1);
    ASSERT_TRUE(group0 && group1);
    // Group 0 holds 3 indices from 0; group 1 holds 6 from 3, so the groups cover the 9 indices
    // end to end.
    EXPECT_EQ(group0->IndexCount, 3u);
    EXPECT_EQ(group0->FirstIndex, 0u);
    EXPECT_EQ(group1->IndexCount, 6u);
    EXPECT_EQ(group1->FirstIndex, 3u);
    // Asking for a group past the last one gives an empty result rather than throwing.
    EXPECT_FALSE(mesh.GetMeshMaterial(2));

    // Inline material first, the referenced one second.
    EXPECT_EQ(group0->TextureName, "red.bmp");
    // The inline numbers fill diffuse r, g, b, a, then power, specular r, g, b and emissive r, g,
    // b; ambient alpha is expected to match the 0.5 given as the fourth colour number.
    EXPECT_FLOAT_EQ(group0->Material.diffuse.r, 1);
    EXPECT_FLOAT_EQ(group0->Material.ambient.a, 0.5f);
    EXPECT_FLOAT_EQ(group0->Material.power, 8);
    // Only three specular numbers are given, so its alpha is expected to be 0.
    EXPECT_FLOAT_EQ(group0->Material.specular.a, 0);
    EXPECT_FLOAT_EQ(group0->Material.emissive.r, 0.25f);
    // The name is stored, but no surface index is assigned; names go out through the Texture hook
    // instead.
    EXPECT_EQ(group0->TextureIndex, kNo_Surface);
    EXPECT_EQ(group1->TextureName, "blue.bmp");
    EXPECT_FLOAT_EQ(group1->Material.diffuse.b, 1);
    // The hook is called in group order, not in the order the materials appear in the file.
    EXPECT_EQ(loaded.textures, (std::vector<std::string>{"red.bmp", "blue.bmp"}));
    // One material with alpha 0.5 sends the whole mesh to the blended pass.
    EXPECT_TRUE(mesh.Blended);
}

// A list of one material and a list whose face count (1) differs from the mesh's two faces are
// both expected to leave all six indices in group 0.
TEST(XFile_Loader, OneMaterialOrAMismatchedListPutsEveryFaceInGroupZero) {
    for (const char* list : {"MeshMaterialList { 1; 2; 0, 0;; }", "MeshMaterialList { 2; 1; 1;; }"}) {
        SCOPED_TRACE(list);
        const Loaded loaded = Load(Six_Vertex_Mesh("M", "2; 3;0,1,2;, 3;3,4,5;;", std::string(list) + "\n"));
        ASSERT_TRUE(loaded.root) << loaded.error;
        const TCD3DFileObject& mesh = *loaded.root->GetFirstChild();
        EXPECT_EQ(mesh.GroupCount(), 1);
        EXPECT_EQ(mesh.Group(0).IndexCount, 6u);
        // Group 0 keeps its white starting material.
        EXPECT_FLOAT_EQ(mesh.Group(0).Material.diffuse.g, 1);
        // No material with alpha below 1 applies, so the mesh stays out of the blended pass.
        EXPECT_FALSE(mesh.Blended);
    }
}

// Faces 1 and 2 use materials 16 and 17 and are dropped. Face 0 uses group 15, so 16 groups exist
// (0 to 14 empty) but only 3 indices remain.
TEST(XFile_Loader, MaterialGroupsFromSixteenAreDroppedWithALogLine) {
    const Loaded loaded = Load(Six_Vertex_Mesh("Many", "3; 3;0,1,2;, 3;0,2,3;, 3;3,4,5;;",
                                               "MeshMaterialList { 18; 3; 15, 16, 17;; }\n"));
    ASSERT_TRUE(loaded.root) << loaded.error;
    const TCD3DFileObject& mesh = *loaded.root->GetFirstChild();
    EXPECT_EQ(mesh.GroupCount(), 16);
    EXPECT_EQ(Indices(mesh), (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(mesh.Group(15).IndexCount, 3u);
    // A single problem line counts both dropped faces.
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0],
              "TDirect3DxFile.ParseMesh: Many - 2 faces of material groups 16 and above are not drawn");
}

// Each set is taken only when its count equals the vertex count; a shorter set is ignored as a
// whole.
TEST(XFile_Loader, NormalsAndTextureCoordinatesAreUsedOnlyWhenTheyCoverEveryVertex) {
    const std::string three = "Mesh T { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;\n";
    {
        const Loaded loaded = Load(three + "MeshNormals { 3; 1;0;0;, 0;1;0;, 0;0;-1;; 1; 3;0,1,2;; }\n"
                                           "MeshTextureCoords { 3; 0;0;, 1;0;, 0.5;1;; } }\n");
        ASSERT_TRUE(loaded.root) << loaded.error;
        const auto& v = loaded.root->GetFirstChild()->Vertices();
        // Normals are copied per vertex in file order, so vertex 2 takes (0,0,-1) as written, not
        // a computed normal.
        EXPECT_FLOAT_EQ(v[0].nx, 1);
        EXPECT_FLOAT_EQ(v[2].nz, -1);
        EXPECT_FLOAT_EQ(v[2].tu, 0.5f);
        EXPECT_FLOAT_EQ(v[2].tv, 1);
    }
    {
        // Two normals for three vertices: ignored, normals computed;
        // two texture coordinates: ignored.
        const Loaded loaded = Load(three + "MeshNormals { 2; 1;0;0;, 0;1;0;; 0;; }\n"
                                           "MeshTextureCoords { 2; 0.5;0.5;, 1;1;; } }\n");
        ASSERT_TRUE(loaded.root) << loaded.error;
        for (const D3DVERTEX& v : loaded.root->GetFirstChild()->Vertices()) {
            // (p1 - p0) x (p2 - p1) of a counter-clockwise triangle in z = 0.
            EXPECT_FLOAT_EQ(v.nz, 1);
            // The ignored coordinates leave tu at zero.
            EXPECT_FLOAT_EQ(v.tu, 0);
        }
    }
}

// The mesh is built through SetMeshGeometry, AddFace and ComputeNormals with no text. Each vertex
// is expected to get the unit direction of the face normals around it, or (0,0,1) when no triangle
// uses it.
TEST(XFile_Loader, ComputedNormalsAverageTheFacesAndFallBackForLoneVertices) {
    TCD3DFileObject mesh("M");
    // A roof: two faces meeting at the ridge (vertices 1 and 2); vertex 5
    // is used by no triangle; triangle (0, 0, 1) has no area.
    const D3DVECTOR positions[] = {{-1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {-1, 0, 1}, {1, 0, 0}, {9, 9, 9}};
    mesh.SetMeshGeometry(positions);
    // Each face is its corner count followed by its corners: four faces of three corners each.
    const std::uint32_t faces[] = {3, 0, 1, 2, 3, 0, 2, 3, 3, 1, 4, 2, 3, 0, 0, 1};
    ASSERT_TRUE(mesh.AddFace(0, faces, 4));
    mesh.ComputeNormals();
    const auto& v = mesh.Vertices();
    const float s = std::sqrt(0.5f);
    // Both left-slope faces give (1,1,0) x (0,0,1) = (1,-1,0); scaled to unit length that is
    // (s,-s,0). The zero-area triangle adds a zero cross product, so it does not tilt vertex 0.
    EXPECT_NEAR(v[0].nx, s, 1e-5);
    EXPECT_NEAR(v[0].ny, -s, 1e-5);
    // At the ridge the two slopes' normals cancel in x.
    EXPECT_NEAR(v[1].nx, 0, 1e-5);
    // Vertex 1 sums (1,-1,0) from the left slope and (-1,-1,0) from the right slope, (1,-1,0) x
    // (-1,1,1). The sum (0,-2,0) is left along y only.
    EXPECT_NEAR(std::abs(v[1].ny), 1, 1e-5);
    // Vertex 5 is in no triangle, so it gets the fallback normal (0,0,1).
    EXPECT_NEAR(v[5].nz, 1, 1e-6);
    EXPECT_NEAR(v[5].nx, 0, 1e-6);
}

TEST(XFile_Loader, FramesKeepFileOrderAndMirrorTheirTransform) {
    const Loaded loaded = Load(
        "Frame Outer {\n"
        "  FrameTransformMatrix { 1,0,2,0, 0,1,3,0, 4,5,1,0, 6,7,5,1;; }\n"
        "  Frame InnerA { }\n"
        "  Frame InnerB { Mesh Hull { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } }\n"
        "}\n"
        "Mesh Loose { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n");
    ASSERT_TRUE(loaded.root) << loaded.error;
    // A root frame named D3DFile_Root holds the top-level frames and meshes as children, in file
    // order.
    EXPECT_EQ(loaded.root->GetFrameName(), "D3DFile_Root");
    const TCD3DFileObject* outer = loaded.root->GetFirstChild();
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->GetFrameName(), "Outer");
    const D3DMATRIX& m = outer->GetFrameMatrix();
    // The file matrix is read row by row, with z mirrored: each entry in the z row or the z column
    // changes sign, and the entry in both keeps it. For example, 2 becomes -2, 4 becomes -4, and
    // the 1 at z,z stays 1.
    const D3DMATRIX expected = {{{1, 0, -2, 0}, {0, 1, -3, 0}, {-4, -5, 1, 0}, {6, 7, -5, 1}}};
    EXPECT_EQ(m, expected);
    EXPECT_EQ(outer->GetFirstChild()->GetFrameName(), "InnerA");
    EXPECT_EQ(outer->GetFirstChild()->GetNextSibling()->GetFrameName(), "InnerB");
    EXPECT_EQ(outer->GetFirstChild()->GetNextSibling()->GetFirstChild()->GetFrameName(), "Hull");
    EXPECT_EQ(outer->GetNextSibling()->GetFrameName(), "Loose");
    // InnerA has no FrameTransformMatrix, so it keeps the identity.
    EXPECT_EQ(loaded.root->GetFirstChild()->GetFirstChild()->GetFrameMatrix(), IdentityMatrix);

    // The root is not counted: three frames (Outer, InnerA, InnerB) and two meshes of 3 vertices,
    // 1 triangle and 1 group each.
    const XFile_Tree_Totals totals = Count_XFile_Tree(*loaded.root);
    EXPECT_EQ(totals.Frames, 3);
    EXPECT_EQ(totals.Meshes, 2);
    EXPECT_EQ(totals.Vertices, 6);
    EXPECT_EQ(totals.Triangles, 2);
    EXPECT_EQ(totals.Groups, 2);
}

// Each bad object comes before a good mesh. The bad one is expected to be dropped with exactly one
// problem line while loading continues, so Good becomes the root's only child.
TEST(XFile_Loader, ObjectsWhoseDataCannotBeUsedAreSkippedAndReported) {
    const std::string good = "Mesh Good { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n";
    const struct {
        const char* what;
        std::string body;
        const char* problem;
    } cases[] = {
        {"vertices end early", "Mesh Bad { 3; 0;0;0;, 1;0;0;; }", "Bad - the vertices end early, mesh skipped"},
        {"corner outside", "Mesh Bad { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,3;; }",
         "Bad - face 0 names vertex 3 of 3, mesh skipped"},
        {"faces end early", "Mesh Bad { 3; 0;0;0;, 1;0;0;, 0;1;0;; 2; 3;0,1,2;; }", "Bad - the faces end early"},
        {"count not whole", "Mesh Bad { 2.5; }", "Bad - no vertex count"},
        {"short normals",
         "Mesh Bad { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshNormals { 3; 1;0;0;; } }",
         "Bad - the normals cannot be read"},
        {"short material list",
         "Mesh Bad { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 2; 1; } }",
         "Bad - the material list cannot be read"},
        {"short matrix", "Frame Bad { FrameTransformMatrix { 1,0,0; } " + good + "}",
         "ParseFrame: Bad - the transform matrix cannot be read, frame skipped"},
        // 79 characters fit beside the end mark; 80 do not.
        {"frame name of 80", "Frame " + std::string(80, 'F') + " { " + good + "}",
         "the name is 80 characters long, frame skipped"},
        {"mesh name of 80", "Mesh " + std::string(80, 'M') + " { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }",
         "the name is 80 characters long, mesh skipped"},
    };
    // Problem lines carry a prefix, so only the part given in the table is matched, as a
    // substring.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded loaded = Load(c.body + "\n" + good);
        ASSERT_TRUE(loaded.root) << loaded.error;
        const TCD3DFileObject* first = loaded.root->GetFirstChild();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->GetFrameName(), "Good");
        EXPECT_EQ(first->GetNextSibling(), nullptr);
        ASSERT_EQ(loaded.problems.size(), 1u);
        EXPECT_NE(loaded.problems[0].find(c.problem), std::string::npos) << loaded.problems[0];
    }
}

// The reference to Missing gets no number. The short material takes number 0 but cannot be read,
// and the green one takes 1.
TEST(XFile_Loader, MaterialsThatCannotBeReadAreSkippedButKeepTheirNumber) {
    const Loaded loaded = Load(Six_Vertex_Mesh(
        "M", "2; 3;0,1,2;, 3;3,4,5;;",
        "MeshMaterialList { 2; 2; 0, 1;;\n"
        "  { Missing }\n"
        "  Material { 1;0;0;1;; }\n"
        "  Material { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; }\n"
        "}\n"));
    ASSERT_TRUE(loaded.root) << loaded.error;
    const TCD3DFileObject& mesh = *loaded.root->GetFirstChild();
    // The unresolved reference gives no number; the short material takes 0.
    EXPECT_FLOAT_EQ(mesh.Group(0).Material.diffuse.r, 1);  // untouched white
    EXPECT_FLOAT_EQ(mesh.Group(1).Material.diffuse.g, 1);
    EXPECT_FLOAT_EQ(mesh.Group(1).Material.diffuse.r, 0);
    // Both problems are reported in the order the list gives them.
    ASSERT_EQ(loaded.problems.size(), 2u);
    EXPECT_NE(loaded.problems[0].find("{Missing} names no material"), std::string::npos);
    EXPECT_NE(loaded.problems[1].find("material 0 cannot be read"), std::string::npos);
}

// Indices are 16-bit, so 65535 vertices (indices 0 to 65534) load and 65536 do not.
TEST(XFile_Loader, MeshesOverTheSixteenBitLimitAreRefused) {
    for (const int vertices : {65535, 65536}) {
        SCOPED_TRACE(vertices);
        std::string body = "Mesh Big { " + std::to_string(vertices) + ";\n";
        for (int i = 0; i < vertices; ++i) body += std::to_string(i) + ";0;0;,\n";
        // The vertex list ends with its extra ';'. The one face ends at the last vertex, so its
        // largest index is vertices - 1.
        body += "; 1; 3; 0, 1, " + std::to_string(vertices - 1) + ";;; }\n";
        const Loaded loaded = Load(body);
        ASSERT_TRUE(loaded.root) << loaded.error;
        if (vertices == 65535) {
            ASSERT_TRUE(loaded.root->GetFirstChild());
            EXPECT_EQ(Indices(*loaded.root->GetFirstChild()), (std::vector<std::uint16_t>{0, 1, 65534}));
            EXPECT_TRUE(loaded.problems.empty());
        } else {
            // The refused mesh is not added, so the root has no child.
            EXPECT_EQ(loaded.root->GetFirstChild(), nullptr);
            ASSERT_EQ(loaded.problems.size(), 1u);
            EXPECT_EQ(loaded.problems[0], "TDirect3DxFile.ParseMesh: Big - 65536 vertices, more than 65535 cannot "
                                          "be drawn, mesh skipped");
        }
    }
    TCD3DFileObject mesh("M");
    // Called directly with too many positions, SetMeshGeometry throws instead of reporting a
    // problem.
    EXPECT_THROW(mesh.SetMeshGeometry(std::vector<D3DVECTOR>(65536)), ERange_Error);
}

// AddFace takes a group, face data (a corner count and then the corners of each face) and the
// number of faces. It returns true when the faces are stored and false when the group is 16 or
// above.
TEST(XFile_Loader, AddFaceChecksItsInput) {
    TCD3DFileObject mesh("M");
    const D3DVECTOR positions[3] = {};
    mesh.SetMeshGeometry(positions);
    const std::uint32_t outside[] = {3, 0, 1, 3};
    // Corner 3 of a three-vertex mesh is out of range.
    EXPECT_THROW(mesh.AddFace(0, outside, 1), ERange_Error);
    const std::uint32_t short_run[] = {3, 0, 1};
    // The face announces three corners but gives two, so the data ends early whether one face or
    // two are asked for.
    EXPECT_THROW(mesh.AddFace(0, short_run, 1), ERange_Error);
    EXPECT_THROW(mesh.AddFace(0, short_run, 2), ERange_Error);
    // None of the refused calls stored any index.
    EXPECT_TRUE(mesh.Indices().empty());
    const std::uint32_t good[] = {3, 0, 1, 2};
    EXPECT_FALSE(mesh.AddFace(16, good, 1));
    // Groups may be added in any order: group 0 still comes first.
    EXPECT_TRUE(mesh.AddFace(2, good, 1));
    const std::uint32_t other[] = {3, 2, 1, 0};
    EXPECT_TRUE(mesh.AddFace(0, other, 1));
    // Group 2 was added first, but group 0's triangle is placed before it, and group 2 moves to
    // FirstIndex 3. The empty group 1 still counts toward GroupCount.
    EXPECT_EQ(mesh.Indices(), (std::vector<std::uint16_t>{2, 1, 0, 0, 1, 2}));
    EXPECT_EQ(mesh.GroupCount(), 3);
    EXPECT_EQ(mesh.GetMeshMaterial(2)->FirstIndex, 3u);
}

// The four-corner face fans into two triangles, so the index line reads 6.
TEST(XFile_Loader, TracesEveryStepForTheFullLog) {
    const Loaded loaded = Load("Frame F { Mesh M { 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;; 1; 4;0,1,2,3;; } }");
    ASSERT_TRUE(loaded.root);
    EXPECT_EQ(loaded.trace, (std::vector<std::string>{
                                "TDirect3DxFile.ParseFrame: F",
                                "TDirect3DxFile.ParseMesh: M",
                                "TCD3DFileObject.SetMeshGeometry( Vertices:4,Faces:1)",
                                "TCD3DFileObject.SetMeshGeometry( Indices:6)",
                                "TCD3DFileObject.AddFace (Material:0, NumFaces:1)",
                            }));
}

// Where a material group's indices end is traced when it falls short of the
// mesh's index count: after every group but the last, and after the last
// when faces of groups from sixteen were dropped.
TEST(XFile_Loader, TheFullLogNotesAGroupEndingShortOfTheIndexCount) {
    const struct {
        const char* what;
        std::string list;
        std::vector<std::string> add_face_lines;
    } cases[] = {
        {"two groups", "MeshMaterialList { 2; 3; 1, 0, 1;; Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; } }\n",
         {"TCD3DFileObject.AddFace (Material:0, NumFaces:1)", "TCD3DFileObject.AddFace (IndicesCount3)",
          "TCD3DFileObject.AddFace (Material:1, NumFaces:2)"}},
        {"one face dropped", "MeshMaterialList { 17; 3; 0, 16, 0;; }\n",
         {"TCD3DFileObject.AddFace (Material:0, NumFaces:2)", "TCD3DFileObject.AddFace (IndicesCount6)"}},
        {"one group", "MeshMaterialList { 1; 3; 0, 0, 0;; }\n", {"TCD3DFileObject.AddFace (Material:0, NumFaces:3)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded loaded = Load(Six_Vertex_Mesh("M", "3; 3;0,1,2;, 3;0,2,3;, 3;3,4,5;;", c.list));
        ASSERT_TRUE(loaded.root) << loaded.error;
        std::vector<std::string> add_face_lines;
        // Only AddFace lines are compared; the frame, mesh and geometry lines are left out.
        for (const std::string& line : loaded.trace)
            if (line.starts_with("TCD3DFileObject.AddFace")) add_face_lines.push_back(line);
        EXPECT_EQ(add_face_lines, c.add_face_lines);
    }
}

TEST(XFile_Loader, SampleFacesAreWoundOutward) {
    // The sample planet and rock are convex about the origin: every normal
    // computed from the winding must point away from it.
    for (const char* name : {"Planet.x", "Asteroid.x"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" /
                             "xfiles" / name,
                         std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        // Default hooks: problem and trace lines are not collected here.
        auto root = Build_XFile_Frames(text, {}, error);
        ASSERT_TRUE(root) << error;
        TCD3DFileObject* mesh = root->GetFirstChild();
        while (mesh && !mesh->IsMesh()) mesh = mesh->GetFirstChild();
        ASSERT_TRUE(mesh);
        mesh->ComputeNormals();
        // Walking the indices checks only vertices that some triangle uses, so a vertex with the
        // fallback normal is never checked.
        for (std::uint16_t i : mesh->Indices()) {
            const D3DVERTEX& v = mesh->Vertices()[i];
            EXPECT_GT(v.x * v.nx + v.y * v.ny + v.z * v.nz, 0) << v.x << " " << v.y << " " << v.z;
        }
    }
}

TEST(XFile_Loader, NamesOf79CharactersAreKept) {
    const std::string name(79, 'N');
    // 79 characters is the longest name kept, for a frame and for a mesh alike.
    const Loaded loaded = Load("Frame " + name + " { Mesh " + name + " { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } }");
    ASSERT_TRUE(loaded.root) << loaded.error;
    const TCD3DFileObject* frame = loaded.root->GetFirstChild();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetFrameName(), name);
    ASSERT_TRUE(frame->GetFirstChild());
    EXPECT_TRUE(loaded.problems.empty());
}

TEST(XFile_Loader, ABrokenFileLoadsNothing) {
    // The file stops inside the mesh's vertex list. No tree is returned, and the error names the
    // open object.
    const Loaded loaded = Load("Frame F { Mesh M { 3; 0;0;0;");
    EXPECT_EQ(loaded.root, nullptr);
    EXPECT_NE(loaded.error.find("file ends inside Mesh"), std::string::npos);
}

}  // namespace
}  // namespace vantorex

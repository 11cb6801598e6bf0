// The sample campaign's models and world pictures: every hull class flies a
// model of its own whose outline from above differs from every other hull's;
// each planet kind, the stars, the rocks, the mines and the cargo pods have
// models of their own; the planets' surfaces are pictures of at least
// 512 x 256 with detail across them, a different look for every kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/ship_classes.h"
#include "database/xfile_class.h"
#include "foundation/d3d_math.h"
#include "meshes/xfile_loader.h"
#include "platform/jpeg_codec.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

// Checks the sample campaign's models and planet pictures by loading them with the game's own
// loaders and decoders. Hull_Models joins each ship class to its model file through the mesh
// classes of XFiles.txt. Top_Outline reads that file, flattens its frame tree into triangles in x
// and z, and marks them on a 40 x 40 grid that Difference compares pair by pair. The planet test
// decodes each kind's surface JPEG, counts brightness changes between blocks in its middle band,
// and compares its mean colour with the kinds before it. Each helper reloads its data files on
// every call, so the tests share no state.
const fs::path kCampaign = fs::path(VANTOREX_SOURCE_DIR) / "content/Campaigns/VeyraReach";

TClass_XFile_List Mesh_Classes() {
    TClass_XFile_List meshes;
    TClass_XFile_Data_File_Loader loader((kCampaign / "XFiles.txt").string(), meshes);
    loader.Load_File();
    // EXPECT rather than ASSERT: gtest's fatal assertions only compile in functions returning
    // void, so a load error is recorded and the list is still returned.
    EXPECT_TRUE(loader.Get_Error_List().empty());
    return meshes;
}

// Every hull class of the three ship files with the name of its model file.
std::map<std::string, std::string> Hull_Models() {
    const TClass_XFile_List meshes = Mesh_Classes();
    std::map<std::string, std::string> models;
    for (const char* file : {"ShipsStarting.txt", "ShipsPlayerPurchase.txt", "ShipsEnemyPurchase.txt"}) {
        TShip_Class_Set ships;
        TClass_Starting_Plr_Ship_Data_File_Loader loader((kCampaign / file).string(), ships);
        loader.Load_File();
        for (int i = 1; i <= ships.Count(); ++i)
            if (const TClass_Starting_Player_Ship* ship = ships.Get(i)) {
                const TClass_XFile* mesh = Find_XFile_Class_By_Name(meshes, ship->Space_Object_XFile_Name);
                // A ship whose mesh name is not found maps to "", which the first test reports as
                // having no model; a class name repeated in a later file keeps that file's model.
                models[ship->Ship_Class_Name] = mesh ? mesh->XFile : "";
            }
    }
    return models;
}

// The outline seen from above, as a grid of cells covered by the model's
// triangles (x across, z along), the model scaled to fill the grid.
constexpr int kGrid = 40;
using Outline = std::array<std::array<bool, kGrid>, kGrid>;

void Collect_Triangles(const TCD3DFileObject& object, const D3DMATRIX& parent, std::vector<std::array<double, 6>>& out) {
    D3DMATRIX world{};
    const D3DMATRIX& own = object.GetFrameMatrix();
    // world = own × parent in Direct3D's row-vector order, so a vertex takes its own frame's
    // transform first and then its parents'; world starts at zero because the loop accumulates
    // into it.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) world.m[r][c] += own.m[r][k] * parent.m[k][c];
    const auto& v = object.Vertices();
    const auto& index = object.Indices();
    const auto place = [&](std::uint16_t i, double& x, double& z) {
        // x and z are the first and third columns of the row vector times the matrix; the height y
        // is dropped, which gives the view from above.
        x = v[i].x * world.m[0][0] + v[i].y * world.m[1][0] + v[i].z * world.m[2][0] + world.m[3][0];
        z = v[i].x * world.m[0][2] + v[i].y * world.m[1][2] + v[i].z * world.m[2][2] + world.m[3][2];
    };
    // Indices are read in threes; one or two left over at the end are ignored.
    for (std::size_t t = 0; t + 2 < index.size(); t += 3) {
        std::array<double, 6> tri{};
        for (int k = 0; k < 3; ++k) place(index[t + k], tri[2 * k], tri[2 * k + 1]);
        out.push_back(tri);
    }
    // Children receive this frame's world matrix, so transforms stack down the tree.
    for (const TCD3DFileObject* child = object.GetFirstChild(); child; child = child->GetNextSibling())
        Collect_Triangles(*child, world, out);
}

Outline Top_Outline(const std::string& file) {
    std::ifstream in(kCampaign / "xfiles" / file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    const auto root = Build_XFile_Frames(bytes.str(), {}, error);
    Outline grid{};
    if (!root) {
        ADD_FAILURE() << file << ": " << error;
        return grid;
    }
    std::vector<std::array<double, 6>> triangles;
    Collect_Triangles(*root, IdentityMatrix, triangles);
    // reach is the largest absolute x or z, and the grid spans -reach to reach on both axes; with
    // reach 10, cell 0 samples -9.75 and cell 39 samples 9.75.
    double reach = 0;
    for (const auto& t : triangles)
        for (const double c : t) reach = std::max(reach, std::abs(c));
    for (int gz = 0; gz < kGrid; ++gz)
        for (int gx = 0; gx < kGrid; ++gx) {
            const double px = ((gx + 0.5) / kGrid * 2 - 1) * reach, pz = ((gz + 0.5) / kGrid * 2 - 1) * reach;
            for (const auto& t : triangles) {
                // This is the cross product of edge a→b with a→point. A point is inside when all
                // three signs agree, whichever way the triangle winds; zero counts, so points on
                // an edge are covered.
                const auto side = [&](int a, int b) {
                    return (t[2 * b] - t[2 * a]) * (pz - t[2 * a + 1]) - (t[2 * b + 1] - t[2 * a + 1]) * (px - t[2 * a]);
                };
                const double s0 = side(0, 1), s1 = side(1, 2), s2 = side(2, 0);
                if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) {
                    grid[gz][gx] = true;
                    break;
                }
            }
        }
    return grid;
}

// The share of cells covered by one outline and not the other.
double Difference(const Outline& a, const Outline& b) {
    int either = 0, one = 0;
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x) {
            // Example: a covers 100 cells, b covers 80, and 60 are shared, so either is 120, one
            // is 60, and the result is 0.5.
            either += a[z][x] || b[z][x];
            one += a[z][x] != b[z][x];
        }
    // Two empty outlines give 0, which fails the test's check for more than 0.2.
    return either ? static_cast<double>(one) / either : 0;
}

TEST(Sample_Models, EveryHullClassHasAModelOfItsOwnWithAnOutlineOfItsOwn) {
    const std::map<std::string, std::string> models = Hull_Models();
    // The map is keyed on class name, so a class listed in several files counts once toward the
    // 17.
    ASSERT_GE(models.size(), 17u);
    std::map<std::string, std::string> hull_of_model;
    std::map<std::string, Outline> outlines;
    for (const auto& [hull, model] : models) {
        ASSERT_FALSE(model.empty()) << hull << " has no model";
        // emplace keeps the first hull for a model; a later hull with the same model gets fresh
        // false, and `at` names the first hull.
        const auto [at, fresh] = hull_of_model.emplace(model, hull);
        EXPECT_TRUE(fresh) << hull << " and " << at->second << " fly the same model " << model;
        outlines[hull] = Top_Outline(model);
    }
    // Each unordered pair is compared once, and more than a fifth of their covered cells must
    // differ.
    for (auto a = outlines.begin(); a != outlines.end(); ++a)
        for (auto b = std::next(a); b != outlines.end(); ++b)
            EXPECT_GT(Difference(a->second, b->second), 0.2) << a->first << " and " << b->first << " look alike";
}

TEST(Sample_Models, EveryKindOfWorldStarRockMineAndPodHasItsOwnModel) {
    const TClass_XFile_List meshes = Mesh_Classes();
    std::set<std::string> files;
    for (const char* name : {"Planet Terran", "Planet Desert", "Planet Ice", "Planet Gas", "Planet Lava",
                             "Planet Barren", "Star Yellow", "Rock 1", "Rock 2", "Rock 3", "Mine 1",
                             "Proximity Mine", "Spider Mine", "Cargo"}) {
        const TClass_XFile* mesh = Find_XFile_Class_By_Name(meshes, name);
        ASSERT_NE(mesh, nullptr) << name;
        // insert fails when an earlier name in the list already used this file.
        EXPECT_TRUE(files.insert(mesh->XFile).second) << name << " shares " << mesh->XFile;
    }
    // The lambda runs at once and builds the set of hull model files; no world, rock, mine or pod
    // model may be among them.
    for (const std::string& hull_model : [] {
             std::set<std::string> hulls;
             for (const auto& [hull, model] : Hull_Models()) hulls.insert(model);
             return hulls;
         }())
        EXPECT_EQ(files.count(hull_model), 0u) << hull_model;
}

TEST(Sample_Models, PlanetSurfacesAreLargeDetailedAndDifferPerKind) {
    const TClass_XFile_List meshes = Mesh_Classes();
    std::vector<std::pair<std::string, std::array<double, 3>>> means;
    for (const char* name :
         {"Planet Terran", "Planet Desert", "Planet Ice", "Planet Gas", "Planet Lava", "Planet Barren"}) {
        const TClass_XFile* mesh = Find_XFile_Class_By_Name(meshes, name);
        ASSERT_NE(mesh, nullptr) << name;
        const fs::path file = kCampaign / "images" / mesh->Override_Texture_Filename;
        EXPECT_EQ(file.extension(), ".jpg") << name;
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const platform::Bitmap_Image image = platform::Read_Jpeg(bytes);
        EXPECT_GE(image.Width, 512) << name;
        EXPECT_GE(image.Height, 256) << name;
        // Detail: neighbouring 8-pixel blocks of the middle band differ in
        // brightness over much of the picture, not one smooth blur.
        std::array<double, 3> mean{};
        int changes = 0, blocks = 0;
        double previous = -1;
        // Only the middle half of the rows is sampled, in 8 x 8 blocks across the full width.
        for (int y = image.Height / 4; y < image.Height * 3 / 4; y += 8)
            for (int x = 0; x < image.Width; x += 8) {
                double light = 0;
                for (int dy = 0; dy < 8; ++dy)
                    for (int dx = 0; dx < 8; ++dx) {
                        const std::uint32_t p = image.Pixel(x + dx, y + dy);
                        // The shifts take red, green and blue from the low 24 bits of the pixel.
                        const double rgb[3] = {double(p >> 16 & 255), double(p >> 8 & 255), double(p & 255)};
                        for (int c = 0; c < 3; ++c) mean[c] += rgb[c];
                        light += rgb[0] + rgb[1] + rgb[2];
                    }
                light /= 64 * 3;
                // previous carries over from the end of one row, so each row's first block is
                // compared with the last block of the row above.
                if (previous >= 0 && std::abs(light - previous) > 3) ++changes;
                previous = light;
                ++blocks;
            }
        // The per-channel sums cover blocks × 64 pixels.
        for (double& c : mean) c /= blocks * 64.0;
        // More than a quarter of the blocks must change; a 512 x 256 picture gives 16 rows × 64 =
        // 1024 blocks, so it needs over 256 changes.
        EXPECT_GT(changes * 4, blocks) << name << ": " << changes << " of " << blocks << " blocks change";
        for (const auto& [other, other_mean] : means) {
            // Each kind's mean colour must lie more than 25 RGB units from every kind checked
            // before it.
            const double distance = std::hypot(mean[0] - other_mean[0], mean[1] - other_mean[1], mean[2] - other_mean[2]);
            EXPECT_GT(distance, 25) << name << " and " << other << " have the same colours";
        }
        means.emplace_back(name, mean);
    }
}

}  // namespace
}  // namespace vantorex

// Every hull of the sample campaign seen through the game's camera rules
// from its own "Viewing Distance ..." fields: in the default view (above
// and behind) the ship covers at most a quarter of the screen's height and
// a target ahead shows above it on the screen; the front, side, rear,
// overhead and ship-and-target views keep the ship in view, the eye outside
// it. The ship's size is its mesh's farthest point, read from its .x file,
// times its mesh class's scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "database/ship_classes.h"
#include "database/xfile_class.h"
#include "foundation/d3d_math.h"
#include "meshes/xfile_loader.h"
#include "shell/camera_setup.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

const fs::path kCampaign = fs::path(VANTOREX_SOURCE_DIR) / "content/Campaigns/VeyraReach";
constexpr double kHalf_View = 3.14159265358979323846 / 6;  // the vertical field of view is pi/3
constexpr double kNear_Plane = 1.0;

// The farthest vertex of a frame tree from the model's origin, through the
// frames' transforms (row vectors, the parent's transform applied last).
double Farthest_Point(const TCD3DFileObject& object, const D3DMATRIX& parent) {
    D3DMATRIX world{};
    const D3DMATRIX& own = object.GetFrameMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) world.m[r][c] += own.m[r][k] * parent.m[k][c];
    double farthest = 0;
    for (const D3DVERTEX& v : object.Vertices()) {
        const double x = v.x * world.m[0][0] + v.y * world.m[1][0] + v.z * world.m[2][0] + world.m[3][0];
        const double y = v.x * world.m[0][1] + v.y * world.m[1][1] + v.z * world.m[2][1] + world.m[3][1];
        const double z = v.x * world.m[0][2] + v.y * world.m[1][2] + v.z * world.m[2][2] + world.m[3][2];
        farthest = std::max(farthest, std::sqrt(x * x + y * y + z * z));
    }
    for (const TCD3DFileObject* child = object.GetFirstChild(); child; child = child->GetNextSibling())
        farthest = std::max(farthest, Farthest_Point(*child, world));
    return farthest;
}

double Mesh_Radius(const TClass_XFile& mesh_class) {
    std::ifstream in(kCampaign / "xfiles" / mesh_class.XFile, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    const auto root = Build_XFile_Frames(bytes.str(), {}, error);
    if (!root) {
        ADD_FAILURE() << mesh_class.XFile << ": " << error;
        return 0;
    }
    const double scale =
        std::max({mesh_class.Starting_Scale_X, mesh_class.Starting_Scale_Y, mesh_class.Starting_Scale_Z});
    return Farthest_Point(*root, IdentityMatrix) * scale;
}

struct Camera_Frame {
    D3DVECTOR eye, forward, up;
    double distance_to(const D3DVECTOR& p) const {
        const double dx = p.x - eye.x, dy = p.y - eye.y, dz = p.z - eye.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
};

Camera_Frame Frame_Of(const TCamera_View& view) {
    const auto normalise = [](double x, double y, double z) {
        const double n = std::sqrt(x * x + y * y + z * z);
        return D3DVECTOR{static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n)};
    };
    const D3DVECTOR f = normalise(view.At.x - view.Eye.x, view.At.y - view.Eye.y, view.At.z - view.Eye.z);
    const double along = view.Up.x * f.x + view.Up.y * f.y + view.Up.z * f.z;
    const D3DVECTOR u = normalise(view.Up.x - along * f.x, view.Up.y - along * f.y, view.Up.z - along * f.z);
    return {view.Eye, f, u};
}

// Height on the screen from its middle, in screen heights (-0.5 .. 0.5 is
// on the screen) of a point in front of the eye.
double Screen_Height(const Camera_Frame& camera, const D3DVECTOR& p) {
    const double dx = p.x - camera.eye.x, dy = p.y - camera.eye.y, dz = p.z - camera.eye.z;
    const double depth = dx * camera.forward.x + dy * camera.forward.y + dz * camera.forward.z;
    const double up = dx * camera.up.x + dy * camera.up.y + dz * camera.up.z;
    return up / (depth * std::tan(kHalf_View)) / 2;
}

// The ship's sphere seen from the eye: its share of the screen's height.
double Ship_Share(const Camera_Frame& camera, const D3DVECTOR& centre, double radius) {
    const double half_angle = std::asin(std::min(1.0, radius / camera.distance_to(centre)));
    return std::tan(half_angle) / std::tan(kHalf_View);
}

struct Hull {
    std::string name;
    TCamera_Subject subject;
    double radius = 0;
};

std::vector<Hull> Sample_Hulls() {
    TClass_XFile_List meshes;
    TClass_XFile_Data_File_Loader mesh_loader((kCampaign / "XFiles.txt").string(), meshes);
    mesh_loader.Load_File();
    EXPECT_TRUE(mesh_loader.Get_Error_List().empty());
    std::vector<Hull> hulls;
    for (const char* file : {"ShipsStarting.txt", "ShipsPlayerPurchase.txt", "ShipsEnemyPurchase.txt"}) {
        TShip_Class_Set ships;
        TClass_Starting_Plr_Ship_Data_File_Loader loader((kCampaign / file).string(), ships);
        loader.Load_File();
        EXPECT_TRUE(loader.Get_Error_List().empty()) << file;
        for (int i = 1; i <= ships.Count(); ++i) {
            const TClass_Starting_Player_Ship* ship = ships.Get(i);
            if (!ship) continue;
            const TClass_XFile* mesh = Find_XFile_Class_By_Name(meshes, ship->Space_Object_XFile_Name);
            if (!mesh) {
                ADD_FAILURE() << ship->Ship_Class_Name << " has no mesh class " << ship->Space_Object_XFile_Name;
                continue;
            }
            Hull hull;
            hull.name = ship->Ship_Class_Name;
            hull.subject.Position = {500, 500, 0};
            hull.subject.Heading = 0.7;
            hull.subject.View_Distance = ship->Viewing_Distance_Side;
            hull.subject.Overhead_Height = ship->Viewing_Distance_Overhead;
            hull.subject.Chase_Distance = ship->Viewing_Distance_Above_Behind_XY;
            hull.subject.Chase_Height = ship->Viewing_Distance_Above_Behind_Z;
            hull.radius = Mesh_Radius(*mesh);
            hulls.push_back(hull);
        }
    }
    return hulls;
}

TCamera_View View(const Hull& hull, int mode, const std::optional<TCamera_Subject>& target = std::nullopt) {
    TCamera_State state;
    state.Mode = mode;
    state.Object = 1;
    state.Follow = true;
    TCamera_Subject ship = hull.subject;
    ship.Target_ID = target ? 2 : 0;
    return Compute_Camera(state, [&](std::uint16_t id) -> std::optional<TCamera_Subject> {
        return id == 1 ? std::optional(ship) : target;
    });
}

TEST(Sample_Camera_Views, TheDefaultViewShowsTheShipSmallAndATargetAheadAboveIt) {
    const std::vector<Hull> hulls = Sample_Hulls();
    ASSERT_GE(hulls.size(), 17u);
    for (const Hull& hull : hulls) {
        const Camera_Frame camera = Frame_Of(View(hull, 7));
        const D3DVECTOR ship = hull.subject.Position;
        EXPECT_LE(Ship_Share(camera, ship, hull.radius), 0.25) << hull.name << ", radius " << hull.radius;
        // A target on the ship's course, from near to as far as the eye can
        // tell apart, stays on the screen and clear of the ship's picture.
        const double top_of_ship = Ship_Share(camera, ship, hull.radius) / 2;
        for (const double ahead : {8.0, 30.0, 60.0}) {
            const double along = hull.radius * ahead;
            const D3DVECTOR target{static_cast<float>(ship.x - std::sin(hull.subject.Heading) * along),
                                   static_cast<float>(ship.y + std::cos(hull.subject.Heading) * along), 0};
            const double height = Screen_Height(camera, target);
            EXPECT_GT(height, top_of_ship) << hull.name << ": a target " << along << " ahead is behind the ship";
            EXPECT_LT(height, 0.45) << hull.name << ": a target " << along << " ahead is off the top";
        }
    }
}

TEST(Sample_Camera_Views, EveryOtherViewKeepsTheShipInSightFromOutsideIt) {
    TCamera_Subject target;
    target.Position = {700, 520, 0};
    for (const Hull& hull : Sample_Hulls())
        for (const int mode : {2, 3, 4, 5, 6, 8}) {
            const Camera_Frame camera = Frame_Of(View(hull, mode, target));
            const double distance = camera.distance_to(hull.subject.Position);
            EXPECT_GT(distance, hull.radius + kNear_Plane) << hull.name << " in view " << mode;
            const double share = Ship_Share(camera, hull.subject.Position, hull.radius);
            EXPECT_LE(share, 0.6) << hull.name << " fills view " << mode;
            EXPECT_GE(share, 0.05) << hull.name << " is a speck in view " << mode;
        }
}

}  // namespace
}  // namespace vantorex

#include "space/xfile_object.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <set>

#include "database/xfile_class.h"
#include "foundation/d3d_math.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/general_routines.h"
#include "foundation/record_fields.h"
#include "foundation/text.h"
#include "meshes/xfile_frame.h"
#include "space/mesh_geometry.h"
#include "space/mesh_port.h"
#include "space/simulation_context.h"
#include "space/space_profile.h"
#include "space/state_hash.h"

namespace vantorex {
namespace {

void Turn(D3DMATRIX& m, void (*rotation)(D3DMATRIX&, float), double angle) {
    D3DMATRIX r;
    rotation(r, static_cast<float>(angle));
    MatrixMultiply(m, r, m);  // m := r × m
}

D3DVECTOR Vector_Of(double x, double y, double z) {
    return D3DVECTOR{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// A missing model is worth one report, not one per object that shows it.
void Report_Missing_Model(const TSimulation_Context* context, const std::string& name) {
    static std::set<std::string> reported;
    if (!context || !context->Errors || !reported.insert(name).second) return;
    context->Errors->Display_Error_List("Model Errors: ", name, {"The model could not be loaded."});
}

// The hit index of a mesh, shared by every object showing it while any of
// them lives: a battle's ships of one class then read one index, not one
// each, and only the first of them builds it. Indexes are kept under the
// mesh's serial, never its address: a mesh loaded later where a freed one
// was gets an index of its own, not one of the old mesh that some object
// still holds. The frames and vertex counts are checked all the same (the
// tree may have changed), and entries no object holds any more go whenever
// an index is made.
std::shared_ptr<const TMesh_Hit_Index> Shared_Hit_Index(const TCD3DFileObject& mesh) {
    static std::mutex guard;
    static std::map<std::uint64_t, std::weak_ptr<const TMesh_Hit_Index>> indexes;
    const std::lock_guard<std::mutex> lock(guard);
    std::weak_ptr<const TMesh_Hit_Index>& kept = indexes[mesh.Serial()];
    if (auto shared = kept.lock(); shared && shared->Fits(mesh)) return shared;
    auto made = std::make_shared<const TMesh_Hit_Index>(mesh);
    kept = made;
    std::erase_if(indexes, [](const auto& entry) { return entry.second.expired(); });
    return made;
}

}  // namespace

TXFile_Object::TXFile_Object(const TSimulation_Context* context)
    : TSpace_Object(context), root_matrix_(IdentityMatrix), world_matrix_(IdentityMatrix) {}

// ---- Model

void TXFile_Object::Set_Model(const std::string& xfile_name, const std::string& texture_name,
                              const std::string& extra_name, bool create) {
    if (Trim(xfile_name).empty()) return;
    xfile_name_ = xfile_name;
    texture_name_ = texture_name;
    extra_name_ = extra_name;
    if (!create) return;

    mesh_ = nullptr;
    root_matrix_ = IdentityMatrix;
    const TSimulation_Context* context = Context();
    const TCD3DFileObject* root = context && context->Meshes ? context->Meshes->Find_Mesh(xfile_name) : nullptr;
    if (!root) {
        Report_Missing_Model(context, xfile_name);
        return;
    }
    mesh_ = root;
    // The tree is shared by every object that shows the model: this object's
    // scale and offset live in its own copy of the root matrix.
    root_matrix_ = root->GetFrameMatrix();
    const TXFile_Placement& p = placement_;
    if (p.Scale_X > 0 || p.Scale_Y > 0 || p.Scale_Z > 0) {
        D3DMATRIX scale;
        MakeScaleMatrix(scale, static_cast<float>(p.Scale_X), static_cast<float>(p.Scale_Y),
                        static_cast<float>(p.Scale_Z));
        MatrixMultiply(root_matrix_, scale, root_matrix_);  // scale first, then the frame's own
    }
    if (p.Offset_X != 0 || p.Offset_Y != 0 || p.Offset_Z != 0) {
        MoveForward(root_matrix_, p.Offset_Z);
        MoveUp(root_matrix_, p.Offset_Y);
        MoveRight(root_matrix_, p.Offset_X);
    }
    Mesh_Bounds(*root, root_matrix_, bounds_low_, bounds_high_);
    Set_Radius(Mesh_Bounding_Radius(*root, root_matrix_));
}

TXFile_Object::TWorld_Inputs TXFile_Object::Note_World_Inputs(const D3DMATRIX& base, bool move) const {
    TWorld_Inputs in;
    in.base = base;
    if (move) in.position = Position();
    in.heading = Get_Heading();
    in.angle_2 = Get_Angle_2();
    in.angle_3 = Get_Angle_3();
    const TXFile_Placement& p = placement_;
    in.rotate_x = p.Rotate_X, in.rotate_y = p.Rotate_Y, in.rotate_z = p.Rotate_Z;
    in.spin_axis_x = p.Spin_Axis_X, in.spin_axis_y = p.Spin_Axis_Y, in.spin_axis_z = p.Spin_Axis_Z;
    in.spin_speed = p.Spin_Speed, in.spin_angle = p.Spin_Angle;
    return in;
}

D3DMATRIX TXFile_Object::Build_From(const TWorld_Inputs& in, bool move) {
    D3DMATRIX m = in.base;
    if (move) {
        MoveForward(m, in.position.z);
        MoveUp(m, in.position.y);
        MoveRight(m, in.position.x);
    }
    constexpr double kPi = std::numbers::pi;
    if (in.heading > 0) Turn(m, RotationMatrixZ, in.heading);
    Turn(m, RotationMatrixY, in.angle_2);
    Turn(m, RotationMatrixX, -in.angle_3);
    Turn(m, RotationMatrixY, kPi * in.rotate_x / 50.0);
    Turn(m, RotationMatrixZ, -kPi * in.rotate_y / 50.0);
    Turn(m, RotationMatrixX, -kPi * in.rotate_z / 50.0);
    if (in.spin_speed > 0) {
        D3DMATRIX spin;
        AxisRotationMatrix(spin, Vector_Of(in.spin_axis_x, in.spin_axis_y, in.spin_axis_z),
                           static_cast<float>(in.spin_angle));
        MatrixMultiply(m, spin, m);
    }
    return m;
}

D3DMATRIX TXFile_Object::Build_World_Matrix(const D3DMATRIX& base, bool move) const {
    return Build_From(Note_World_Inputs(base, move), move);
}

void TXFile_Object::Build_Noted_World_Matrix() const {
    world_matrix_ = Build_From(world_inputs_, true);
    world_pending_ = false;
}

void TXFile_Object::Set_Position(double x, double y, double z) {
    TSpace_Object::Set_Position(x, y, z);
    Refresh_World_Matrix();
}

void TXFile_Object::Refresh_World_Matrix() {
    world_inputs_ = Note_World_Inputs(root_matrix_, true);
    world_pending_ = true;
}

D3DVECTOR TXFile_Object::Transform_Point(const D3DVECTOR& point) const {
    const D3DMATRIX& m = World_Matrix();
    return D3DVECTOR{point.x * m.m[0][0] + point.y * m.m[1][0] + point.z * m.m[2][0] + m.m[3][0],
                     point.x * m.m[0][1] + point.y * m.m[1][1] + point.z * m.m[2][1] + m.m[3][1],
                     point.x * m.m[0][2] + point.y * m.m[1][2] + point.z * m.m[2][2] + m.m[3][2]};
}

void TXFile_Object::Get_Bounds(D3DVECTOR& low, D3DVECTOR& high) const {
    low = bounds_low_;
    high = bounds_high_;
}

double TXFile_Object::Get_Size() const {
    double largest = placement_.Scale_X;
    if (placement_.Scale_Y > largest) largest = placement_.Scale_Y;
    if (placement_.Scale_Z > largest) largest = placement_.Scale_Z;
    return base_model_radius_ * largest;
}

bool TXFile_Object::Precise_Hit(const D3DVECTOR& start, D3DVECTOR& hit_point, double length, double scale) const {
    if (!mesh_) return false;
    VANTOREX_PROFILE_COUNT(Precise_Hit_Calls, 1);
    const double reach = length + scale;
    // No vertex lies farther from the model's origin than its farthest one
    // stretched by the matrix, so a point beyond that and the reach cannot
    // find one: the walk over every vertex is spared. The margins keep the
    // float rounding of the walk on the safe side (the last one that of the
    // place's coordinates, far from the system's centre).
    if (reach_mesh_ != mesh_->Serial()) {
        reach_mesh_ = mesh_->Serial();
        hit_index_ = Shared_Hit_Index(*mesh_);
        mesh_radius_ = hit_index_->Radius();
    }
    const D3DMATRIX& world = World_Matrix();
    const auto& m = world.m;
    const double dx = static_cast<double>(start.x) - m[3][0], dy = static_cast<double>(start.y) - m[3][1],
                 dz = static_cast<double>(start.z) - m[3][2];
    const double placed = std::fabs(static_cast<double>(m[3][0])) + std::fabs(static_cast<double>(m[3][1])) +
                          std::fabs(static_cast<double>(m[3][2]));
    const double farthest = Matrix_Stretch(world) * mesh_radius_ * 1.001 + 0.01 + 1e-6 * placed;
    if (dx * dx + dy * dy + dz * dz > (farthest + reach) * (farthest + reach) && reach >= 0.0) return false;
    return Find_Mesh_Vertex_Near(*mesh_, world, start, reach, hit_point, hit_index_.get());
}

D3DVECTOR TXFile_Object::Random_Mesh_Point() const {
    const long long count = mesh_ ? Mesh_Vertex_Count(*mesh_) : 0;
    if (count < 1) return Position();
    // Every vertex count a mesh can hold fits an int many times over; a tree
    // of more is drawn from its first INT_MAX vertices.
    const int n = count > 2147483647LL ? 2147483647 : static_cast<int>(count);
    const int pick = Context() ? Random_Range(Context()->Generator(), 1, n) : 1;
    D3DVECTOR point = Position();
    Mesh_Vertex(*mesh_, IdentityMatrix, pick, point);
    return point;
}

void TXFile_Object::Collect_Model_Textures(std::vector<std::string>& names, std::vector<std::uint8_t>& flags) const {
    if (!texture_name_.empty()) {
        names.push_back(texture_name_);
        flags.push_back(0);
        return;
    }
    if (!extra_name_.empty()) {
        names.push_back(extra_name_);
        flags.push_back(1);
    }
    if (!mesh_) return;
    const std::size_t first = names.size();
    Collect_Mesh_Texture_Names(*mesh_, names);
    flags.resize(flags.size() + (names.size() - first), 0);
}

void TXFile_Object::Hash_State(TState_Hasher& hasher) const {
    hasher.Add_Double(Radius());
    hasher.Add_Double(placement_.Spin_Angle);
}

// ---- Point tables

void TXFile_Object::Add_Firing_Point(const D3DVECTOR& position, std::uint16_t arc_start, std::uint16_t arc_end) {
    if (firing_points_.size() < kMost_Record_List_Items) firing_points_.push_back({position, arc_start, arc_end});
}

bool TXFile_Object::Get_Firing_Point(int index, D3DVECTOR& position, std::uint16_t& arc_start,
                                     std::uint16_t& arc_end) const {
    if (index < 1 || index > Get_Firing_Point_Count()) {
        position = D3DVECTOR{};
        return false;
    }
    const TFiring_Point& point = firing_points_[static_cast<std::size_t>(index - 1)];
    position = point.Position;
    arc_start = point.Arc_Start;
    arc_end = point.Arc_End;
    return true;
}

void TXFile_Object::Add_Engine_Point(const D3DVECTOR& position, const D3DVECTOR& glow_offset, D3DCOLOR colour,
                                     double radius) {
    if (engine_points_.size() < kMost_Record_List_Items) engine_points_.push_back({position, glow_offset, colour, radius});
}

bool TXFile_Object::Get_Engine_Point(int index, D3DVECTOR& position, D3DVECTOR& glow_offset, D3DCOLOR& colour,
                                     double& radius) const {
    if (index < 1 || index > Get_Engine_Point_Count()) {
        position = D3DVECTOR{};
        return false;
    }
    const TEngine_Point& point = engine_points_[static_cast<std::size_t>(index - 1)];
    position = point.Position;
    glow_offset = point.Glow_Offset;
    colour = point.Glow_Colour;
    radius = point.Glow_Radius;
    return true;
}

void TXFile_Object::Add_Light_Point(const D3DVECTOR& position) {
    if (light_points_.size() < kMost_Record_List_Items) light_points_.push_back(position);
}

D3DVECTOR TXFile_Object::Get_Light_Point(int index) const {
    if (index < 1 || index > Get_Light_Point_Count()) return {};
    return light_points_[static_cast<std::size_t>(index - 1)];
}

// ---- Record

void TXFile_Placement::Check_Read(const TXFile_Placement& p) {
    for (const double value : {p.Placed_X, p.Placed_Y, p.Placed_Z, p.Rotate_X, p.Rotate_Y, p.Rotate_Z, p.Scale_X,
                               p.Scale_Y, p.Scale_Z, p.Offset_X, p.Offset_Y, p.Offset_Z, p.Spin_Axis_X, p.Spin_Axis_Y,
                               p.Spin_Axis_Z, p.Spin_Speed, p.Spin_Angle})
        if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
            throw Game_Error("Mesh object record: a placement value is out of range");
}

void TXFile_Object::Write_Fields(TRecord_Writer& io) const {
    World_Matrix();  // a pending world matrix is built before it is saved
    Mesh_Fields(*this, io);
}

void TXFile_Object::Read_Fields(TRecord_Reader& io) { Mesh_Fields(*this, io); }

void TXFile_Object::Fields_Taken() {
    mesh_ = nullptr;
    root_matrix_ = IdentityMatrix;
    world_pending_ = false;
}

void TXFile_Object::Save_XFile_Record(TValue_Writer& writer) const {
    TRecord_Writer io(writer);
    TXFile_Object::Write_Fields(io);
}

// ---- Mesh classes

void Apply_XFile_Class_To_Object(TXFile_Object& object, const TClass_XFile& c) {
    object.Set_Model(c.XFile, c.Override_Texture_Filename, c.Transparent_Texture_Filename, false);
    object.Set_Mesh_Class_Name(c.Name);
    object.Set_Base_Model_Radius(c.Base_Model_Radius);
    TXFile_Placement& p = object.Placement();
    p.Rotate_X = c.Starting_Rotate_X, p.Rotate_Y = c.Starting_Rotate_Y, p.Rotate_Z = c.Starting_Rotate_Z;
    p.Scale_X = c.Starting_Scale_X, p.Scale_Y = c.Starting_Scale_Y, p.Scale_Z = c.Starting_Scale_Z;
    p.Offset_X = c.Starting_Position_Offset_X, p.Offset_Y = c.Starting_Position_Offset_Y;
    p.Offset_Z = c.Starting_Position_Offset_Z;
    p.Spin_Axis_X = c.Continual_Rotation_Vector_X, p.Spin_Axis_Y = c.Continual_Rotation_Vector_Y;
    p.Spin_Axis_Z = c.Continual_Rotation_Vector_Z;
    p.Spin_Speed = c.Continual_Rotation_Speed;
    object.Set_Colours(c.Star_Glow_Color, c.Firing_Flash_Color);
    object.Set_Explosion(c.Explosion_Effect, c.Explosion_Center_Color, c.Explosion_Radius);
    // The arrays are 1-based; a count beyond what the array holds takes only
    // the points that are there.
    const auto points = [](std::size_t count, std::size_t size) { return size == 0 ? 0 : std::min(count, size - 1); };
    for (std::size_t i = 1; i <= points(c.Number_Of_Firing_Points, c.Firing_Points.size()); ++i) {
        const TXFile_Firing_Point& f = c.Firing_Points[i];
        object.Add_Firing_Point(Vector_Of(f.X, f.Y, f.Z), f.Arc_Start, f.Arc_End);
    }
    for (std::size_t i = 1; i <= points(c.Number_Of_Engine_Points, c.Engine_Points.size()); ++i) {
        const TXFile_Engine_Point& e = c.Engine_Points[i];
        object.Add_Engine_Point(Vector_Of(e.X, e.Y, e.Z), e.Glow_Offset, e.Glow_Color, e.Glow_Radius);
    }
    for (std::size_t i = 1; i <= points(c.Number_Of_Lights, c.Light_Points.size()); ++i) {
        const TXFile_Light_Point& l = c.Light_Points[i];
        object.Add_Light_Point(Vector_Of(l.X, l.Y, l.Z));
    }
}

}  // namespace vantorex

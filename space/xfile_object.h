#pragma once
// The space object shown by a .x model: planets, asteroids, stars and ships
// derive from it. It names its model and textures, keeps the model's frame
// tree (shared, read through the mesh port: the tree the drawing layer
// renders), the model's box and radius, the world matrix, the placement values
// of its mesh class and three point tables of that class: weapon mounts with
// their firing arcs, engine glows and lights.
//
// The world matrix is the simulation's own: it is rebuilt whenever the object
// list refreshes the object (after it joins and after each of its steps), so
// hit tests and launch points always use the present placement. Drawing reads
// it and never changes it. A refresh notes what the matrix is built from and
// the matrix is built from that note when first read: most objects are
// refreshed every step (a moving ship twice) and read seldom.
//
// Matrices use row vectors (p × M). Starting rotations are in units of π/50
// (50 is half a turn).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"
#include "space/space_object.h"

namespace vantorex {

class TCD3DFileObject;
class TMesh_Hit_Index;
class TClass_XFile;

struct TFiring_Point {
    D3DVECTOR Position;         // model space
    std::uint16_t Arc_Start = 0;  // tenths of a degree
    std::uint16_t Arc_End = 0;
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Vector(self.Position);
        io.Word(self.Arc_Start, self.Arc_End);
    }
    friend bool operator==(const TFiring_Point&, const TFiring_Point&) = default;
};

struct TEngine_Point {
    D3DVECTOR Position;  // model space
    D3DVECTOR Glow_Offset;
    D3DCOLOR Glow_Colour = 0;
    double Glow_Radius = 0.0;
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Vector(self.Position, self.Glow_Offset);
        io.D3D_Color(self.Glow_Colour);
        io.Float(self.Glow_Radius);
    }
    friend bool operator==(const TEngine_Point&, const TEngine_Point&) = default;
};

// Where a mesh class puts, turns, scales and spins its model.
struct TXFile_Placement {
    double Placed_X = 0, Placed_Y = 0, Placed_Z = 0;
    double Rotate_X = 0, Rotate_Y = 0, Rotate_Z = 0;  // units of π/50
    double Scale_X = 0, Scale_Y = 0, Scale_Z = 0;     // 0, 0, 0: unscaled
    double Offset_X = 0, Offset_Y = 0, Offset_Z = 0;  // along the model's own axes
    double Spin_Axis_X = 0, Spin_Axis_Y = 0, Spin_Axis_Z = 0;
    double Spin_Speed = 0;  // the spin applies only while above 0
    double Spin_Angle = 0;  // radians, advanced by the classes that spin
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Float(self.Placed_X, self.Placed_Y, self.Placed_Z, self.Rotate_X, self.Rotate_Y, self.Rotate_Z, self.Scale_X,
                 self.Scale_Y, self.Scale_Z, self.Offset_X, self.Offset_Y, self.Offset_Z, self.Spin_Axis_X,
                 self.Spin_Axis_Y, self.Spin_Axis_Z, self.Spin_Speed, self.Spin_Angle);
        io.Check([&] { Check_Read(self); });
    }
    // Placement values become single floats in the matrices: a saved value no
    // single float holds (or not a number) raises Game_Error.
    static void Check_Read(const TXFile_Placement& placement);
    friend bool operator==(const TXFile_Placement&, const TXFile_Placement&) = default;
};

class TXFile_Object : public TSpace_Object {
public:
    explicit TXFile_Object(const TSimulation_Context* context = nullptr);

    std::string Get_XFile_Name() const override { return xfile_name_; }
    std::string Get_Texture_Name() const override { return texture_name_; }
    std::string Get_Extra_Name() const override { return extra_name_; }
    // A blank model name changes nothing. Otherwise the three names are kept,
    // and with `create` the model's tree is taken from the mesh port: its root
    // matrix scaled by the starting scale (when any part is above 0) and moved
    // by the starting offset along its own axes, then the box and the radius
    // come from the tree. A model the port cannot give leaves the object
    // without a model; it is reported through the context's error reporter,
    // once per model name (not once per object showing it).
    void Set_Model(const std::string& xfile_name, const std::string& texture_name, const std::string& extra_name,
                   bool create) override;
    // Moving the object moves its world matrix with it at once, so a hit test
    // or launch point right after a move (a ship placed by the map, the
    // player's ship arriving in a system) already sees the new place.
    void Set_Position(double x, double y, double z) override;
    void Refresh_World_Matrix() override;
    // p × the world matrix.
    D3DVECTOR Transform_Point(const D3DVECTOR& point) const override;
    void Get_Bounds(D3DVECTOR& low, D3DVECTOR& high) const override;
    // The mesh class's base radius times its largest starting scale.
    double Get_Size() const override;
    // The first vertex of the model, in world space, within length + scale of
    // the start point (a mover passes its step and 1.0); that vertex is the
    // hit point. Without a model nothing is hit.
    bool Precise_Hit(const D3DVECTOR& start, D3DVECTOR& hit_point, double length, double scale) const override;
    void Hash_State(TState_Hasher& hasher) const override;

    // The world matrix for a base matrix: with `move` the base's translation
    // is moved along its own axes by the position (forward z, up y, right x);
    // then, each applied before what the matrix holds, the turns about z by
    // the heading (only when above 0), about y by angle 2, about x by
    // -angle 3, the starting rotations (about y by π·x/50, about z by -π·y/50,
    // about x by -π·z/50), and the spin while its speed is above 0.
    D3DMATRIX Build_World_Matrix(const D3DMATRIX& base, bool move) const;

    // A vertex of the model in model space, drawn with Random_Range(1, n) from
    // the context's generator; the object's position when the model has no
    // vertex.
    D3DVECTOR Random_Mesh_Point() const;

    // The texture names the drawing layer loads for this object, each with a
    // flag: the override texture alone (flag 0) when set; otherwise the
    // transparent texture (flag 1) when set, then every texture of the model's
    // materials (flag 0).
    void Collect_Model_Textures(std::vector<std::string>& names, std::vector<std::uint8_t>& flags) const;

    // ---- Point tables (1-based; each holds at most 65535 points, more are
    // not added)
    void Add_Firing_Point(const D3DVECTOR& position, std::uint16_t arc_start, std::uint16_t arc_end);
    int Get_Firing_Point_Count() const { return static_cast<int>(firing_points_.size()); }
    // Outside 1 .. count: the zero vector, the arcs left as they were, false.
    bool Get_Firing_Point(int index, D3DVECTOR& position, std::uint16_t& arc_start, std::uint16_t& arc_end) const;
    void Add_Engine_Point(const D3DVECTOR& position, const D3DVECTOR& glow_offset, D3DCOLOR colour, double radius);
    int Get_Engine_Point_Count() const { return static_cast<int>(engine_points_.size()); }
    // Outside 1 .. count: a zero position, the rest left as it was, false.
    bool Get_Engine_Point(int index, D3DVECTOR& position, D3DVECTOR& glow_offset, D3DCOLOR& colour,
                          double& radius) const;
    void Add_Light_Point(const D3DVECTOR& position);
    int Get_Light_Point_Count() const { return static_cast<int>(light_points_.size()); }
    // Outside 1 .. count: the zero vector.
    D3DVECTOR Get_Light_Point(int index) const;

    // ---- Fields
    const TCD3DFileObject* Mesh() const { return mesh_; }
    // The model's root matrix with the starting scale and offset applied.
    const D3DMATRIX& Root_Matrix() const { return root_matrix_; }
    const D3DMATRIX& World_Matrix() const {
        if (world_pending_) Build_Noted_World_Matrix();
        return world_matrix_;
    }
    double Base_Model_Radius() const { return base_model_radius_; }
    void Set_Base_Model_Radius(double radius) { base_model_radius_ = radius; }
    // Whether the last drawing showed the object (kept by the drawing layer).
    bool Drawn() const { return drawn_; }
    void Set_Drawn(bool drawn) { drawn_ = drawn; }
    const std::string& Mesh_Class_Name() const { return mesh_class_name_; }
    void Set_Mesh_Class_Name(const std::string& name) { mesh_class_name_ = name; }
    const TXFile_Placement& Placement() const { return placement_; }
    TXFile_Placement& Placement() { return placement_; }
    D3DCOLOR Star_Glow_Colour() const { return star_glow_colour_; }
    D3DCOLOR Firing_Flash_Colour() const { return firing_flash_colour_; }
    const std::string& Explosion_Effect() const { return explosion_effect_; }
    D3DCOLOR Explosion_Centre_Colour() const { return explosion_centre_colour_; }
    double Explosion_Radius() const { return explosion_radius_; }
    void Set_Colours(D3DCOLOR star_glow, D3DCOLOR firing_flash) {
        star_glow_colour_ = star_glow, firing_flash_colour_ = firing_flash;
    }
    void Set_Explosion(const std::string& effect, D3DCOLOR centre_colour, double radius) {
        explosion_effect_ = effect, explosion_centre_colour_ = centre_colour, explosion_radius_ = radius;
    }

protected:
    // The mesh record, after the base record; subclasses list theirs after
    // it. A damaged record (a short stream, a value out of range) raises
    // Game_Error and leaves the object as it was. The model is not taken up:
    // the list calls Set_Model after reading.
    template <class Self, class Io>
    static void Mesh_Fields(Self& self, Io& io) {
        io.String(self.xfile_name_, self.texture_name_, self.extra_name_);
        io.Float(self.base_model_radius_);
        io.Vector(self.bounds_low_, self.bounds_high_);
        io.Bool(self.drawn_);
        io.Matrix(self.world_matrix_);  // built before writing when pending
        io.String(self.mesh_class_name_);
        io.Record(self.placement_);
        io.D3D_Color(self.star_glow_colour_, self.firing_flash_colour_);
        io.String(self.explosion_effect_);
        io.D3D_Color(self.explosion_centre_colour_);
        io.Float(self.explosion_radius_);
        io.Record(self.firing_points_, self.engine_points_);
        io.Vector(self.light_points_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;
    // A model read back is taken up afresh by Set_Model.
    void Fields_Taken() override;
    // The mesh record alone.
    void Save_XFile_Record(TValue_Writer& writer) const;

private:
    std::string xfile_name_;
    std::string texture_name_;
    std::string extra_name_;
    const TCD3DFileObject* mesh_ = nullptr;  // owned by the mesh port
    // The serial of the mesh the two below were taken of (0: none yet).
    mutable std::uint64_t reach_mesh_ = 0;
    // The farthest vertex from the model's origin, before the object's
    // matrix.
    mutable double mesh_radius_ = 0.0;
    // The runs of vertices the hit test may pass over, for that mesh.
    mutable std::shared_ptr<const TMesh_Hit_Index> hit_index_;
    D3DMATRIX root_matrix_;
    double base_model_radius_ = 0.0;
    D3DVECTOR bounds_low_{};
    D3DVECTOR bounds_high_{};
    bool drawn_ = false;
    // What the world matrix is built from, as it stood at the last refresh.
    struct TWorld_Inputs {
        D3DMATRIX base;
        D3DVECTOR position;
        double heading = 0, angle_2 = 0, angle_3 = 0;
        double rotate_x = 0, rotate_y = 0, rotate_z = 0;
        double spin_axis_x = 0, spin_axis_y = 0, spin_axis_z = 0, spin_speed = 0, spin_angle = 0;
    };
    TWorld_Inputs Note_World_Inputs(const D3DMATRIX& base, bool move) const;
    static D3DMATRIX Build_From(const TWorld_Inputs& inputs, bool move);
    void Build_Noted_World_Matrix() const;
    TWorld_Inputs world_inputs_;
    mutable bool world_pending_ = false;
    mutable D3DMATRIX world_matrix_;
    std::string mesh_class_name_;
    TXFile_Placement placement_;
    D3DCOLOR star_glow_colour_ = 0;
    D3DCOLOR firing_flash_colour_ = 0;
    std::string explosion_effect_;
    D3DCOLOR explosion_centre_colour_ = 0;
    double explosion_radius_ = 0.0;
    std::vector<TFiring_Point> firing_points_;
    std::vector<TEngine_Point> engine_points_;
    std::vector<D3DVECTOR> light_points_;
};

// Gives the object everything its mesh class sets: the model file and texture
// names (the model itself is built by Set_Model after), the class name, the
// base radius, the placement values, the colours and explosion settings, and
// appends the class's firing, engine and light points.
void Apply_XFile_Class_To_Object(TXFile_Object& object, const TClass_XFile& xfile_class);

}  // namespace vantorex

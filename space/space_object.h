#pragma once
// The base of every object in the current star system: planets, asteroids,
// nebulae, ships, projectiles, mines, cargo pods, warp points, stars and the
// short-lived effects. It holds what every object has (identity, names,
// position, radius, the step accumulator) and the operations through which
// the object list, the collision code, the radar and the saved game treat all
// objects alike.
//
// Only simulation lives here. Drawing (the mesh on the device, billboards,
// sorted transparent parts, camera distance, visibility) belongs to the
// drawing layer above the simulation, which reads these objects.
//
// Objects refer to each other by 16-bit ID only, looked up in the list.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/d3d_types.h"

namespace vantorex {

class TValue_Writer;
class TValue_Reader;
class TRecord_Writer;
class TRecord_Reader;
class TState_Hasher;
class TSpace_Object_List;
struct TSimulation_Context;

// Length of one simulation step in milliseconds.
inline constexpr int kStep_Milliseconds = 20;
// -99999 in both coordinates: no destination.
inline constexpr double kNo_Destination = -99999.0;

class TSpace_Object {
public:
    // Age starts at a random 0..19 drawn from the context's generator, so
    // objects made together do not all step in the same frame. Without a
    // context (an object about to be read from a saved system) it starts at 0.
    explicit TSpace_Object(const TSimulation_Context* context = nullptr);
    virtual ~TSpace_Object() = default;
    TSpace_Object(const TSpace_Object&) = delete;
    TSpace_Object& operator=(const TSpace_Object&) = delete;

    // ---- Simulation operations (each class overrides what its kind does)
    virtual std::uint8_t Get_Kind() const = 0;
    virtual std::uint8_t Get_Category() const = 0;  // 1..19
    virtual double Get_Heading() const { return 0.0; }  // radians
    virtual double Get_Angle_2() const { return 0.0; }
    virtual double Get_Angle_3() const { return 0.0; }
    virtual std::string Get_XFile_Name() const { return {}; }
    virtual std::string Get_Texture_Name() const { return {}; }
    virtual std::string Get_Extra_Name() const { return {}; }
    // Distance units per step at time rate x1.
    virtual double Get_Speed() const { return 0.0; }
    virtual bool Can_Collide() const { return true; }
    // Each class writes its parent's record first, then its own fields, and
    // reads them back in the same order. Reading raises Game_Error on a
    // damaged or out-of-range record. Here: the base record, then the fields
    // Write_Fields and Read_Fields list (foundation/record_fields.h); a read
    // that fails or that the object refuses leaves the object as it was.
    virtual bool Save_To_Stream(TValue_Writer& writer) const;
    virtual bool Load_From_Stream(TValue_Reader& reader);
    virtual void Set_Position(double x, double y, double z);
    virtual void Set_ID(std::uint16_t id) { id_ = id; }
    // The world the object reaches through its ports (given by whoever adds
    // or reads it).
    virtual void Set_Context(const TSimulation_Context* context) { context_ = context; }
    // The world the context points at has been filled in since the object
    // was given it (a saved system is read before the game it belongs to is
    // wired up): whatever waited for it is done now.
    virtual void Context_Completed() {}
    virtual void Set_Model(const std::string& xfile_name, const std::string& texture_name,
                           const std::string& extra_name, bool create) {
        (void)xfile_name, (void)texture_name, (void)extra_name, (void)create;
    }
    // Adds the elapsed milliseconds to the age. Classes that step call this
    // first and act when the age has reached 20: one step, then Reset_Age.
    // A saved age may be anything, so it stops at the largest value rather
    // than wrapping round to a negative one.
    virtual void Update(int elapsed_ms) {
        const std::int64_t age = std::int64_t{age_} + elapsed_ms;
        age_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(age, INT32_MIN, INT32_MAX));
    }
    // Keeps the world transform in step with position and heading. The list
    // calls it when an object joins and after each of its updates, so hits and
    // launch points never use last frame's placement or the origin.
    virtual void Refresh_World_Matrix() {}
    // A model-space point in the world.
    virtual D3DVECTOR Transform_Point(const D3DVECTOR& point) const {
        (void)point;
        return {};
    }
    virtual void Get_Bounds(D3DVECTOR& low, D3DVECTOR& high) const { low = high = D3DVECTOR{}; }
    virtual double Get_Size() const { return radius_; }
    virtual void Set_Destination(double x, double y) { (void)x, (void)y; }
    virtual std::uint16_t Get_Target_ID() const { return 0; }
    // Whether the segment from `start` over `length` (scaled by `scale`)
    // strikes the object's own shape; the hit point when it does.
    virtual bool Precise_Hit(const D3DVECTOR& start, D3DVECTOR& hit_point, double length, double scale) const {
        (void)start, (void)hit_point, (void)length, (void)scale;
        return false;
    }
    virtual void Take_Hit(std::uint16_t attacker_id, std::uint8_t damage_type, double damage,
                          const D3DVECTOR& point) {
        (void)attacker_id, (void)damage_type, (void)damage, (void)point;
    }
    virtual D3DCOLOR Map_Colour() const { return 0; }
    virtual int Map_Blob_Count() const { return 0; }
    virtual void Get_Map_Blob(int index, D3DVECTOR& position, D3DCOLOR& colour, double& size) const {
        (void)index;
        position = {}, colour = 0, size = 0;
    }
    // Movement in one step, scaled by the time rate.
    virtual D3DVECTOR Get_Velocity() const { return {}; }

    // ---- Hooks the later classes fill in
    // The radius the grid enters the object with (a mine's blast radius).
    virtual double Get_Grid_Radius() const { return radius_; }
    // Shield strength of the facing that `point` lies in; ships only.
    virtual bool Has_Shields() const { return false; }
    virtual double Shield_Strength_Toward(const D3DVECTOR& point) const {
        (void)point;
        return 0.0;
    }
    // A fighter linked to that carrier and ordered to return to it.
    virtual bool Is_Returning_To(std::uint16_t carrier_id) const {
        (void)carrier_id;
        return false;
    }
    // Whether the firing mount (1-based) of this shooter can bear on the
    // target; objects without mounts hold no beam back.
    virtual bool In_Firing_Arc(const TSpace_Object& target, int mount) const {
        (void)target, (void)mount;
        return true;
    }
    // Takes the component into the first free cargo slot; false when the
    // hold is full or the object has none.
    virtual bool Add_To_Cargo(std::uint16_t component_id) {
        (void)component_id;
        return false;
    }
    // Called by the list's purge as it frees the object for good (not when a
    // whole system is cleared to be swapped out): the object lets go of the
    // registry's components that it alone holds.
    virtual void Release_Held_Components() {}
    // A ship's identifying number and ship name (0 and empty for the rest).
    virtual std::int32_t Get_Ship_Number() const { return 0; }
    virtual std::string Get_Ship_Name() const { return {}; }
    // Adds what the class keeps beyond kind, ID, position and heading to a
    // hash of the state (hull and shields once ships exist).
    virtual void Hash_State(TState_Hasher& hasher) const { (void)hasher; }

    // ---- Fields
    std::uint16_t Get_ID() const { return id_; }
    const TSimulation_Context* Context() const { return context_; }
    const std::string& Object_Name() const { return Names().Object_Name; }
    const std::string& Displayed_Name() const { return Names().Displayed_Name; }
    const std::string& Description() const { return Names().Description; }
    bool Remove_Flag() const { return remove_flag_; }
    const std::string& Landing_Site_Name() const { return Names().Landing_Site_Name; }
    double Landing_Distance() const { return landing_distance_; }
    const std::string& Landscape_Bitmap() const { return Names().Landscape_Bitmap; }
    const D3DVECTOR& Position() const { return position_; }
    std::int32_t Age() const { return age_; }
    // The number of the list's update pass that last updated the object (0:
    // none since it joined the list).
    std::uint32_t Updated_Pass() const { return updated_pass_; }
    void Set_Updated_Pass(std::uint32_t pass) { updated_pass_ = pass; }
    // Whether a list may be following the object's moves (it tells its list
    // of each move only then). Set by the list as it starts to follow it
    // and never cleared: a list that has stopped is asked and declines.
    bool Followed() const { return followed_; }
    void Set_Followed() { followed_ = true; }
    double Radius() const { return radius_; }
    void Set_Radius(double radius) { radius_ = radius; }

    void Set_Object_Name(const std::string& name) { Names().Object_Name = name; }
    void Set_Displayed_Name(const std::string& name) { Names().Displayed_Name = name; }
    void Set_Description(const std::string& text) { Names().Description = text; }
    void Set_Remove_Flag(bool flag) { remove_flag_ = flag; }
    void Set_Landing_Site(const std::string& site_name, const std::string& landscape_bitmap, double distance);
    void Reset_Age() { age_ = 0; }
    void Get_Object_Position(double& x, double& y, double& z) const;

    // ---- Operations on any object
    // 0.0 when other is null.
    double Distance_To_Object(const TSpace_Object* other) const;
    double Distance_To_Point(const D3DVECTOR& point) const;
    // The distance Distance_To_Point answers for an object standing at
    // `position`.
    static double Distance_Between(const D3DVECTOR& point, const D3DVECTOR& position);
    // Whether the system view and the system map show the object.
    bool Is_In_Sight_Range(const D3DVECTOR& point, double range) const;
    bool Is_On_Radar(const D3DVECTOR& point, double range) const;
    // How far the object moves in one step at the present time rate. The
    // collision reach uses it, so fast movers at x8 cannot pass through a
    // target between two steps.
    double Step_Displacement() const;
    // The first object this mover strikes in this step (see the list's
    // collision candidates). `excluded_id` is passed over (a projectile
    // leaving its shooter).
    bool Find_Collision(const TSpace_Object_List& list, std::uint16_t& hit_id, D3DVECTOR& hit_point,
                        std::uint16_t excluded_id, bool shield_flag, bool& shielded) const;
    bool Collides_With(const TSpace_Object& other, D3DVECTOR& hit_point, bool shield_flag, bool& shielded) const;

protected:
    // The base record, which every object's record begins with.
    template <class Self, class Io>
    static void Base_Fields(Self& self, Io& io) {
        auto& names = self.Names();
        io.Word(self.id_);
        io.String(names.Object_Name, names.Displayed_Name, names.Description);
        io.Bool(self.remove_flag_);
        io.String(names.Landing_Site_Name);
        io.Float(self.landing_distance_);
        io.String(names.Landscape_Bitmap);
        io.Vector(self.position_);
        io.Integer(self.age_);
        io.Float(self.radius_);
    }
    // The base record alone.
    void Save_Base_Record(TValue_Writer& writer) const;
    // The class's own fields after the base record, each run of the one list
    // of them (none here).
    virtual void Write_Fields(TRecord_Writer& io) const { (void)io; }
    virtual void Read_Fields(TRecord_Reader& io) { (void)io; }
    // Raises Game_Error for fields just read that the object cannot take.
    virtual void Check_Read_Fields() const {}
    // What follows from the fields once they are taken.
    virtual void Fields_Taken() {}
    void Set_Age(std::int32_t age) { age_ = age; }

private:
    // The names, which a step never reads and most objects (shots, sparks)
    // never have, kept apart: an object without any holds none.
    struct TNames {
        std::string Object_Name;
        std::string Displayed_Name;
        std::string Description;
        std::string Landing_Site_Name;
        std::string Landscape_Bitmap;
    };
    static const TNames& No_Names();
    const TNames& Names() const { return names_ ? *names_ : No_Names(); }
    TNames& Names() {
        if (!names_) names_ = std::make_unique<TNames>();
        return *names_;
    }

    // What the update pass and the collision tests read of every object lies
    // first, on one line of memory with the table of its operations, and
    // each class's own fields follow at once: with the names apart, a
    // battle's shots and the objects they are tested against span three
    // lines of memory where they spanned five, and lie closer together.
    std::uint16_t id_ = 0;
    std::int32_t age_ = 0;
    std::uint32_t updated_pass_ = 0;
    const TSimulation_Context* context_ = nullptr;
    D3DVECTOR position_{};
    double radius_ = 0.0;
    bool remove_flag_ = false;
    bool followed_ = false;
    double landing_distance_ = 0.0;
    std::unique_ptr<TNames> names_;
};

}  // namespace vantorex

/*
 * A TSpace_Object whose virtual hooks read plain public fields. Update lets the base age the
 * object, and once the age reaches kStep_Milliseconds it moves one step along the heading, runs
 * On_Step and resets the age. Saving appends the object's own fields after the base record, and
 * loading reads them back in the same order. Make_Test_Object gives the factory a maker for one
 * fixed kind.
 */
#pragma once
// A space object for tests: any kind and category, moves along its heading
// one step per 20 ms, and exposes each hook the kernel consults (shields,
// returning fighters, precise hits, ship number and name, its own saved
// fields, its world matrix) as a plain field.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/d3d_math.h"
#include "foundation/value_stream.h"
#include "space/simulation_context.h"
#include "space/space_object.h"
#include "space/space_object_kinds.h"
#include "space/state_hash.h"

namespace vantorex::testing {

class TTest_Object : public TSpace_Object {
public:
    explicit TTest_Object(std::uint8_t kind, const TSimulation_Context* context = nullptr)
        : TSpace_Object(context), Kind(kind), Category(kind) {}
    ~TTest_Object() override {
        // On_Destroy runs from the destructor, while the object is still a TTest_Object.
        if (On_Destroy) On_Destroy(*this);
    }

    std::uint8_t Get_Kind() const override { return Kind; }
    std::uint8_t Get_Category() const override { return Category; }
    double Get_Heading() const override { return Heading; }
    double Get_Speed() const override { return Speed; }
    bool Can_Collide() const override { return Collides; }
    double Get_Grid_Radius() const override { return Grid_Radius >= 0 ? Grid_Radius : Radius(); }
    // Only the ship kind has shields, whatever Shield holds.
    bool Has_Shields() const override { return Kind == static_cast<std::uint8_t>(Space_Object_Kind::Ship); }
    double Shield_Strength_Toward(const D3DVECTOR&) const override { return Shield; }
    // Carrier 0 never matches, so a Returning_To of 0 means coming home to no one.
    bool Is_Returning_To(std::uint16_t carrier) const override { return carrier != 0 && carrier == Returning_To; }
    std::int32_t Get_Ship_Number() const override { return Ship_Number; }
    std::string Get_Ship_Name() const override { return Ship_Name; }
    // A precise hit reports the start point as the hit point.
    bool Precise_Hit(const D3DVECTOR& start, D3DVECTOR& hit_point, double, double) const override {
        if (Precise_Hits) hit_point = start;
        return Precise_Hits;
    }
    void Hash_State(TState_Hasher& hasher) const override { hasher.Add_Double(Hull); }

    void Update(int elapsed_ms) override {
        TSpace_Object::Update(elapsed_ms);
        ++Updates;
        // Below one step nothing moves. Otherwise exactly one step is taken, however far past the
        // step the age has gone.
        if (Age() < kStep_Milliseconds) return;
        ++Steps;
        // With a context the step is scaled by the time rate; without one it is Speed as it
        // stands.
        const double distance = Context() ? Context()->Scale_Float_By_Time_Rate(Speed) : Speed;
        const D3DVECTOR& p = Position();
        // Heading 0 moves along +y and heading pi/2 moves toward -x.
        Set_Position(p.x - std::sin(Heading) * distance, p.y + std::cos(Heading) * distance, p.z);
        // On_Step runs after the move and before Reset_Age, so it sees the updated Steps and
        // position.
        if (On_Step) On_Step(*this);
        Reset_Age();
    }
    void Refresh_World_Matrix() override {
        ++Matrix_Refreshes;
        World = IdentityMatrix;
        // Only the translation row is set, on top of the identity matrix.
        World.m[3][0] = Position().x, World.m[3][1] = Position().y, World.m[3][2] = Position().z;
    }

    // The order here, category, heading, speed then hull, must match Load_From_Stream.
    bool Save_To_Stream(TValue_Writer& writer) const override {
        TSpace_Object::Save_To_Stream(writer);
        Write_Byte(writer, Category);
        Write_Float(writer, Heading);
        Write_Float(writer, Speed);
        Write_Float(writer, Hull);
        return true;
    }
    bool Load_From_Stream(TValue_Reader& reader) override {
        TSpace_Object::Load_From_Stream(reader);
        Category = Read_Byte(reader);
        Heading = Read_Float(reader);
        Speed = Read_Float(reader);
        Hull = Read_Float(reader);
        return true;
    }

    std::uint8_t Kind;
    std::uint8_t Category;
    double Heading = 0.0;
    double Speed = 0.0;
    double Hull = 100.0;
    double Shield = 0.0;
    double Grid_Radius = -1.0;  // below 0: the radius
    bool Collides = true;
    bool Precise_Hits = true;
    std::uint16_t Returning_To = 0;
    std::int32_t Ship_Number = 0;
    std::string Ship_Name;
    int Updates = 0;
    int Steps = 0;
    int Matrix_Refreshes = 0;
    D3DMATRIX World{};
    std::function<void(TTest_Object&)> On_Step;
    std::function<void(TTest_Object&)> On_Destroy;
};

// The maker a test registers for a kind.
template <std::uint8_t Kind>
std::unique_ptr<TSpace_Object> Make_Test_Object() {
    return std::make_unique<TTest_Object>(Kind);
}

}  // namespace vantorex::testing

/*
 * Spins a planet once per elapsed step and saves or loads its fields after the base object's, in
 * the same order both ways.
 */
#include "space/planet.h"

#include "foundation/record_fields.h"
#include "space/simulation_context.h"

namespace vantorex {

void TPlanet::Update(int elapsed_ms) {
    TXFile_Object::Update(elapsed_ms);
    // Turns only once a full step has aged; Reset_Age starts the next count.
    if (Age() < kStep_Milliseconds) return;
    TXFile_Placement& placement = Placement();
    const double turn = Context() ? Context()->Scale_Float_By_Time_Rate(placement.Spin_Speed) : placement.Spin_Speed;
    placement.Spin_Angle -= turn;
    Reset_Age();
}

// Read_Fields reads in this same order.
void TPlanet::Write_Fields(TRecord_Writer& io) const { TXFile_Object::Write_Fields(io); Fields(*this, io); }

void TPlanet::Read_Fields(TRecord_Reader& io) { TXFile_Object::Read_Fields(io); Fields(*this, io); }

}  // namespace vantorex

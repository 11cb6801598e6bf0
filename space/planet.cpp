#include "space/planet.h"

#include "foundation/value_stream.h"
#include "space/simulation_context.h"

namespace vantorex {

void TPlanet::Update(int elapsed_ms) {
    TXFile_Object::Update(elapsed_ms);
    if (Age() < kStep_Milliseconds) return;
    TXFile_Placement& placement = Placement();
    const double turn = Context() ? Context()->Scale_Float_By_Time_Rate(placement.Spin_Speed) : placement.Spin_Speed;
    placement.Spin_Angle -= turn;
    Reset_Age();
}

bool TPlanet::Save_To_Stream(TValue_Writer& writer) const {
    TXFile_Object::Save_To_Stream(writer);
    Write_String(writer, colony_type_);
    Write_String(writer, population_);
    Write_Float(writer, heading_);
    Write_Float(writer, angle_2_);
    Write_Float(writer, angle_3_);
    return true;
}

bool TPlanet::Load_From_Stream(TValue_Reader& reader) {
    TXFile_Object::Load_From_Stream(reader);
    std::string colony_type = Read_String(reader);
    std::string population = Read_String(reader);
    const double heading = Read_Float(reader);
    const double angle_2 = Read_Float(reader);
    const double angle_3 = Read_Float(reader);
    colony_type_ = std::move(colony_type);
    population_ = std::move(population);
    Set_Orientation(heading, angle_2, angle_3);
    return true;
}

}  // namespace vantorex

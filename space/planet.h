#pragma once
// A planet: mesh scenery that turns slowly about its mesh class's spin axis
// (faster at higher time rates) and carries the two descriptive strings of its
// map entry, its colony type and its population.

#include <cstdint>
#include <string>

#include "space/xfile_object.h"

namespace vantorex {

class TPlanet : public TXFile_Object {
public:
    explicit TPlanet(const TSimulation_Context* context = nullptr) : TXFile_Object(context) {}

    std::uint8_t Get_Kind() const override { return 1; }
    std::uint8_t Get_Category() const override { return 6; }
    double Get_Heading() const override { return heading_; }
    double Get_Angle_2() const override { return angle_2_; }
    double Get_Angle_3() const override { return angle_3_; }
    // Each step the spin angle falls by the spin speed scaled by the time rate.
    void Update(int elapsed_ms) override;

    void Set_Planet_Names(const std::string& colony_type, const std::string& population) {
        colony_type_ = colony_type, population_ = population;
    }
    void Set_Orientation(double heading, double angle_2, double angle_3) {
        heading_ = heading, angle_2_ = angle_2, angle_3_ = angle_3;
    }
    const std::string& Colony_Type() const { return colony_type_; }
    const std::string& Population() const { return population_; }

protected:
    // After the mesh record.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.String(self.colony_type_, self.population_);
        io.Float(self.heading_, self.angle_2_, self.angle_3_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;

private:
    std::string colony_type_;
    std::string population_;
    double heading_ = 0.0;
    double angle_2_ = 0.0;
    double angle_3_ = 0.0;
};

}  // namespace vantorex

#pragma once
// One tumbling rock of an asteroid field. It turns about three axes at its own
// small rates (scaled by the time rate), carries a few satellite points that
// circle it, and now and then rumbles ("Asteroids 1" .. "Asteroids 3") at its
// position, counted in real milliseconds whatever the time rate.

#include <cstdint>
#include <vector>

#include "foundation/d3d_types.h"
#include "space/scenery_support.h"
#include "space/xfile_object.h"

namespace vantorex {

struct TAsteroid_Satellite {
    std::uint32_t Variant = 1;  // 1 .. 16, kept only
    D3DVECTOR Position{};
    std::uint32_t Axis = 1;  // 1 .. 6: the turn it circles by
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.Variant);
        io.Check([&] { Check_Read_Value_In("Asteroid", "satellite variant", self.Variant, 1, 16); });
        io.Vector(self.Position);
        io.Word(self.Axis);
        io.Check([&] { Check_Read_Value_In("Asteroid", "satellite axis", self.Axis, 1, 6); });
    }
    friend bool operator==(const TAsteroid_Satellite&, const TAsteroid_Satellite&) = default;
};

class TAsteroid : public TXFile_Object {
public:
    // With a context the rates, satellites and first rumble are drawn from its
    // generator. Without one (a rock about to be read) the record fills the
    // rest and the first rumble is drawn when the rock joins a context.
    explicit TAsteroid(const TSimulation_Context* context = nullptr);

    std::uint8_t Get_Kind() const override { return 2; }
    std::uint8_t Get_Category() const override { return 7; }
    double Get_Heading() const override { return heading_; }
    double Get_Angle_2() const override { return angle_2_; }
    double Get_Angle_3() const override { return angle_3_; }
    void Set_Context(const TSimulation_Context* context) override;
    // The satellites scatter to -4.9 .. +5.0 of the new position on each axis.
    void Set_Position(double x, double y, double z) override;
    void Update(int elapsed_ms) override;
    void Hash_State(TState_Hasher& hasher) const override;

    void Set_Angles(double heading, double angle_2, double angle_3) {
        heading_ = heading, angle_2_ = angle_2, angle_3_ = angle_3;
    }
    void Set_Rates(double heading_rate, double angle_2_rate, double angle_3_rate) {
        heading_rate_ = heading_rate, angle_2_rate_ = angle_2_rate, angle_3_rate_ = angle_3_rate;
    }
    double Heading_Rate() const { return heading_rate_; }
    double Angle_2_Rate() const { return angle_2_rate_; }
    double Angle_3_Rate() const { return angle_3_rate_; }
    const std::vector<TAsteroid_Satellite>& Satellites() const { return satellites_; }
    std::vector<TAsteroid_Satellite>& Satellites() { return satellites_; }
    std::int32_t Sound_Countdown() const { return sound_countdown_; }
    void Set_Sound_Countdown(std::int32_t milliseconds) { sound_countdown_ = milliseconds; }

protected:
    // After the mesh record. Refuses an axis or variant the rock never makes
    // (Game_Error), leaving the rock as it was.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Float(self.heading_, self.angle_2_, self.angle_3_, self.heading_rate_, self.angle_2_rate_,
                 self.angle_3_rate_);
        io.Record(self.satellites_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;

private:
    void Draw_Sound_Countdown();

    double heading_ = 0.0;
    double angle_2_ = 0.0;
    double angle_3_ = 0.0;
    double heading_rate_ = 0.0;
    double angle_2_rate_ = 0.0;
    double angle_3_rate_ = 0.0;
    std::vector<TAsteroid_Satellite> satellites_;
    std::int32_t sound_countdown_ = 0;
    bool countdown_drawn_ = false;
};

}  // namespace vantorex

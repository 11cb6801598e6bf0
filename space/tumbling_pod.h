#pragma once
// What mines and cargo pods share: a small preset mesh that tumbles about
// three axes, its world matrix, and the blinking coloured lights on it.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/d3d_types.h"
#include "foundation/enumerations.h"
#include "space/space_object.h"

namespace vantorex {

// Bitmap-effect type of blinking lights.
inline constexpr int kBlinking_Light_Effect_Type = static_cast<int>(Bitmap_Effect_Type::Blinking_Light);

struct TLight_Point {
    double X = 0, Y = 0, Z = 0;  // in the pod's own coordinates
    friend bool operator==(const TLight_Point&, const TLight_Point&) = default;
};

// timer + milliseconds, held within 32 bits (a saved timer may be anything).
std::int32_t Add_Milliseconds(std::int32_t timer, std::int32_t milliseconds);

class TTumbling_Pod : public TSpace_Object {
public:
    // With a context the three tumble rates are drawn: each
    // (Random_Range(1, 10) − 5) / 1000 radians per step.
    explicit TTumbling_Pod(const TSimulation_Context* context, std::int32_t light_colour);

    double Get_Heading() const override { return angles_[0]; }
    double Get_Angle_2() const override { return angles_[1]; }
    double Get_Angle_3() const override { return angles_[2]; }
    // Rebuilt from the preset mesh's root matrix, the position and the
    // angles; kept as it is without the mesh.
    void Refresh_World_Matrix() override;
    D3DVECTOR Transform_Point(const D3DVECTOR& point) const override;
    // A pod read from a saved system finishes its set-up once it knows its
    // world (the presets and the registry).
    void Set_Context(const TSimulation_Context* context) override;
    void Context_Completed() override;

    void Add_Blinking_Light(double x, double y, double z) { lights_.push_back({x, y, z}); }

    const std::vector<TLight_Point>& Lights() const { return lights_; }
    std::int32_t Light_Colour() const { return light_colour_; }
    std::uint16_t Light_Effect() const { return light_effect_; }
    std::int32_t Light_Frame() const { return light_frame_; }
    double Light_Size() const { return light_size_; }
    std::int32_t Light_Timer() const { return light_timer_; }
    bool Light_On() const { return light_on_; }
    int Mesh_Index() const { return mesh_index_; }
    const D3DMATRIX& World_Matrix() const { return world_matrix_; }
    double Angle(int i) const { return angles_[static_cast<std::size_t>(i)]; }
    double Tumble_Rate(int i) const { return rates_[static_cast<std::size_t>(i)]; }
    // Kept only to be saved and read back.
    double Extra_Angle(int i) const { return extra_angles_[static_cast<std::size_t>(i)]; }
    double Spare(int i) const { return spare_[static_cast<std::size_t>(i)]; }
    void Set_Tumble_Rate(int i, double rate) { rates_[static_cast<std::size_t>(i)] = rate; }
    bool Drawn() const { return drawn_; }
    void Set_Drawn(bool drawn) { drawn_ = drawn; }

protected:
    // The light effect of the colour (1 red, 2 blue, 3 green, 4 yellow),
    // frame 1 and its size.
    void Choose_Light();
    // The preset of that name; the radius follows its model when it has one.
    void Choose_Mesh(std::string_view preset_name);
    void Tumble();
    // Adds a step of game time to the light timer and switches the light
    // after `on_ms` lit or `off_ms` dark; true when it has just come on.
    bool Blink(std::int32_t on_ms, std::int32_t off_ms);
    // The set-up a subclass runs again once a read pod has its context.
    virtual void Finish_Setup() = 0;

    // The pod's part of a cargo or mine record, in one run after the
    // class's own leading fields: the light colour (a byte), the angles and
    // tumble rates, the world matrix, the extra angles and spares, the light
    // points (a count, then x, y, z each), the light timer and whether the
    // light is on.
    template <class Self, class Io>
    static void Pod_Fields(Self& self, Io& io) {
        io.Byte(self.light_colour_);
        for (auto& angle : self.angles_) io.Float(angle);
        for (auto& rate : self.rates_) io.Float(rate);
        io.Matrix(self.world_matrix_);
        for (auto& angle : self.extra_angles_) io.Float(angle);
        for (auto& value : self.spare_) io.Float(value);
        io.List(self.lights_, [](auto& light, auto& light_io) { light_io.Float(light.X, light.Y, light.Z); });
        io.Integer(self.light_timer_);
        io.Bool(self.light_on_);
    }
    // A pod read with a whole context finishes its set-up at once; one read
    // without it, or with one whose presets and registry are not there yet,
    // once they are.
    void Fields_Taken() override;
    TSpace_Object_List* List() const;

    std::int32_t light_colour_;
    std::array<double, 3> angles_{};
    std::array<double, 3> rates_{};
    std::array<double, 3> extra_angles_{};  // units of π
    std::array<double, 3> spare_{};
    bool drawn_ = false;
    D3DMATRIX world_matrix_;
    std::vector<TLight_Point> lights_;
    std::int32_t light_frame_ = 1;
    double light_size_ = 0.0;
    std::uint16_t light_effect_ = 0;
    std::int32_t light_timer_ = 0;
    bool light_on_ = false;
    int mesh_index_ = 0;
    bool setup_pending_ = false;
};

}  // namespace vantorex

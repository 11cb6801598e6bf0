#pragma once
// A nebula: a cloud of camera-facing billboards (cells of a 2 x 2 picture
// atlas) that circle the nebula's centre in the play plane, one way or the
// other, and pulse between half and full brightness; every 5 to 10 real
// seconds it plays one of its ambient sounds ("Nebulae 1" when it names none).
// Each cloud is also a blob on the radar and the system map.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"
#include "space/scenery_support.h"
#include "space/space_object.h"

namespace vantorex {

struct TNebula_Cloud {
    std::uint16_t Variant = 1;  // 1 .. 4: the atlas cell
    D3DVECTOR Position{};
    std::uint16_t Axis = 1;  // 1 .. 3 circle one way, 4 .. 6 the other
    double Size = 0.0;
    double Scale = 1.0;  // 0.5 .. 1.0 while running
    double Scale_Rate = 0.0;
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.Variant);
        io.Check([&] { Check_Read_Value_In("Nebula", "cloud variant", self.Variant, 1, 4); });
        io.Vector(self.Position);
        io.Word(self.Axis);
        io.Check([&] { Check_Read_Value_In("Nebula", "cloud axis", self.Axis, 1, 6); });
        io.Float(self.Size, self.Scale, self.Scale_Rate);
    }
    friend bool operator==(const TNebula_Cloud&, const TNebula_Cloud&) = default;
};

class TNebulae : public TSpace_Object {
public:
    // With a context the first sound is drawn from its generator; without
    // one it is drawn when the nebula joins a context.
    explicit TNebulae(const TSimulation_Context* context = nullptr);

    std::uint8_t Get_Kind() const override { return 3; }
    std::uint8_t Get_Category() const override { return 8; }
    void Set_Context(const TSimulation_Context* context) override;
    // Scatters every cloud around the new position: -r .. +r in x and y,
    // -h/2 .. 2.5 h in z (r the radius, h the orbit height).
    void Set_Position(double x, double y, double z) override;
    void Update(int elapsed_ms) override;
    D3DCOLOR Map_Colour() const override;
    int Map_Blob_Count() const override { return static_cast<int>(clouds_.size()); }
    // Cloud `index` (1-based): its position, the map colour and the cloud size.
    void Get_Map_Blob(int index, D3DVECTOR& position, D3DCOLOR& colour, double& size) const override;
    void Hash_State(TState_Hasher& hasher) const override;

    // ---- Set-up (map instantiation calls them in this order, then places it)
    // With `load`, the texture slot comes from the texture port (the
    // "Images\Stellar\" picture, texture group 3) once the nebula has a
    // context with one.
    void Set_Nebula_Texture(const std::string& name, bool load);
    void Set_Cloud_Size(double size) { cloud_size_ = size; }
    // The radius becomes the orbit radius.
    void Set_Cloud_Orbit(double orbit_radius, double orbit_height, double orbit_speed, double fade_rate);
    void Set_Nebula_Type(const std::string& name) { nebula_type_ = name; }
    void Set_Sound_Effects(const std::vector<std::string>& names) { sound_effects_ = names; }
    // Makes the clouds afresh (none below 1).
    void Set_Cloud_Count(std::uint16_t count);

    const std::string& Cloud_Texture_Name() const { return cloud_texture_name_; }
    const std::string& Nebula_Type() const { return nebula_type_; }
    double Cloud_Size() const { return cloud_size_; }
    double Orbit_Radius() const { return orbit_radius_; }
    double Orbit_Height() const { return orbit_height_; }
    double Orbit_Speed() const { return orbit_speed_; }
    double Fade_Rate() const { return fade_rate_; }
    const std::vector<std::string>& Sound_Effects() const { return sound_effects_; }
    int Texture_Slot() const { return texture_slot_; }
    int Cloud_Count() const { return static_cast<int>(clouds_.size()); }
    const std::vector<TNebula_Cloud>& Clouds() const { return clouds_; }
    std::vector<TNebula_Cloud>& Clouds() { return clouds_; }
    std::int32_t Sound_Countdown() const { return sound_countdown_; }
    void Set_Sound_Countdown(std::int32_t milliseconds) { sound_countdown_ = milliseconds; }

protected:
    // After the base record. Refuses a variant or axis the nebula never makes
    // (Game_Error), leaving it as it was; a whole record ends by asking for
    // the cloud texture.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.String(self.cloud_texture_name_, self.nebula_type_);
        io.Float(self.cloud_size_, self.orbit_radius_, self.orbit_height_, self.orbit_speed_, self.fade_rate_);
        io.String(self.sound_effects_);
        io.Record(self.clouds_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;
    void Fields_Taken() override { Set_Nebula_Texture(cloud_texture_name_, true); }

private:
    void Create_Clouds(int count);
    void Draw_Sound_Countdown();
    void Load_Texture_If_Wanted();

    std::string cloud_texture_name_;
    std::string nebula_type_ = "Normal";
    double cloud_size_ = 0.0;
    double orbit_radius_ = 0.0;
    double orbit_height_ = 0.0;
    double orbit_speed_ = 0.2;
    double fade_rate_ = 0.002;
    std::vector<std::string> sound_effects_;
    int texture_slot_ = 0;
    bool texture_wanted_ = false;
    std::vector<TNebula_Cloud> clouds_;
    std::int32_t sound_countdown_ = 0;
    bool countdown_drawn_ = false;
};

}  // namespace vantorex

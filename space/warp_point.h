#pragma once
// A warp point: the vortex shown where a system's warp link lies. Its centre
// billboard shows the next cell of a 2 x 2 atlas every step (50 a second at
// any time rate), twenty small sprites swirl around the centre on vertical
// circles (faster at higher time rates), and it hums with the looping "Warp
// Point" sound. The jump itself is the campaign's; the warp point carries only
// its names and description.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"
#include "space/scenery_support.h"
#include "space/space_object.h"

namespace vantorex {

struct TWarp_Sprite {
    std::uint16_t Variant = 1;  // 1 .. 4: the atlas cell it always shows
    D3DVECTOR Position{};
    std::uint16_t Axis = 1;  // 1 .. 6: the turn it circles by
    double Speed = 0.5;      // degrees a step at x1
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.Variant);
        io.Check([&] { Check_Read_Value_In("Warp point", "sprite variant", self.Variant, 1, 4); });
        io.Vector(self.Position);
        io.Word(self.Axis);
        io.Check([&] { Check_Read_Value_In("Warp point", "sprite axis", self.Axis, 1, 6); });
        io.Float(self.Speed);
    }
    friend bool operator==(const TWarp_Sprite&, const TWarp_Sprite&) = default;
};

inline constexpr int kWarp_Sprite_Count = 20;
// The centre's animation frames, 1 .. 4.
inline constexpr int kWarp_Point_Frames = 4;
inline constexpr double kWarp_Point_Radius = 9.0;

class TWarp_Point : public TSpace_Object {
public:
    // With a context each sprite's cell and axis are drawn from its
    // generator; without one (a warp point about to be read) the record
    // fills them.
    explicit TWarp_Point(const TSimulation_Context* context = nullptr);
    ~TWarp_Point() override;

    std::uint8_t Get_Kind() const override { return 13; }
    std::uint8_t Get_Category() const override { return 13; }
    void Set_Context(const TSimulation_Context* context) override;
    // Lines the sprites up in pairs either side of the new centre (2.5 units
    // out and 0.1 further per pair, slower by 0.05 degrees per pair), then
    // turns each to a random start on its circle.
    void Set_Position(double x, double y, double z) override;
    void Update(int elapsed_ms) override;
    void Hash_State(TState_Hasher& hasher) const override;

    // With `load`, the slot comes from the texture port ("Images\Stellar\"
    // pictures; group 4 for the sprites, 5 for the centre) once the warp
    // point has a context with one.
    void Set_Warp_Cloud_Texture(const std::string& name, bool load);
    void Set_Center_Texture(const std::string& name, bool load);

    const std::string& Cloud_Texture_Name() const { return cloud_texture_name_; }
    const std::string& Center_Texture_Name() const { return center_texture_name_; }
    std::int32_t Frame() const { return frame_; }
    // Kept only to be saved and read back.
    std::int32_t Spare() const { return spare_; }
    int Cloud_Texture_Slot() const { return cloud_texture_slot_; }
    int Center_Texture_Slot() const { return center_texture_slot_; }
    int Sprite_Count() const { return static_cast<int>(sprites_.size()); }
    const std::vector<TWarp_Sprite>& Sprites() const { return sprites_; }
    std::vector<TWarp_Sprite>& Sprites() { return sprites_; }
    int Sound_Handle() const { return sound_handle_; }

protected:
    // After the base record. Refuses a frame, variant or axis outside its
    // range (Game_Error), leaving the warp point as it was; a whole record
    // ends by asking for both textures.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.String(self.cloud_texture_name_, self.center_texture_name_);
        io.Word(self.frame_);
        io.Check([&] { Check_Read_Value_In("Warp point", "frame", self.frame_, 1, kWarp_Point_Frames); });
        io.Integer(self.spare_);
        io.Record(self.sprites_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;
    void Fields_Taken() override;

private:
    void Load_Textures_If_Wanted();

    std::string cloud_texture_name_;
    std::string center_texture_name_;
    std::int32_t frame_ = 1;
    std::int32_t spare_ = 0;
    int cloud_texture_slot_ = 0;
    int center_texture_slot_ = 0;
    bool cloud_texture_wanted_ = false;
    bool center_texture_wanted_ = false;
    std::vector<TWarp_Sprite> sprites_;
    int sound_handle_ = 0;
};

}  // namespace vantorex

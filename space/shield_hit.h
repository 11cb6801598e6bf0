#pragma once
// The flash where a weapon meets a ship's shield: it sits on the ship's
// bounding sphere on the side the hit came from and plays its frames once
// (shots, mines), or loops and follows both ships for as long as a beam holds
// it.
//
// A flash with nothing to show (its ship gone or not a ship, or its effect
// missing) goes at once rather than lingering unseen in the system.

#include <cstddef>
#include <cstdint>

#include "foundation/d3d_types.h"
#include "foundation/enumerations.h"
#include "space/shot_pool.h"
#include "space/space_object.h"

namespace vantorex {

// Bitmap-effect type of shield flashes.
inline constexpr int kShield_Hit_Effect_Type = static_cast<int>(Bitmap_Effect_Type::Shield_Hit);

class TShield_Hit : public TSpace_Object {
public:
    explicit TShield_Hit(const TSimulation_Context* context = nullptr) : TSpace_Object(context) {}
    // Freed shield hits' memory is kept for the next ones (see shot_pool.h).
    static void* operator new(std::size_t size) { return TShot_Pool<TShield_Hit>::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { TShot_Pool<TShield_Hit>::Give(p, size); }

    std::uint8_t Get_Kind() const override { return 16; }
    std::uint8_t Get_Category() const override { return 10; }
    void Update(int elapsed_ms) override;
    void Hash_State(TState_Hasher& hasher) const override;

    // Stores the six values; when the ship is found and is a ship, takes the
    // shield-hit effect and a radius of a quarter of the ship's (at least
    // 1.0); then places itself. The impact point is in the attacker's model
    // space when an attacker is given and present, else a world point.
    void Set_Shield_Hit(std::uint16_t attacker_id, std::uint16_t ship_id, const D3DVECTOR& impact_point,
                        D3DCOLOR colour, bool looping, bool following);
    // Ends after the present run of frames.
    void Stop_Looping() { looping_ = false; }
    void Set_Start_Delay(std::int32_t milliseconds) { start_delay_ = milliseconds; }
    // On the ship's sphere toward the impact point; an impact on the ship's
    // very centre leaves the flash on the centre.
    void Place_On_Shield();

    std::uint16_t Effect() const { return effect_; }
    std::uint16_t Attacker_ID() const { return attacker_id_; }
    std::uint16_t Ship_ID() const { return ship_id_; }
    const D3DVECTOR& Impact_Point() const { return impact_point_; }
    D3DCOLOR Colour() const { return colour_; }
    std::int32_t Frame() const { return frame_; }
    std::int32_t Step_Count() const { return step_count_; }
    std::int32_t Start_Delay() const { return start_delay_; }
    bool Looping() const { return looping_; }
    bool Following() const { return following_; }
    // Run-time only, for drawing: where the last placement put the flash and
    // the impact point it faced, in world space.
    const D3DVECTOR& World_Impact_Point() const { return world_impact_point_; }
    const D3DVECTOR& Drawn_Position() const { return drawn_position_; }

private:
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.effect_, self.attacker_id_, self.ship_id_);
        io.Vector(self.impact_point_);
        io.D3D_Color(self.colour_);
        io.Word(self.frame_);
        io.Integer(self.step_count_, self.start_delay_);
        io.Bool(self.looping_, self.following_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;
    // A frame of 0, or a step count outside 0 .. 1, raises Game_Error.
    void Check_Read_Fields() const override;
    // A restored flash shows where it was placed until it is placed again.
    void Fields_Taken() override;

    const TSpace_Object* Ship() const;

    std::uint16_t effect_ = 0;
    std::uint16_t attacker_id_ = 0;
    std::uint16_t ship_id_ = 0;
    D3DVECTOR impact_point_{};
    D3DCOLOR colour_ = 0;
    std::int32_t frame_ = 1;
    std::int32_t step_count_ = 0;
    std::int32_t start_delay_ = 0;
    bool looping_ = false;
    bool following_ = false;
    D3DVECTOR world_impact_point_{};
    D3DVECTOR drawn_position_{};
};

}  // namespace vantorex

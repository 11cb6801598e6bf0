#pragma once
// The line of light of a Beam weapon, from a firing mount on the shooter to
// its target. Whether it hits is decided by the shooter before it exists.
// It lives a fixed number of counted steps: it extends from the mount, holds
// while it deals its damage in shares, then retracts into its end point. It
// ends early when the shooter goes or another object crosses it, and
// retracts at once when the target leaves the mount's arc or the system.
//
// Counts advance by the time-rate factor per step, so at x8 the same beam
// lives an eighth of the steps and deals each share eight times as large.

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/d3d_types.h"
#include "foundation/enumerations.h"
#include "space/shot_pool.h"
#include "space/space_object.h"

namespace vantorex {

// Bitmap-effect type of the firing flare at a beam's mount.
inline constexpr int kFiring_Flare_Effect_Type = static_cast<int>(Bitmap_Effect_Type::Firing_Flare);

class TBeam : public TSpace_Object {
public:
    explicit TBeam(const TSimulation_Context* context = nullptr) : TSpace_Object(context) {}
    // Freed beams' memory is kept for the next ones (see shot_pool.h).
    static void* operator new(std::size_t size) { return TShot_Pool<TBeam>::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { TShot_Pool<TBeam>::Give(p, size); }
    // Stops the beam's sound.
    ~TBeam() override;

    std::uint8_t Get_Kind() const override { return 9; }
    std::uint8_t Get_Category() const override { return 17; }
    double Get_Speed() const override { return speed_; }
    std::uint16_t Get_Target_ID() const override { return target_id_; }
    void Update(int elapsed_ms) override;
    void Hash_State(TState_Hasher& hasher) const override;

    // The Beam effect of that name (its speed and width) and the firing flare.
    void Set_Weapon_Effect(const std::string& effect_name);
    // Starts the beam from the shooter's centre toward the target (a miss
    // passes above or below it), and its sound. False, with nothing stored,
    // when the display effect is missing or too slow to give the beam a
    // holding phase (speed 0.1 or less): the shot is not to be fired.
    bool Fire_Beam(std::uint16_t shooter_id, std::uint16_t target_id, std::uint16_t component_id, bool hits);
    // The mount's position in the shooter's own coordinates and its number.
    void Set_Firing_Mount(const D3DVECTOR& firing_point, std::uint16_t mount) {
        firing_point_ = firing_point;
        mount_ = mount;
    }

    // Counted steps of extending (and of retracting): (1 / speed) × (T / 10).
    double Extend_Length() const;

    std::uint16_t Display_Effect() const { return effect_; }
    std::uint16_t Shooter_ID() const { return shooter_id_; }
    std::uint16_t Component_ID() const { return component_id_; }
    std::uint16_t Mount() const { return mount_; }
    const D3DVECTOR& Firing_Point() const { return firing_point_; }
    double Target_Radius() const { return target_radius_; }
    double Life() const { return life_; }
    std::int32_t Count() const { return count_; }
    double Damage_Fraction() const { return fraction_; }
    bool Finished() const { return finished_; }
    bool Hits() const { return hits_; }
    const D3DVECTOR& Miss_Offset() const { return miss_offset_; }
    double Overshoot() const { return overshoot_; }
    double Firing_Distance() const { return firing_distance_; }
    D3DCOLOR Beam_Colour() const { return beam_colour_; }
    bool On_Shield() const { return on_shield_; }
    bool Damaging() const { return damaging_; }
    std::uint16_t Shield_Flash_ID() const { return shield_flash_id_; }
    std::int32_t Frame() const { return frame_; }
    std::int32_t Frame_Steps() const { return frame_steps_; }
    std::uint16_t Flare_Effect() const { return flare_effect_; }
    std::uint16_t Flare_Frame() const { return flare_frame_; }
    double Flare_Radius() const { return flare_radius_; }
    // The line drawn this step and its drawing flags (not saved).
    const D3DVECTOR& Start() const { return start_; }
    const D3DVECTOR& End() const { return end_; }
    const D3DVECTOR& Midpoint() const { return midpoint_; }
    bool Flare_Shown() const { return flare_shown_; }
    bool Shooter_Present() const { return shooter_present_; }
    int Sound_Handle() const { return sound_handle_; }

private:
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.effect_, self.target_id_, self.shooter_id_);
        io.Float(self.target_radius_);
        io.Word(self.count_);
        io.Float(self.life_, self.fraction_);
        io.Vector(self.firing_point_);
        io.Word(self.mount_);
        io.Bool(self.finished_);
        io.Word(self.frame_, self.frame_steps_, self.component_id_);
        io.Bool(self.hits_);
        io.Vector(self.miss_offset_);
        io.Float(self.overshoot_, self.firing_distance_);
        io.D3D_Color(self.beam_colour_);
        io.Bool(self.on_shield_, self.damaging_);
        io.Word(self.shield_flash_id_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;
    // A frame of 0, a life that is not above 0 or past the most a beam
    // lives, or a damage share that is no number raises Game_Error.
    void Check_Read_Fields() const override;
    void Fields_Taken() override { Refresh_Effects(); }
    TSpace_Object_List* List() const;
    void Refresh_Effects();
    D3DVECTOR Beam_End(const D3DVECTOR& start, const TSpace_Object* target) const;
    void Spark();
    // Another object on one of 20 points along the line this step.
    bool Obstructed() const;

    std::uint16_t effect_ = 0;
    std::string effect_name_;  // as asked for, kept only for the report of one that cannot fly
    D3DVECTOR firing_point_{};
    std::uint16_t mount_ = 0;
    std::uint16_t shooter_id_ = 0;
    std::uint16_t target_id_ = 0;
    double target_radius_ = 0.0;
    double speed_ = 0.0;
    std::int32_t frame_ = 1;
    std::int32_t frame_steps_ = 0;
    double life_ = 50.0;
    std::int32_t count_ = 0;
    double fraction_ = 0.0;
    bool finished_ = false;
    std::uint16_t component_id_ = 0;
    bool hits_ = true;
    D3DVECTOR miss_offset_{};
    double overshoot_ = 0.0;
    double firing_distance_ = 0.0;
    std::uint16_t flare_effect_ = 0;
    double flare_radius_ = 0.0;
    std::uint16_t flare_frame_ = 1;
    D3DCOLOR beam_colour_ = 0x00C8C800u;  // (200, 200, 0)
    bool on_shield_ = false;
    bool damaging_ = false;
    std::uint16_t shield_flash_id_ = 0;
    D3DVECTOR start_{};
    D3DVECTOR end_{};
    D3DVECTOR midpoint_{};
    bool flare_shown_ = false;
    bool shooter_present_ = false;
    int sound_handle_ = 0;
};

}  // namespace vantorex

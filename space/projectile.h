#pragma once
// What the three flying shots (bolt, torpedo, directed torpedo) share: the
// display effect that sets their look, speed and size; the launch sound; the
// step with range expiry, the pass over the shooter while leaving it, the hit
// test (shields first), point defence against another shot, damage at the
// distance flown, the red shield flash, the "Weapon Explosion" and their own
// deletion. Each class adds how it flies and its own saved record.
//
// Also here: the helpers beams and mines share with the shots (the weapon
// component, the explosion, the shield flash, the launch sound and the report
// of an effect that cannot fly).

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/d3d_types.h"
#include "foundation/enumerations.h"
#include "space/simulation_context.h"
#include "space/space_object.h"

namespace vantorex {

class TShip_Component;
class TBitmap_Effect;

// Bitmap-effect type of the weapons' display effects.
inline constexpr int kWeapon_Effect_Type = static_cast<int>(Bitmap_Effect_Type::Weapon);
// Red of a weapon's shield flash (alpha 0).
inline constexpr D3DCOLOR kShield_Flash_Red = 0x00FF0000u;

// The weapon component of that ID in the context's registry; nullptr for 0,
// an ID past the registry or an empty cell, or without a registry.
const TShip_Component* Weapon_Component(const TSpace_Object& object, std::uint16_t component_id);

// A "Weapon Explosion" (or the named one) at the point, with no start delay.
void Add_Weapon_Explosion(const TSpace_Object& maker, std::string_view name, const D3DVECTOR& point,
                          const D3DVECTOR* drift = nullptr);

// A one-shot red flash on the ship's shield toward the point.
void Add_Shield_Flash(const TSpace_Object& maker, std::uint16_t ship_id, const D3DVECTOR& point);

// The launch sound of a shot: the effect's sound, replaced by the
// component's own when it names one. Answers the handle (0 for none).
int Play_Launch_Sound(const TSpace_Object& shot, std::uint16_t effect, const TShip_Component* component);

// An effect that cannot carry a shot (not found, or too slow to fly) is
// reported once per effect name through the context's error reporter; the
// shot is not fired.
void Report_Unflyable_Effect(const TSimulation_Context* context, const std::string& effect_name,
                             const std::string& weapon_type);

class TProjectile : public TSpace_Object {
public:
    explicit TProjectile(const TSimulation_Context* context = nullptr) : TSpace_Object(context) {}

    double Get_Speed() const override { return speed_; }
    std::uint16_t Get_Target_ID() const override { return target_id_; }
    // Within a + b + the shot's radius of the start point; the hit point is
    // left as it was.
    bool Precise_Hit(const D3DVECTOR& start, D3DVECTOR& hit_point, double length, double scale) const override;
    // Any hit brings the shot down: it explodes and goes. The damage does not
    // matter. A shot already brought down or spent does nothing more.
    void Take_Hit(std::uint16_t attacker_id, std::uint8_t damage_type, double damage,
                  const D3DVECTOR& point) override;
    void Update(int elapsed_ms) override;
    void Hash_State(TState_Hasher& hasher) const override;

    // The weapon effect of that name for the class's weapon type; speed, turn
    // rate and radius follow it when it is found.
    void Set_Weapon_Effect(const std::string& effect_name);

    std::uint16_t Display_Effect() const { return effect_; }
    std::uint16_t Shooter_ID() const { return shooter_id_; }
    std::uint16_t Component_ID() const { return component_id_; }
    double Turn_Rate() const { return turn_rate_; }
    std::int32_t Frame() const { return frame_; }
    std::int32_t Frame_Steps() const { return frame_steps_; }
    bool Point_Defence() const { return point_defence_; }
    double Travelled() const { return travelled_; }
    // Brought down or expired: waiting for the purge.
    bool Spent() const { return spent_; }

    // Test and tool access to the flight state.
    void Set_Travelled(double travelled) { travelled_ = travelled; }

protected:
    // "Bolt", "Torpedo", "Directed Torpedo".
    virtual const char* Weapon_Type_Name() const = 0;
    // Torpedoes expire when their target is gone.
    virtual bool Needs_Target() const { return true; }
    // One step of flight from p by the scaled step s (the target is known to
    // exist for the classes that need one).
    virtual void Fly(D3DVECTOR& p, double s) = 0;

    // Whether the effect can carry the shot; reports it when not.
    bool Effect_Can_Fly();
    void Store_Launch(std::uint16_t shooter_id, std::uint16_t target_id, std::uint16_t component_id);
    // A launch that needs both ships: with the shooter and the target in the
    // list it stores the IDs and answers true with both; without either it
    // stores nothing and answers false.
    bool Store_Launch_Between(std::uint16_t shooter_id, std::uint16_t target_id, std::uint16_t component_id,
                              const TSpace_Object*& shooter, const TSpace_Object*& target);
    // Point defence is on when the target is itself a shot.
    void Set_Point_Defence_From(const TSpace_Object& target);
    void Refresh_From_Effect();
    double Scaled_Turn_Rate() const {
        return Context() ? Context()->Scale_Float_By_Time_Rate(turn_rate_) : turn_rate_;
    }
    // A shot's record after the base record: the fields every shot shares
    // in the order the records keep them, the effect and the two ships
    // before the kind's own flight fields, the animation and the launch
    // after them.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.effect_, self.target_id_, self.shooter_id_);
        self.Flight_Fields(io);
        io.Word(self.frame_, self.frame_steps_, self.component_id_);
        io.Float(self.travelled_);
        io.Bool(self.point_defence_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;
    // The kind's own flight fields (none here).
    virtual void Flight_Fields(TRecord_Writer& io) const { (void)io; }
    virtual void Flight_Fields(TRecord_Reader& io) { (void)io; }
    // Raises Game_Error for a frame the effect does not have, or a speed,
    // turn rate or distance flown that is no usable number; the kind's
    // record is named in the message.
    void Check_Read_Fields() const override;
    virtual const char* Record_Name() const = 0;
    // Speed, turn rate and radius follow the effect read.
    void Fields_Taken() override { Refresh_From_Effect(); }
    TSpace_Object_List* List() const;

    // The name first: a step never reads it. The fields a step reads
    // follow it together, with the kind's own flight fields right after
    // them, so a shot's step reads two lines of memory beyond its first.
    std::string effect_name_;  // as asked for, for the report of a missing one
    std::uint16_t effect_ = 0;
    std::uint16_t target_id_ = 0;
    std::uint16_t shooter_id_ = 0;
    std::uint16_t component_id_ = 0;
    double speed_ = 0.0;
    double turn_rate_ = 0.0;
    std::int32_t frame_ = 1;
    std::int32_t frame_steps_ = 0;
    double travelled_ = 0.0;
    bool point_defence_ = false;
    bool spent_ = false;

private:
    void Explode_And_Go();
    void Animate();
    // The weapon component in the registry's cell of the component ID
    // (nullptr when there is none), with its range in range_: both kept from
    // the last step while the cell's stamp stays the same. The component
    // lies far off in memory, and a battle's thousands of shots each reading
    // it every step waited on memory for most of their flight.
    const TShip_Component* Weapon();
    std::uint32_t range_stamp_ = 0;
    const TShip_Component* range_of_ = nullptr;
    double range_ = 0.0;
};

}  // namespace vantorex

#pragma once
// The straight shot of a Bolt weapon: aimed once at launch where the target
// will be when the bolt arrives, then flown along that line until it hits or
// its range runs out.

#include <cstddef>
#include <cstdint>

#include "space/projectile.h"
#include "space/shot_pool.h"

namespace vantorex {

class TBolt : public TProjectile {
public:
    explicit TBolt(const TSimulation_Context* context = nullptr) : TProjectile(context) {}
    // Freed bolts' memory is kept for the next ones (see shot_pool.h).
    static void* operator new(std::size_t size) { return TShot_Pool<TBolt>::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { TShot_Pool<TBolt>::Give(p, size); }

    std::uint8_t Get_Kind() const override { return 10; }
    std::uint8_t Get_Category() const override { return 18; }
    // direction × the speed at the present time rate.
    D3DVECTOR Get_Velocity() const override;

    // Stores the IDs, aims at the target's lead point and plays the launch
    // sound. With the shooter or target missing nothing changes (the bolt
    // spends itself at its first step). False, with nothing stored, when the
    // display effect is missing or has no speed: the shot is not to be fired.
    bool Launch_Bolt(std::uint16_t shooter_id, std::uint16_t target_id, std::uint16_t component_id);

    const D3DVECTOR& Direction() const { return direction_; }
    std::int32_t Spare_1() const { return spare_1_; }
    std::int32_t Spare_2() const { return spare_2_; }

protected:
    const char* Weapon_Type_Name() const override { return "Bolt"; }
    const char* Record_Name() const override { return "Bolt"; }
    bool Needs_Target() const override { return false; }
    void Fly(D3DVECTOR& p, double s) override;

private:
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Vector(self.direction_);
        io.Float(self.speed_, self.turn_rate_);
        io.Integer(self.spare_1_, self.spare_2_);
    }
    void Flight_Fields(TRecord_Writer& io) const override;
    void Flight_Fields(TRecord_Reader& io) override;

    D3DVECTOR direction_{};
    std::int32_t spare_1_ = 0;
    std::int32_t spare_2_ = 2000;
};

}  // namespace vantorex

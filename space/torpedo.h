#pragma once
// The homing shot of a Torpedo weapon: it turns straight at its target every
// step, without a turn limit, and explodes harmlessly once the target is gone.

#include <cstddef>
#include <cstdint>

#include "space/projectile.h"
#include "space/shot_pool.h"

namespace vantorex {

class TTorpedo : public TProjectile {
public:
    explicit TTorpedo(const TSimulation_Context* context = nullptr) : TProjectile(context) {}
    // Freed torpedoes' memory is kept for the next ones (see shot_pool.h).
    static void* operator new(std::size_t size) { return TShot_Pool<TTorpedo>::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { TShot_Pool<TTorpedo>::Give(p, size); }

    std::uint8_t Get_Kind() const override { return 5; }
    std::uint8_t Get_Category() const override { return 5; }
    // Toward the target at the speed of the present time rate; zero when the
    // target is gone or sits exactly on the torpedo.
    D3DVECTOR Get_Velocity() const override;

    // Stores the IDs, notes point defence when the target is a shot, and
    // plays the launch sound; it needs neither the shooter nor the target.
    // False, with nothing stored, when the display effect is missing or has
    // no speed: the shot is not to be fired.
    bool Launch_Torpedo(std::uint16_t shooter_id, std::uint16_t target_id, std::uint16_t component_id);

protected:
    const char* Weapon_Type_Name() const override { return "Torpedo"; }
    const char* Record_Name() const override { return "Torpedo"; }
    void Fly(D3DVECTOR& p, double s) override;
};

}  // namespace vantorex

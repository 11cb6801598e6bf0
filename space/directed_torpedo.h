#pragma once
// The steered shot of a Directed Torpedo weapon: it flies along its own
// heading in the play plane and turns that heading toward the target by at
// most its turn rate per step, the shorter way round.

#include <cstddef>
#include <cstdint>

#include "space/projectile.h"
#include "space/shot_pool.h"

namespace vantorex {

class TDirected_Torpedo : public TProjectile {
public:
    explicit TDirected_Torpedo(const TSimulation_Context* context = nullptr) : TProjectile(context) {}
    // Freed directed torpedoes' memory is kept for the next ones (see shot_pool.h).
    static void* operator new(std::size_t size) { return TShot_Pool<TDirected_Torpedo>::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { TShot_Pool<TDirected_Torpedo>::Give(p, size); }

    std::uint8_t Get_Kind() const override { return 6; }
    std::uint8_t Get_Category() const override { return 5; }
    double Get_Heading() const override { return heading_; }
    // As the torpedo's: toward the target.
    D3DVECTOR Get_Velocity() const override;

    // With shooter and target present: stores the IDs, notes point defence
    // and takes the shooter's heading; then the launch sound. False, with
    // nothing stored, when the display effect is missing or has no speed.
    bool Launch_Directed_Torpedo(std::uint16_t shooter_id, std::uint16_t target_id, std::uint16_t component_id);

    void Set_Heading(double heading) { heading_ = heading; }

protected:
    const char* Weapon_Type_Name() const override { return "Directed Torpedo"; }
    const char* Record_Name() const override { return "Directed torpedo"; }
    // A heading that is no number raises Game_Error too.
    void Check_Read_Fields() const override;
    void Fly(D3DVECTOR& p, double s) override;

private:
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Float(self.heading_, self.speed_, self.turn_rate_);
    }
    void Flight_Fields(TRecord_Writer& io) const override;
    void Flight_Fields(TRecord_Reader& io) override;

    double heading_ = 0.0;  // radians, kept in [0, 2π)
};

// The heading in [0, 2π) whose direction (−sin h, cos h) points from
// (x1, y1) to (x2, y2); two equal points give 3π/2.
double Heading_Toward(double x1, double y1, double x2, double y2);

}  // namespace vantorex

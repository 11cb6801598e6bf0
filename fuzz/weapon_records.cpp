// Arbitrary bytes as one saved record of a weapon object: a bolt, torpedo,
// directed torpedo, beam, mine, cargo pod or shield flash (the first byte
// chooses which; the rest is a value stream after its key header). A damaged
// record must raise Game_Error; a record read whole must write back the
// bytes it writes a second time, and must step among two ships, with the
// weapon components it may name, without touching anything it does not own.
// Any crash, leak, hang or other exception is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "record_round_trip.h"

#include "database/bitmap_effect.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "space/beam.h"
#include "space/bolt.h"
#include "space/cargo_pod.h"
#include "space/directed_torpedo.h"
#include "space/mine.h"
#include "space/shield_hit.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_list.h"
#include "space/torpedo.h"

namespace {

using namespace vantorex;

// A ship that is struck wherever its sphere is reached.
class TPlain_Ship : public TSpace_Object {
public:
    using TSpace_Object::TSpace_Object;
    std::uint8_t Get_Kind() const override { return 4; }
    std::uint8_t Get_Category() const override { return 1; }
    double Shield_Strength_Toward(const D3DVECTOR&) const override { return 0.75; }
    bool Precise_Hit(const D3DVECTOR& start, D3DVECTOR&, double length, double scale) const override {
        return Distance_To_Point(start) <= length + scale + Radius();
    }
};

void Add_Effect(int type, const char* specific, const char* name, int frames, double speed) {
    auto effect = std::make_unique<TBitmap_Effect>();
    effect->Effect_Type = static_cast<std::uint8_t>(type);
    effect->Specific_Type = specific;
    effect->Effect_Name = name;
    effect->Number_Of_Frames = static_cast<std::uint16_t>(frames);
    effect->Width = effect->Height = 2;
    effect->Speed = speed;
    effect->Turn_Rate = 0.1;
    effect->Frames.resize(static_cast<std::size_t>(frames) + 1);
    Bitmap_Effects.Add(std::move(effect));
}

std::unique_ptr<TSpace_Object> Make(std::uint8_t choice) {
    switch (choice % 7) {
        case 0: return std::make_unique<TBolt>();
        case 1: return std::make_unique<TTorpedo>();
        case 2: return std::make_unique<TDirected_Torpedo>();
        case 3: return std::make_unique<TBeam>();
        case 4: return std::make_unique<TMine>();
        case 5: return std::make_unique<TCargo>();
        default: return std::make_unique<TShield_Hit>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool effects = (Add_Effect(4, "Bolt", "Bolt", 2, 2.0), Add_Effect(4, "Beam", "Beam", 2, 1.0),
                                 Add_Effect(3, "Weapon Explosion", "Spark", 1, 0.0),
                                 Add_Effect(10, "Shield Hit Standard", "Shield Hit 1", 3, 0.0), true);
    (void)effects;
    std::unique_ptr<TSpace_Object> copy = fuzz::Round_Trip_Record(data, size, Make);
    if (!copy) return 0;

    // Stepped among two ships (IDs 1 and 2) with a weapon of each type in
    // the registry (IDs 1 to 5), until it goes or for a while.
    Game_Random random(1);
    TGame_Options options;
    TShip_Component_List registry;
    for (std::uint8_t type = 1; type <= 5; ++type) {
        TShip_Component weapon;
        weapon.Weapon_Type = type;
        weapon.Damage_Point_Blank = 50;
        weapon.Damage_Decrease_Per_10 = 1;
        weapon.Maximum_Range = 60;
        registry.Add_Component(weapon);
    }
    TSimulation_Context context;
    context.Random = &random;
    context.Options = &options;
    context.Components = &registry;
    TSpace_Object_List list(context);
    for (int i = 0; i < 2; ++i) {
        auto ship = std::make_unique<TPlain_Ship>(&context);
        ship->Set_Position(100 + 10 * i, 100, 0);
        ship->Set_Radius(3);
        list.Add_Object(std::move(ship));
    }
    list.Add_Object(std::move(copy));
    for (int step = 0; step < 300 && list.Count() > 2; ++step) {
        list.Rebuild_Grid();
        list.Update_All(20);
        list.Purge_Deleted();
    }
    return 0;
}

// Arbitrary bytes as one saved record of a mesh object, an explosion, a ring,
// smoke or an ember (the first byte chooses which; the rest is a value stream
// after its key header). A damaged record must raise Game_Error; a record read
// whole must write back the bytes it writes a second time, and must step to
// its end without touching anything it does not own. Any crash, leak, hang or
// other exception is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "record_round_trip.h"

#include "database/bitmap_effect.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "space/ember.h"
#include "space/explosion.h"
#include "space/ring_explosion.h"
#include "space/simulation_context.h"
#include "space/smoke.h"
#include "space/space_object_list.h"
#include "space/xfile_object.h"

namespace {

using namespace vantorex;
using fuzz::TOne_Mesh_Port;

class TRock : public TXFile_Object {
public:
    std::uint8_t Get_Kind() const override { return 2; }
    std::uint8_t Get_Category() const override { return 7; }
};

void Add_Effect(int type, int frames) {
    auto effect = std::make_unique<TBitmap_Effect>();
    effect->Effect_Type = static_cast<std::uint8_t>(type);
    effect->Number_Of_Frames = static_cast<std::uint16_t>(frames);
    effect->Width = effect->Height = 2;
    if (frames > 0) effect->Frames.resize(static_cast<std::size_t>(frames) + 1);
    Bitmap_Effects.Add(std::move(effect));
}

std::unique_ptr<TSpace_Object> Make(std::uint8_t choice) {
    switch (choice % 5) {
        case 0: return std::make_unique<TRock>();
        case 1: return std::make_unique<TExplosion>();
        case 2: return std::make_unique<TRing_Explosion>();
        case 3: return std::make_unique<TSmoke>();
        default: return std::make_unique<TEmber>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool effects = (Add_Effect(3, 3), Add_Effect(6, 1), Add_Effect(3, 0), true);
    (void)effects;
    std::unique_ptr<TSpace_Object> copy = fuzz::Round_Trip_Record(data, size, Make);
    if (!copy) return 0;

    // Stepped in a system of its own until it goes (or for a while: a rock
    // never goes).
    Game_Random random(1);
    TGame_Options options;
    TOne_Mesh_Port meshes;
    TSimulation_Context context;
    context.Random = &random;
    context.Options = &options;
    context.Meshes = &meshes;
    TSpace_Object_List list(context);
    copy->Set_Model(copy->Get_XFile_Name(), copy->Get_Texture_Name(), copy->Get_Extra_Name(), true);
    list.Add_Object(std::move(copy));
    for (int step = 0; step < 300 && list.Count() > 0; ++step) {
        list.Update_All(20);
        list.Purge_Deleted();
    }
    return 0;
}

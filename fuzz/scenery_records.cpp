// Arbitrary bytes as one saved record of a planet, star, asteroid, nebula or
// warp point (the first byte chooses which; the rest is a value stream after
// its key header). A damaged record must raise Game_Error; a record read
// whole must write back the bytes it writes a second time, and must step for
// a while in a system of its own without touching anything it does not own.
// Any crash, leak, hang or other exception is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "record_round_trip.h"

#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "space/asteroid.h"
#include "space/nebulae.h"
#include "space/planet.h"
#include "space/simulation_context.h"
#include "space/space_object_list.h"
#include "space/star.h"
#include "space/texture_port.h"
#include "space/warp_point.h"

namespace {

using namespace vantorex;
using fuzz::TOne_Mesh_Port;

class TNo_Textures : public TTexture_Port {
public:
    int Find_Or_Load_Texture(const std::string&, std::uint8_t) override { return 1; }
};

std::unique_ptr<TSpace_Object> Make(std::uint8_t choice) {
    switch (choice % 5) {
        case 0: return std::make_unique<TPlanet>();
        case 1: return std::make_unique<TStar>();
        case 2: return std::make_unique<TAsteroid>();
        case 3: return std::make_unique<TNebulae>();
        default: return std::make_unique<TWarp_Point>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<TSpace_Object> copy = fuzz::Round_Trip_Record(data, size, Make);
    if (!copy) return 0;

    Game_Random random(1);
    TGame_Options options;
    options.Time_Rate = 4;
    TOne_Mesh_Port meshes;
    TNo_Textures textures;
    TSimulation_Context context;
    context.Random = &random;
    context.Options = &options;
    context.Meshes = &meshes;
    context.Textures = &textures;
    TSpace_Object_List list(context);
    copy->Set_Context(&context);
    copy->Set_Model(copy->Get_XFile_Name(), copy->Get_Texture_Name(), copy->Get_Extra_Name(), true);
    list.Add_Object(std::move(copy));
    for (int step = 0; step < 100; ++step) {
        list.Update_All(20);
        list.Purge_Deleted();
    }
    return 0;
}

// Arbitrary bytes as one saved record of a planet, star, asteroid, nebula or
// warp point (the first byte chooses which; the rest is a value stream after
// its key header). A damaged record must raise Game_Error; a record read
// whole must write back the bytes it writes a second time, and must step for
// a while in a system of its own without touching anything it does not own.
// Any crash, leak, hang or other exception is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/game_error.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/value_stream.h"
#include "meshes/xfile_frame.h"
#include "space/asteroid.h"
#include "space/mesh_port.h"
#include "space/nebulae.h"
#include "space/planet.h"
#include "space/simulation_context.h"
#include "space/space_object_list.h"
#include "space/star.h"
#include "space/texture_port.h"
#include "space/warp_point.h"

namespace {

using namespace vantorex;

// Every model name gives one small tree.
class TOne_Mesh_Port : public TMesh_Port {
public:
    TOne_Mesh_Port() : root_("D3DFile_Root") {
        auto mesh = std::make_unique<TCD3DFileObject>("Rock");
        const D3DVECTOR points[] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
        mesh->SetMeshGeometry(points);
        root_.AddChild(std::move(mesh));
    }
    const TCD3DFileObject* Find_Mesh(const std::string&) override { return &root_; }

private:
    TCD3DFileObject root_;
};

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

std::vector<std::uint8_t> Written(const TSpace_Object& object) {
    TValue_Writer writer;
    Write_Key_Header(writer, 1);
    object.Save_To_Stream(writer);
    const auto bytes = writer.Bytes();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::unique_ptr<TSpace_Object> object = Make(data[0]);
    try {
        TValue_Reader reader(std::span<const std::uint8_t>(data + 1, size - 1));
        Read_Key_Header(reader);
        object->Load_From_Stream(reader);
    } catch (const Game_Error&) {
        return 0;
    }

    const std::vector<std::uint8_t> first = Written(*object);
    std::unique_ptr<TSpace_Object> copy = Make(data[0]);
    TValue_Reader again(std::span<const std::uint8_t>(first.data(), first.size()));
    Read_Key_Header(again);
    copy->Load_From_Stream(again);  // what it wrote it must read
    if (Written(*copy) != first) __builtin_trap();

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

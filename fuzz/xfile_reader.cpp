// The .x reader and the frame-tree builder on arbitrary bytes: never crash,
// never read or write out of bounds, and whatever loads is consistent (every
// index names a vertex, the groups account for every index).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/xfile_component.h"
#include "meshes/xfile_loader.h"

namespace {

void Check(const vantorex::TCD3DFileObject& frame) {
    for (const vantorex::TCD3DFileObject* o = &frame; o; o = o->GetNextSibling()) {
        std::size_t grouped = 0;
        for (int g = 0; g < o->GroupCount(); ++g) grouped += o->Group(g).IndexCount;
        if (grouped != o->Indices().size() || o->Indices().size() % 3 != 0) std::abort();
        for (std::uint16_t i : o->Indices())
            if (i >= o->Vertices().size()) std::abort();
        if (o->Vertices().size() > vantorex::kMesh_Max_Vertices) std::abort();
        if (const vantorex::TCD3DFileObject* child = o->GetFirstChild()) Check(*child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto root =
        vantorex::Build_XFile_Frames(std::string_view(reinterpret_cast<const char*>(data), size), {}, error);
    if (root) {
        Check(*root);
        (void)vantorex::TWDirect3DxFile::GetBoundingRadius(root.get());
    }
    return 0;
}

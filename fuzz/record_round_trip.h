#pragma once
// Shared by the fuzz targets of single space-object records: the record read
// from the fuzz bytes (the first byte chooses the class, the rest is a value
// stream after its key header) and checked to read back what it writes, and
// a mesh port that gives every model name one small tree.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "meshes/xfile_frame.h"
#include "space/mesh_port.h"
#include "space/space_object.h"

namespace vantorex::fuzz {

inline std::vector<std::uint8_t> Written(const TSpace_Object& object) {
    TValue_Writer writer;
    Write_Key_Header(writer, 1);
    object.Save_To_Stream(writer);
    const auto bytes = writer.Bytes();
    return {bytes.begin(), bytes.end()};
}

// The object `make(data[0])` read from the rest of the bytes, written, and
// read again into a second object of the same class; that second object,
// which must write the same bytes (a trap otherwise). nullptr when the bytes
// are empty or the record is damaged (Game_Error).
template <typename Make>
std::unique_ptr<TSpace_Object> Round_Trip_Record(const std::uint8_t* data, std::size_t size, Make make) {
    if (size < 1) return nullptr;
    std::unique_ptr<TSpace_Object> object = make(data[0]);
    try {
        TValue_Reader reader(std::span<const std::uint8_t>(data + 1, size - 1));
        Read_Key_Header(reader);
        object->Load_From_Stream(reader);
    } catch (const Game_Error&) {
        return nullptr;
    }

    const std::vector<std::uint8_t> first = Written(*object);
    std::unique_ptr<TSpace_Object> copy = make(data[0]);
    TValue_Reader again(std::span<const std::uint8_t>(first.data(), first.size()));
    Read_Key_Header(again);
    copy->Load_From_Stream(again);  // what it wrote it must read
    if (Written(*copy) != first) __builtin_trap();
    return copy;
}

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

}  // namespace vantorex::fuzz

/*
 * Loads model files into frame trees and caches them by normalised name. Find_Mesh reads bytes
 * through the injected reader and builds the frames. It records each built tree in owned_, so
 * Drawable_Tree can turn the const root given to the simulation back into a mutable one for
 * drawing. Buffer_Names serves only owned trees, and Clear empties all three maps together.
 */
#include "scene/scene_mesh_port.h"

#include <string_view>
#include <vector>

#include "engine/direct_x.h"
#include "engine/image_files.h"
#include "engine/texture_list.h"
#include "foundation/debug_log.h"
#include "meshes/xfile_frame.h"
#include "meshes/xfile_loader.h"

namespace vantorex {

TScene_Mesh_Port::TScene_Mesh_Port(TMesh_File_Reader reader)
    : Log([](const std::string& line) { Write_Debug_Log(line); }), reader_(std::move(reader)) {}

TScene_Mesh_Port::~TScene_Mesh_Port() = default;

const TCD3DFileObject* TScene_Mesh_Port::Find_Mesh(const std::string& xfile_name) {
    const std::string key = Normalise_Media_Name(xfile_name);
    if (auto found = trees_.find(key); found != trees_.end()) return found->second.get();
    // The map slot is created before loading. A failed load leaves a null entry, and later calls
    // for the name return it early without reading or logging again.
    std::unique_ptr<TCD3DFileObject>& tree = trees_[key];
    std::string bytes;
    if (!reader_ || !reader_(xfile_name, bytes)) {
        if (Log) Log("Model " + xfile_name + " cannot be found");
        return nullptr;
    }
    XFile_Load_Hooks hooks;
    // Problems reported while the frames are built are logged with the model's name in front.
    hooks.Problem = [this, &xfile_name](const std::string& line) {
        if (Log) Log("Model " + xfile_name + ": " + line);
    };
    std::string error;
    tree = Build_XFile_Frames(std::string_view(bytes), hooks, error);
    if (!tree) {
        if (Log) Log("Model " + xfile_name + " cannot be read: " + error);
        return nullptr;
    }
    // The const key maps to the same tree as a mutable pointer.
    owned_[tree.get()] = tree.get();
    return tree.get();
}

TCD3DFileObject* TScene_Mesh_Port::Drawable_Tree(const TCD3DFileObject* root) const {
    const auto found = owned_.find(root);
    return found == owned_.end() ? nullptr : found->second;
}

TWDirect3DxFile::Mesh_Buffer_Names* TScene_Mesh_Port::Buffer_Names(const TCD3DFileObject& tree) {
    // On the first request for an owned tree, operator[] creates an empty entry.
    return owned_.contains(&tree) ? &buffer_names_[&tree] : nullptr;
}

void TScene_Mesh_Port::Clear() {
    // The address-keyed maps are cleared along with the trees, so a later tree at a reused address
    // inherits no buffer names.
    buffer_names_.clear();
    owned_.clear();
    trees_.clear();
}

int TScene_Mesh_Port::Tree_Count() const { return static_cast<int>(owned_.size()); }

TMesh_File_Reader Display_Mesh_Reader(TWDirectX& direct_x) {
    return [&direct_x](const std::string& xfile_name, std::string& bytes) {
        std::string path;
        bool is_resource = false;
        // A false result from LocateMediaFile means the file was not found; it also reports
        // whether the path is a resource.
        if (!LocateMediaFile(direct_x.ExecutableName, xfile_name, direct_x.AltPath3DxFiles, direct_x.Path3DxFiles,
                             "XFILE", path, is_resource, direct_x.Files))
            return false;
        std::vector<std::uint8_t> data;
        if (!Read_Media(direct_x.Files, path, is_resource, "XFILE", data)) return false;
        bytes.assign(data.begin(), data.end());
        return true;
    };
}

}  // namespace vantorex

#pragma once
// The mesh port of the running game: every model file read once into a frame
// tree and kept for the whole system, shared by the simulation (hit tests,
// bounds) and the drawing (the same tree goes to the device), so a ship is
// hit where it is drawn.
//
// A file that cannot be found or read gives no tree: one log line names it,
// later requests for the same name give nothing in silence, and the objects
// that show it stay without a model.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/xfile_component.h"
#include "space/mesh_port.h"

namespace vantorex {

class TCD3DFileObject;
class TWDirectX;

// The bytes of a model file by the name a mesh class gives; false when none.
using TMesh_File_Reader = std::function<bool(const std::string& xfile_name, std::string& bytes)>;

class TScene_Mesh_Port : public TMesh_Port {
public:
    explicit TScene_Mesh_Port(TMesh_File_Reader reader);
    ~TScene_Mesh_Port() override;

    const TCD3DFileObject* Find_Mesh(const std::string& xfile_name) override;

    // The tree behind a root this port gave out, to draw it; nullptr for any
    // other pointer.
    TCD3DFileObject* Drawable_Tree(const TCD3DFileObject* root) const;
    // Every tree, for binding the textures of a system.
    template <typename F>
    void For_Each_Tree(F&& f) const {
        for (const auto& [name, tree] : trees_)
            if (tree) f(*tree);
    }
    // The vertex-buffer names of a tree this port holds, so the device may
    // keep its meshes; none for any other tree.
    TWDirect3DxFile::Mesh_Buffer_Names* Buffer_Names(const TCD3DFileObject& tree);
    // Forgets every tree (objects still holding one must be gone first).
    void Clear();
    int Tree_Count() const;

    // Where the notes on unreadable model files go: the game's log unless
    // replaced.
    std::function<void(const std::string& line)> Log;

private:
    TMesh_File_Reader reader_;
    // Keyed by the file name in lower case; a null tree is a file that failed.
    std::map<std::string, std::unique_ptr<TCD3DFileObject>> trees_;
    std::map<const TCD3DFileObject*, TCD3DFileObject*> owned_;
    // Forgotten with the trees: new trees get new names.
    std::map<const TCD3DFileObject*, TWDirect3DxFile::Mesh_Buffer_Names> buffer_names_;
};

// Reads model files the way the DirectX component finds them: its model
// folders, then the name as given.
TMesh_File_Reader Display_Mesh_Reader(TWDirectX& direct_x);

}  // namespace vantorex

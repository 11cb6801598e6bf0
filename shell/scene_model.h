#pragma once
// A mesh placed in the scene: the mesh component with the world transform
// it is drawn with and, when it has one, the texture drawn in place of the
// mesh's own. The space objects that show a model draw through it.
//
// A model whose mesh did not load, or that names a texture that could not
// be loaded, is left out of the picture (not drawn half-dressed in white):
// the first attempt to draw it writes one line to the log for its mesh file,
// later ones draw nothing and write nothing, and the frame goes on.

#include <functional>
#include <string>

#include "foundation/d3d_types.h"

namespace vantorex {

class TWDirect3DxFile;
class TTexture_List;
class Mesh_Renderer;
class TDisplay_Object;

class TScene_Model {
public:
    explicit TScene_Model(TWDirect3DxFile& mesh);

    TWDirect3DxFile& Mesh() const { return mesh_; }
    D3DMATRIX World;

    // Draws the texture of a texture-list slot on every group of the mesh;
    // slot 0 gives the mesh its own textures back.
    void Set_Override_Texture(TTexture_List* textures, int slot);

    // The mesh is loaded and every texture it draws with exists; why not
    // when it is not.
    bool Drawable(std::string* reason = nullptr) const;
    // Draws the mesh with World, lit, in the display's default states (the
    // renderer's world transform is put back afterwards); false when the
    // model is not drawable.
    bool Draw(TDisplay_Object& display, Mesh_Renderer& renderer);

    // Where the notes on undrawn models go: the game's log unless replaced.
    static std::function<void(const std::string& line)> Log;
    // Forgets which mesh files were already noted.
    static void Forget_Reported_Models();

private:
    TWDirect3DxFile& mesh_;
    TTexture_List* textures_ = nullptr;
    int override_slot_ = 0;
    mutable const void* checked_root_ = nullptr;
    mutable int checked_surfaces_ = -1;
    mutable std::string missing_texture_;
};

}  // namespace vantorex

/*
 * Draws objects shown by a shared model tree. Draw passes only TXFile_Object objects to Draw_Mesh,
 * with the context's object ambient. Draw_Mesh turns the object's mesh into a drawable tree
 * through the context's mesh port and looks up any override surface by object ID. Draw_Tree sets
 * the mesh states and sets the renderer's world transform to identity. It then renders an opaque
 * pass and a blended pass inside a TRoot_Swap scope that gives the tree back its own matrix and
 * textures.
 */
#include "scene/mesh_drawer.h"

#include "engine/mesh_renderer.h"
#include "engine/xfile_component.h"
#include "foundation/d3d_math.h"
#include "meshes/xfile_frame.h"
#include "scene/scene_context.h"
#include "scene/scene_device.h"
#include "scene/scene_mesh_port.h"
#include "space/xfile_object.h"

namespace vantorex {

namespace {

// Puts the shared tree back as it was, however the draw ends.
class TRoot_Swap {
public:
    // The root's current frame matrix is saved before it is overwritten. The texture is set, and
    // later cleared, only when a surface other than kNo_Surface was given.
    TRoot_Swap(TCD3DFileObject& root, const D3DMATRIX& world, int override_surface)
        : root_(root), saved_(root.GetFrameMatrix()), textured_(override_surface != kNo_Surface) {
        root_.SetFrameMatrix(world);
        if (textured_) TWDirect3DxFile::SetFrameTexture(&root_, override_surface);
    }
    ~TRoot_Swap() {
        root_.SetFrameMatrix(saved_);
        if (textured_) TWDirect3DxFile::SetFrameTexture(&root_, kNo_Surface);
    }
    // With copying deleted, exactly one object restores the saved matrix.
    TRoot_Swap(const TRoot_Swap&) = delete;
    TRoot_Swap& operator=(const TRoot_Swap&) = delete;

private:
    TCD3DFileObject& root_;
    D3DMATRIX saved_;
    bool textured_;
};

}  // namespace

void TMesh_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    if (const auto* model = dynamic_cast<const TXFile_Object*>(&object))
        Draw_Mesh(*model, context, context.Object_Ambient());
}

bool TMesh_Drawer::Draw_Mesh(const TXFile_Object& object, TScene_Context& context, D3DCOLOR ambient) {
    // Without a device nothing is looked up or logged.
    if (!context.Device) return false;
    TCD3DFileObject* root =
        object.Mesh() && context.Meshes ? context.Meshes->Drawable_Tree(object.Mesh()) : nullptr;
    // This path is taken for a null mesh, for a missing port, or for a root the port did not give
    // out. The "model:" prefix keeps these log keys apart from picture and preset keys of the same
    // name.
    if (!root) {
        const std::string name = object.Get_XFile_Name();
        context.Report_Once("model:" + name, "Model " + name + " is not drawn: it did not load");
        return false;
    }
    int override_surface = kNo_Surface;
    // An object with no entry keeps the model's own textures.
    if (const auto found = context.Override_Surface.find(object.Get_ID()); found != context.Override_Surface.end())
        override_surface = found->second;

    Draw_Tree(*root, object.World_Matrix(), override_surface, context, ambient);
    return true;
}

void TMesh_Drawer::Draw_Tree(TCD3DFileObject& root, const D3DMATRIX& world, int override_surface,
                             TScene_Context& context, D3DCOLOR ambient) {
    TScene_Device& device = *context.Device;
    device.Begin_Mesh(ambient);
    Mesh_Renderer& renderer = device.Meshes();
    const D3DMATRIX saved_world = renderer.World_Transform();
    // The root frame now carries the object's world matrix, so any other renderer world transform
    // would be composed on top of it.
    renderer.Set_World_Transform(IdentityMatrix);
    // A shared tree's meshes never change once loaded: the device may keep
    // their vertices.
    TWDirect3DxFile::Mesh_Buffer_Names* buffers = context.Meshes ? context.Meshes->Buffer_Names(root) : nullptr;
    {
        // The swap ends at the closing brace, after Restore_Mesh_State and before the renderer's
        // world transform is restored.
        TRoot_Swap swap(root, world, override_surface);
        renderer.Save_Mesh_State();
        TWDirect3DxFile::RenderFrame(&root, TMesh_Pass::Opaque, renderer, nullptr, buffers);
        // Opaque parts are drawn first, so the blended parts are laid over what the opaque pass
        // left.
        renderer.Begin_Blended_Pass(false);
        TWDirect3DxFile::RenderFrame(&root, TMesh_Pass::Blended, renderer, nullptr, buffers);
        renderer.Restore_Mesh_State();
    }
    renderer.Set_World_Transform(saved_world);
}

}  // namespace vantorex

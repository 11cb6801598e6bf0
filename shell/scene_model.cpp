/*
 * Decides whether a placed mesh can be drawn, and draws it with its World transform. A model is
 * skipped when its mesh is not loaded or a texture it needs has no surface. Each skipped mesh file
 * is logged once, through a shared set that lasts until Forget_Reported_Models clears it. The
 * texture walk over the frame tree is cached by root pointer and surface count, so repeated
 * Drawable calls stay cheap across frames.
 */
#include "shell/scene_model.h"

#include <set>

#include "engine/direct_x.h"
#include "engine/mesh_renderer.h"
#include "engine/texture_list.h"
#include "engine/xfile_component.h"
#include "foundation/d3d_math.h"
#include "foundation/debug_log.h"
#include "shell/display_object.h"

namespace vantorex {

namespace {

// A function-local static set, built on first use, holding the normalised names of the mesh files
// already logged.
std::set<std::string>& Reported_Models() {
    static std::set<std::string> reported;
    return reported;
}

// The first group texture of the tree that names a file with no surface.
bool Missing_Texture(const TCD3DFileObject* frame, const TWDirectX* direct_x, std::string& name) {
    // Siblings are walked in the loop and children by recursion, so the whole tree is searched
    // depth-first. A mesh with an override texture skips its own groups, but its children are
    // still searched.
    for (const TCD3DFileObject* o = frame; o; o = o->GetNextSibling()) {
        if (o->IsMesh() && o->TextureOverride == kNo_Surface)
            for (int g = 0; g < o->GroupCount(); ++g) {
                const TMesh_Group& group = o->Group(g);
                // Empty groups and groups that name no texture need no surface.
                if (group.IndexCount == 0 || group.TextureName.empty()) continue;
                // A group counts as dressed when its stored index still has a surface, or failing
                // that when a surface can be found by the texture's name. With no DirectX
                // component, every named texture counts as missing.
                if (group.TextureIndex != kNo_Surface && direct_x && direct_x->GetSurfaceInterface(group.TextureIndex))
                    continue;
                if (direct_x && direct_x->GetSurfaceInterface(direct_x->IndexOfSurface(group.TextureName))) continue;
                name = group.TextureName;
                return true;
            }
        if (Missing_Texture(o->GetFirstChild(), direct_x, name)) return true;
    }
    return false;
}

}  // namespace

std::function<void(const std::string& line)> TScene_Model::Log = [](const std::string& line) {
    Write_Debug_Log(line);
};

void TScene_Model::Forget_Reported_Models() { Reported_Models().clear(); }

TScene_Model::TScene_Model(TWDirect3DxFile& mesh) : World(IdentityMatrix), mesh_(mesh) {}

void TScene_Model::Set_Override_Texture(TTexture_List* textures, int slot) {
    textures_ = textures;
    override_slot_ = slot;
    if (!mesh_.Root()) return;
    // With no list or with slot 0, the frame texture is set to kNo_Surface, which brings back the
    // mesh's own textures.
    const int surface = textures && slot > 0 ? textures->Get_Slot_Surface_Index(slot) : kNo_Surface;
    TWDirect3DxFile::SetFrameTexture(mesh_.Root(), surface);
}

bool TScene_Model::Drawable(std::string* reason) const {
    std::string why;
    if (!mesh_.Active() || !mesh_.Root()) {
        why = "the mesh did not load";
    } else if (override_slot_ > 0) {
        if (!textures_ || !textures_->Get_Slot_Texture(override_slot_)) why = "its texture is missing";
    } else {
        // The walk is redone only when the tree or the surface list changed.
        const TWDirectX* direct_x = mesh_.DirectX();
        const int surfaces = direct_x ? direct_x->SurfaceCount() : 0;
        // The cache key is the root pointer and the surface count. For example, loading one more
        // surface moves the count from 12 to 13 and forces a fresh walk.
        if (checked_root_ != mesh_.Root() || checked_surfaces_ != surfaces) {
            checked_root_ = mesh_.Root();
            checked_surfaces_ = surfaces;
            missing_texture_.clear();
            Missing_Texture(mesh_.Root(), direct_x, missing_texture_);
        }
        if (!missing_texture_.empty()) why = "texture " + missing_texture_ + " is missing";
    }
    if (reason) *reason = why;
    return why.empty();
}

bool TScene_Model::Draw(TDisplay_Object& display, Mesh_Renderer& renderer) {
    std::string reason;
    if (!Drawable(&reason)) {
        // insert().second is true only the first time a normalised name is seen, so the line is
        // written once per mesh file. A null Log still marks the file as reported.
        if (Reported_Models().insert(Normalise_Media_Name(mesh_.XFile())).second && Log)
            Log("Model " + mesh_.XFile() + " is not drawn: " + reason);
        return false;
    }
    display.Restore_Default_Render_States();
    // The previous world transform is saved and put back, so the next drawer is not left with this
    // model's World.
    const D3DMATRIX saved = renderer.World_Transform();
    renderer.Set_World_Transform(World);
    mesh_.Render(renderer);
    renderer.Set_World_Transform(saved);
    return true;
}

}  // namespace vantorex

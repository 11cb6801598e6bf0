#pragma once
// The mesh component: one .x model, found in the mesh folders of the DirectX
// component, loaded into a tree of frames and meshes, and drawn in two
// passes (opaque meshes first, blended ones second) through the device's
// Mesh_Renderer. It also answers questions about the tree: a frame by name,
// a walk over the frames with their accumulated transforms, the bounding
// radius, the texture names in use.
//
// A file that is missing or cannot be read leaves the component inactive
// (Render draws nothing) and writes one log line per file name for the whole
// run; nothing is raised and the display goes on.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/mesh_renderer.h"
#include "meshes/xfile_frame.h"
#include "foundation/d3d_types.h"

namespace vantorex {

class TWDirectX;
class TWDirect3DxFile;

using TXFileEvent = std::function<void(TWDirect3DxFile& sender)>;
using TXFileTextureEvent = std::function<void(TWDirect3DxFile& sender, const std::string& texture_name)>;
// Called for every frame of a walk with the transform accumulated above it;
// true stops the walk.
using TXFileEnumCallback = std::function<bool(TCD3DFileObject& frame, D3DMATRIX& matrix)>;

enum class TMesh_Pass { Opaque, Blended };

class TWDirect3DxFile : public TComponent {
public:
    explicit TWDirect3DxFile(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TWDirect3DxFile() override;

    bool Active() const { return active_; }
    // The DirectX component it was last started on; none before.
    TWDirectX* DirectX() const { return direct_x_; }
    const std::string& XFile() const { return xfile_; }
    // Stores the name; a started component loads the new file at once.
    void SetXFile(const std::string& name);
    TXFileEvent OnFileLoaded;
    TXFileTextureEvent OnTextureFilename;
    // Makes a texture surface for every material's texture as it is read.
    bool AutoLoadResources = true;
    bool AdditiveBlend = false;
    int BlendTextureIndex() const { return blend_texture_index_; }
    void SetBlendTextureIndex(int value) { blend_texture_index_ = value; }

    // False when the file cannot be found or read: the component stays
    // inactive and the failure is logged (once per file name).
    bool Start(TWDirectX& direct_x);
    void Stopped();
    // Started and stopped with the DirectX component.
    TComponent_Kind Kind() const override { return TComponent_Kind::X_File; }
    void Component_Start(TWDirectX& direct_x) override { Start(direct_x); }
    void Component_Stop() override { Stopped(); }
    // 0, or E_FAIL when the file cannot be read (the tree is then empty).
    HRESULT LoadXFileFrames(const std::string& path, bool from_resource);

    // Draws the tree; nothing while inactive.
    void Render(Mesh_Renderer& renderer);
    // Vertex-buffer names of a tree's meshes, made on first use: a mesh's
    // vertices stay as loaded, so the device may keep them under the name.
    using Mesh_Buffer_Names = std::unordered_map<const TCD3DFileObject*, std::uint64_t>;
    static void RenderFrame(TCD3DFileObject* frame, TMesh_Pass pass, Mesh_Renderer& renderer,
                            const TWDirectX* direct_x, Mesh_Buffer_Names* buffers = nullptr);

    TCD3DFileObject* Root() const { return root_.get(); }
    // The root for an empty name; otherwise the first frame in tree order
    // whose name is exactly name (letter case counts); none when no frame is.
    TCD3DFileObject* FindFrame(const std::string& name) const;
    // The walk from the root with matrix as the starting transform; true
    // when the callback stopped it.
    bool EnumFrames(const TXFileEnumCallback& callback, D3DMATRIX& matrix) const;
    static bool EnumFrames(TCD3DFileObject* frame, const TXFileEnumCallback& callback, D3DMATRIX& matrix);
    // The largest distance from the origin of any vertex placed by the
    // transforms of its frames; 0 without a tree.
    float GetBoundingRadius() const;
    static float GetBoundingRadius(TCD3DFileObject* root);

    // These act on frame, the frames that follow it as siblings and all
    // their descendants.
    static void SetFrameTexture(TCD3DFileObject* frame, int surface_index);
    static void MarkFramesUsingTexture(TCD3DFileObject* frame, const std::string& texture_name);
    static void CountTextureNames(TCD3DFileObject* frame, std::string& current, int& count);

    // Forgets which missing meshes and textures were already reported.
    static void Forget_Reported_Failures();

private:
    void Report_Failure(const std::string& step, const std::string& detail);
    void Load_Texture(const std::string& name);

    TWDirectX* direct_x_ = nullptr;
    bool active_ = false;
    std::string xfile_;
    int blend_texture_index_ = 0;
    std::unique_ptr<TCD3DFileObject> root_;
    // Forgotten with the tree: a new tree's meshes get new names.
    Mesh_Buffer_Names buffer_names_;
    // Surfaces made for the materials' textures, let go on stop.
    std::vector<int> texture_surfaces_;
};

}  // namespace vantorex

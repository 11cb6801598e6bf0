/*
 * Implements the mesh component. Start locates the model in the DirectX component's mesh folders,
 * and LoadXFileFrames reads it and builds the frame tree, making texture surfaces through a hook
 * as materials name them. Stopped releases the tree, its buffer names and those surfaces. Render
 * draws the tree twice through RenderFrame, and EnumFrames carries the accumulated transform for
 * the search, bounding-radius and texture helpers. A process-wide set keyed by kind and normalised
 * name limits each missing mesh or texture to one log line.
 */
#include "engine/xfile_component.h"

#include <cmath>
#include <set>

#include "engine/direct_x.h"
#include "engine/image_files.h"
#include "engine/texture_list.h"
#include "platform/render_device.h"
#include "meshes/xfile_loader.h"
#include "foundation/d3d_math.h"
#include "foundation/game_error.h"

namespace vantorex {

namespace {

// Missing files are reported once for the whole run: a field of a hundred
// asteroids with a missing model writes one line, not a hundred.
std::set<std::string>& Reported_Failures() {
    // A function-local static, built on first use and shared by every component for the whole run.
    static std::set<std::string> reported;
    return reported;
}

bool First_Report(const std::string& kind, const std::string& name) {
    // The insert answers both questions at once: it is true only for the first report of that kind
    // and name.
    return Reported_Failures().insert(kind + ":" + Normalise_Media_Name(name)).second;
}

// Calls f for frame, its descendants and its following siblings (with
// theirs), in tree order.
template <typename F>
void For_Each_In_Set(TCD3DFileObject* frame, const F& f) {
    for (TCD3DFileObject* o = frame; o; o = o->GetNextSibling()) {
        f(*o);
        if (TCD3DFileObject* child = o->GetFirstChild()) For_Each_In_Set(child, f);
    }
}

bool Same_Ignoring_Case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

TWDirect3DxFile::~TWDirect3DxFile() { Stopped(); }

void TWDirect3DxFile::Forget_Reported_Failures() { Reported_Failures().clear(); }

// Stopping first lets the old file's surfaces go before the new file's surfaces are made.
void TWDirect3DxFile::SetXFile(const std::string& name) {
    xfile_ = name;
    if (direct_x_ && active_) {
        Stopped();
        Start(*direct_x_);
    }
}

void TWDirect3DxFile::Report_Failure(const std::string& step, const std::string& detail) {
    // The key is the file name alone, so failures at every step for one file share one log line.
    if (!First_Report("mesh", xfile_)) return;
    if (direct_x_->LogType != TdxLogging::dxlogNone)
        direct_x_->WriteLog(TWDirectX::FormatDXError(kDX_Kind_Direct3D, step, xfile_ + ": " + detail));
}

bool TWDirect3DxFile::Start(TWDirectX& direct_x) {
    // direct_x_ is set before the early return, so a start on another DirectX component is
    // remembered even while active. Load_Texture and Report_Failure dereference it during loading.
    direct_x_ = &direct_x;
    if (active_) return true;
    std::string path;
    bool is_resource = false;
    if (!LocateMediaFile(direct_x.ExecutableName, xfile_, direct_x.AltPath3DxFiles, direct_x.Path3DxFiles, "XFILE",
                         path, is_resource, direct_x.Files)) {
        Report_Failure("TDirect3DxFile.Start - Cant find xfile", "no file " + path);
        return false;
    }
    if (LoadXFileFrames(path, is_resource) != D3D_OK) return false;
    active_ = true;
    if (OnFileLoaded) OnFileLoaded(*this);
    return true;
}

void TWDirect3DxFile::Stopped() {
    // This guard keeps repeat stops, including the destructor's, from logging again.
    if (!active_ && !root_) return;
    root_.reset();
    buffer_names_.clear();
    active_ = false;
    if (direct_x_) {
        for (int index : texture_surfaces_) direct_x_->DestroySurface(index);
        direct_x_->Log_All("TDirect3DxFile.Stopped");
    }
    texture_surfaces_.clear();
}

void TWDirect3DxFile::Load_Texture(const std::string& name) {
    // Runs from the loader's texture hook for each texture name the loader passes while the tree
    // is built.
    if (AutoLoadResources && !name.empty()) {
        // A texture already reported missing is not tried (and logged) again.
        const std::string key = "texture:" + Normalise_Media_Name(name);
        if (!Reported_Failures().contains(key)) {
            try {
                texture_surfaces_.push_back(direct_x_->CreateNewSurface(
                    name, 0, false, 0, nullptr, TdxSurfaceType::dxstTexture, TddSurfaceDimension::sdFromFile,
                    TdxMemoryType::dxmtAuto, 0, 0, 0, 0, 0));
            } catch (const Game_Error&) {
                // The surface factory has logged it; the groups using it draw
                // untextured.
                Reported_Failures().insert(key);
            }
        }
    }
    // The event fires for every name, including when auto-loading is off or the surface failed.
    if (OnTextureFilename) OnTextureFilename(*this, name);
}

HRESULT TWDirect3DxFile::LoadXFileFrames(const std::string& path, bool from_resource) {
    root_.reset();
    buffer_names_.clear();
    constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005u);
    std::vector<std::uint8_t> bytes;
    if (!Read_Media(direct_x_->Files, path, from_resource, "XFILE", bytes)) {
        Report_Failure("TDirect3DxFile.Start - Failure", "cannot read " + path);
        return kFail;
    }
    XFile_Load_Hooks hooks;
    TWDirectX& dx = *direct_x_;
    hooks.Trace = [&dx](const std::string& line) { dx.Log_All(line); };
    // Problem lines are written only when logging is on, the same rule Report_Failure follows.
    hooks.Problem = [&dx](const std::string& line) {
        if (dx.LogType != TdxLogging::dxlogNone) dx.WriteLog(line);
    };
    hooks.Texture = [this](const std::string& name) { Load_Texture(name); };
    std::string error;
    root_ = Build_XFile_Frames(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), hooks, error);
    // An empty result means the build failed, with its reason in error, and the tree stays empty.
    if (!root_) {
        Report_Failure("TDirect3DxFile.Start - Failure", error);
        return kFail;
    }
    return D3D_OK;
}

void TWDirect3DxFile::Render(Mesh_Renderer& renderer) {
    if (!active_ || !root_) return;
    // State is saved before both passes and restored after them, so the blend setup of the second
    // pass does not leak into later drawing.
    renderer.Save_Mesh_State();
    RenderFrame(root_.get(), TMesh_Pass::Opaque, renderer, direct_x_, &buffer_names_);
    renderer.Begin_Blended_Pass(AdditiveBlend);
    RenderFrame(root_.get(), TMesh_Pass::Blended, renderer, direct_x_, &buffer_names_);
    renderer.Restore_Mesh_State();
}

void TWDirect3DxFile::RenderFrame(TCD3DFileObject* frame, TMesh_Pass pass, Mesh_Renderer& renderer,
                                  const TWDirectX* direct_x, Mesh_Buffer_Names* buffers) {
    for (TCD3DFileObject* o = frame; o; o = o->GetNextSibling()) {
        // Only non-mesh frames lead deeper: their children are drawn under the parent transform
        // times the frame's matrix, which is put back before the next sibling. A mesh's own
        // children are not visited here.
        if (!o->IsMesh()) {
            if (TCD3DFileObject* child = o->GetFirstChild()) {
                const D3DMATRIX saved = renderer.World_Transform();
                D3DMATRIX world;
                MatrixMultiply(saved, o->GetFrameMatrix(), world);
                renderer.Set_World_Transform(world);
                RenderFrame(child, pass, renderer, direct_x, buffers);
                renderer.Set_World_Transform(saved);
            }
            continue;
        }
        // An override binds one surface for the whole mesh; otherwise each group binds its own.
        const bool overridden = o->TextureOverride != kNo_Surface;
        if (overridden) renderer.Bind_Texture(o->TextureOverride);
        const bool blended_pass = pass == TMesh_Pass::Blended;
        std::uint32_t first = 0;
        for (int g = 0; g < o->GroupCount(); ++g) {
            const TMesh_Group& group = o->Group(g);
            // Blended belongs to the mesh, so in a given pass a mesh draws either all its
            // non-empty groups or none.
            if (group.IndexCount > 0 && o->Blended == blended_pass) {
                if (!overridden) {
                    int texture = group.TextureIndex;
                    // A group without a surface of its own looks one up on the DirectX component
                    // by its texture name, when it has one.
                    if (texture == kNo_Surface && !group.TextureName.empty() && direct_x)
                        texture = direct_x->IndexOfSurface(group.TextureName);
                    renderer.Bind_Texture(texture);
                }
                renderer.Set_Material(group.Material);
                const auto indices = std::span(o->Indices()).subspan(first, group.IndexCount);
                if (buffers) {
                    // operator[] adds a 0 entry for a new mesh, which is then replaced by a fresh
                    // name. Each mesh keeps that one name until the tree is dropped.
                    std::uint64_t& name = (*buffers)[o];
                    if (name == 0) name = platform::New_Vertex_Buffer_Name();
                    renderer.Draw_Kept_Triangles(o->Vertices(), indices, name);
                } else {
                    renderer.Draw_Indexed_Triangles(o->Vertices(), indices);
                }
            }
            // Groups occupy consecutive runs of Indices(), so first advances for every group,
            // drawn or not: counts 6, 0 and 9 put the third group at 6.
            first += group.IndexCount;
        }
    }
}

TCD3DFileObject* TWDirect3DxFile::FindFrame(const std::string& name) const {
    if (!root_) return nullptr;
    if (name.empty()) return root_.get();
    TCD3DFileObject* found = nullptr;
    D3DMATRIX m = IdentityMatrix;
    EnumFrames(
        [&](TCD3DFileObject& frame, D3DMATRIX&) {
            if (frame.GetFrameName() != name) return false;
            found = &frame;
            return true;
        },
        m);
    return found;
}

bool TWDirect3DxFile::EnumFrames(const TXFileEnumCallback& callback, D3DMATRIX& matrix) const {
    return root_ && EnumFrames(root_.get(), callback, matrix);
}

bool TWDirect3DxFile::EnumFrames(TCD3DFileObject* frame, const TXFileEnumCallback& callback, D3DMATRIX& matrix) {
    for (TCD3DFileObject* o = frame; o; o = o->GetNextSibling()) {
        // The callback sees a frame before its children, with the transform of the frames above it
        // and not its own.
        if (callback(*o, matrix)) return true;
        if (TCD3DFileObject* child = o->GetFirstChild()) {
            const D3DMATRIX saved = matrix;
            MatrixMultiply(matrix, o->GetFrameMatrix(), matrix);
            if (EnumFrames(child, callback, matrix)) return true;
            // Restored after the subtree so each sibling starts from the same parent transform.
            // Unlike RenderFrame, this walk also visits the children of mesh frames.
            matrix = saved;
        }
    }
    return false;
}

float TWDirect3DxFile::GetBoundingRadius() const { return GetBoundingRadius(root_.get()); }

float TWDirect3DxFile::GetBoundingRadius(TCD3DFileObject* root) {
    float radius = 0;
    D3DMATRIX m = IdentityMatrix;
    EnumFrames(
        root,
        [&radius](TCD3DFileObject& frame, D3DMATRIX& matrix) {
            for (const D3DVERTEX& v : frame.Vertices()) {
                // Row-vector transform with the translation in row 3. A vertex at (1, 0, 0) under
                // a parent frame that moves by (0, 0, 5) lands at (1, 0, 5), giving a radius of
                // about 5.10.
                const float x = v.x * matrix.m[0][0] + v.y * matrix.m[1][0] + v.z * matrix.m[2][0] + matrix.m[3][0];
                const float y = v.x * matrix.m[0][1] + v.y * matrix.m[1][1] + v.z * matrix.m[2][1] + matrix.m[3][1];
                const float z = v.x * matrix.m[0][2] + v.y * matrix.m[1][2] + v.z * matrix.m[2][2] + matrix.m[3][2];
                radius = std::max(radius, VectorMagnitude(MakeVector(x, y, z)));
            }
            return false;
        },
        m);
    return radius;
}

void TWDirect3DxFile::SetFrameTexture(TCD3DFileObject* frame, int surface_index) {
    // Passing the root covers the whole tree; passing an inner frame also reaches its later
    // siblings.
    For_Each_In_Set(frame, [surface_index](TCD3DFileObject& o) { o.TextureOverride = surface_index; });
}

void TWDirect3DxFile::MarkFramesUsingTexture(TCD3DFileObject* frame, const std::string& texture_name) {
    For_Each_In_Set(frame, [&texture_name](TCD3DFileObject& o) {
        for (int g = 0; g < o.GroupCount(); ++g)
            if (Same_Ignoring_Case(o.Group(g).TextureName, texture_name)) o.Blended = true;
    });
}

void TWDirect3DxFile::CountTextureNames(TCD3DFileObject* frame, std::string& current, int& count) {
    For_Each_In_Set(frame, [&current, &count](TCD3DFileObject& o) {
        for (int g = 0; g < o.GroupCount(); ++g) {
            const std::string& name = o.Group(g).TextureName;
            // Counts changes between consecutive names in walk order, not distinct names: a, a, b,
            // a from an empty current gives 3. current carries over between calls.
            if (!name.empty() && name != current) {
                ++count;
                current = name;
            }
        }
    });
}

}  // namespace vantorex

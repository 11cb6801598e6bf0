#pragma once
// One frame or one mesh of a loaded .x tree. A frame carries a transform and
// children; a mesh carries one vertex array and one 16-bit index array whose
// indices are grouped by material (the indices of group g follow those of
// groups 0 .. g - 1), so that drawing a mesh costs one indexed draw per
// material group.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"

namespace vantorex {

// "No surface": the surface lists number their entries from 0.
inline constexpr int kNo_Surface = -1;

inline constexpr int kMesh_Material_Groups = 16;
// The most vertices a mesh may have: every vertex number fits 16 bits.
inline constexpr std::uint32_t kMesh_Max_Vertices = 65535;

struct TMesh_Group {
    D3DMATERIAL7 Material{};
    std::string TextureName;
    std::uint32_t IndexCount = 0;
    // An entry of the DirectX component's surface list, or kNo_Surface to
    // look the texture up by TextureName.
    int TextureIndex = kNo_Surface;
};

// What GetMeshMaterial reports of one group.
struct TMesh_Material_Info {
    D3DMATERIAL7 Material{};
    int TextureIndex = kNo_Surface;
    std::uint32_t IndexCount = 0;
    std::uint32_t FirstIndex = 0;
    std::string TextureName;
};

class TCD3DFileObject {
public:
    explicit TCD3DFileObject(std::string name);
    TCD3DFileObject(const TCD3DFileObject&) = delete;
    TCD3DFileObject& operator=(const TCD3DFileObject&) = delete;

    // A number no other frame object of this run has had, not even one made
    // later at the same address: what is worked out once for a tree (a
    // hit index) is kept under it.
    std::uint64_t Serial() const { return serial_; }

    // ---- Tree
    // Appends a child: children keep the order they were added in.
    void AddChild(std::unique_ptr<TCD3DFileObject> child);
    TCD3DFileObject* GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    TCD3DFileObject* GetNextSibling() const { return next_sibling_; }
    const std::string& GetFrameName() const { return name_; }
    D3DMATRIX& GetFrameMatrix() { return matrix_; }
    const D3DMATRIX& GetFrameMatrix() const { return matrix_; }
    void SetFrameMatrix(const D3DMATRIX& matrix) { matrix_ = matrix; }

    // ---- Geometry
    // Makes this object a mesh of the given positions (normals and texture
    // coordinates zero) without indices; faces are added by AddFace. Faces
    // are vertex count k followed by k vertex numbers, face after face.
    // Raises ERange_Error when there are more than kMesh_Max_Vertices
    // positions; returns 0.
    int SetMeshGeometry(std::span<const D3DVECTOR> positions);
    // Adds the fan triangles of face_count faces to group: a face of k > 2
    // corners c1..ck gives (c1, c2, c3), (c1, c3, c4), ... (c1, ck-1, ck);
    // faces of 2 or fewer corners add nothing. Groups at kMesh_Material_Groups
    // and above are not kept: false, nothing added. A face data run too
    // short for its counts, or a corner outside the vertex array, raises
    // ERange_Error before anything is added.
    bool AddFace(int group, std::span<const std::uint32_t> faces, std::uint32_t face_count);
    // Stores a group's material, texture index and texture name (groups at
    // kMesh_Material_Groups and above are ignored). A diffuse alpha below 1
    // draws the whole object in the blended pass.
    void SetMeshMaterial(int group, const D3DMATERIAL7& material, int texture_index, const std::string& texture_name);
    // None when group is not below the group count.
    std::optional<TMesh_Material_Info> GetMeshMaterial(int group) const;
    // Normal i, texture coordinate i belong to vertex i: ignored unless the
    // counts equal the vertex count.
    bool SetNormals(std::span<const D3DVECTOR> normals);
    bool SetTextureCoords(std::span<const float> uv_pairs);
    // Vertex normals from the triangles of the index array: each triangle's
    // unit normal (p1 - p0) x (p2 - p1) is added to its three corners, and
    // each sum is normalised; a sum shorter than 0.1 gives (0, 0, 1).
    void ComputeNormals();

    bool IsMesh() const { return is_mesh_; }
    const std::vector<D3DVERTEX>& Vertices() const { return vertices_; }
    std::vector<D3DVERTEX>& Vertices() { return vertices_; }
    const std::vector<std::uint16_t>& Indices() const { return indices_; }
    int GroupCount() const { return group_count_; }
    const TMesh_Group& Group(int group) const { return groups_.at(static_cast<std::size_t>(group)); }
    TMesh_Group& Group(int group) { return groups_.at(static_cast<std::size_t>(group)); }

    bool Blended = false;
    // A surface drawn in place of every group's texture when not kNo_Surface.
    int TextureOverride = kNo_Surface;

private:
    std::uint64_t serial_;
    std::string name_;
    D3DMATRIX matrix_;
    std::vector<std::unique_ptr<TCD3DFileObject>> children_;
    TCD3DFileObject* next_sibling_ = nullptr;

    bool is_mesh_ = false;
    std::vector<D3DVERTEX> vertices_;
    std::vector<std::uint16_t> indices_;
    int group_count_ = 0;
    std::array<TMesh_Group, kMesh_Material_Groups> groups_;
};

}  // namespace vantorex

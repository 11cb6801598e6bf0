/*
 * Builds one node of a loaded .x tree and, for a mesh, its geometry. SetMeshGeometry comes first:
 * it stores the positions and clears the indices and group counts. AddFace then fans faces into
 * triangles and keeps the index array ordered by group. SetMeshMaterial, SetNormals and
 * SetTextureCoords fill in the rest, and the last two accept only arrays that match the current
 * vertex count. Each node takes a serial from a process-wide counter when it is built.
 */
#include "meshes/xfile_frame.h"

#include <atomic>

#include "foundation/d3d_math.h"
#include "foundation/game_error.h"

namespace vantorex {

namespace {

std::uint64_t Next_Frame_Serial() {
    // A relaxed atomic is enough because only uniqueness matters; the first serial handed out is
    // 1.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

TCD3DFileObject::TCD3DFileObject(std::string name)
    : serial_(Next_Frame_Serial()), name_(std::move(name)), matrix_(IdentityMatrix) {
    // Only group 0 gets a material here; the other groups keep a value-initialised one until
    // SetMeshMaterial.
    groups_[0].Material = InitMaterial(1, 1, 1, 1);
}

void TCD3DFileObject::AddChild(std::unique_ptr<TCD3DFileObject> child) {
    // Links the current last child to the new one. The raw pointer stays valid because the vector
    // moves unique_ptrs, never the objects they own.
    if (!children_.empty()) children_.back()->next_sibling_ = child.get();
    children_.push_back(std::move(child));
}

int TCD3DFileObject::SetMeshGeometry(std::span<const D3DVECTOR> positions) {
    if (positions.size() > kMesh_Max_Vertices)
        throw ERange_Error("a mesh holds at most " + std::to_string(kMesh_Max_Vertices) + " vertices");
    vertices_.assign(positions.size(), D3DVERTEX{});
    for (std::size_t i = 0; i < positions.size(); ++i) {
        vertices_[i].x = positions[i].x;
        vertices_[i].y = positions[i].y;
        vertices_[i].z = positions[i].z;
    }
    // Clearing the indices together with every group count keeps the rule that the counts sum to
    // indices_.size().
    indices_.clear();
    for (auto& group : groups_) group.IndexCount = 0;
    group_count_ = 0;
    is_mesh_ = true;
    return 0;
}

bool TCD3DFileObject::AddFace(int group, std::span<const std::uint32_t> faces, std::uint32_t face_count) {
    if (group < 0 || group >= kMesh_Material_Groups) return false;
    // Check the whole run first, so a bad face leaves the mesh as it was.
    std::size_t pos = 0;
    std::size_t new_indices = 0;
    for (std::uint32_t f = 0; f < face_count; ++f) {
        if (pos >= faces.size()) throw ERange_Error("face data ends early");
        const std::uint32_t corners = faces[pos++];
        // Written as corners > size - pos rather than pos + corners > size, so a huge count cannot
        // wrap; the check above guarantees pos < faces.size().
        if (corners > faces.size() - pos) throw ERange_Error("face data ends early");
        for (std::uint32_t k = 0; k < corners; ++k)
            if (faces[pos + k] >= vertices_.size()) throw ERange_Error("face corner outside the vertex array");
        // A quad gives 2 triangles and 6 indices, while a triangle gives 3 indices.
        if (corners > 2) new_indices += (corners - 2) * std::size_t{3};
        pos += corners;
    }

    // The group's triangles go in place after those of the groups before it.
    std::size_t insert_at = 0;
    // The sum includes this group, so new triangles land after its existing ones. With counts 6
    // and 3, adding to group 1 inserts at 9, and the indices of later groups shift up.
    for (int g = 0; g <= group; ++g) insert_at += groups_[static_cast<std::size_t>(g)].IndexCount;
    indices_.insert(indices_.begin() + static_cast<std::ptrdiff_t>(insert_at), new_indices, std::uint16_t{0});
    std::uint16_t* added = indices_.data() + insert_at;
    pos = 0;
    for (std::uint32_t f = 0; f < face_count; ++f) {
        const std::uint32_t corners = faces[pos++];
        // Corners a, b, c, d give (a, b, c) and (a, c, d). The 16-bit casts cannot truncate
        // because every corner was checked against a vertex count of at most 65535.
        for (std::uint32_t k = 2; k < corners; ++k) {
            *added++ = static_cast<std::uint16_t>(faces[pos]);
            *added++ = static_cast<std::uint16_t>(faces[pos + k - 1]);
            *added++ = static_cast<std::uint16_t>(faces[pos + k]);
        }
        pos += corners;
    }
    groups_[static_cast<std::size_t>(group)].IndexCount += static_cast<std::uint32_t>(new_indices);
    // The count becomes the highest group used plus one, so unused lower groups are counted with
    // IndexCount 0.
    if (group + 1 > group_count_) group_count_ = group + 1;
    return true;
}

void TCD3DFileObject::SetMeshMaterial(int group, const D3DMATERIAL7& material, int texture_index,
                                      const std::string& texture_name) {
    if (group < 0 || group >= kMesh_Material_Groups) return;
    TMesh_Group& g = groups_[static_cast<std::size_t>(group)];
    g.Material = material;
    g.TextureIndex = texture_index;
    g.TextureName = texture_name;
    // Blended is only ever set here, never cleared.
    if (material.diffuse.a < 1.0f) Blended = true;
}

std::optional<TMesh_Material_Info> TCD3DFileObject::GetMeshMaterial(int group) const {
    // A group stored by SetMeshMaterial but never given faces reports nothing.
    if (group < 0 || group >= group_count_) return std::nullopt;
    TMesh_Material_Info info;
    const TMesh_Group& g = groups_[static_cast<std::size_t>(group)];
    info.Material = g.Material;
    info.TextureIndex = g.TextureIndex;
    info.IndexCount = g.IndexCount;
    info.TextureName = g.TextureName;
    for (int k = 0; k < group; ++k) info.FirstIndex += groups_[static_cast<std::size_t>(k)].IndexCount;
    return info;
}

bool TCD3DFileObject::SetNormals(std::span<const D3DVECTOR> normals) {
    if (normals.size() != vertices_.size()) return false;
    for (std::size_t i = 0; i < normals.size(); ++i) {
        vertices_[i].nx = normals[i].x;
        vertices_[i].ny = normals[i].y;
        vertices_[i].nz = normals[i].z;
    }
    return true;
}

bool TCD3DFileObject::SetTextureCoords(std::span<const float> uv_pairs) {
    if (uv_pairs.size() != vertices_.size() * 2) return false;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        vertices_[i].tu = uv_pairs[2 * i];
        vertices_[i].tv = uv_pairs[2 * i + 1];
    }
    return true;
}

void TCD3DFileObject::ComputeNormals() {
    std::vector<D3DVECTOR> sums(vertices_.size());
    auto position = [this](std::uint16_t i) {
        const D3DVERTEX& v = vertices_[i];
        return MakeVector(v.x, v.y, v.z);
    };
    // The condition t + 2 < size skips a trailing incomplete triangle.
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const std::uint16_t i0 = indices_[t], i1 = indices_[t + 1], i2 = indices_[t + 2];
        const D3DVECTOR p0 = position(i0), p1 = position(i1), p2 = position(i2);
        // A triangle of zero area normalises to the zero vector: it adds nothing.
        const D3DVECTOR n = VectorNormalize(VectorCrossProduct(VectorSubtract(p1, p0), VectorSubtract(p2, p1)));
        sums[i0] = VectorAdd(sums[i0], n);
        sums[i1] = VectorAdd(sums[i1], n);
        sums[i2] = VectorAdd(sums[i2], n);
    }
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        D3DVECTOR sum = sums[i];
        // A vertex that no triangle uses has a zero sum and takes (0, 0, 1).
        if (VectorMagnitude(sum) < 0.1f) sum = MakeVector(0, 0, 1);
        const D3DVECTOR n = VectorNormalize(sum);
        vertices_[i].nx = n.x;
        vertices_[i].ny = n.y;
        vertices_[i].nz = n.z;
    }
}

}  // namespace vantorex

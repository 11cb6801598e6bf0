#pragma once
// Meshes computed from a few numbers instead of read from a file: a box, one
// face of a box, an ellipsoid, a closed tube, or a mesh the owner fills
// itself. The result is an array of lit-by-device vertices (position,
// normal, texture coordinates) and, when Indexed, a 16-bit index array, both
// ready to draw as a triangle list.
//
// The counts follow every property change at once; the arrays exist only
// between a Construct with a DirectX component and the next DestroyData. A
// shape that would need more than 65535 vertices is not built (its counts
// are still reported) and the refusal is logged.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "foundation/d3d_types.h"

namespace vantorex {

class TWDirectX;
class TWDirectObject;

enum class TWDirectObjectType {
    dxotCube,
    dxotPlaneXY,
    dxotPlaneXZ,
    dxotPlaneZY,
    dxotPlaneXY2,
    dxotPlaneXZ2,
    dxotPlaneZY2,
    dxotEllipse,
    dxotTube,
    dxotUserDefined,
};

using TCalcPointEvent = std::function<void(TWDirectObject& sender, D3DVERTEX& vertex)>;
using TDirectObjectEvent = std::function<void(TWDirectObject& sender)>;

inline constexpr std::uint32_t kDirect_Object_Max_Vertices = 65535;

class TWDirectObject : public TComponent {
public:
    // Computes the counts of the default object (a cube of one segment each
    // way: 12 triangles, 36 vertices, 36 indices).
    explicit TWDirectObject(TComponent* owner = nullptr);

    // Remembers the component and computes the counts; with a component,
    // builds the arrays too.
    void Construct(TWDirectX* direct_x);
    void Rebuild();
    void DestroyData();
    // Built and dropped with the DirectX component.
    TComponent_Kind Kind() const override { return TComponent_Kind::Direct_Object; }
    void Component_Start(TWDirectX& direct_x) override { Construct(&direct_x); }
    void Component_Stop() override { DestroyData(); }
    bool Constructed() const { return constructed_; }

    TWDirectObjectType ObjectType() const { return object_type_; }
    void SetObjectType(TWDirectObjectType value);
    float PositionX() const { return position_x_; }
    float PositionY() const { return position_y_; }
    float PositionZ() const { return position_z_; }
    void SetPositionX(float value);
    void SetPositionY(float value);
    void SetPositionZ(float value);
    // Subdivisions along each axis; values below 1 are stored as 1.
    int SegmentsX() const { return segments_x_; }
    int SegmentsY() const { return segments_y_; }
    int SegmentsZ() const { return segments_z_; }
    void SetSegmentsX(int value);
    void SetSegmentsY(int value);
    void SetSegmentsZ(int value);
    // Half-extents (radii for the ellipsoid and tube); below 0 stored as 0.
    float SizeX() const { return size_x_; }
    float SizeY() const { return size_y_; }
    float SizeZ() const { return size_z_; }
    void SetSizeX(float value);
    void SetSizeY(float value);
    void SetSizeZ(float value);
    // How many times the texture repeats across a face.
    float TextureFactor() const { return texture_factor_; }
    void SetTextureFactor(float value);
    bool Indexed() const { return indexed_; }
    void SetIndexed(bool value);
    // Stored without a rebuild.
    bool AutoRebuild = true;
    bool NegativeNormal = false;

    std::uint32_t NumTriangles() const { return num_triangles_; }
    std::uint32_t NumVertices() const { return num_vertices_; }
    std::uint32_t NumIndices() const { return num_indices_; }
    // Only for dxotUserDefined, and only values from 1 whose indices
    // (3 per triangle) or vertices stay within 65535; others are ignored.
    void SetNumTriangles(std::uint32_t value);
    void SetNumVertices(std::uint32_t value);
    // Has no effect: the index count follows the triangle count.
    void SetNumIndices(std::uint32_t value);

    std::vector<D3DVERTEX>& Vertices() { return vertices_; }
    const std::vector<D3DVERTEX>& Vertices() const { return vertices_; }
    std::vector<std::uint16_t>& Indices() { return indices_; }
    const std::vector<std::uint16_t>& Indices() const { return indices_; }

    TCalcPointEvent OnCalcPoint;
    TDirectObjectEvent OnBeforeConstruct, OnSetData, OnAfterConstruct;

private:
    template <typename T>
    void Store(T& field, T value);
    void Compute_Counts();
    void Build_Face(int face);
    void Build_Round();

    TWDirectX* direct_x_ = nullptr;
    bool constructed_ = false;
    TWDirectObjectType object_type_ = TWDirectObjectType::dxotCube;
    std::vector<D3DVERTEX> vertices_;
    std::vector<std::uint16_t> indices_;
    std::uint32_t num_triangles_ = 0;
    std::uint32_t num_vertices_ = 0;
    std::uint32_t num_indices_ = 0;
    float position_x_ = 0, position_y_ = 0, position_z_ = 0;
    int segments_x_ = 1, segments_y_ = 1, segments_z_ = 1;
    float size_x_ = 1, size_y_ = 1, size_z_ = 1;
    float texture_factor_ = 1;
    bool indexed_ = false;
    // Build cursors.
    std::size_t vertex_cursor_ = 0;
    std::size_t index_cursor_ = 0;
};

}  // namespace vantorex

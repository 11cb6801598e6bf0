/*
 * Builds the vertex and index arrays of the generated meshes. Setters go through Store, which
 * rebuilds only on a real change with AutoRebuild set; Rebuild drops the arrays and calls
 * Construct with the remembered DirectX component. Construct fixes the counts in Compute_Counts,
 * then, with a component and at most 65535 vertices, sizes the arrays and lets Build_Face,
 * Build_Round or OnSetData fill them through the two build cursors. Normal flipping and then
 * OnCalcPoint run over every vertex last.
 */
#include "engine/direct_object.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/direct_x.h"

namespace vantorex {

namespace {

// One face of the box: the grid's columns run along outer_axis and its rows along inner_axis,
// placed on the given side of the fixed axis. tu_falling runs tu from TextureFactor down to 0, and
// winding picks one of Build_Face's two corner orders.
struct Face_Layout {
    int outer_axis;  // 0 x, 1 y, 2 z
    int inner_axis;
    int fixed_axis;
    float side;  // -1: centre - size, +1: centre + size
    D3DVECTOR normal;
    bool tu_falling;
    int winding;
};

// XY, XY2, ZY, ZY2, XZ, XZ2: the cube builds its faces in this order.
constexpr Face_Layout kFaces[6] = {
    {0, 1, 2, -1, {0, 0, -1}, true, 1},  {0, 1, 2, +1, {0, 0, 1}, true, 2},
    {2, 1, 0, -1, {-1, 0, 0}, false, 2}, {2, 1, 0, +1, {1, 0, 0}, true, 1},
    {0, 2, 1, -1, {0, -1, 0}, false, 2}, {0, 2, 1, +1, {0, 1, 0}, true, 1},
};

// A count beyond 32 bits reads as 4294967295, which then fails the 65535 check in Construct
// instead of wrapping to a small, buildable number.
std::uint32_t Saturate(std::uint64_t value) {
    return value > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                             : static_cast<std::uint32_t>(value);
}

float& Axis(D3DVERTEX& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

TWDirectObject::TWDirectObject(TComponent* owner) : TComponent(owner) { Construct(nullptr); }

// Setters clamp before Store compares, so SetSegmentsX(-5) on a value of 1 is no change and causes
// no rebuild.
template <typename T>
void TWDirectObject::Store(T& field, T value) {
    if (field == value) return;
    field = value;
    if (AutoRebuild) Rebuild();
}

void TWDirectObject::SetObjectType(TWDirectObjectType value) { Store(object_type_, value); }
void TWDirectObject::SetPositionX(float value) { Store(position_x_, value); }
void TWDirectObject::SetPositionY(float value) { Store(position_y_, value); }
void TWDirectObject::SetPositionZ(float value) { Store(position_z_, value); }
void TWDirectObject::SetSegmentsX(int value) { Store(segments_x_, std::max(value, 1)); }
void TWDirectObject::SetSegmentsY(int value) { Store(segments_y_, std::max(value, 1)); }
void TWDirectObject::SetSegmentsZ(int value) { Store(segments_z_, std::max(value, 1)); }
void TWDirectObject::SetSizeX(float value) { Store(size_x_, std::max(value, 0.0f)); }
void TWDirectObject::SetSizeY(float value) { Store(size_y_, std::max(value, 0.0f)); }
void TWDirectObject::SetSizeZ(float value) { Store(size_z_, std::max(value, 0.0f)); }
void TWDirectObject::SetTextureFactor(float value) { Store(texture_factor_, value); }
void TWDirectObject::SetIndexed(bool value) { Store(indexed_, value); }

// Indices are three per triangle: 21845 triangles give 65535 indices and are taken, while 21846
// are ignored.
void TWDirectObject::SetNumTriangles(std::uint32_t value) {
    if (object_type_ != TWDirectObjectType::dxotUserDefined || value < 1 ||
        std::uint64_t{value} * 3 > kDirect_Object_Max_Vertices)
        return;
    num_indices_ = value * 3;
    Store(num_triangles_, value);
}

void TWDirectObject::SetNumVertices(std::uint32_t value) {
    if (object_type_ != TWDirectObjectType::dxotUserDefined || value < 1 || value > kDirect_Object_Max_Vertices)
        return;
    Store(num_vertices_, value);
}

void TWDirectObject::SetNumIndices(std::uint32_t) {}

void TWDirectObject::DestroyData() {
    constructed_ = false;
    vertices_.clear();
    vertices_.shrink_to_fit();
    indices_.clear();
    indices_.shrink_to_fit();
}

void TWDirectObject::Rebuild() {
    DestroyData();
    Construct(direct_x_);
}

// Counts are worked out in 64 bits from the segments alone. A plane of a by b segments has
// (a+1)(b+1) grid points and two triangles per cell. Without Indexed every triangle has its own
// three vertices, and for dxotUserDefined that replaces the count set by SetNumVertices.
void TWDirectObject::Compute_Counts() {
    const std::uint64_t sx = static_cast<std::uint64_t>(segments_x_);
    const std::uint64_t sy = static_cast<std::uint64_t>(segments_y_);
    const std::uint64_t sz = static_cast<std::uint64_t>(segments_z_);
    std::uint64_t triangles = 0, indexed_vertices = 0;
    switch (object_type_) {
        case TWDirectObjectType::dxotPlaneXY:
        case TWDirectObjectType::dxotPlaneXY2:
            triangles = 2 * sx * sy, indexed_vertices = (sx + 1) * (sy + 1);
            break;
        case TWDirectObjectType::dxotPlaneXZ:
        case TWDirectObjectType::dxotPlaneXZ2:
            triangles = 2 * sx * sz, indexed_vertices = (sx + 1) * (sz + 1);
            break;
        case TWDirectObjectType::dxotPlaneZY:
        case TWDirectObjectType::dxotPlaneZY2:
            triangles = 2 * sz * sy, indexed_vertices = (sz + 1) * (sy + 1);
            break;
        case TWDirectObjectType::dxotCube:
            // Two faces per axis pair: sx=2, sy=sz=1 gives 4*(2+2+1)=20 triangles and 2*(6+6+4)=32
            // indexed vertices.
            triangles = 4 * (sx * sy + sx * sz + sy * sz);
            indexed_vertices = 2 * ((sx + 1) * (sy + 1) + (sx + 1) * (sz + 1) + (sz + 1) * (sy + 1));
            break;
        case TWDirectObjectType::dxotEllipse:
        case TWDirectObjectType::dxotTube:
            // Two caps of sx triangles, plus sz bands of 2*sx between sz+1 rings of sx+1 points,
            // plus two poles: sx=4, sz=2 gives 24 triangles and 17 indexed vertices.
            triangles = 2 * sx * (sz + 1), indexed_vertices = (sx + 1) * (sz + 1) + 2;
            break;
        case TWDirectObjectType::dxotUserDefined:
            triangles = num_triangles_, indexed_vertices = num_vertices_;
            break;
    }
    num_triangles_ = Saturate(triangles);
    num_vertices_ = Saturate(indexed_ ? indexed_vertices : 3 * triangles);
    num_indices_ = Saturate(3 * triangles);
}

void TWDirectObject::Construct(TWDirectX* direct_x) {
    direct_x_ = direct_x;
    DestroyData();
    // Runs before the counts are computed, so they reflect the properties this event leaves set.
    if (OnBeforeConstruct) OnBeforeConstruct(*this);
    Compute_Counts();
    // Without a component only the counts are known, and Constructed stays false.
    if (!direct_x) return;

    // Vertex numbers must fit 16 bits, and no device draws more vertices
    // than that in one call either.
    if (num_vertices_ > kDirect_Object_Max_Vertices) {
        if (direct_x->LogType != TdxLogging::dxlogNone)
            direct_x->WriteLog("TDirectObject.Construct: " + std::to_string(num_vertices_) +
                               " vertices, more than " + std::to_string(kDirect_Object_Max_Vertices) +
                               ": nothing built");
        return;
    }
    // The builders write through the cursors into these presized arrays; the 65535 check above
    // keeps every index within 16 bits.
    vertices_.assign(num_vertices_, D3DVERTEX{});
    if (indexed_) indices_.assign(num_indices_, 0);
    vertex_cursor_ = index_cursor_ = 0;

    switch (object_type_) {
        case TWDirectObjectType::dxotCube:
            // The cursors carry on from face to face, so each face's indices are offset past the
            // vertices of the faces before it.
            for (int face = 0; face < 6; ++face) Build_Face(face);
            break;
        case TWDirectObjectType::dxotPlaneXY: Build_Face(0); break;
        case TWDirectObjectType::dxotPlaneXY2: Build_Face(1); break;
        case TWDirectObjectType::dxotPlaneZY: Build_Face(2); break;
        case TWDirectObjectType::dxotPlaneZY2: Build_Face(3); break;
        case TWDirectObjectType::dxotPlaneXZ: Build_Face(4); break;
        case TWDirectObjectType::dxotPlaneXZ2: Build_Face(5); break;
        case TWDirectObjectType::dxotEllipse:
        case TWDirectObjectType::dxotTube: Build_Round(); break;
        case TWDirectObjectType::dxotUserDefined:
            // The event fills arrays already sized from NumTriangles and NumVertices.
            if (OnSetData) OnSetData(*this);
            break;
    }

    if (NegativeNormal)
        for (D3DVERTEX& v : vertices_) v.nx = -v.nx, v.ny = -v.ny, v.nz = -v.nz;
    if (OnCalcPoint)
        for (D3DVERTEX& v : vertices_) OnCalcPoint(*this, v);
    constructed_ = true;
    if (OnAfterConstruct) OnAfterConstruct(*this);
}

// Builds one face as an (a+1) by (b+1) grid spanning centre ± size on its two axes; face 0 of the
// default cube has corners at x, y = ±1 and z = -1. When Indexed, the grid is appended and each
// cell adds six indices; otherwise each cell copies its six corners out.
void TWDirectObject::Build_Face(int face) {
    const Face_Layout& layout = kFaces[face];
    const float centre[3] = {position_x_, position_y_, position_z_};
    const float size[3] = {size_x_, size_y_, size_z_};
    const int segments[3] = {segments_x_, segments_y_, segments_z_};
    const int a = segments[layout.outer_axis];
    const int b = segments[layout.inner_axis];

    std::vector<D3DVERTEX> grid(static_cast<std::size_t>(a + 1) * static_cast<std::size_t>(b + 1));
    const float step_a = 2 * size[layout.outer_axis] / static_cast<float>(a);
    const float step_b = 2 * size[layout.inner_axis] / static_cast<float>(b);
    const float step_u = texture_factor_ / static_cast<float>(a);
    const float step_v = texture_factor_ / static_cast<float>(b);
    for (int j = 0; j <= b; ++j) {
        for (int i = 0; i <= a; ++i) {
            D3DVERTEX& v = grid[static_cast<std::size_t>(j) * static_cast<std::size_t>(a + 1) + static_cast<std::size_t>(i)];
            Axis(v, layout.outer_axis) = centre[layout.outer_axis] - size[layout.outer_axis] + static_cast<float>(i) * step_a;
            Axis(v, layout.inner_axis) = centre[layout.inner_axis] - size[layout.inner_axis] + static_cast<float>(j) * step_b;
            Axis(v, layout.fixed_axis) = centre[layout.fixed_axis] + layout.side * size[layout.fixed_axis];
            v.nx = layout.normal.x, v.ny = layout.normal.y, v.nz = layout.normal.z;
            v.tu = layout.tu_falling ? texture_factor_ - static_cast<float>(i) * step_u : static_cast<float>(i) * step_u;
            v.tv = static_cast<float>(j) * step_v;
        }
    }

    const std::size_t base = vertex_cursor_;
    if (indexed_) {
        for (const D3DVERTEX& v : grid) vertices_[vertex_cursor_++] = v;
    }
    auto at = [a](int i, int j) { return static_cast<std::size_t>(j) * static_cast<std::size_t>(a + 1) + static_cast<std::size_t>(i); };
    for (int i = 0; i < a; ++i) {
        for (int j = 0; j < b; ++j) {
            std::size_t corners[6];
            // Both orders cut a cell along its (i,j)-(i+1,j+1) diagonal; winding 2 lists each
            // triangle in the reverse turning order of winding 1.
            if (layout.winding == 1) {
                const std::size_t c[6] = {at(i, j), at(i + 1, j + 1), at(i + 1, j), at(i, j), at(i, j + 1), at(i + 1, j + 1)};
                std::copy(c, c + 6, corners);
            } else {
                const std::size_t c[6] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)};
                std::copy(c, c + 6, corners);
            }
            for (std::size_t corner : corners) {
                if (indexed_)
                    indices_[index_cursor_++] = static_cast<std::uint16_t>(base + corner);
                else
                    vertices_[vertex_cursor_++] = grid[corner];
            }
        }
    }
}

// Builds sz+1 rings of sx+1 points between poles at z ± SizeZ. The ellipsoid's ring r lies at
// theta = (r+1)π/(sz+2) from the top, so none falls on a pole: sz=1 gives π/3 and 2π/3. The tube's
// rings have unit radius and heights falling evenly from +1 to -1, so its caps are flat.
void TWDirectObject::Build_Round() {
    const int sx = segments_x_;
    const int sz = segments_z_;
    const bool tube = object_type_ == TWDirectObjectType::dxotTube;
    std::vector<D3DVERTEX> points(static_cast<std::size_t>(sx + 1) * static_cast<std::size_t>(sz + 1) + 2);

    D3DVERTEX& top = points.front();
    top.x = position_x_, top.y = position_y_, top.z = position_z_ + size_z_;
    top.nx = 0, top.ny = 0, top.nz = 1;
    top.tu = 0, top.tv = 0;
    D3DVERTEX& bottom = points.back();
    bottom.x = position_x_, bottom.y = position_y_, bottom.z = position_z_ - size_z_;
    bottom.nx = 0, bottom.ny = 0, bottom.nz = -1;
    bottom.tu = 0, bottom.tv = texture_factor_;

    const double pi = std::numbers::pi;
    std::size_t next = 1;
    for (int r = 0; r <= sz; ++r) {
        const double theta = (r + 1) * pi / (sz + 2);
        const double s = tube ? 1.0 : std::sin(theta);
        const double c = tube ? 2.0 * (1.0 - static_cast<double>(r) / sz) - 1.0 : std::cos(theta);
        for (int k = 0; k <= sx; ++k) {
            // k = sx repeats the k = 0 point with tu 0 instead of TextureFactor, so the texture
            // does not wrap back across the last column.
            const double phi = k * 2 * pi / sx;
            D3DVERTEX& v = points[next++];
            v.nx = static_cast<float>(std::sin(phi) * s);
            v.ny = static_cast<float>(-std::cos(phi) * s);
            v.nz = static_cast<float>(c);
            // Each axis's size stretches the unit direction into the position; the normal keeps
            // the unstretched direction.
            v.x = position_x_ + size_x_ * v.nx;
            v.y = position_y_ + size_y_ * v.ny;
            v.z = position_z_ + size_z_ * v.nz;
            v.tu = static_cast<float>((1.0 - static_cast<double>(k) / sx) * texture_factor_);
            v.tv = static_cast<float>(texture_factor_ * theta / pi);
        }
    }

    // Numbering: the top pole is 0, the rings follow row by row from 1, and the bottom pole is
    // last.
    const std::size_t last = points.size() - 1;
    auto ring = [sx](int r, int k) { return 1 + static_cast<std::size_t>(r) * static_cast<std::size_t>(sx + 1) + static_cast<std::size_t>(k); };
    std::vector<std::size_t> triangles;
    triangles.reserve(static_cast<std::size_t>(num_indices_));
    for (int k = 0; k < sx; ++k) triangles.insert(triangles.end(), {0, static_cast<std::size_t>(k) + 1, static_cast<std::size_t>(k) + 2});
    for (int r = 0; r < sz; ++r)
        for (int k = 0; k < sx; ++k)
            triangles.insert(triangles.end(), {ring(r, k), ring(r + 1, k), ring(r + 1, k + 1), ring(r, k),
                                               ring(r + 1, k + 1), ring(r, k + 1)});
    // The bottom fan walks the last ring backwards from last-1, so it turns the other way round
    // its pole.
    for (int k = 0; k < sx; ++k)
        triangles.insert(triangles.end(), {last, last - 1 - static_cast<std::size_t>(k), last - 2 - static_cast<std::size_t>(k)});

    // When Indexed, the points are appended once and the corners become indices offset by base;
    // otherwise each corner is copied out as its own vertex.
    if (indexed_) {
        const std::size_t base = vertex_cursor_;
        for (const D3DVERTEX& v : points) vertices_[vertex_cursor_++] = v;
        for (std::size_t corner : triangles) indices_[index_cursor_++] = static_cast<std::uint16_t>(base + corner);
    } else {
        for (std::size_t corner : triangles) vertices_[vertex_cursor_++] = points[corner];
    }
}

}  // namespace vantorex

#pragma once
// Geometry on top of the shared vector and matrix operations: distances and
// midpoints, transforming points, the 4 × 4 inverse, and the ray tests used
// for picking objects with the mouse and for placing things in space.

#include "foundation/d3d_types.h"

namespace vantorex {

// |a - b|.
double Vector_Distance(const D3DVECTOR& a, const D3DVECTOR& b);

// a + (b - a) / 2.
D3DVECTOR Vector_Midpoint(const D3DVECTOR& a, const D3DVECTOR& b);

D3DVECTOR4 Make_Vector4(float x, float y, float z, float w);

// (p, 1) × m, keeping x, y, z (no division by w).
D3DVECTOR Matrix_Transform_Point(const D3DMATRIX& m, const D3DVECTOR& p);

// v × m, no division by w.
D3DVECTOR4 Matrix_Transform_Vector4(const D3DMATRIX& m, const D3DVECTOR4& v);

// Inverse through the adjoint and the determinant. A determinant of magnitude
// 1e-8 or less counts as singular: the result is false and inverse is left as
// it was. inverse may be m itself.
bool Matrix_Inverse(const D3DMATRIX& m, D3DMATRIX& inverse);

// Determinant by expansion along the first row, in double precision.
double Matrix_Determinant(const D3DMATRIX& m);

// Transposed matrix of cofactors, computed in double, stored as singles.
D3DMATRIX Matrix_Adjoint(const D3DMATRIX& m);

// | a1 a2 a3 |
// | b1 b2 b3 |
// | c1 c2 c3 |
double Determinant_3x3(double a1, double a2, double a3, double b1, double b2, double b3, double c1, double c2,
                       double c3);

// a·d - b·c.
double Determinant_2x2(double a, double b, double c, double d);

// Where the line from ray_start towards ray_end meets the plane of the
// triangle (whether the point lies inside the triangle is not tested, and the
// point may lie before the start or beyond the end). A ray exactly parallel to
// the plane, or a degenerate triangle that has no plane, is no hit: point is
// ray_start and the result false.
bool Ray_Triangle_Intersect(const D3DVECTOR& ray_end, const D3DVECTOR& ray_start, const D3DVECTOR& corner1,
                            const D3DVECTOR& corner2, const D3DVECTOR& corner3, D3DVECTOR& point);

// First point where the ray from origin along the unit-length direction meets
// the sphere, within length. An origin inside the sphere (facing its centre)
// is a hit at the origin with fraction 0. fraction is the distance along the
// ray divided by length. On no hit, point and fraction are left as they were.
bool Ray_Sphere_Intersect(const D3DVECTOR& origin, const D3DVECTOR& direction, const D3DVECTOR& centre,
                          float length, float radius, D3DVECTOR& point, float& fraction);

}  // namespace vantorex

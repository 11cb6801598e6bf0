/*
 * Implements the geometry helpers: a distance computed in double, a midpoint, row-vector
 * transforms (v × m, so row 3 of m carries the translation), a 4 × 4 inverse built from cofactors,
 * and a ray–plane and a ray–sphere test. Minor and Cofactor feed both Matrix_Determinant and
 * Matrix_Adjoint. Matrix_Inverse therefore computes the four first-row minors twice, once for the
 * determinant and once for the adjoint. Each value is worked out in double and only cast to float
 * when it is stored.
 */
#include "foundation/matrix_functions.h"

#include <cmath>

#include "foundation/d3d_math.h"

namespace vantorex {

namespace {

// Determinant of m without the given row and column, in double.
double Minor(const D3DMATRIX& m, int skip_row, int skip_column) {
    double e[3][3];
    // r advances only past kept rows and c only past kept columns, so the remaining nine entries
    // pack into e in order; with skip_row 1, rows 0, 2 and 3 become e rows 0, 1 and 2.
    for (int i = 0, r = 0; i < 4; ++i) {
        if (i == skip_row) continue;
        for (int j = 0, c = 0; j < 4; ++j) {
            if (j == skip_column) continue;
            e[r][c++] = m.m[i][j];
        }
        ++r;
    }
    return Determinant_3x3(e[0][0], e[0][1], e[0][2], e[1][0], e[1][1], e[1][2], e[2][0], e[2][1], e[2][2]);
}

double Cofactor(const D3DMATRIX& m, int row, int column) {
    const double minor = Minor(m, row, column);
    // The sign is (-1)^(row + column): cofactor (0, 1) is minus its minor, and (1, 1) keeps it.
    return ((row + column) % 2 == 0) ? minor : -minor;
}

}  // namespace

double Vector_Distance(const D3DVECTOR& a, const D3DVECTOR& b) {
    const double x = static_cast<double>(a.x) - b.x;
    const double y = static_cast<double>(a.y) - b.y;
    const double z = static_cast<double>(a.z) - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

D3DVECTOR Vector_Midpoint(const D3DVECTOR& a, const D3DVECTOR& b) {
    return VectorAdd(a, VectorDivide(VectorSubtract(b, a), 2));
}

D3DVECTOR4 Make_Vector4(float x, float y, float z, float w) { return D3DVECTOR4{x, y, z, w}; }

D3DVECTOR Matrix_Transform_Point(const D3DMATRIX& m, const D3DVECTOR& p) {
    // w = 1 makes row 3 of m add its translation to the point.
    const D3DVECTOR4 result = Matrix_Transform_Vector4(m, D3DVECTOR4{p.x, p.y, p.z, 1});
    return D3DVECTOR{result.x, result.y, result.z};
}

D3DVECTOR4 Matrix_Transform_Vector4(const D3DMATRIX& m, const D3DVECTOR4& v) {
    float out[4];
    // Row-vector convention: out[j] is v dotted with column j of m.
    for (int j = 0; j < 4; ++j) out[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + v.w * m.m[3][j];
    return D3DVECTOR4{out[0], out[1], out[2], out[3]};
}

double Determinant_2x2(double a, double b, double c, double d) { return a * d - b * c; }

double Determinant_3x3(double a1, double a2, double a3, double b1, double b2, double b3, double c1, double c2,
                       double c3) {
    return a1 * Determinant_2x2(b2, b3, c2, c3) - a2 * Determinant_2x2(b1, b3, c1, c3) +
           a3 * Determinant_2x2(b1, b2, c1, c2);
}

double Matrix_Determinant(const D3DMATRIX& m) {
    double determinant = 0;
    // Laplace expansion along row 0: the sum of each first-row entry times its cofactor.
    for (int j = 0; j < 4; ++j) determinant += m.m[0][j] * Cofactor(m, 0, j);
    return determinant;
}

D3DMATRIX Matrix_Adjoint(const D3DMATRIX& m) {
    D3DMATRIX adjoint;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) adjoint.m[j][i] = static_cast<float>(Cofactor(m, i, j));
    return adjoint;
}

bool Matrix_Inverse(const D3DMATRIX& m, D3DMATRIX& inverse) {
    const double determinant = Matrix_Determinant(m);
    // Also refuses a NaN determinant.
    if (!(std::fabs(determinant) > 1e-8)) return false;
    D3DMATRIX result = Matrix_Adjoint(m);
    for (auto& row : result.m)
        for (float& entry : row) entry = static_cast<float>(entry / determinant);
    // The result is copied out only after every entry has been computed, so inverse may be the
    // same object as m.
    inverse = result;
    return true;
}

bool Ray_Triangle_Intersect(const D3DVECTOR& ray_end, const D3DVECTOR& ray_start, const D3DVECTOR& corner1,
                            const D3DVECTOR& corner2, const D3DVECTOR& corner3, D3DVECTOR& point) {
    point = ray_start;
    const D3DVECTOR d = VectorSubtract(ray_end, ray_start);
    // A triangle whose corners lie on one line (or coincide) spans no plane:
    // its normal has no length and there is nothing to meet.
    const D3DVECTOR normal =
        VectorNormalize(VectorCrossProduct(VectorSubtract(corner1, corner2), VectorSubtract(corner1, corner3)));
    if (normal == D3DVECTOR{}) return false;
    const float a = VectorDotProduct(d, normal);
    if (a == 0) return false;  // parallel to the plane
    // t measures along d, where t = 1 is ray_end. For start (0,0,0), end (0,0,10) and a plane z =
    // 5 with normal (0,0,1): a = 10, t = 5 / 10 = 0.5, point (0,0,5). Flipping the normal flips
    // the sign of both numerator and denominator, so the winding order does not matter.
    const float t = VectorDotProduct(VectorSubtract(corner1, ray_start), normal) / a;
    point = VectorAdd(ray_start, VectorScale(d, t));
    return true;
}

bool Ray_Sphere_Intersect(const D3DVECTOR& origin, const D3DVECTOR& direction, const D3DVECTOR& centre,
                          float length, float radius, D3DVECTOR& point, float& fraction) {
    const D3DVECTOR c = VectorSubtract(centre, origin);
    // p is the distance along the unit direction to the point on the ray nearest the centre.
    const float p = VectorDotProduct(c, direction);
    if (p < 0) return false;  // the sphere's nearest point lies behind the origin
    // Even the closest approach lies more than radius beyond the end of the ray, so no part of the
    // sphere is within reach.
    if (p - length > radius) return false;
    const float c_squared = VectorDotProduct(c, c);
    const float r_squared = radius * radius;
    // The origin lies inside or on the sphere.
    if (c_squared <= r_squared) {
        point = origin;
        fraction = 0;
        return true;
    }
    // m is r² minus the squared perpendicular distance from the centre to the line; a negative m
    // means the line passes outside the sphere.
    const float m = r_squared - (c_squared - p * p);
    if (m < 0) return false;
    // Taking the smaller root gives the nearer crossing. With origin 0, direction (1,0,0), centre
    // (10,0,0), radius 2 and length 20: p = 10, m = 4, t = 8, point (8,0,0), fraction 0.4.
    const float t = p - std::sqrt(m);
    if (t > length) return false;
    point = VectorAdd(origin, VectorScale(direction, t));
    // A zero length can only reach a sphere the origin touches.
    fraction = (length > 0) ? t / length : 0;
    return true;
}

}  // namespace vantorex

/*
 * Checks the free vector and matrix helpers: distances and midpoints, point and four-component
 * transforms, determinants, the adjoint, inversion, and ray tests against triangles and spheres.
 * Matrices are row-major, and a point is multiplied as a row vector, so a translation sits in the
 * fourth row. Sample_World builds one fixed non-trivial matrix that the determinant and inverse
 * tests share. The ray tests run tables of named cases under SCOPED_TRACE. Each case presets its
 * outputs so that a missed or unwanted write shows.
 */
#include "foundation/matrix_functions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/d3d_math.h"

namespace vantorex {
namespace {

// A failure names the element by its 1-based row and column, so m[2][3] is reported as "m34".
void Expect_Matrix_Near(const D3DMATRIX& expected, const D3DMATRIX& actual, float tolerance = 1e-5f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(expected.m[i][j], actual.m[i][j], tolerance) << "m" << i + 1 << j + 1;
}

void Expect_Vector_Near(const D3DVECTOR& expected, const D3DVECTOR& actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Lets the no-hit ray tests prove that a refused triangle leaves no NaN or infinity in the output.
bool Is_Finite(const D3DVECTOR& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The offset goes into the fourth row, where a row vector with w = 1 picks it up; the origin maps
// to (x, y, z).
D3DMATRIX Translation(float x, float y, float z) {
    D3DMATRIX m = IdentityMatrix;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

// A rotated, scaled and translated world matrix.
D3DMATRIX Sample_World() {
    D3DMATRIX rotation, scale, m;
    AxisRotationMatrix(rotation, MakeVector(1, 2, -1), 0.9f);
    MakeScaleMatrix(scale, 2, 0.5f, 3);
    // Rotation has determinant 1 and this scale 2 · 0.5 · 3, so the product's determinant is 3, as
    // the adjoint test expects.
    MatrixMultiply(rotation, scale, m);
    // The output aliases the second operand, so this relies on MatrixMultiply allowing that.
    MatrixMultiply(Translation(4, -2, 7), m, m);
    return m;
}

TEST(Matrix_Functions_Vector, DistanceMidpointAndVector4) {
    // The difference is (3, 4, 12), and sqrt(9 + 16 + 144) = 13.
    EXPECT_DOUBLE_EQ(Vector_Distance(MakeVector(1, 1, 1), MakeVector(4, 5, 13)), 13);
    EXPECT_EQ(Vector_Midpoint(MakeVector(-2, 0, 4), MakeVector(2, 6, 5)), MakeVector(0, 3, 4.5f));
    EXPECT_EQ(Make_Vector4(1, 2, 3, 4), (D3DVECTOR4{1, 2, 3, 4}));
}

TEST(Matrix_Functions_Transform, PointGetsTheTranslationVector4OnlyWithW) {
    const D3DMATRIX m = Translation(3, -4, 5);
    EXPECT_EQ(Matrix_Transform_Point(m, D3DVECTOR{}), MakeVector(3, -4, 5));
    // With w = 0 the translation row is scaled away. With w = 2 it counts twice: 1 + 2·3 = 7, 1 +
    // 2·(−4) = −7, 1 + 2·5 = 11.
    EXPECT_EQ(Matrix_Transform_Vector4(m, Make_Vector4(1, 1, 1, 0)), Make_Vector4(1, 1, 1, 0));
    EXPECT_EQ(Matrix_Transform_Vector4(m, Make_Vector4(1, 1, 1, 2)), Make_Vector4(7, -7, 11, 2));

    D3DMATRIX projection;
    ASSERT_EQ(SetProjectionMatrix(projection, 1.0f, 1, 1, 100), 0);
    // No division by w: the fourth component is simply dropped.
    EXPECT_FLOAT_EQ(Matrix_Transform_Point(projection, MakeVector(0, 0, 100)).z, 100);
}

TEST(Matrix_Functions_Determinant, SmallDeterminants) {
    EXPECT_DOUBLE_EQ(Determinant_2x2(1, 2, 3, 4), -2);
    // Expanding along the first row gives 2·(3·2 − 2·1) + 1·(1·1 − 3·1) = 8 − 2 = 6.
    EXPECT_DOUBLE_EQ(Determinant_3x3(2, 0, 1, 1, 3, 2, 1, 1, 2), 6);  // rows (2 0 1) (1 3 2) (1 1 2)
    D3DMATRIX scale;
    MakeScaleMatrix(scale, 2, 3, 4);
    EXPECT_DOUBLE_EQ(Matrix_Determinant(scale), 24);
    D3DMATRIX swapped = IdentityMatrix;
    // Swapping the first two rows of the identity flips the determinant's sign.
    swapped.m[0][0] = swapped.m[1][1] = 0;
    swapped.m[0][1] = swapped.m[1][0] = 1;
    EXPECT_DOUBLE_EQ(Matrix_Determinant(swapped), -1);
}

// For any matrix, M · adj(M) = det(M) · I, so this holds whether or not M is invertible.
TEST(Matrix_Functions_Determinant, AdjointTimesMatrixIsDeterminantTimesIdentity) {
    const D3DMATRIX m = Sample_World();
    const D3DMATRIX adjoint = Matrix_Adjoint(m);
    D3DMATRIX product;
    MatrixMultiply(m, adjoint, product);
    const float determinant = static_cast<float>(Matrix_Determinant(m));
    EXPECT_NEAR(determinant, 3, 1e-4f);
    D3DMATRIX expected{};
    for (int i = 0; i < 4; ++i) expected.m[i][i] = determinant;
    Expect_Matrix_Near(expected, product, 1e-4f);
}

TEST(Matrix_Functions_Inverse, InverseOfIdentityIsIdentity) {
    D3DMATRIX inverse;
    ASSERT_TRUE(Matrix_Inverse(IdentityMatrix, inverse));
    // Exact equality: inverting the identity must introduce no rounding at all.
    EXPECT_EQ(inverse, IdentityMatrix);
}

TEST(Matrix_Functions_Inverse, UndoesAWorldMatrixAndMayOverwriteItsInput) {
    const D3DMATRIX m = Sample_World();
    D3DMATRIX inverse;
    ASSERT_TRUE(Matrix_Inverse(m, inverse));
    D3DMATRIX product;
    MatrixMultiply(m, inverse, product);
    Expect_Matrix_Near(IdentityMatrix, product);

    D3DMATRIX in_place = m;
    // The exact comparison requires the aliased call to produce the same bits as the separate one.
    ASSERT_TRUE(Matrix_Inverse(in_place, in_place));
    EXPECT_EQ(in_place, inverse);
}

TEST(Matrix_Functions_Inverse, SingularMatricesAreRefusedAndTheOutputKept) {
    D3DMATRIX zero_row = Sample_World();
    for (float& entry : zero_row.m[1]) entry = 0;
    D3DMATRIX tiny;
    // The determinant is nonzero yet refused, so inversion rejects near-singular matrices as well
    // as exactly singular ones.
    MakeScaleMatrix(tiny, 1e-3f, 1e-3f, 1e-3f);  // determinant 1e-9
    D3DMATRIX repeated_row = Sample_World();
    for (int j = 0; j < 4; ++j) repeated_row.m[2][j] = repeated_row.m[0][j];

    // A zero row, a tiny scale, the all-zero matrix and two equal rows each give a zero or
    // negligible determinant.
    for (const D3DMATRIX& singular : {zero_row, tiny, D3DMATRIX{}, repeated_row}) {
        // A recognisable preset shows that a refused inversion writes nothing.
        D3DMATRIX output = Translation(9, 9, 9);
        EXPECT_FALSE(Matrix_Inverse(singular, output));
        EXPECT_EQ(output, Translation(9, 9, 9));
    }
}

// The ray is treated as an infinite line through start and end, met with the triangle's unbounded
// plane. A hit far outside the corners, the opposite winding, and a hit beyond end or behind start
// all count. Slanted plane: t·(2, 0, 2) meets x + z = 2 at t = 0.5, giving (1, 0, 1).
TEST(Matrix_Functions_Ray_Triangle, MeetsThePlaneOfTheTriangle) {
    struct Case {
        const char* name;
        D3DVECTOR end, start, c1, c2, c3, expected;
    };
    const Case cases[] = {
        {"straight down", {0, 0, -10}, {0, 0, 10}, {-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, {0, 0, 0}},
        {"triangle far to the side", {0, 0, -10}, {0, 0, 10}, {100, 100, 0}, {101, 100, 0}, {100, 101, 0},
         {0, 0, 0}},
        {"opposite winding", {0, 0, -10}, {0, 0, 10}, {100, 100, 0}, {100, 101, 0}, {101, 100, 0}, {0, 0, 0}},
        {"beyond the ray's end", {0, 0, 8}, {0, 0, 10}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}},
        {"behind the ray's start", {0, 0, 20}, {0, 0, 10}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}},
        {"slanted plane x + z = 2", {2, 0, 2}, {0, 0, 0}, {2, 0, 0}, {0, 0, 2}, {2, 5, 0}, {1, 0, 1}},
        {"slanted ray", {4, 0, -4}, {0, 0, 4}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DVECTOR point{-1, -1, -1};
        // Note that the end point is passed before the start.
        ASSERT_TRUE(Ray_Triangle_Intersect(c.end, c.start, c.c1, c.c2, c.c3, point));
        Expect_Vector_Near(c.expected, point);
    }
}

// A line parallel to the plane, a zero-length ray, or corners that span no plane give no hit. The
// output is then set to the start point, never left at its preset.
TEST(Matrix_Functions_Ray_Triangle, ParallelRaysAndDegenerateTrianglesAreNoHit) {
    struct Case {
        const char* name;
        D3DVECTOR end, start, c1, c2, c3;
    };
    const Case cases[] = {
        {"ray in a parallel plane", {5, 0, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"ray of no length", {0, 0, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"corners on one line", {0, 0, -10}, {0, 0, 10}, {0, 0, 0}, {1, 1, 0}, {2, 2, 0}},
        {"two corners alike", {0, 0, -10}, {0, 0, 10}, {0, 0, 0}, {0, 0, 0}, {2, 2, 0}},
        {"all corners alike", {0, 0, -10}, {0, 0, 10}, {3, 3, 3}, {3, 3, 3}, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DVECTOR point{-1, -1, -1};
        EXPECT_FALSE(Ray_Triangle_Intersect(c.end, c.start, c.c1, c.c2, c.c3, point));
        EXPECT_EQ(point, c.start);
        EXPECT_TRUE(Is_Finite(point));
    }
}

// The fraction is the distance to the entry point divided by length. "Ahead": the surface at z =
// 10 − 2 = 8 gives 8 / 20 = 0.4. "Off the centre line": the half-chord is sqrt(4 − 1.44) = 1.6, so
// entry is at z = 8.4 and 8.4 / 16 = 0.525. From inside, the origin itself is returned with
// fraction 0. "Surface just beyond length": entry is at z = 10 − sqrt(1.75) ≈ 8.68, which is past
// 8.5.
TEST(Matrix_Functions_Ray_Sphere, Cases) {
    struct Case {
        const char* name;
        D3DVECTOR origin, direction, centre;
        float length, radius;
        bool hit;
        D3DVECTOR point;
        float fraction;
    };
    const D3DVECTOR forward{0, 0, 1};
    const Case cases[] = {
        {"ahead", {0, 0, 0}, forward, {0, 0, 10}, 20, 2, true, {0, 0, 8}, 0.4f},
        {"ahead, off the centre line", {0, 0, 0}, forward, {0, 1.2f, 10}, 16, 2, true, {0, 0, 8.4f}, 0.525f},
        {"origin inside", {1, 1, 1}, forward, {0, 0, 2}, 5, 3, true, {1, 1, 1}, 0},
        {"origin at the centre", {0, 0, 0}, forward, {0, 0, 0}, 5, 1, true, {0, 0, 0}, 0},
        {"wholly behind", {0, 0, 0}, forward, {0, 0, -10}, 20, 2, false, {}, 0},
        {"farther than length plus radius", {0, 0, 0}, forward, {0, 0, 10}, 7.9f, 2, false, {}, 0},
        {"surface just beyond length", {0, 0, 0}, forward, {1.5f, 0, 10}, 8.5f, 2, false, {}, 0},
        {"passes beside", {0, 0, 0}, forward, {3, 0, 10}, 20, 2, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DVECTOR point{-1, -1, -1};
        float fraction = -1;
        ASSERT_EQ(Ray_Sphere_Intersect(c.origin, c.direction, c.centre, c.length, c.radius, point, fraction), c.hit);
        if (c.hit) {
            Expect_Vector_Near(c.point, point);
            EXPECT_NEAR(fraction, c.fraction, 1e-6f);
        } else {
            // A miss must leave both outputs untouched.
            EXPECT_EQ(point, (D3DVECTOR{-1, -1, -1}));
            EXPECT_EQ(fraction, -1);
        }
    }
}

}  // namespace
}  // namespace vantorex

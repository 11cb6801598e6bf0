/*
 * Tests the D3D-style math helpers: vectors, size-prefixed records, GUID comparison, packed
 * colours, matrix products and rotations, turns and moves about an object's own axes, and view and
 * projection matrices. Points are row vectors multiplied on the left, so row 3 of a matrix holds
 * the translation and rows 0, 1 and 2 act as the object's right, up and forward axes in the turn
 * and move tests. Degenerate input is expected to be refused with E_INVALIDARG or ERange_Error
 * while the output is left untouched; filling the output with a marker beforehand makes that
 * visible.
 */
#include "foundation/d3d_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>

#include "foundation/game_error.h"

namespace vantorex {
namespace {

// A float pi, so angles passed to the float rotation functions need no narrowing from double.
constexpr float kPi = std::numbers::pi_v<float>;

// Compares all sixteen entries within a tolerance; a failure names the entry one-based, so m[1][2]
// prints as m23.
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

// Multiplies p as a row vector with w = 1: the upper 3x3 part plus row 3 as translation, ignoring
// the fourth column, so it only fits affine matrices; the origin maps straight to (m30, m31, m32).
D3DVECTOR Times(const D3DVECTOR& p, const D3DMATRIX& m) {
    return D3DVECTOR{p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                     p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                     p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// Reads the first three entries of one row, which for rows 0 to 2 are an object axis and for row 3
// its position.
D3DVECTOR Row(const D3DMATRIX& m, int row) { return D3DVECTOR{m.m[row][0], m.m[row][1], m.m[row][2]}; }

// An orientation with no special symmetry, and a translation.
D3DMATRIX Sample_Matrix() {
    // Combines rotations about X by 0.3, Y by -1.1 and Z by 0.7 through two products, the second
    // writing into one of its own inputs.
    D3DMATRIX a, b, m;
    RotationMatrixX(a, 0.3f);
    RotationMatrixY(b, -1.1f);
    MatrixMultiply(a, b, m);
    RotationMatrixZ(a, 0.7f);
    MatrixMultiply(m, a, m);
    m.m[3][0] = 5;
    m.m[3][1] = -7;
    m.m[3][2] = 11;
    return m;
}

// ---- Vectors --------------------------------------------------------------

TEST(D3D_Math_Vector, ArithmeticAndProducts) {
    // Worked values: a·b = 4 - 10 + 18 = 12, a×b = (2·6 - 3·(-5), 3·4 - 1·6, 1·(-5) - 2·4) = (27,
    // 6, -13), and |(3, 4, 12)| = sqrt(169) = 13.
    const D3DVECTOR a = MakeVector(1, 2, 3), b = MakeVector(4, -5, 6);
    EXPECT_EQ(VectorAdd(a, b), MakeVector(5, -3, 9));
    EXPECT_EQ(VectorSubtract(a, b), MakeVector(-3, 7, -3));
    EXPECT_EQ(VectorScale(a, 2), MakeVector(2, 4, 6));
    EXPECT_EQ(VectorDivide(a, 2), MakeVector(0.5f, 1, 1.5f));
    EXPECT_FLOAT_EQ(VectorDotProduct(a, b), 12);
    EXPECT_EQ(VectorCrossProduct(MakeVector(1, 0, 0), MakeVector(0, 1, 0)), MakeVector(0, 0, 1));
    EXPECT_EQ(VectorCrossProduct(a, b), MakeVector(27, 6, -13));
    EXPECT_FLOAT_EQ(VectorMagnitude(MakeVector(3, 4, 12)), 13);
}

TEST(D3D_Math_Vector, NormalizeGivesUnitLength) {
    // 0.6 and 0.8 come from dividing 3 and 4 by the length 5.
    Expect_Vector_Near(MakeVector(0.6f, 0.8f, 0), VectorNormalize(MakeVector(3, 4, 0)));
    // Components whose squares underflow a single still have a direction.
    Expect_Vector_Near(MakeVector(0, 0, -1), VectorNormalize(MakeVector(0, 0, -1e-30f)));
}

TEST(D3D_Math_Vector, NormalizingTheZeroVectorGivesZeroNotNaN) {
    // The expected result is the zero vector, not a division by a zero length that would give NaN.
    EXPECT_EQ(VectorNormalize(D3DVECTOR{}), D3DVECTOR{});
}

// ---- Records ----------------------------------------------------------------

struct Sample_Record {
    // The first four bytes hold the record's size, the field ClearRecord fills in after zeroing.
    std::uint32_t size;
    std::uint32_t flags;
    float values[3];
};

TEST(D3D_Math_Record, ClearRecordZeroesAndStoresTheSize) {
    // Every field starts non-zero, so the checks below see both the size written and the rest
    // cleared.
    Sample_Record record{99, 0xFFFFFFFF, {1, 2, 3}};
    ClearRecord(record);
    EXPECT_EQ(record.size, sizeof(Sample_Record));
    EXPECT_EQ(record.flags, 0u);
    EXPECT_EQ(record.values[2], 0.0f);
}

TEST(D3D_Math_Record, ClearRecordTouchesOnlyTheFirstNBytes) {
    // Twelve bytes of 0xAB; clearing eight must put 8 into bytes 0 to 3, zero bytes 4 to 7 and
    // leave byte 8 onward alone.
    unsigned char bytes[12];
    std::memset(bytes, 0xAB, sizeof bytes);
    ClearRecord(bytes, 8);
    std::uint32_t size;
    // memcpy reads the size field without aliasing the byte array; the value is compared in host
    // byte order.
    std::memcpy(&size, bytes, 4);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(bytes[7], 0);
    EXPECT_EQ(bytes[8], 0xAB);
}

TEST(D3D_Math_Record, ClearRecordRefusesSizesThatCannotHoldTheSizeField) {
    // Anything below 4 bytes cannot hold the 32-bit size field, so negatives, zero and 3 must all
    // throw before a single byte changes.
    for (int n : {-1, -100, 0, 3}) {
        unsigned char bytes[8];
        std::memset(bytes, 0xAB, sizeof bytes);
        EXPECT_THROW(ClearRecord(bytes, n), ERange_Error) << n;
        EXPECT_EQ(bytes[0], 0xAB) << "nothing is written before the check, n = " << n;
    }
}

TEST(D3D_Math_Record, IsEqualGUIDComparesEveryPart) {
    // Each part of the GUID below differs, so a comparison that skipped any one part would be
    // caught.
    const GUID base{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_TRUE(IsEqualGUID(base, base));
    GUID other = base;
    // Flipping the lowest bit of one part at a time, including the last Data4 byte, must each make
    // the GUIDs unequal.
    other.Data1 ^= 1;
    EXPECT_FALSE(IsEqualGUID(base, other));
    other = base;
    other.Data2 ^= 1;
    EXPECT_FALSE(IsEqualGUID(base, other));
    other = base;
    other.Data3 ^= 1;
    EXPECT_FALSE(IsEqualGUID(base, other));
    other = base;
    other.Data4[7] ^= 1;
    EXPECT_FALSE(IsEqualGUID(base, other));
}

TEST(D3D_Math_Record, NotStillDrawingIsFalseOnlyForStillDrawing) {
    // Success and an unrelated failure give true; both the raw result code and
    // DDERR_WASSTILLDRAWING give false.
    EXPECT_TRUE(NotStillDrawing(0));
    EXPECT_TRUE(NotStillDrawing(E_INVALIDARG));
    EXPECT_FALSE(NotStillDrawing(static_cast<HRESULT>(0x8876021Cu)));
    EXPECT_FALSE(NotStillDrawing(DDERR_WASSTILLDRAWING));
    // Pins E_INVALIDARG's value, which the view and projection refusal tests compare results
    // against.
    EXPECT_EQ(static_cast<std::uint32_t>(E_INVALIDARG), 0x80070057u);
}

// ---- Colours ----------------------------------------------------------------

TEST(D3D_Math_Colour, PackingAndUnpacking) {
    // Alpha goes in the top byte, then red, green and blue, so channels 1, 2, 3, 4 pack to
    // 0x04010203.
    const D3DCOLOR c = RGBA_MAKE(1, 2, 3, 4);
    EXPECT_EQ(c, 0x04010203u);
    EXPECT_EQ(RGBA_GETRED(c), 1);
    EXPECT_EQ(RGBA_GETGREEN(c), 2);
    EXPECT_EQ(RGBA_GETBLUE(c), 3);
}

TEST(D3D_Math_Colour, FloatChannelsRoundAndClamp) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float r, g, b, a;
        D3DCOLOR rgb, rgba;
    };
    // Each channel becomes the nearest of 0 to 255, ties to even, after clamping, with NaN as 0;
    // for example 0.998 × 255 = 254.49 rounds to 0xFE and 0.002 × 255 = 0.51 rounds to 1.
    const Case cases[] = {
        {1, 1, 1, 1, 0xFFFFFFFF, 0xFFFFFFFF},
        {1, 0, 0, 0, 0xFFFF0000, 0x00FF0000},
        {0.5f, 0.5f, 0.5f, 0.5f, 0xFF808080, 0x80808080},      // 127.5 to the even 128
        {0.2f, 0.4f, 0.6f, 0.8f, 0xFF336699, 0xCC336699},      // 51, 102, 153, 204
        {0.998f, 0.002f, 0.001f, 1, 0xFFFE0100, 0xFFFE0100},   // 254.49, 0.51, 0.255
        {-0.5f, 2, 1.0001f, -3, 0xFF00FFFF, 0x0000FFFF},       // clamped
        {nan, 1, 0, nan, 0xFF00FF00, 0x0000FF00},              // NaN channel is 0
    };
    for (const Case& c : cases) {
        // D3DRGB takes no alpha and always yields 0xFF in the top byte, which the rgb column
        // shows.
        EXPECT_EQ(D3DRGB(c.r, c.g, c.b), c.rgb) << c.r << " " << c.g << " " << c.b;
        EXPECT_EQ(D3DRGBA(c.r, c.g, c.b, c.a), c.rgba) << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
}

// ---- Matrix products and rotations ---------------------------------------

TEST(D3D_Math_Matrix, MultiplyByIdentityOnEitherSideKeepsTheMatrix) {
    // A full orientation with a translation, so multiplying by the identity on either side is
    // checked on every entry.
    const D3DMATRIX a = Sample_Matrix();
    D3DMATRIX q;
    MatrixMultiply(a, IdentityMatrix, q);
    EXPECT_EQ(q, a);
    MatrixMultiply(IdentityMatrix, a, q);
    EXPECT_EQ(q, a);
}

TEST(D3D_Math_Matrix, ProductAppliesTheSecondArgumentFirst) {
    D3DMATRIX scale, translate, q;
    MakeScaleMatrix(scale, 2, 3, 4);
    translate = IdentityMatrix;
    translate.m[3][0] = 1;
    translate.m[3][1] = 1;
    translate.m[3][2] = 1;
    // The origin is first moved to (1, 1, 1) and then scaled to (2, 3, 4), so MatrixMultiply
    // applies its second argument before its first.
    MatrixMultiply(scale, translate, q);  // translate, then scale
    Expect_Vector_Near(MakeVector(2, 3, 4), Times(D3DVECTOR{}, q));
    // Scaling leaves the origin where it is, so only the later translation moves it, to (1, 1, 1).
    MatrixMultiply(translate, scale, q);  // scale, then translate
    Expect_Vector_Near(MakeVector(1, 1, 1), Times(D3DVECTOR{}, q));
}

TEST(D3D_Math_Matrix, ProductMayWriteOverEitherInput) {
    const D3DMATRIX a = Sample_Matrix();
    D3DMATRIX b;
    RotationMatrixY(b, 0.4f);
    b.m[3][1] = 2;
    D3DMATRIX expected;
    // The reference product, written into a matrix separate from both inputs.
    MatrixMultiply(a, b, expected);

    D3DMATRIX into_a = a;
    // The output aliases the first input, so the product must read its inputs completely before
    // writing any entry.
    MatrixMultiply(into_a, b, into_a);
    EXPECT_EQ(into_a, expected);
    D3DMATRIX into_b = b;
    MatrixMultiply(a, into_b, into_b);
    EXPECT_EQ(into_b, expected);
}

TEST(D3D_Math_Matrix, SingleAxisRotationsTurnAQuarterInTheirSense) {
    struct Case {
        void (*rotation)(D3DMATRIX&, float);
        D3DVECTOR from, to;
    };
    // A quarter turn about X takes +y to +z, about Y takes +z to +x, and about Z takes +x to +y,
    // all with row vectors.
    const Case cases[] = {
        {RotationMatrixX, {0, 1, 0}, {0, 0, 1}},
        {RotationMatrixY, {0, 0, 1}, {1, 0, 0}},
        {RotationMatrixZ, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        D3DMATRIX m;
        c.rotation(m, kPi / 2);
        Expect_Vector_Near(c.to, Times(c.from, m));
    }
}

TEST(D3D_Math_Matrix, ScaleMatrix) {
    D3DMATRIX m;
    MakeScaleMatrix(m, 2, -3, 0.5f);
    // (1, 1, 1) scaled gives the diagonal itself, negative and fractional factors included.
    Expect_Vector_Near(MakeVector(2, -3, 0.5f), Times(MakeVector(1, 1, 1), m));
}

TEST(D3D_Math_Matrix, AxisRotationIsOppositeToRotationZAndNormalisesTheAxis) {
    for (float angle : {0.0f, 0.3f, -1.2f, kPi / 2, 3.0f}) {
        D3DMATRIX about_axis, about_z;
        // The axis (0, 0, 2) has length 2; the match with RotationMatrixZ(-angle) shows it is
        // normalised and that this rotation turns the opposite way.
        AxisRotationMatrix(about_axis, MakeVector(0, 0, 2), angle);
        RotationMatrixZ(about_z, -angle);
        Expect_Matrix_Near(about_z, about_axis);
    }
}

TEST(D3D_Math_Matrix, AxisRotationKeepsItsAxisAndIsARotation) {
    const D3DVECTOR axis = MakeVector(1, -2, 3);
    D3DMATRIX m;
    AxisRotationMatrix(m, axis, 1.3f);
    // A point on the axis must map to itself under a rotation about that axis.
    Expect_Vector_Near(axis, Times(axis, m));
    // Unit-length rows show the normalised axis kept the matrix free of scaling.
    for (int row = 0; row < 3; ++row) EXPECT_NEAR(VectorMagnitude(Row(m, row)), 1, 1e-6f);
}

TEST(D3D_Math_Matrix, AxisRotationAboutTheZeroAxisIsTheIdentity) {
    D3DMATRIX m;
    // A zero axis has no direction to normalise, and the result is exactly the identity, with no
    // NaN.
    AxisRotationMatrix(m, D3DVECTOR{}, 1.0f);
    EXPECT_EQ(m, IdentityMatrix);
}

// ---- Turns and moves about the object's own axes --------------------------

struct Turn_Case {
    const char* name;
    void (*turn)(D3DMATRIX&, double);
    void (*back)(D3DMATRIX&, double);
    int own_axis_row;  // the axis the turn is about: it must not move
};

// Each turn is paired with its opposite; yaw turns keep the up row 1, rolls keep the forward row
// 2, and pitches keep the right row 0.
const Turn_Case kTurns[] = {
    {"TurnRight", TurnRight, TurnLeft, 1}, {"TurnLeft", TurnLeft, TurnRight, 1},
    {"RollRight", RollRight, RollLeft, 2}, {"RollLeft", RollLeft, RollRight, 2},
    {"PitchUp", PitchUp, PitchDown, 0},    {"PitchDown", PitchDown, PitchUp, 0},
};

TEST(D3D_Math_Turn, ThereAndBackRestoresTheMatrix) {
    const D3DMATRIX start = Sample_Matrix();
    for (const Turn_Case& c : kTurns) {
        D3DMATRIX m = start;
        // Turning 0.37 radians and back must restore the start within tolerance, so each pair
        // rotates by equal and opposite amounts.
        c.turn(m, 0.37);
        c.back(m, 0.37);
        Expect_Matrix_Near(start, m);
    }
}

TEST(D3D_Math_Turn, TurnsAboutTheObjectsOwnAxisAndKeepsTheTranslation) {
    const D3DMATRIX start = Sample_Matrix();
    for (const Turn_Case& c : kTurns) {
        SCOPED_TRACE(c.name);
        D3DMATRIX m = start;
        c.turn(m, 0.8);
        // The turn's own axis stays where it was, and the translation row matches exactly since
        // turns never touch row 3.
        Expect_Vector_Near(Row(start, c.own_axis_row), Row(m, c.own_axis_row));
        EXPECT_EQ(Row(start, 3), Row(m, 3));
        // The next axis row, for example row 0 when turning about row 2, must change, proving the
        // turn did something.
        EXPECT_NE(Row(start, (c.own_axis_row + 1) % 3), Row(m, (c.own_axis_row + 1) % 3));
    }
}

TEST(D3D_Math_Turn, SensesOfTheTurns) {
    // From the identity a quarter turn right brings the nose to the right
    // (+x), a pitch up lifts it (+y), and a roll right drops the right wing.
    D3DMATRIX m = IdentityMatrix;
    TurnRight(m, kPi / 2);
    // From the identity, a quarter turn right moves the forward row 2 to +x.
    Expect_Vector_Near(MakeVector(1, 0, 0), Row(m, 2));
    m = IdentityMatrix;
    PitchUp(m, kPi / 2);
    Expect_Vector_Near(MakeVector(0, 1, 0), Row(m, 2));
    m = IdentityMatrix;
    RollRight(m, kPi / 2);
    // A quarter roll right moves the right axis, row 0, down to -y.
    Expect_Vector_Near(MakeVector(0, -1, 0), Row(m, 0));
}

TEST(D3D_Math_Move, MovesAlongTheNormalisedOwnAxis) {
    struct Case {
        void (*move)(D3DMATRIX&, double);
        int axis_row;
    };
    const Case cases[] = {{MoveForward, 2}, {MoveUp, 1}, {MoveRight, 0}};
    for (const Case& c : cases) {
        D3DMATRIX m = IdentityMatrix;
        // The move axis is set to (0, 0, 5), length 5, so a move of 2 along its normalised
        // direction takes the position (1, 1, 1) to (1, 1, 3).
        m.m[c.axis_row][0] = 0;
        m.m[c.axis_row][1] = 0;
        m.m[c.axis_row][2] = 5;
        m.m[3][0] = 1;
        m.m[3][1] = 1;
        m.m[3][2] = 1;
        const D3DMATRIX before = m;
        c.move(m, 2);
        EXPECT_EQ(Row(m, 3), MakeVector(1, 1, 3)) << c.axis_row;
        // Moving changes only the position row; the axis rows stay exactly as before.
        for (int row = 0; row < 3; ++row) EXPECT_EQ(Row(m, row), Row(before, row));
    }
}

TEST(D3D_Math_Move, MovingAlongAZeroAxisStaysPut) {
    // With every axis zero, the forward move has no direction and leaves the position (4, 0, 0) as
    // it was rather than producing NaN.
    D3DMATRIX m{};
    m.m[3][0] = 4;
    MoveForward(m, 10);
    EXPECT_EQ(Row(m, 3), MakeVector(4, 0, 0));
}

// ---- View and projection ----------------------------------------------------

D3DMATRIX Marker_Matrix() {
    // Fills all entries with 42, so a refused call that wrote anything would be caught by
    // comparing with a fresh marker.
    D3DMATRIX m;
    for (auto& row : m.m)
        for (float& entry : row) entry = 42;
    return m;
}

TEST(D3D_Math_View, LooksFromEyeToAt) {
    D3DMATRIX m;
    // The eye sits 10 units behind the origin looking along +z with +y up, so the view is the
    // identity shifted by 10 along z.
    ASSERT_EQ(SetViewMatrix(m, MakeVector(0, 0, -10), MakeVector(0, 0, 0), MakeVector(0, 1, 0)), 0);
    D3DMATRIX expected = IdentityMatrix;
    expected.m[3][2] = 10;
    Expect_Matrix_Near(expected, m);

    // The eye looks along +x and the up vector (0, 7, 0) is not unit length; the target 3 units
    // ahead ends up at depth 3 and one unit of world y at view y 1.
    ASSERT_EQ(SetViewMatrix(m, MakeVector(3, 4, 5), MakeVector(6, 4, 5), MakeVector(0, 7, 0)), 0);
    Expect_Vector_Near(MakeVector(0, 0, 3), Times(MakeVector(6, 4, 5), m));
    Expect_Vector_Near(MakeVector(0, 1, 0), Times(MakeVector(3, 5, 5), m));
    Expect_Vector_Near(MakeVector(1, 0, 0), Times(MakeVector(3, 4, 4), m));  // left-handed: -z is right
}

TEST(D3D_Math_View, UpFallbacks) {
    struct Case {
        D3DVECTOR at, up, expected_up;
    };
    // When up is parallel to the view or zero, world y serves as up; when the view runs along y,
    // world z serves instead.
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}},    // up along the view: world y
        {{1, 0, 0}, {-3, 0, 0}, {0, 1, 0}},
        {{0, 0, 5}, {0, 0, 0}, {0, 1, 0}},    // no up at all
        {{0, 2, 0}, {0, 1, 0}, {0, 0, 1}},    // view along y: world z
        {{0, -2, 0}, {0, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        D3DMATRIX m;
        ASSERT_EQ(SetViewMatrix(m, D3DVECTOR{}, c.at, c.up), 0);
        // Column 1 of the view matrix holds the camera's up direction in world space.
        Expect_Vector_Near(c.expected_up, MakeVector(m.m[0][1], m.m[1][1], m.m[2][1]));
    }
}

TEST(D3D_Math_View, DegenerateInputIsRefusedAndLeavesTheMatrix) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        D3DVECTOR eye, at;
    };
    // The eye equals the target, lies only 1e-6 from it, or is NaN; each must be refused with the
    // matrix left as it was.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}},
        {{1, 2, 3}, {1, 2, 3.000001f}},
        {{nan, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        D3DMATRIX m = Marker_Matrix();
        EXPECT_EQ(SetViewMatrix(m, c.eye, c.at, MakeVector(0, 1, 0)), E_INVALIDARG);
        EXPECT_EQ(m, Marker_Matrix());
    }
}

TEST(D3D_Math_Projection, MapsNearToZeroAndFarToOne) {
    D3DMATRIX m;
    // A 90 degree field of view has a cotangent of 1 for half the angle, so m11 is 1 and m00 is
    // the 0.75 aspect factor; m23 = 1 and m33 = 0 make w equal the view depth.
    ASSERT_EQ(SetProjectionMatrix(m, kPi / 2, 0.75f, 1, 101), 0);
    EXPECT_NEAR(m.m[0][0], 0.75f, 1e-6f);
    EXPECT_NEAR(m.m[1][1], 1, 1e-6f);
    EXPECT_FLOAT_EQ(m.m[2][3], 1);
    EXPECT_FLOAT_EQ(m.m[3][3], 0);
    for (float depth : {1.0f, 101.0f}) {
        // Solving depth 1 → 0 and depth 101 → 1 forces m22 = 101/100 = 1.01 and m32 = -1.01; only
        // the resulting z/w is checked.
        const float z = depth * m.m[2][2] + m.m[3][2];
        const float w = depth * m.m[2][3];
        EXPECT_NEAR(z / w, depth == 1 ? 0 : 1, 1e-6f);
    }
}

TEST(D3D_Math_Projection, DegenerateInputIsRefusedAndLeavesTheMatrix) {
    struct Case {
        float fov, near_plane, far_plane;
    };
    // Refused: near equal to far, near and far less than 0.01 apart, a zero field of view, and 2π,
    // whose half-angle sine is nearly zero.
    const Case cases[] = {
        {kPi / 3, 5, 5},          // near = far
        {kPi / 3, 5, 5.005f},     // closer than 0.01
        {kPi / 3, 5, 4.995f},
        {0, 1, 100},              // no field of view
        {2 * kPi, 1, 100},        // sin(fov / 2) is (nearly) zero again
    };
    for (const Case& c : cases) {
        D3DMATRIX m = Marker_Matrix();
        // The aspect passed is 1; only the field of view and the planes vary between cases.
        EXPECT_EQ(SetProjectionMatrix(m, c.fov, 1, c.near_plane, c.far_plane), E_INVALIDARG)
            << c.fov << " " << c.near_plane << " " << c.far_plane;
        EXPECT_EQ(m, Marker_Matrix());
    }
}

}  // namespace
}  // namespace vantorex

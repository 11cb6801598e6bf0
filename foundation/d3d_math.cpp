/*
 * Implements Direct3D-style helpers: vector length and normalizing; vertex, material and color
 * builders; view, projection, scale and rotation matrices; and moving or turning a matrix in
 * place. Rows 0, 1 and 2 of a matrix are the right, up and forward axes and row 3 is the position,
 * which Move_Along and the view matrix rely on. Trigonometry and vector lengths are computed in
 * double and then narrowed to float. Each turn builds a single-axis rotation and multiplies it
 * onto the matrix through MatrixMultiply.
 */
#include "foundation/d3d_math.h"

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/game_error.h"

namespace vantorex {

namespace {

float Cos(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }
float Sin(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle))); }

// value × 255 rounded half to even, held inside one byte.
D3DCOLOR Channel(float value) {
    const double scaled = static_cast<double>(value) * 255.0;
    if (!(scaled > 0.0)) return 0;  // negative, zero or NaN
    // Values of 1 or more clamp to 255, so the shifts in D3DRGB never spill into a neighbouring
    // channel.
    if (scaled >= 255.0) return 255;
    double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // Example: 0.5 scales to 127.5, and because 127 is odd the result rounds to 128.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<D3DCOLOR>(whole);
}

D3DVECTOR Row(const D3DMATRIX& m, int row) { return D3DVECTOR{m.m[row][0], m.m[row][1], m.m[row][2]}; }

void Move_Along(D3DMATRIX& m, int axis_row, double distance) {
    // The axis row is normalized, so a scaled matrix still moves by exactly distance. A zero row
    // gives a zero step, and the matrix does not move.
    const D3DVECTOR step = VectorScale(VectorNormalize(Row(m, axis_row)), static_cast<float>(distance));
    m.m[3][0] += step.x;
    m.m[3][1] += step.y;
    m.m[3][2] += step.z;
}

// m := r × m.
void Turn(D3DMATRIX& m, void (*rotation)(D3DMATRIX&, float), float angle) {
    // r is fully written by rotation, since each rotation function starts from the identity.
    D3DMATRIX r;
    rotation(r, angle);
    MatrixMultiply(m, r, m);
}

}  // namespace

float VectorMagnitude(const D3DVECTOR& v) {
    const double x = v.x, y = v.y, z = v.z;
    // Squares are summed in double: a component of 1e20 squared overflows float, whose limit is
    // about 3.4e38, but fits in a double.
    return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

D3DVECTOR VectorNormalize(const D3DVECTOR& v) {
    const float length = VectorMagnitude(v);
    // A zero vector comes back as zero instead of being divided by zero.
    if (length == 0.0f) return D3DVECTOR{};
    return VectorDivide(v, length);
}

D3DVERTEX MakeVertex(const D3DVECTOR& position, const D3DVECTOR& normal, float tu, float tv) {
    D3DVERTEX vertex;
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.z = position.z;
    vertex.nx = normal.x;
    vertex.ny = normal.y;
    vertex.nz = normal.z;
    vertex.tu = tu;
    vertex.tv = tv;
    return vertex;
}

D3DLVERTEX MakeLitVertex(float x, float y, float z, D3DCOLOR color, D3DCOLOR specular, float tu, float tv) {
    D3DLVERTEX vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    vertex.color = color;
    vertex.specular = specular;
    vertex.tu = tu;
    vertex.tv = tv;
    return vertex;
}

D3DMATERIAL7 InitMaterial(float r, float g, float b, float a) {
    D3DMATERIAL7 material;
    material.diffuse = D3DCOLORVALUE{r, g, b, a};
    // Ambient copies diffuse; the other members are not set here.
    material.ambient = material.diffuse;
    return material;
}

void ClearRecord(void* record, int n) {
    // The first four bytes receive n itself in native byte order, so n must be at least 4. For
    // example, n = 16 zeroes 16 bytes and then stores 16 at the start.
    if (n < static_cast<int>(sizeof(std::uint32_t)))
        throw ERange_Error("ClearRecord: a record of " + std::to_string(n) + " bytes cannot hold its size");
    std::memset(record, 0, static_cast<std::size_t>(n));
    const std::uint32_t size = static_cast<std::uint32_t>(n);
    std::memcpy(record, &size, sizeof size);
}

D3DCOLOR D3DRGB(float r, float g, float b) {
    // Alpha is always 255, and each channel goes through Channel's rounding and clamping.
    return 0xFF000000u | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
}

D3DCOLOR D3DRGBA(float r, float g, float b, float a) {
    return (Channel(a) << 24) | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
}

HRESULT SetViewMatrix(D3DMATRIX& m, const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& world_up) {
    constexpr float epsilon = 1e-6f;
    // Written as !(length >= epsilon) so a NaN input is refused too.
    D3DVECTOR view = VectorSubtract(at, eye);
    float length = VectorMagnitude(view);
    if (!(length >= epsilon)) return E_INVALIDARG;
    view = VectorDivide(view, length);

    // Takes away world_up's part along view, leaving the part at right angles to it. If world_up
    // is parallel to view this is zero, and the Y axis, then the Z axis, is tried instead.
    // Example: eye at the origin looking at (0, 1, 0) with up (0, 1, 0) leaves zero, Y also leaves
    // zero, and Z gives up = (0, 0, 1).
    D3DVECTOR up = VectorSubtract(world_up, VectorScale(view, VectorDotProduct(world_up, view)));
    length = VectorMagnitude(up);
    if (!(length >= epsilon)) {
        up = VectorSubtract(MakeVector(0, 1, 0), VectorScale(view, view.y));
        length = VectorMagnitude(up);
        if (!(length >= epsilon)) {
            up = VectorSubtract(MakeVector(0, 0, 1), VectorScale(view, view.z));
            length = VectorMagnitude(up);
            if (!(length >= epsilon)) return E_INVALIDARG;
        }
    }
    up = VectorDivide(up, length);
    // up × view gives the right axis; both are unit length and at right angles, so right is unit
    // length too.
    const D3DVECTOR right = VectorCrossProduct(up, view);

    m = IdentityMatrix;
    m.m[0][0] = right.x;
    m.m[0][1] = up.x;
    m.m[0][2] = view.x;
    m.m[1][0] = right.y;
    m.m[1][1] = up.y;
    m.m[1][2] = view.y;
    m.m[2][0] = right.z;
    m.m[2][1] = up.z;
    m.m[2][2] = view.z;
    // The position row is minus the eye's coordinate along each axis, so the eye maps to the
    // origin.
    m.m[3][0] = -VectorDotProduct(eye, right);
    m.m[3][1] = -VectorDotProduct(eye, up);
    m.m[3][2] = -VectorDotProduct(eye, view);
    return D3D_OK;
}

HRESULT SetProjectionMatrix(D3DMATRIX& m, float field_of_view, float aspect, float near_plane, float far_plane) {
    constexpr float epsilon = 0.01f;
    // Near and far too close together would blow up q, and sin(fov/2) near zero would blow up h.
    // The !(x >= e) form also refuses NaN.
    if (!(std::fabs(far_plane - near_plane) >= epsilon)) return E_INVALIDARG;
    const float half_sin = Sin(field_of_view / 2);
    if (!(std::fabs(half_sin) >= epsilon)) return E_INVALIDARG;

    // h is the cotangent of half the field of view.
    const float h = Cos(field_of_view / 2) / half_sin;
    const float w = aspect * h;
    // With m[2][3] = 1 the output w equals view z, so z / w maps near to 0 and far to 1. Example:
    // near 1 and far 101 give q = 1.01; z = 1 yields 1.01 − 1.01 = 0, and z = 101 yields 101 / 101
    // = 1.
    const float q = far_plane / (far_plane - near_plane);
    m = D3DMATRIX{};
    m.m[0][0] = w;
    m.m[1][1] = h;
    m.m[2][2] = q;
    m.m[2][3] = 1;
    m.m[3][2] = -q * near_plane;
    return D3D_OK;
}

void RotationMatrixX(D3DMATRIX& m, float angle) {
    const float c = Cos(angle), s = Sin(angle);
    // The identity fills every cell not set below.
    m = IdentityMatrix;
    m.m[1][1] = c;
    m.m[1][2] = s;
    m.m[2][1] = -s;
    m.m[2][2] = c;
}

void RotationMatrixY(D3DMATRIX& m, float angle) {
    const float c = Cos(angle), s = Sin(angle);
    m = IdentityMatrix;
    m.m[0][0] = c;
    m.m[0][2] = -s;
    m.m[2][0] = s;
    m.m[2][2] = c;
}

void RotationMatrixZ(D3DMATRIX& m, float angle) {
    const float c = Cos(angle), s = Sin(angle);
    m = IdentityMatrix;
    m.m[0][0] = c;
    m.m[0][1] = s;
    m.m[1][0] = -s;
    m.m[1][1] = c;
}

void AxisRotationMatrix(D3DMATRIX& m, const D3DVECTOR& axis, float angle) {
    const D3DVECTOR n = VectorNormalize(axis);
    m = IdentityMatrix;
    // A zero axis yields the identity, so there is no rotation.
    if (n == D3DVECTOR{}) return;
    const float x = n.x, y = n.y, z = n.z;
    const float c = Cos(angle), s = Sin(angle), t = 1 - c;
    m.m[0][0] = x * x * t + c;
    m.m[0][1] = x * y * t - z * s;
    m.m[0][2] = x * z * t + y * s;
    m.m[1][0] = y * x * t + z * s;
    m.m[1][1] = y * y * t + c;
    m.m[1][2] = y * z * t - x * s;
    m.m[2][0] = z * x * t - y * s;
    m.m[2][1] = z * y * t + x * s;
    m.m[2][2] = z * z * t + c;
}

void MakeScaleMatrix(D3DMATRIX& m, float sx, float sy, float sz) {
    m = IdentityMatrix;
    m.m[0][0] = sx;
    m.m[1][1] = sy;
    m.m[2][2] = sz;
}

void MatrixMultiply(const D3DMATRIX& a, const D3DMATRIX& b, D3DMATRIX& q) {
    // a and b are copied first, so q may be the same matrix as either, as in Turn; the result is b
    // × a.
    const D3DMATRIX first = b, second = a;
    D3DMATRIX product;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += first.m[i][k] * second.m[k][j];
            product.m[i][j] = sum;
        }
    q = product;
}

// Each of these multiplies a single-axis rotation onto m through Turn. TurnLeft, RollRight and
// PitchUp pass the negated angle.
void TurnLeft(D3DMATRIX& m, double angle) { Turn(m, RotationMatrixY, -static_cast<float>(angle)); }
void TurnRight(D3DMATRIX& m, double angle) { Turn(m, RotationMatrixY, static_cast<float>(angle)); }
void RollRight(D3DMATRIX& m, double angle) { Turn(m, RotationMatrixZ, -static_cast<float>(angle)); }
void RollLeft(D3DMATRIX& m, double angle) { Turn(m, RotationMatrixZ, static_cast<float>(angle)); }
void PitchUp(D3DMATRIX& m, double angle) { Turn(m, RotationMatrixX, -static_cast<float>(angle)); }
void PitchDown(D3DMATRIX& m, double angle) { Turn(m, RotationMatrixX, static_cast<float>(angle)); }

void MoveForward(D3DMATRIX& m, double distance) { Move_Along(m, 2, distance); }
void MoveUp(D3DMATRIX& m, double distance) { Move_Along(m, 1, distance); }
void MoveRight(D3DMATRIX& m, double distance) { Move_Along(m, 0, distance); }

}  // namespace vantorex

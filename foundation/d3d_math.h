#pragma once
// Value operations on the shared geometric and colour types: vector
// arithmetic, vertex and record builders, packed colours, view and projection
// matrices, rotations, and turning or moving an object about its own axes.
//
// Points are row vectors multiplied on the left (p × M), the translation is
// row 4, and rows 1 to 3 of an object's world matrix are its right, up and
// forward axes. Nothing here allocates or keeps state: these run many times per
// frame for every object in the scene.

#include <cstdint>
#include <type_traits>

#include "foundation/d3d_types.h"

namespace vantorex {

// ---- Result codes -------------------------------------------------------

inline constexpr HRESULT D3D_OK = 0;
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT DDERR_WASSTILLDRAWING = static_cast<HRESULT>(0x8876021Cu);

// False only while a blit or fill must be repeated because the surface is
// still busy; every other code (success or failure) ends the retry loop.
constexpr bool NotStillDrawing(HRESULT result) { return result != DDERR_WASSTILLDRAWING; }

// ---- Vectors ------------------------------------------------------------

constexpr D3DVECTOR MakeVector(float x, float y, float z) { return D3DVECTOR{x, y, z}; }
constexpr D3DVECTOR VectorAdd(const D3DVECTOR& a, const D3DVECTOR& b) {
    return D3DVECTOR{a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr D3DVECTOR VectorSubtract(const D3DVECTOR& a, const D3DVECTOR& b) {
    return D3DVECTOR{a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr D3DVECTOR VectorScale(const D3DVECTOR& v, float s) { return D3DVECTOR{v.x * s, v.y * s, v.z * s}; }
constexpr D3DVECTOR VectorDivide(const D3DVECTOR& v, float s) { return D3DVECTOR{v.x / s, v.y / s, v.z / s}; }
constexpr float VectorDotProduct(const D3DVECTOR& a, const D3DVECTOR& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr D3DVECTOR VectorCrossProduct(const D3DVECTOR& a, const D3DVECTOR& b) {
    return D3DVECTOR{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Length of v (summed in double so tiny components do not underflow to 0).
float VectorMagnitude(const D3DVECTOR& v);

// v scaled to unit length. A zero-length vector has no direction: it comes
// back as the zero vector (never NaN), so moves along it add nothing.
D3DVECTOR VectorNormalize(const D3DVECTOR& v);

// ---- Vertices, materials and records ------------------------------------

D3DVERTEX MakeVertex(const D3DVECTOR& position, const D3DVECTOR& normal, float tu, float tv);
D3DLVERTEX MakeLitVertex(float x, float y, float z, D3DCOLOR color, D3DCOLOR specular, float tu, float tv);

// Everything zero, then diffuse and ambient both (r, g, b, a).
D3DMATERIAL7 InitMaterial(float r, float g, float b, float a);

// Zeroes the first n bytes of a record and stores n in its first 32-bit word
// (the size field every DirectX description record starts with). A size that
// cannot hold that word (negative, or below 4) raises ERange_Error before
// anything is written.
void ClearRecord(void* record, int n);

template <typename Record>
void ClearRecord(Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>, "ClearRecord clears plain records only");
    static_assert(sizeof(Record) >= sizeof(std::uint32_t), "the record must hold its own size");
    ClearRecord(&record, static_cast<int>(sizeof(Record)));
}

constexpr bool IsEqualGUID(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}

// ---- Packed colours -----------------------------------------------------

constexpr D3DCOLOR RGBA_MAKE(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return (D3DCOLOR{a} << 24) | (D3DCOLOR{r} << 16) | (D3DCOLOR{g} << 8) | D3DCOLOR{b};
}
constexpr std::uint8_t RGBA_GETRED(D3DCOLOR color) { return static_cast<std::uint8_t>((color >> 16) & 255); }
constexpr std::uint8_t RGBA_GETGREEN(D3DCOLOR color) { return static_cast<std::uint8_t>((color >> 8) & 255); }
constexpr std::uint8_t RGBA_GETBLUE(D3DCOLOR color) { return static_cast<std::uint8_t>(color & 255); }

// Float channels 0..1 packed into bytes: each channel is value × 255 rounded
// to the nearest whole number, halves to even. Channels outside 0..1 are
// clamped to 0..255 (a NaN channel gives 0), so one bad value never spills
// into its neighbours' bits.
D3DCOLOR D3DRGB(float r, float g, float b);    // alpha 255
D3DCOLOR D3DRGBA(float r, float g, float b, float a);

// ---- Matrices -----------------------------------------------------------

inline constexpr D3DMATRIX IdentityMatrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Left-handed look-at matrix. When eye and at coincide, or no up direction can
// be found, returns E_INVALIDARG and leaves m as it was. An up parallel to the
// view falls back to (0, 1, 0), then (0, 0, 1).
HRESULT SetViewMatrix(D3DMATRIX& m, const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& world_up);

// Perspective matrix mapping depth near..far to 0..1; aspect multiplies the
// horizontal scale (callers pass height / width). Near and far closer than
// 0.01, or a field of view with sin(fov / 2) below 0.01, give E_INVALIDARG
// with m left as it was.
HRESULT SetProjectionMatrix(D3DMATRIX& m, float field_of_view, float aspect, float near_plane, float far_plane);

void RotationMatrixX(D3DMATRIX& m, float angle);
void RotationMatrixY(D3DMATRIX& m, float angle);
void RotationMatrixZ(D3DMATRIX& m, float angle);

// Rotation about an arbitrary axis (normalised first). Its sense is opposite
// to the single-axis builders: about (0, 0, 1) it equals RotationMatrixZ(-a).
// A zero axis names no rotation and gives the identity.
void AxisRotationMatrix(D3DMATRIX& m, const D3DVECTOR& axis, float angle);

void MakeScaleMatrix(D3DMATRIX& m, float sx, float sy, float sz);

// q := b × a: a point times q is transformed by b first, then by a. The
// inputs are copied first, so q may be a or b.
void MatrixMultiply(const D3DMATRIX& a, const D3DMATRIX& b, D3DMATRIX& q);

// Turns about the object's own axes, whatever its present orientation:
// m := R × m, the translation row untouched.
void TurnLeft(D3DMATRIX& m, double angle);   // own up axis
void TurnRight(D3DMATRIX& m, double angle);
void RollRight(D3DMATRIX& m, double angle);  // own forward axis
void RollLeft(D3DMATRIX& m, double angle);
void PitchUp(D3DMATRIX& m, double angle);    // own right axis
void PitchDown(D3DMATRIX& m, double angle);

// Moves the translation row along the object's own (normalised) forward, up
// or right axis; the axis rows are not changed.
void MoveForward(D3DMATRIX& m, double distance);
void MoveUp(D3DMATRIX& m, double distance);
void MoveRight(D3DMATRIX& m, double distance);

}  // namespace vantorex

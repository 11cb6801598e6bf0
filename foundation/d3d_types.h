#pragma once
// The shared geometric and colour value types. Direct3D's conventions are the
// truth everywhere above the platform layer: row vectors multiplied on the
// left of a matrix, translation in row 4, left-handed coordinates, colours
// packed as 32-bit ARGB.

#include <cstdint>

namespace vantorex {

struct D3DVECTOR {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const D3DVECTOR&, const D3DVECTOR&) = default;
};

// Four-component vector (X, Y, Z, W).
struct D3DVECTOR4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const D3DVECTOR4&, const D3DVECTOR4&) = default;
};

// Sixteen singles stored row by row: m[0][0] is m11, m[3][2] is m43.
struct D3DMATRIX {
    float m[4][4]{};
    friend bool operator==(const D3DMATRIX&, const D3DMATRIX&) = default;
};

// Alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
using D3DCOLOR = std::uint32_t;

struct D3DCOLORVALUE {
    float r = 0, g = 0, b = 0, a = 0;
};

struct D3DVERTEX {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float tu = 0, tv = 0;
};

// A pre-lit vertex.
struct D3DLVERTEX {
    float x = 0, y = 0, z = 0;
    std::uint32_t reserved = 0;
    D3DCOLOR color = 0;
    D3DCOLOR specular = 0;
    float tu = 0, tv = 0;
};

struct D3DMATERIAL7 {
    D3DCOLORVALUE diffuse, ambient, specular, emissive;
    float power = 0;
};

// A 128-bit interface or driver identifier, in the usual 4-2-2-8 layout.
struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0, Data3 = 0;
    std::uint8_t Data4[8]{};
};

// Result code of a DirectX-style call: 0 is success, a set top bit a failure.
using HRESULT = std::int32_t;

// Screen rectangle: left, top, right, bottom in pixels, right and bottom exclusive.
struct TRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace vantorex

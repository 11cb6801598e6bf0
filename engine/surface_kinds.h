#pragma once
// The kinds, sizes, memory choices and texture flags of the surfaces the
// DirectX component makes.

#include <cstdint>

namespace vantorex {

enum class TdxSurfaceType {
    dxstEmptyImage,
    dxstEmptyTexture,
    dxstImage,
    dxstImageList,
    dxstTexture,
    dxstTextureList,
    dxstMipMaps,
};

enum class TddSurfaceDimension { sdFromFile, sdFromScreen, sdExact, sdFromWindow };

// Kept as a stored choice: surfaces live in main memory on this platform.
enum class TdxMemoryType { dxmtAuto, dxmtSystemMemory, dxmtVideoMemory };

// Texture flags (a set of bits).
using Td3dTextr = std::uint32_t;
inline constexpr Td3dTextr d3dTRANSPARENTWHITE = 1;
inline constexpr Td3dTextr d3dTRANSPARENTBLACK = 2;
inline constexpr Td3dTextr d3d16BITSPERPIXEL = 4;
inline constexpr Td3dTextr d3d32BITSPERPIXEL = 8;
inline constexpr Td3dTextr d3dCREATEWITHALPHA = 16;

}  // namespace vantorex

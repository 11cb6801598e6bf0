/*
 * Defines the numeric vocabulary that game code and the 3D device share: transforms, primitives,
 * render and texture-stage states, stage operations and arguments, filters, blending, comparison,
 * culling, shading, fill and material sources, clear and visibility bits, plus light and viewport
 * records and device result codes. Every value is written out as a fixed number rather than left
 * to enum counting, so values can be stored, compared and passed through unchanged until the
 * device translates them. The count constants size tables indexed by these numbers, so each state
 * number must stay below its count.
 */
#pragma once
// The 3D device's vocabulary, in Direct3D 7's numbers: render states,
// texture-stage states and their values, primitive kinds, transforms, the
// light and viewport records. The game's code speaks these numbers; the
// device converts them only where it talks to the graphics library.

#include <cstdint>

#include "foundation/d3d_types.h"

namespace vantorex {

// Numbered from 1, so no transform kind is 0 and a zeroed value matches none of them.
enum D3DTRANSFORMSTATETYPE : std::uint32_t {
    D3DTRANSFORMSTATE_WORLD = 1,
    D3DTRANSFORMSTATE_VIEW = 2,
    D3DTRANSFORMSTATE_PROJECTION = 3,
};

// Dense from 1 to 6, with 0 not a primitive kind.
enum D3DPRIMITIVETYPE : std::uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

// Sparse numbers reaching 148, all below kRender_State_Count, so a 256-entry array indexed by the
// state number holds every one of them with room for the gaps.
enum D3DRENDERSTATETYPE : std::uint32_t {
    D3DRENDERSTATE_ANTIALIAS = 2,
    D3DRENDERSTATE_TEXTUREPERSPECTIVE = 4,
    D3DRENDERSTATE_ZENABLE = 7,
    D3DRENDERSTATE_FILLMODE = 8,
    D3DRENDERSTATE_SHADEMODE = 9,
    D3DRENDERSTATE_ZWRITEENABLE = 14,
    D3DRENDERSTATE_ALPHATESTENABLE = 15,
    D3DRENDERSTATE_LASTPIXEL = 16,
    D3DRENDERSTATE_SRCBLEND = 19,
    D3DRENDERSTATE_DESTBLEND = 20,
    D3DRENDERSTATE_CULLMODE = 22,
    D3DRENDERSTATE_ZFUNC = 23,
    D3DRENDERSTATE_ALPHAREF = 24,
    D3DRENDERSTATE_ALPHAFUNC = 25,
    D3DRENDERSTATE_DITHERENABLE = 26,
    D3DRENDERSTATE_ALPHABLENDENABLE = 27,
    D3DRENDERSTATE_FOGENABLE = 28,
    D3DRENDERSTATE_SPECULARENABLE = 29,
    D3DRENDERSTATE_FOGCOLOR = 34,
    D3DRENDERSTATE_FOGTABLEMODE = 35,
    D3DRENDERSTATE_FOGSTART = 36,
    D3DRENDERSTATE_FOGEND = 37,
    D3DRENDERSTATE_FOGDENSITY = 38,
    D3DRENDERSTATE_COLORKEYENABLE = 41,
    D3DRENDERSTATE_TEXTUREFACTOR = 60,
    D3DRENDERSTATE_CLIPPING = 136,
    D3DRENDERSTATE_LIGHTING = 137,
    D3DRENDERSTATE_AMBIENT = 139,
    D3DRENDERSTATE_FOGVERTEXMODE = 140,
    D3DRENDERSTATE_COLORVERTEX = 141,
    D3DRENDERSTATE_LOCALVIEWER = 142,
    D3DRENDERSTATE_NORMALIZENORMALS = 143,
    D3DRENDERSTATE_DIFFUSEMATERIALSOURCE = 145,
    D3DRENDERSTATE_SPECULARMATERIALSOURCE = 146,
    D3DRENDERSTATE_AMBIENTMATERIALSOURCE = 147,
    D3DRENDERSTATE_EMISSIVEMATERIALSOURCE = 148,
};
// Render-state numbers run below this.
inline constexpr std::uint32_t kRender_State_Count = 256;

// Also sparse: 1 to 6 and 11 to 18, with a gap at 7 to 10, each below kTexture_Stage_State_Count.
enum D3DTEXTURESTAGESTATETYPE : std::uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_ADDRESS = 12,
    D3DTSS_ADDRESSU = 13,
    D3DTSS_ADDRESSV = 14,
    D3DTSS_BORDERCOLOR = 15,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
    D3DTSS_MIPFILTER = 18,
};
// Slots in one stage's state table, indexed by a D3DTEXTURESTAGESTATETYPE value, whose largest is
// 18.
inline constexpr std::uint32_t kTexture_Stage_State_Count = 32;
// Only stages 0 and 1 exist, so per-stage tables hold two rows of kTexture_Stage_State_Count
// values.
inline constexpr int kTexture_Stage_Count = 2;

// Texture-stage operations.
enum D3DTEXTUREOP : std::uint32_t {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5,
    D3DTOP_MODULATE4X = 6,
    D3DTOP_ADD = 7,
    D3DTOP_ADDSIGNED = 8,
    D3DTOP_ADDSIGNED2X = 9,
    D3DTOP_SUBTRACT = 10,
    D3DTOP_ADDSMOOTH = 11,
    D3DTOP_BLENDDIFFUSEALPHA = 12,
    D3DTOP_BLENDTEXTUREALPHA = 13,
};

// Texture-stage arguments, with the two modifier bits.
inline constexpr std::uint32_t D3DTA_DIFFUSE = 0;
inline constexpr std::uint32_t D3DTA_CURRENT = 1;
inline constexpr std::uint32_t D3DTA_TEXTURE = 2;
inline constexpr std::uint32_t D3DTA_TFACTOR = 3;
inline constexpr std::uint32_t D3DTA_SPECULAR = 4;
// The argument sits in the low four bits and the modifier bits are ORed above it, e.g.
// D3DTA_TEXTURE | D3DTA_COMPLEMENT is 0x12, and 0x12 & D3DTA_SELECTMASK gives back 2.
inline constexpr std::uint32_t D3DTA_SELECTMASK = 0x0F;
inline constexpr std::uint32_t D3DTA_COMPLEMENT = 0x10;
inline constexpr std::uint32_t D3DTA_ALPHAREPLICATE = 0x20;

// Texture filters (magnification, minification, mipmap) and addressing.
inline constexpr std::uint32_t D3DTFG_POINT = 1, D3DTFG_LINEAR = 2;
inline constexpr std::uint32_t D3DTFN_POINT = 1, D3DTFN_LINEAR = 2;
inline constexpr std::uint32_t D3DTFP_NONE = 1, D3DTFP_POINT = 2, D3DTFP_LINEAR = 3;
inline constexpr std::uint32_t D3DTADDRESS_WRAP = 1, D3DTADDRESS_MIRROR = 2, D3DTADDRESS_CLAMP = 3,
                               D3DTADDRESS_BORDER = 4;

// Blend factors, 1 to 13, for D3DRENDERSTATE_SRCBLEND and D3DRENDERSTATE_DESTBLEND.
inline constexpr std::uint32_t D3DBLEND_ZERO = 1, D3DBLEND_ONE = 2, D3DBLEND_SRCCOLOR = 3, D3DBLEND_INVSRCCOLOR = 4,
                               D3DBLEND_SRCALPHA = 5, D3DBLEND_INVSRCALPHA = 6, D3DBLEND_DESTALPHA = 7,
                               D3DBLEND_INVDESTALPHA = 8, D3DBLEND_DESTCOLOR = 9, D3DBLEND_INVDESTCOLOR = 10,
                               D3DBLEND_SRCALPHASAT = 11, D3DBLEND_BOTHSRCALPHA = 12,
                               D3DBLEND_BOTHINVSRCALPHA = 13;
// Comparison functions, 1 to 8, for states such as D3DRENDERSTATE_ZFUNC and
// D3DRENDERSTATE_ALPHAFUNC.
inline constexpr std::uint32_t D3DCMP_NEVER = 1, D3DCMP_LESS = 2, D3DCMP_EQUAL = 3, D3DCMP_LESSEQUAL = 4,
                               D3DCMP_GREATER = 5, D3DCMP_NOTEQUAL = 6, D3DCMP_GREATEREQUAL = 7,
                               D3DCMP_ALWAYS = 8;
inline constexpr std::uint32_t D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3;
inline constexpr std::uint32_t D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2, D3DSHADE_PHONG = 3;
inline constexpr std::uint32_t D3DFILL_POINT = 1, D3DFILL_WIREFRAME = 2, D3DFILL_SOLID = 3;
// Unlike the groups above, material sources start at 0, so D3DMCS_MATERIAL is also the value of a
// zeroed field.
inline constexpr std::uint32_t D3DMCS_MATERIAL = 0, D3DMCS_COLOR1 = 1, D3DMCS_COLOR2 = 2;

// Clear flags.
inline constexpr std::uint32_t D3DCLEAR_TARGET = 1;
// Each flag is its own bit, so they combine: D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER is 3, clearing
// colour and depth together.
inline constexpr std::uint32_t D3DCLEAR_ZBUFFER = 2;
inline constexpr std::uint32_t D3DCLEAR_STENCIL = 4;

// Sphere-visibility result bits: the sphere lies wholly outside that plane.
inline constexpr std::uint32_t D3DSTATUS_CLIPINTERSECTIONLEFT = 0x1000;
inline constexpr std::uint32_t D3DSTATUS_CLIPINTERSECTIONRIGHT = 0x2000;
inline constexpr std::uint32_t D3DSTATUS_CLIPINTERSECTIONTOP = 0x4000;
inline constexpr std::uint32_t D3DSTATUS_CLIPINTERSECTIONBOTTOM = 0x8000;
inline constexpr std::uint32_t D3DSTATUS_CLIPINTERSECTIONFRONT = 0x10000;
inline constexpr std::uint32_t D3DSTATUS_CLIPINTERSECTIONBACK = 0x20000;
// Covers the six plane bits 0x1000 to 0x20000 and the bits above them up to 0x800000, so a result
// ANDed with this mask is nonzero when the sphere lies outside any plane.
inline constexpr std::uint32_t D3DSTATUS_CLIPINTERSECTIONALL = 0xFFF000;

enum D3DLIGHTTYPE : std::uint32_t {
    D3DLIGHT_POINT = 1,
    D3DLIGHT_SPOT = 2,
    D3DLIGHT_DIRECTIONAL = 3,
};

struct D3DLIGHT7 {
    // A default light is directional, with its range, falloff, attenuation and cone angles at
    // zero.
    D3DLIGHTTYPE dltType = D3DLIGHT_DIRECTIONAL;
    D3DCOLORVALUE dcvDiffuse, dcvSpecular, dcvAmbient;
    D3DVECTOR dvPosition, dvDirection;
    float dvRange = 0, dvFalloff = 0;
    float dvAttenuation0 = 0, dvAttenuation1 = 0, dvAttenuation2 = 0;
    float dvTheta = 0, dvPhi = 0;
};

struct D3DVIEWPORT7 {
    std::uint32_t dwX = 0, dwY = 0, dwWidth = 0, dwHeight = 0;
    // The depth range defaults to 0 to 1, while the origin and size start at zero.
    float dvMinZ = 0, dvMaxZ = 1;
    // The defaulted equality compares all six fields, so two viewports match only when position,
    // size and depth range all agree.
    friend bool operator==(const D3DVIEWPORT7&, const D3DVIEWPORT7&) = default;
};

// Lights the device keeps.
inline constexpr int kMax_Lights = 8;

// Result codes of the device.
inline constexpr HRESULT D3DERR_INVALIDPRIMITIVETYPE = static_cast<HRESULT>(0x88760000u + 753);
// Each code is a shared base plus an offset; the base has its top bit set, so after the cast every
// one of these HRESULTs is negative, a failure result.
inline constexpr HRESULT D3DERR_SCENE_IN_SCENE = static_cast<HRESULT>(0x88760000u + 900);
inline constexpr HRESULT D3DERR_SCENE_NOT_IN_SCENE = static_cast<HRESULT>(0x88760000u + 901);
inline constexpr HRESULT D3DERR_LIGHT_SET_FAILED = static_cast<HRESULT>(0x88760000u + 750);
inline constexpr HRESULT D3DERR_INVALIDVERTEXFORMAT = static_cast<HRESULT>(0x88760000u + 2048);

}  // namespace vantorex

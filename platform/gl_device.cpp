/*
 * Translates Direct3D 7 style device state (render states, stage-0 texture states, lights,
 * material, matrices, viewport) into fixed-function OpenGL calls on a framebuffer with
 * renderbuffer attachments. Draws either go straight to the context through Draw_Alone or are
 * held. Small unlit pre-lit triangle draws are gathered by Batch_Draw into world-space runs, one
 * bucket per picture. Depth-tested opaque lit triangle lists are gathered by Hold_Mesh into parts,
 * one per picture and material. Flush_Batch and Flush_Meshes swap in the captured state, draw, and
 * then restore the caller's state. A State_Changes version lets the state be captured once per
 * change, and End_Frame ages textures, text lines and kept vertex buffers by a frame counter.
 */
#include "platform/gl_device.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/d3d_math.h"

namespace vantorex::platform {

namespace {

// Tag for a matrix stack holding projection, view and world. Enter_3D compares it with
// state_.Matrix_Tag() to skip reloading, so each matrix layout needs its own tag value.
constexpr int kMatrices_3D = 1;
// The view and projection without the world: held-back draws come in world
// space.
constexpr int kMatrices_View_Only = 3;
// Draws of at most this many triangles may be held back together (quads,
// strips, small fans); bigger ones are worth a call of their own.
constexpr int kBatch_Most_Triangles = 64;
// A held-back run reaches the context in draws of at most this many corners:
// the software rasteriser makes a fresh buffer for each big draw, which
// costs more than the calls saved.
constexpr std::size_t kBatch_Corners_Per_Draw = 3 * 128;
// Pictures not drawn for this many frames lose their texture copies; lines
// of text, which change more often, sooner.
constexpr long long kTexture_Keep_Frames = 600;
// Example: at frame 100, text lines last used before frame 40 are forgotten.
constexpr long long kText_Keep_Frames = 60;

// Any value not listed, D3DCMP_ALWAYS included, becomes GL_ALWAYS.
GLenum Compare_Function(std::uint32_t d3d) {
    switch (d3d) {
        case D3DCMP_NEVER: return GL_NEVER;
        case D3DCMP_LESS: return GL_LESS;
        case D3DCMP_EQUAL: return GL_EQUAL;
        case D3DCMP_LESSEQUAL: return GL_LEQUAL;
        case D3DCMP_GREATER: return GL_GREATER;
        case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
        case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
        default: return GL_ALWAYS;
    }
}

// Unlisted factors become GL_ONE. The two BOTH factors are rewritten by the caller before they get
// here.
GLenum Blend_Factor(std::uint32_t d3d) {
    switch (d3d) {
        case D3DBLEND_ZERO: return GL_ZERO;
        case D3DBLEND_ONE: return GL_ONE;
        case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
        case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
        default: return GL_ONE;
    }
}

// A D3DCOLOR packs alpha, red, green, blue from the top byte down, and the result is in GL's RGBA
// order. Example: 0x80FF0000 gives {1, 0, 0, 0.502}.
std::array<float, 4> Color_Of(D3DCOLOR c) {
    return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f, ((c >> 24) & 255) / 255.0f};
}

// Takes the parameter name first and the light second, the other way round from glLightfv.
void Put(GLenum pname, GLenum light, const D3DCOLORVALUE& c) {
    const float v[4] = {c.r, c.g, c.b, c.a};
    glLightfv(light, pname, v);
}

// A type outside the switch falls through to GL_POINTS.
GLenum Primitive_Mode(D3DPRIMITIVETYPE type) {
    switch (type) {
        case D3DPT_POINTLIST: return GL_POINTS;
        case D3DPT_LINELIST: return GL_LINES;
        case D3DPT_LINESTRIP: return GL_LINE_STRIP;
        case D3DPT_TRIANGLELIST: return GL_TRIANGLES;
        case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
        case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    }
    return GL_POINTS;
}

// One argument of a texture stage as a combiner source and operand.
std::pair<int, int> Combiner_Argument(std::uint32_t argument, bool alpha) {
    // Every selector other than the texture, such as diffuse or current, reads the primary (vertex
    // or lit) colour.
    int source = GL_PRIMARY_COLOR;
    if ((argument & D3DTA_SELECTMASK) == D3DTA_TEXTURE) source = GL_TEXTURE;
    const bool complement = (argument & D3DTA_COMPLEMENT) != 0;
    // For the alpha combiner the operand is always an alpha operand, and ALPHAREPLICATE forces one
    // for colour too. Example: D3DTA_TEXTURE with D3DTA_COMPLEMENT for colour gives {GL_TEXTURE,
    // GL_ONE_MINUS_SRC_COLOR}.
    const bool use_alpha = alpha || (argument & D3DTA_ALPHAREPLICATE) != 0;
    int operand = use_alpha ? (complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA)
                            : (complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR);
    return {source, operand};
}

// A texture-stage operation as a combiner function.
void Combiner_Operation(std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2, bool alpha, int& function,
                        int sources[3], int operands[3], float& scale) {
    auto [s1, o1] = Combiner_Argument(arg1, alpha);
    auto [s2, o2] = Combiner_Argument(arg2, alpha);
    sources[0] = s1, operands[0] = o1, sources[1] = s2, operands[1] = o2;
    // Source 2 is only read by GL_INTERPOLATE as its weight. Primary alpha here is what
    // BLENDDIFFUSEALPHA wants.
    sources[2] = GL_PRIMARY_COLOR, operands[2] = GL_SRC_ALPHA;
    // Reset on every call, so each operation starts unscaled unless a case below sets 2 or 4.
    scale = 1;
    switch (op) {
        case D3DTOP_SELECTARG1: function = GL_REPLACE; break;
        // GL_REPLACE reads only source 0, so argument 2 is moved into that slot.
        case D3DTOP_SELECTARG2:
            function = GL_REPLACE;
            sources[0] = s2, operands[0] = o2;
            break;
        case D3DTOP_MODULATE2X: scale = 2; function = GL_MODULATE; break;
        case D3DTOP_MODULATE4X: scale = 4; function = GL_MODULATE; break;
        case D3DTOP_ADD:
        // ADDSMOOTH takes the same GL_ADD as ADD.
        case D3DTOP_ADDSMOOTH: function = GL_ADD; break;
        case D3DTOP_ADDSIGNED: function = GL_ADD_SIGNED; break;
        case D3DTOP_ADDSIGNED2X: scale = 2; function = GL_ADD_SIGNED; break;
        case D3DTOP_SUBTRACT: function = GL_SUBTRACT; break;
        // GL_INTERPOLATE gives arg1 × weight + arg2 × (1 − weight), with the weight from source 2.
        case D3DTOP_BLENDDIFFUSEALPHA: function = GL_INTERPOLATE; break;
        case D3DTOP_BLENDTEXTUREALPHA:
            function = GL_INTERPOLATE;
            // The weight comes from the texture's alpha instead of the vertex's.
            sources[2] = GL_TEXTURE;
            break;
        case D3DTOP_DISABLE:
            // Alpha of a disabled stage: what came in.
            function = GL_REPLACE;
            sources[0] = GL_PRIMARY_COLOR, operands[0] = alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
            break;
        // Any other operation, D3DTOP_MODULATE included, multiplies the two arguments.
        default: function = GL_MODULATE; break;
    }
}

}  // namespace

// ---- Render target

Gl_Render_Target::Gl_Render_Target(Gl_State& state, int width, int height)
    : state_(state), width_(width), height_(height) {
    // The colour is an RGBA8 renderbuffer the size of the target. There is no depth until
    // Attach_Depth is called.
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    state_.Bind_Framebuffer(framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    // On an incomplete framebuffer both names are deleted and left 0. The destructor checks for 0
    // before deleting.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Bound to 0 first so the shadow state does not keep a deleted framebuffer as current.
        state_.Bind_Framebuffer(0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_);
        framebuffer_ = color_ = 0;
    }
}

// Depth goes first, because Release_Depth binds framebuffer_ to detach it.
Gl_Render_Target::~Gl_Render_Target() {
    Release_Depth();
    state_.Bind_Framebuffer(0);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
}

// Only three layouts are accepted: 24-bit depth with 8-bit stencil as one packed buffer, 24-bit
// depth alone, and 16-bit depth alone. Any earlier depth buffer is removed first, so a repeated
// call replaces it. On failure the target keeps only its colour buffer and error says why.
bool Gl_Render_Target::Attach_Depth(const Z_Buffer_Format& format, std::string& error) {
    Release_Depth();
    GLenum internal = 0, attachment = GL_DEPTH_ATTACHMENT;
    if (format.Z_Depth == 24 && format.Stencil_Depth == 8) {
        internal = GL_DEPTH24_STENCIL8;
        attachment = GL_DEPTH_STENCIL_ATTACHMENT;
    } else if (format.Z_Depth == 24 && format.Stencil_Depth == 0) {
        internal = GL_DEPTH_COMPONENT24;
    } else if (format.Z_Depth == 16 && format.Stencil_Depth == 0) {
        internal = GL_DEPTH_COMPONENT16;
    } else {
        error = "Unsupported depth format";
        return false;
    }
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, internal, width_, height_);
    state_.Bind_Framebuffer(framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depth_);
    // Any pending GL error also counts as failure here, such as a storage allocation that did not
    // succeed.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR) {
        // Detached before deletion so the framebuffer is left without a dangling attachment.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &depth_);
        depth_ = 0;
        error = "Depth buffer not supported";
        return false;
    }
    return true;
}

// Both points are detached because a packed buffer attached at GL_DEPTH_STENCIL_ATTACHMENT
// occupies depth and stencil alike.
void Gl_Render_Target::Release_Depth() {
    if (!depth_) return;
    state_.Bind_Framebuffer(framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &depth_);
    depth_ = 0;
}

// ---- Device

Gl_Device::Gl_Device(Gl_State& state, Gl_Render_Target& target)
    : state_(state), target_(target), textures_(state), lines_(state), back_buffer_(*this) {
    // A new device: nothing the shadow remembers holds any more.
    state_.Reset();
    // Lets the state shadow have held work drawn when it needs to. The destructor clears it so the
    // hook cannot reach a destroyed device.
    state_.Flush_Pending = [this] { Flush_All(); };
    state_.Bind_Framebuffer(target_.Framebuffer());
    // Clockwise front faces match what Apply_Render_States sets for every 3D draw.
    state_.Front_Face(GL_CW);
    glPointSize(1);
    glLineWidth(1);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    D3DVIEWPORT7 viewport;
    viewport.dwWidth = static_cast<std::uint32_t>(target_.Width());
    viewport.dwHeight = static_cast<std::uint32_t>(target_.Height());
    // The viewport starts as the whole target.
    Set_Viewport(viewport);
}

Gl_Device::~Gl_Device() {
    state_.Flush_Pending = nullptr;
    // Every kept vertex buffer still alive is deleted with the device.
    for (auto& [name, kept] : kept_) glDeleteBuffers(1, &kept.Name);
}

// Flushes first so held draws are drawn while the textures they bound still exist, then advances
// the frame. The guards keep the threshold positive. Example: at frame 601, textures last used
// before frame 1 are forgotten.
void Gl_Device::End_Frame() {
    Flush_All();
    ++frame_;
    if (frame_ > kTexture_Keep_Frames) textures_.Forget_Older_Than(frame_ - kTexture_Keep_Frames);
    if (frame_ > kText_Keep_Frames) lines_.Forget_Older_Than(frame_ - kText_Keep_Frames);
    // Meshes gone or not drawn for a while lose their kept vertices.
    if (frame_ > kTexture_Keep_Frames) {
        for (auto kept = kept_.begin(); kept != kept_.end();) {
            // Buffers last drawn before the threshold are deleted. erase returns the next entry,
            // so the loop advances only in the else branch.
            if (kept->second.Frame < frame_ - kTexture_Keep_Frames) {
                glDeleteBuffers(1, &kept->second.Name);
                kept = kept_.erase(kept);
            } else {
                ++kept;
            }
        }
    }
}

// Held draws are sent first so glFinish also waits for them.
void Gl_Device::Finish() {
    Flush_All();
    glFinish();
}

// GL's scissor origin is the bottom left. Example: target height 480, rect top 10 bottom 50 gives
// y 430 and height 40.
void Gl_Device::Scissor_Rect(const TRect& rect) {
    state_.Scissor(rect.left, target_.Height() - rect.bottom, rect.right - rect.left, rect.bottom - rect.top);
}

// Held draws are sent first so they land before the clear. A count of 0 clears the whole viewport.
// Each rectangle is clipped to the viewport, and empty ones are skipped. Only the target and
// z-buffer flags are looked at.
void Gl_Device::Do_Clear(const TRect* rects, int count, std::uint32_t flags, D3DCOLOR color, float z) {
    Flush_All();
    state_.Bind_Framebuffer(target_.Framebuffer());
    const D3DVIEWPORT7 vp = Get_Viewport();
    const TRect whole{static_cast<int>(vp.dwX), static_cast<int>(vp.dwY), static_cast<int>(vp.dwX + vp.dwWidth),
                      static_cast<int>(vp.dwY + vp.dwHeight)};
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        const auto c = Color_Of(color);
        glClearColor(c[0], c[1], c[2], c[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    // Without a depth buffer the z flag is ignored.
    if ((flags & D3DCLEAR_ZBUFFER) && target_.Has_Depth()) {
        state_.Depth_Mask(true);  // a masked depth buffer would not clear
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // Nothing to clear leaves the scissor state untouched.
    if (mask == 0) return;
    // The scissor limits glClear to each rectangle in turn, and is turned off again afterwards.
    state_.Enable(GL_SCISSOR_TEST, true);
    const int n = count == 0 ? 1 : count;
    for (int i = 0; i < n; ++i) {
        const TRect r = Intersect_Rect(count == 0 ? whole : rects[i], whole);
        if (Rect_Is_Empty(r)) continue;
        Scissor_Rect(r);
        glClear(mask);
    }
    state_.Enable(GL_SCISSOR_TEST, false);
}

// Pushes the current Direct3D render states into the GL shadow.
void Gl_Device::Apply_Render_States() {
    const auto rs = [this](D3DRENDERSTATETYPE s) { return Get_Render_State(s); };
    // There is no depth test without a depth buffer, and the depth mask follows the test, so
    // writes are off whenever testing is.
    const bool depth = target_.Has_Depth() && rs(D3DRENDERSTATE_ZENABLE) != 0;
    state_.Enable(GL_DEPTH_TEST, depth);
    state_.Depth_Mask(depth && rs(D3DRENDERSTATE_ZWRITEENABLE) != 0);
    state_.Depth_Func(Compare_Function(rs(D3DRENDERSTATE_ZFUNC)));

    state_.Enable(GL_ALPHA_TEST, rs(D3DRENDERSTATE_ALPHATESTENABLE) != 0);
    // Only the low byte of ALPHAREF counts, scaled to 0..1. Example: 128 gives 0.502.
    state_.Alpha_Func(Compare_Function(rs(D3DRENDERSTATE_ALPHAFUNC)), (rs(D3DRENDERSTATE_ALPHAREF) & 255) / 255.0f);

    state_.Enable(GL_BLEND, rs(D3DRENDERSTATE_ALPHABLENDENABLE) != 0);
    std::uint32_t source = rs(D3DRENDERSTATE_SRCBLEND), destination = rs(D3DRENDERSTATE_DESTBLEND);
    // The BOTH factors set the destination factor too, overriding DESTBLEND.
    if (source == D3DBLEND_BOTHSRCALPHA) source = D3DBLEND_SRCALPHA, destination = D3DBLEND_INVSRCALPHA;
    if (source == D3DBLEND_BOTHINVSRCALPHA) source = D3DBLEND_INVSRCALPHA, destination = D3DBLEND_SRCALPHA;
    state_.Blend_Func(Blend_Factor(source), Blend_Factor(destination));

    // Front faces are the clockwise ones on the screen.
    const std::uint32_t cull = rs(D3DRENDERSTATE_CULLMODE);
    // D3DCULL_NONE disables culling. Clockwise front faces mean culling clockwise triangles is
    // GL_FRONT, and culling counter-clockwise ones is GL_BACK.
    state_.Enable(GL_CULL_FACE, cull == D3DCULL_CW || cull == D3DCULL_CCW);
    state_.Front_Face(GL_CW);
    state_.Cull_Face(cull == D3DCULL_CW ? GL_FRONT : GL_BACK);

    state_.Shade_Model(rs(D3DRENDERSTATE_SHADEMODE) == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    const std::uint32_t fill = rs(D3DRENDERSTATE_FILLMODE);
    state_.Polygon_Mode(fill == D3DFILL_POINT ? GL_POINT : fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL);
    state_.Enable(GL_DITHER, rs(D3DRENDERSTATE_DITHERENABLE) != 0);
    state_.Enable(GL_NORMALIZE, rs(D3DRENDERSTATE_NORMALIZENORMALS) != 0);
    // Fog is always off, whatever the render states say.
    state_.Enable(GL_FOG, false);
    state_.Light_Model_Ambient(Color_Of(rs(D3DRENDERSTATE_AMBIENT)));
    state_.Separate_Specular(rs(D3DRENDERSTATE_SPECULARENABLE) != 0);
}

// Sets the same material on both faces. With SPECULARENABLE off, the specular colour is black but
// keeps its alpha.
void Gl_Device::Apply_Material() {
    const D3DMATERIAL7 m = Get_Material();
    const bool specular = Get_Render_State(D3DRENDERSTATE_SPECULARENABLE) != 0;
    const float diffuse[4] = {m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a};
    const float ambient[4] = {m.ambient.r, m.ambient.g, m.ambient.b, m.ambient.a};
    const float specular_colour[4] = {specular ? m.specular.r : 0, specular ? m.specular.g : 0,
                                      specular ? m.specular.b : 0, m.specular.a};
    const float emissive[4] = {m.emissive.r, m.emissive.g, m.emissive.b, m.emissive.a};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular_colour);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emissive);
    // GL accepts shininess only in 0..128, so power is clamped.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
    dirty_.Material = false;
}

// Called from Load_Matrices while the modelview holds the view alone. GL transforms positions and
// directions by the modelview when they are set, so world-space lights end up in eye space.
void Gl_Device::Apply_Lights() {
    // The modelview holds the view only: positions are given in world space.
    for (int i = 0; i < kMax_Lights; ++i) {
        const GLenum light = GL_LIGHT0 + i;
        state_.Enable(light, Light_Enabled(i));
        // A disabled light is only switched off; its parameters stay as last set.
        if (!Light_Enabled(i)) continue;
        const D3DLIGHT7& l = Light(i);
        Put(GL_DIFFUSE, light, l.dcvDiffuse);
        Put(GL_SPECULAR, light, l.dcvSpecular);
        Put(GL_AMBIENT, light, l.dcvAmbient);
        if (l.dltType == D3DLIGHT_DIRECTIONAL) {
            // Toward the light: the opposite of the direction it shines.
            const float position[4] = {-l.dvDirection.x, -l.dvDirection.y, -l.dvDirection.z, 0};
            glLightfv(light, GL_POSITION, position);
            // A cutoff of 180 makes it no spot. Attenuation is reset because GL keeps the last
            // values given to this light.
            glLightf(light, GL_SPOT_CUTOFF, 180);
            glLightf(light, GL_CONSTANT_ATTENUATION, 1);
            glLightf(light, GL_LINEAR_ATTENUATION, 0);
            glLightf(light, GL_QUADRATIC_ATTENUATION, 0);
            continue;
        }
        const float position[4] = {l.dvPosition.x, l.dvPosition.y, l.dvPosition.z, 1};
        glLightfv(light, GL_POSITION, position);
        // No attenuation at all means none, not a division by zero.
        const bool none = l.dvAttenuation0 == 0 && l.dvAttenuation1 == 0 && l.dvAttenuation2 == 0;
        glLightf(light, GL_CONSTANT_ATTENUATION, none ? 1 : l.dvAttenuation0);
        glLightf(light, GL_LINEAR_ATTENUATION, l.dvAttenuation1);
        glLightf(light, GL_QUADRATIC_ATTENUATION, l.dvAttenuation2);
        if (l.dltType == D3DLIGHT_SPOT) {
            const float direction[3] = {l.dvDirection.x, l.dvDirection.y, l.dvDirection.z};
            glLightfv(light, GL_SPOT_DIRECTION, direction);
            // dvPhi is the full outer cone in radians, and GL wants the half angle in degrees
            // (57.29578 is 180/π). Example: phi 1.0 gives 28.6°, clamped to GL's 0..90.
            glLightf(light, GL_SPOT_CUTOFF, std::clamp(l.dvPhi * 0.5f * 57.29578f, 0.0f, 90.0f));
            // The falloff is used as GL's spot exponent, clamped to 0..128.
            glLightf(light, GL_SPOT_EXPONENT, std::clamp(l.dvFalloff, 0.0f, 128.0f));
        } else {
            glLightf(light, GL_SPOT_CUTOFF, 180);
        }
    }
    dirty_.Lights = false;
}

// With with_world false only view and projection are loaded. Held runs use this because their
// corners are already in world space.
void Gl_Device::Load_Matrices(bool with_world) {
    // Direct3D's clip depth 0..w becomes GL's -w..w: z' = 2z - w.
    D3DMATRIX depth_fix = IdentityMatrix;
    // For row vectors this makes z' = 2·z − w. Example: z 0 gives −w, and z w gives w.
    depth_fix.m[2][2] = 2;
    depth_fix.m[3][2] = -1;
    D3DMATRIX projection;
    MatrixMultiply(depth_fix, Projection(), projection);  // projection × depth fix
    // A row-major Direct3D matrix read column by column is its transpose:
    // exactly GL's matrix for column vectors.
    glMatrixMode(GL_PROJECTION);
    // The projection is loaded read in that transposed sense.
    glLoadMatrixf(&projection.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&View().m[0][0]);
    // Lights are placed after the view is loaded and before the world is multiplied in, so their
    // world positions go through the view only.
    if (dirty_.Lights || dirty_.View) Apply_Lights();
    if (with_world) glMultMatrixf(&World().m[0][0]);
    // The tag records whether the world is included, so Enter_3D can tell when a reload is due.
    state_.Set_Matrix_Tag(with_world ? kMatrices_3D : kMatrices_View_Only);
    dirty_.Transforms = false;
    dirty_.View = false;
}

// Prepares the context for a 3D draw: framebuffer, viewport, depth range, render states, matrices
// and material.
void Gl_Device::Enter_3D(bool world_on_cpu) {
    state_.Bind_Framebuffer(target_.Framebuffer());
    state_.Enable(GL_SCISSOR_TEST, false);
    const D3DVIEWPORT7 vp = Get_Viewport();
    // Direct3D's viewport y counts from the top and GL's from the bottom. Example: target 480, dwY
    // 0, dwHeight 480 gives y 0.
    state_.Viewport(static_cast<int>(vp.dwX), target_.Height() - static_cast<int>(vp.dwY + vp.dwHeight),
                    static_cast<int>(vp.dwWidth), static_cast<int>(vp.dwHeight));
    state_.Depth_Range(vp.dvMinZ, vp.dvMaxZ);
    Apply_Render_States();
    // A held run always reloads view-only matrices. Otherwise a reload happens only when another
    // layout, such as 2D, was loaded or something changed.
    if (world_on_cpu)
        Load_Matrices(false);  // once per held-back run
    else if (state_.Matrix_Tag() != kMatrices_3D || dirty_.Transforms || dirty_.View || dirty_.Lights)
        Load_Matrices();
    if (dirty_.Material) Apply_Material();
}

// Only stage 0 is looked at. Returns the GL texture name, or 0 when untextured.
unsigned Gl_Device::Apply_Texture_Stage(Vertex_Kind) {
    const Pixel_Surface* surface = Get_Texture(0);
    const std::uint32_t color_op = Get_Texture_Stage_State(0, D3DTSS_COLOROP);
    if (!surface || color_op == D3DTOP_DISABLE) {
        // No texture: colour and alpha are the vertex's or the lit colour.
        state_.Enable(GL_TEXTURE_2D, false);
        return 0;
    }
    // The cache gets the current frame so End_Frame's aging can tell this picture is in use.
    Gl_Texture& texture = textures_.Bind(*surface, Texture_Use::Texture, 0, frame_);
    Use_Picture(texture);
    return texture.Name;
}

// Binds the picture and sets its sampling and combiner from the stage-0 states.
void Gl_Device::Use_Picture(Gl_Texture& texture) {
    state_.Enable(GL_TEXTURE_2D, true);
    state_.Bind_Texture(texture.Name);
    // Any filter other than point sampling is linear.
    const auto filter = [](std::uint32_t f) { return f == D3DTFG_POINT ? GL_NEAREST : GL_LINEAR; };
    const auto wrap = [](std::uint32_t a) {
        // Border addressing is clamped to the edge, mirror becomes mirrored repeat, and every
        // other mode repeats.
        return a == D3DTADDRESS_CLAMP || a == D3DTADDRESS_BORDER ? GL_CLAMP_TO_EDGE
               : a == D3DTADDRESS_MIRROR                        ? GL_MIRRORED_REPEAT
                                                                : GL_REPEAT;
    };
    textures_.Sample(texture, filter(Get_Texture_Stage_State(0, D3DTSS_MINFILTER)),
                     filter(Get_Texture_Stage_State(0, D3DTSS_MAGFILTER)),
                     wrap(Get_Texture_Stage_State(0, D3DTSS_ADDRESSU)),
                     wrap(Get_Texture_Stage_State(0, D3DTSS_ADDRESSV)));
    Gl_State::Tex_Env env;
    env.Mode = GL_COMBINE;
    int sources[3], operands[3];
    float scale = 1;
    Combiner_Operation(Get_Texture_Stage_State(0, D3DTSS_COLOROP), Get_Texture_Stage_State(0, D3DTSS_COLORARG1),
                       Get_Texture_Stage_State(0, D3DTSS_COLORARG2), false, env.Rgb_Op, sources, operands, scale);
    env.Rgb_Source0 = sources[0], env.Rgb_Source1 = sources[1], env.Rgb_Source2 = sources[2];
    env.Rgb_Operand0 = operands[0], env.Rgb_Operand1 = operands[1], env.Rgb_Operand2 = operands[2];
    env.Rgb_Scale = scale;
    // The same arrays are reused for the alpha combiner after the colour values were copied out.
    Combiner_Operation(Get_Texture_Stage_State(0, D3DTSS_ALPHAOP), Get_Texture_Stage_State(0, D3DTSS_ALPHAARG1),
                       Get_Texture_Stage_State(0, D3DTSS_ALPHAARG2), true, env.Alpha_Op, sources, operands, scale);
    env.Alpha_Source0 = sources[0], env.Alpha_Source1 = sources[1], env.Alpha_Source2 = sources[2];
    env.Alpha_Operand0 = operands[0], env.Alpha_Operand1 = operands[1], env.Alpha_Operand2 = operands[2];
    state_.Texture_Environment(env);
}

void Gl_Device::Before_Upload(const Pixel_Surface& surface) {
    // The held draws keep the copy they bound: a changed picture is
    // uploaded only after they are drawn.
    if (!textures_.Is_Current(surface, Texture_Use::Texture, 0)) Flush_Batch();
}

// Held runs and mesh parts keep the address returned here until they are drawn.
Gl_Texture& Gl_Device::Held_Picture(const Pixel_Surface& surface) {
    return textures_.Bind(surface, Texture_Use::Texture, 0, frame_);
}

// World and material are left out: held draws carry their corners in world space, and mesh parts
// keep their own material.
void Gl_Device::Capture(Held_State& held) const {
    for (std::uint32_t s = 0; s < kRender_State_Count; ++s)
        held.Render_States[s] = Get_Render_State(static_cast<D3DRENDERSTATETYPE>(s));
    for (std::uint32_t s = 0; s < kTexture_Stage_State_Count; ++s)
        held.Stage_States[s] = Get_Texture_Stage_State(0, static_cast<D3DTEXTURESTAGESTATETYPE>(s));
    held.Viewport = Get_Viewport();
    held.View = View();
    held.Projection = Projection();
    for (int i = 0; i < kMax_Lights; ++i) {
        held.Lights[i] = Light(i);
        held.Light_On[i] = Light_Enabled(i);
    }
}

// Recaptures only when the State_Changes counter moved, so repeated calls between changes cost a
// comparison. The reference stays valid until the next recapture.
const Gl_Device::Held_State& Gl_Device::Current_State() {
    if (scratch_version_ != State_Changes()) {
        Capture(scratch_state_);
        scratch_version_ = State_Changes();
    }
    return scratch_state_;
}

// If the run's remembered version is the current one, the states are known equal without
// comparing. After a full comparison matches, the version is advanced so the next call returns
// early. lit decides whether lights take part.
bool Gl_Device::Current_Joins(const Held_State& held, std::uint64_t& version, bool lit) {
    const Held_State& now = Current_State();
    if (version == scratch_version_) return true;
    if (!Same_Run(held, now, lit)) return false;
    version = scratch_version_;
    return true;
}

// Writes a captured state back through the ordinary setters, so the Get_ calls after it read the
// held values.
void Gl_Device::Use_State(const Held_State& held) {
    for (std::uint32_t s = 0; s < kRender_State_Count; ++s)
        Set_Render_State(static_cast<D3DRENDERSTATETYPE>(s), held.Render_States[s]);
    for (std::uint32_t s = 0; s < kTexture_Stage_State_Count; ++s)
        Set_Texture_Stage_State(0, static_cast<D3DTEXTURESTAGESTATETYPE>(s), held.Stage_States[s]);
    Set_Viewport(held.Viewport);
    Set_Transform(D3DTRANSFORMSTATE_VIEW, held.View);
    Set_Transform(D3DTRANSFORMSTATE_PROJECTION, held.Projection);
    for (int i = 0; i < kMax_Lights; ++i) {
        Set_Light(i, held.Lights[i]);
        Light_Enable(i, held.Light_On[i]);
    }
}

// Compares bytewise, so for example 0.0 and −0.0 in a matrix count as different runs.
bool Gl_Device::Same_Run(const Held_State& a, const Held_State& b, bool lit) {
    return std::memcmp(a.Render_States, b.Render_States, sizeof a.Render_States) == 0 &&
           std::memcmp(a.Stage_States, b.Stage_States, sizeof a.Stage_States) == 0 && a.Viewport == b.Viewport &&
           std::memcmp(&a.View, &b.View, sizeof a.View) == 0 &&
           std::memcmp(&a.Projection, &b.Projection, sizeof a.Projection) == 0 &&
           (!lit || (std::memcmp(a.Lights, b.Lights, sizeof a.Lights) == 0 &&
                     std::memcmp(a.Light_On, b.Light_On, sizeof a.Light_On) == 0));
}

// Pre-lit draws try the batch, lit draws try the mesh hold, and whatever is not taken is drawn at
// once without a buffer.
void Gl_Device::Do_Draw(D3DPRIMITIVETYPE type, Vertex_Kind kind, const void* vertices, int vertex_count,
                        const std::uint16_t* indices, int index_count) {
    if (kind == Vertex_Kind::Pre_Lit && Batch_Draw(type, vertices, vertex_count, indices, index_count)) return;
    if (kind == Vertex_Kind::Lit &&
        Hold_Mesh(type, static_cast<const D3DVERTEX*>(vertices), vertex_count, indices, index_count))
        return;
    Draw_Alone(type, kind, vertices, vertex_count, indices, index_count, 0);
}

// Draws a lit mesh whose vertices live under the caller's 64-bit id in a GL buffer. A mesh the
// hold accepts never touches that buffer.
void Gl_Device::Do_Draw_Kept(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, int vertex_count,
                             const std::uint16_t* indices, int index_count, std::uint64_t buffer) {
    if (Hold_Mesh(type, vertices, vertex_count, indices, index_count)) return;
    Flush_All();
    Kept_Buffer& kept = kept_[buffer];
    // The buffer is made on first use and refilled only when the vertex count changes.
    if (kept.Name == 0 || kept.Vertex_Count != vertex_count) {
        // Made once: the vertices stay as they are while the name lasts.
        if (kept.Name == 0) glGenBuffers(1, &kept.Name);
        glBindBuffer(GL_ARRAY_BUFFER, kept.Name);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(D3DVERTEX) * std::size_t(vertex_count)), vertices,
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        kept.Vertex_Count = vertex_count;
    }
    // Stamped so End_Frame can delete buffers not drawn for a while.
    kept.Frame = frame_;
    Draw_Alone(type, Vertex_Kind::Lit, vertices, vertex_count, indices, index_count, kept.Name);
}

void Gl_Device::Draw_Alone(D3DPRIMITIVETYPE type, Vertex_Kind kind, const void* vertices, int vertex_count,
                           const std::uint16_t* indices, int index_count, unsigned buffer) {
    // Held work goes first so the context sees draws in the order they were made.
    Flush_All();
    Enter_3D();
    Apply_Texture_Stage(kind);
    const bool lighting = Get_Render_State(D3DRENDERSTATE_LIGHTING) != 0;
    state_.Enable(GL_LIGHTING, lighting);
    const bool texturing = Get_Texture(0) && Get_Texture_Stage_State(0, D3DTSS_COLOROP) != D3DTOP_DISABLE;
    glEnableClientState(GL_VERTEX_ARRAY);
    if (kind == Vertex_Kind::Lit) {
        // From the kept copy a field is its offset into the buffer.
        const auto field = [&](std::size_t offset) -> const void* {
            // With a buffer bound, GL takes the pointer as a byte offset into that buffer.
            if (buffer) return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
            return static_cast<const char*>(vertices) + offset;
        };
        if (buffer) glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Lit vertices carry no colour, so the material set by Apply_Material is used unchanged.
        state_.Enable(GL_COLOR_MATERIAL, false);
        // Unlit, a vertex without colour is opaque white.
        if (!lighting) state_.Color({1, 1, 1, 1});
        glVertexPointer(3, GL_FLOAT, sizeof(D3DVERTEX), field(offsetof(D3DVERTEX, x)));
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, sizeof(D3DVERTEX), field(offsetof(D3DVERTEX, nx)));
        glDisableClientState(GL_COLOR_ARRAY);
        if (texturing) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, sizeof(D3DVERTEX), field(offsetof(D3DVERTEX, tu)));
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    } else {
        const auto* v = static_cast<const D3DLVERTEX*>(vertices);
        // Lit pre-lit vertices take their diffuse material from the colour,
        // with no normal.
        const bool color_material = lighting && Get_Render_State(D3DRENDERSTATE_COLORVERTEX) != 0 &&
                                    Get_Render_State(D3DRENDERSTATE_DIFFUSEMATERIALSOURCE) == D3DMCS_COLOR1;
        if (color_material) state_.Color_Material(GL_FRONT_AND_BACK, GL_DIFFUSE);
        state_.Enable(GL_COLOR_MATERIAL, color_material);
        // These vertices carry no normal, so the current normal is set to zero for lighting.
        if (lighting) state_.Normal(0, 0, 0);
        // Converts each ARGB colour into GL's RGBA byte order in a reused buffer. Example:
        // 0xFF102030 becomes {0x10, 0x20, 0x30, 0xFF}.
        colors_.resize(static_cast<std::size_t>(vertex_count) * 4);
        for (int i = 0; i < vertex_count; ++i) {
            const D3DCOLOR c = v[i].color;
            colors_[i * 4 + 0] = static_cast<std::uint8_t>(c >> 16);
            colors_[i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
            colors_[i * 4 + 2] = static_cast<std::uint8_t>(c);
            colors_[i * 4 + 3] = static_cast<std::uint8_t>(c >> 24);
        }
        glVertexPointer(3, GL_FLOAT, sizeof(D3DLVERTEX), &v->x);
        glDisableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors_.data());
        if (texturing) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, sizeof(D3DLVERTEX), &v->tu);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    ++context_draws_;
    // Indices are 16-bit, as the callers give them.
    if (indices)
        glDrawElements(Primitive_Mode(type), index_count, GL_UNSIGNED_SHORT, indices);
    else
        glDrawArrays(Primitive_Mode(type), 0, vertex_count);
    if (kind == Vertex_Kind::Pre_Lit) {
        glDisableClientState(GL_COLOR_ARRAY);
        // The last vertex colour is current now, and through the colour
        // material perhaps the diffuse material too.
        state_.Forget_Color();
        // Colour material may have written GL's diffuse, so the material is set again before the
        // next lit draw.
        if (lighting) dirty_.Material = true;
    }
    if (buffer) glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

// Anything held under the old mode is drawn before the mode changes.
void Gl_Device::Set_Batching(bool on) {
    Flush_All();
    batching_ = on;
}

bool Gl_Device::Batch_Draw(D3DPRIMITIVETYPE type, const void* vertices, int vertex_count,
                           const std::uint16_t* indices, int index_count) {
    // Only unlit triangle draws of at most kBatch_Most_Triangles are held.
    if (!batching_ || Get_Render_State(D3DRENDERSTATE_LIGHTING) != 0) return false;
    if (type != D3DPT_TRIANGLELIST && type != D3DPT_TRIANGLESTRIP && type != D3DPT_TRIANGLEFAN) return false;
    const int count = indices ? index_count : vertex_count;
    const int triangles = Primitive_Count(type, count);
    if (triangles > kBatch_Most_Triangles) return false;
    // Only an affine world transform can be applied to the corners alone.
    const D3DMATRIX& w = World();
    // The fourth column must be 0, 0, 0, 1: a projective world cannot be applied to corners ahead
    // of the projection.
    if (w.m[0][3] != 0 || w.m[1][3] != 0 || w.m[2][3] != 0 || w.m[3][3] != 1) return false;

    const Pixel_Surface* surface = Get_Texture(0);
    const bool textured = surface && Get_Texture_Stage_State(0, D3DTSS_COLOROP) != D3DTOP_DISABLE;
    // A picture whose content changed flushes the run before it is bound anew.
    if (textured) Before_Upload(*surface);
    Pending_Triangles* bucket = nullptr;
    if (batch_used_ > 0) {
        // Joining needs the same textured flag and the same states, lights left out since these
        // draws are unlit. The last bucket's picture simply appends.
        if (textured == batch_textured_ && Current_Joins(batch_state_, batch_version_, false)) {
            if (batch_[batch_used_ - 1].Surface == surface) {
                bucket = &batch_[batch_used_ - 1];
            } else if (batch_adds_) {
                for (std::size_t i = 0; i < batch_used_; ++i)
                    if (batch_[i].Surface == surface) bucket = &batch_[i];
                if (!bucket) {
                    // Another picture joins the run.
                    if (batch_used_ == batch_.size()) batch_.emplace_back();
                    bucket = &batch_[batch_used_++];
                    bucket->Surface = surface;
                    bucket->Picture = textured ? &Held_Picture(*surface) : nullptr;
                }
            }
        }
        // No bucket means the draw cannot join, so the old run is drawn and a new one starts
        // below.
        if (!bucket) Flush_Batch();
    }
    if (batch_used_ == 0) {
        // The run's states are kept and given to the context when it is
        // drawn: held meshes may be drawn before it.
        Flush_Blits();
        const Held_State& key = Current_State();
        batch_state_ = key;
        batch_version_ = scratch_version_;
        batch_textured_ = textured;
        const auto rs = [&](D3DRENDERSTATETYPE s) { return key.Render_States[s]; };
        const bool depth_written =
            target_.Has_Depth() && rs(D3DRENDERSTATE_ZENABLE) != 0 && rs(D3DRENDERSTATE_ZWRITEENABLE) != 0;
        const std::uint32_t source = rs(D3DRENDERSTATE_SRCBLEND);
        // Additive runs are textured, write no depth, and blend with destination ONE and source
        // ONE or SRCALPHA. Only these may reorder draws across pictures.
        batch_adds_ = textured && !depth_written && rs(D3DRENDERSTATE_ALPHABLENDENABLE) != 0 &&
                      rs(D3DRENDERSTATE_DESTBLEND) == D3DBLEND_ONE &&
                      (source == D3DBLEND_ONE || source == D3DBLEND_SRCALPHA);
        // screen_ and cover_ track the screen boxes the run covers. Hold_Mesh checks them before
        // letting an opaque mesh go ahead of the run.
        screen_.Set(key.View, key.Projection, key.Viewport);
        cover_.Reset(static_cast<int>(key.Viewport.dwWidth), static_cast<int>(key.Viewport.dwHeight));
        if (batch_.empty()) batch_.emplace_back();
        bucket = &batch_[batch_used_++];
        bucket->Surface = surface;
        bucket->Picture = textured ? &Held_Picture(*surface) : nullptr;
    }

    const auto* v = static_cast<const D3DLVERTEX*>(vertices);
    Pending_Triangles& to = *bucket;
    screen_.Begin();
    // Each vertex is placed in the world once, and goes on the screen's
    // box once, however many triangles share it.
    placed_corners_.resize(static_cast<std::size_t>(vertex_count));
    // Reset for every draw, since the vertex indices are this draw's own.
    placed_seen_.assign(static_cast<std::size_t>(vertex_count), 0);
    const auto place = [&](int i) -> const std::array<float, 3>& {
        std::array<float, 3>& q = placed_corners_[static_cast<std::size_t>(i)];
        if (!placed_seen_[static_cast<std::size_t>(i)]) {
            const D3DLVERTEX& p = v[i];
            // A row vector times the affine world matrix gives the world position.
            q = {p.x * w.m[0][0] + p.y * w.m[1][0] + p.z * w.m[2][0] + w.m[3][0],
                 p.x * w.m[0][1] + p.y * w.m[1][1] + p.z * w.m[2][1] + w.m[3][1],
                 p.x * w.m[0][2] + p.y * w.m[1][2] + p.z * w.m[2][2] + w.m[3][2]};
            screen_.Add(q[0], q[1], q[2]);
            placed_seen_[static_cast<std::size_t>(i)] = 1;
        }
        return q;
    };
    // first is the number of corners already in the bucket. The arrays grow once for this draw's
    // triangles.
    const std::size_t first = to.Positions.size() / 3, corners = 3 * static_cast<std::size_t>(triangles);
    to.Positions.resize(3 * (first + corners));
    to.Colors.resize(4 * (first + corners));
    if (batch_textured_) to.Coords.resize(2 * (first + corners));
    std::size_t at = first;
    const auto put = [&](int i) {
        const int k = indices ? indices[i] : i;
        const D3DLVERTEX& p = v[k];
        const std::array<float, 3>& q = place(k);
        std::copy(q.begin(), q.end(), to.Positions.begin() + static_cast<std::ptrdiff_t>(3 * at));
        const D3DCOLOR c = p.color;
        std::uint8_t* colour = &to.Colors[4 * at];
        colour[0] = static_cast<std::uint8_t>(c >> 16), colour[1] = static_cast<std::uint8_t>(c >> 8);
        colour[2] = static_cast<std::uint8_t>(c), colour[3] = static_cast<std::uint8_t>(c >> 24);
        if (batch_textured_) to.Coords[2 * at] = p.tu, to.Coords[2 * at + 1] = p.tv;
        ++at;
        return p.color;
    };
    // Strips and fans become lists with each triangle's corners in the order
    // the rasteriser would have taken them: the same facing, and the same
    // last corner for flat shading.
    for (int t = 0; t < triangles; ++t) {
        // Fans take (0, t+1, t+2), and odd strip triangles swap their first two corners. Example:
        // strip t=1 gives (2, 1, 3).
        int a = 0, b = t + 1, c = t + 2;
        if (type == D3DPT_TRIANGLELIST)
            a = 3 * t, b = 3 * t + 1, c = 3 * t + 2;
        else if (type == D3DPT_TRIANGLESTRIP)
            a = t % 2 == 0 ? t : t + 1, b = t % 2 == 0 ? t + 1 : t;
        const D3DCOLOR ca = put(a), cb = put(b), cc = put(c);
        // A run where every triangle has one colour on all three corners is drawn flat, which
        // looks the same and is cheaper.
        if (ca != cc || cb != cc) to.Varied = true;
    }
    // The draw's screen box joins the run's coverage.
    cover_.Add(screen_.Box());
    return true;
}

void Gl_Device::Flush_Batch() {
    // Held meshes reach the context before the run.
    Flush_Meshes();
    if (batch_used_ == 0) return;
    // A copy, not a reference: the scratch state changes once Use_State applies the run's state.
    // It is put back at the end together with the stage-0 texture.
    const Held_State caller = Current_State();
    const Pixel_Surface* caller_texture = Get_Texture(0);
    Use_State(batch_state_);
    Enter_3D(true);
    state_.Enable(GL_LIGHTING, false);
    state_.Enable(GL_COLOR_MATERIAL, false);
    if (!batch_textured_) state_.Enable(GL_TEXTURE_2D, false);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (batch_textured_)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    else
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Read after Use_State, so this is the run's own shade mode. It is restored once every bucket
    // is drawn.
    const unsigned shading = Get_Render_State(D3DRENDERSTATE_SHADEMODE) == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH;
    for (std::size_t i = 0; i < batch_used_; ++i) {
        Pending_Triangles& run = batch_[i];
        state_.Shade_Model(run.Varied ? shading : GL_FLAT);
        if (batch_textured_) {
            Use_Picture(*run.Picture);
            glTexCoordPointer(2, GL_FLOAT, 0, run.Coords.data());
        }
        glVertexPointer(3, GL_FLOAT, 0, run.Positions.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, run.Colors.data());
        const std::size_t corners = run.Positions.size() / 3;
        // Chunks are multiples of 3, so no triangle is split. Example: 1000 corners go out as 384,
        // 384 and 232.
        for (std::size_t first = 0; first < corners; first += kBatch_Corners_Per_Draw) {
            ++context_draws_;
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first),
                         static_cast<GLsizei>(std::min(kBatch_Corners_Per_Draw, corners - first)));
        }
        // Cleared rather than freed, so buckets keep their capacity for later runs.
        run.Positions.clear();
        run.Colors.clear();
        run.Coords.clear();
        run.Surface = nullptr;
        run.Picture = nullptr;
        run.Varied = false;
    }
    state_.Shade_Model(shading);
    batch_used_ = 0;
    cover_.Clear();
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    state_.Forget_Color();
    Use_State(caller);
    Set_Texture(0, caller_texture);
}

bool Gl_Device::Hold_Mesh(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, int vertex_count,
                          const std::uint16_t* indices, int index_count) {
    // Only non-empty triangle lists are held.
    if (!batching_ || type != D3DPT_TRIANGLELIST || vertex_count <= 0) return false;
    const auto rs = [this](D3DRENDERSTATETYPE s) { return Get_Render_State(s); };
    // Opaque solid triangles kept by a nearer-wins depth test give the same
    // picture in any order.
    const std::uint32_t test = rs(D3DRENDERSTATE_ZFUNC);
    if (!target_.Has_Depth() || rs(D3DRENDERSTATE_ZENABLE) == 0 || rs(D3DRENDERSTATE_ZWRITEENABLE) == 0 ||
        rs(D3DRENDERSTATE_ALPHABLENDENABLE) != 0 || rs(D3DRENDERSTATE_FILLMODE) != D3DFILL_SOLID ||
        (test != D3DCMP_LESS && test != D3DCMP_LESSEQUAL))
        return false;
    // Corners and normals are placed in world space here: the world must be
    // affine and invertible. Normals take the inverse transpose, as the
    // fixed pipeline would give them.
    const D3DMATRIX& w = World();
    if (w.m[0][3] != 0 || w.m[1][3] != 0 || w.m[2][3] != 0 || w.m[3][3] != 1) return false;
    const float a = w.m[0][0], b = w.m[0][1], c = w.m[0][2];
    const float d = w.m[1][0], e = w.m[1][1], f = w.m[1][2];
    const float g = w.m[2][0], h = w.m[2][1], k = w.m[2][2];
    // The cofactor matrix C of the world's 3×3 part. For row vectors the inverse transpose is C /
    // determinant, which n below holds.
    const float cofactors[3][3] = {{e * k - f * h, f * g - d * k, d * h - e * g},
                                   {c * h - b * k, a * k - c * g, b * g - a * h},
                                   {b * f - c * e, c * d - a * f, a * e - b * d}};
    const float determinant = a * cofactors[0][0] + b * cofactors[0][1] + c * cofactors[0][2];
    // Rejects near-singular worlds, and any determinant that is NaN or infinite.
    if (!(std::fabs(determinant) > 1e-12f) || !std::isfinite(determinant)) return false;
    const int count = indices ? index_count : vertex_count;
    // Fewer than three corners make no triangle, so the draw is not held.
    if (count < 3) return false;

    // Queued 2D quads are drawn before this mesh is held.
    Flush_Blits();
    const Pixel_Surface* surface = Get_Texture(0);
    const bool textured = surface && Get_Texture_Stage_State(0, D3DTSS_COLOROP) != D3DTOP_DISABLE;
    if (textured) Before_Upload(*surface);
    // Held meshes under other states are drawn before this one starts a new collection.
    if (meshes_used_ > 0 && !Current_Joins(mesh_state_, mesh_version_, true)) Flush_Meshes();

    placed_.resize(static_cast<std::size_t>(vertex_count));
    float n[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) n[i][j] = cofactors[i][j] / determinant;
    for (int i = 0; i < vertex_count; ++i) {
        const D3DVERTEX& p = vertices[i];
        D3DVERTEX& q = placed_[static_cast<std::size_t>(i)];
        q.x = p.x * w.m[0][0] + p.y * w.m[1][0] + p.z * w.m[2][0] + w.m[3][0];
        q.y = p.x * w.m[0][1] + p.y * w.m[1][1] + p.z * w.m[2][1] + w.m[3][1];
        q.z = p.x * w.m[0][2] + p.y * w.m[1][2] + p.z * w.m[2][2] + w.m[3][2];
        q.nx = p.nx * n[0][0] + p.ny * n[1][0] + p.nz * n[2][0];
        q.ny = p.nx * n[0][1] + p.ny * n[1][1] + p.nz * n[2][1];
        q.nz = p.nx * n[0][2] + p.ny * n[1][2] + p.nz * n[2][2];
        q.tu = p.tu;
        q.tv = p.tv;
    }
    // Blended draws held before this one that it could cover on the screen
    // must reach the target first.
    if (batch_used_ > 0 && !cover_.Empty()) {
        screen_.Set(View(), Projection(), Get_Viewport());
        for (const D3DVERTEX& q : placed_) screen_.Add(q.x, q.y, q.z);
        if (cover_.Touches(screen_.Box())) Flush_Batch();
    }
    // The first part of a collection fixes the state every later part must match.
    if (meshes_used_ == 0) {
        mesh_state_ = Current_State();
        mesh_version_ = scratch_version_;
    }

    Gl_Texture* picture = textured ? &Held_Picture(*surface) : nullptr;
    const D3DMATERIAL7 material = Get_Material();
    Held_Mesh_Part* part = nullptr;
    // Parts are merged when the picture and the material bytes both match.
    for (std::size_t i = 0; i < meshes_used_ && !part; ++i)
        if (meshes_[i].Surface == (textured ? surface : nullptr) &&
            std::memcmp(&meshes_[i].Material, &material, sizeof material) == 0)
            part = &meshes_[i];
    if (!part) {
        if (meshes_used_ == meshes_.size()) meshes_.emplace_back();
        part = &meshes_[meshes_used_++];
        part->Surface = textured ? surface : nullptr;
        part->Picture = picture;
        part->Material = material;
    }
    const auto first = static_cast<std::uint32_t>(part->Vertices.size());
    part->Vertices.insert(part->Vertices.end(), placed_.begin(), placed_.end());
    // Leftover corners that make no whole triangle are dropped. Example: 8 corners keep 6.
    const int corners = count - count % 3;
    for (int i = 0; i < corners; ++i)
        part->Indices.push_back(first + (indices ? indices[i] : static_cast<std::uint32_t>(i)));
    return true;
}

// Draws every held mesh part under the captured state, then restores the caller's state, texture
// and material.
void Gl_Device::Flush_Meshes() {
    if (meshes_used_ == 0) return;
    const Held_State caller = Current_State();
    const Pixel_Surface* caller_texture = Get_Texture(0);
    const D3DMATERIAL7 caller_material = Get_Material();
    Use_State(mesh_state_);
    Enter_3D(true);
    const bool lighting = Get_Render_State(D3DRENDERSTATE_LIGHTING) != 0;
    state_.Enable(GL_LIGHTING, lighting);
    state_.Enable(GL_COLOR_MATERIAL, false);
    // Unlit, a vertex without colour is opaque white.
    if (!lighting) state_.Color({1, 1, 1, 1});
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // The parts of one picture one after another: the software rasteriser
    // takes in its whole state again at each change of picture, and the
    // order of opaque parts does not show.
    mesh_order_.resize(meshes_used_);
    for (std::size_t i = 0; i < meshes_used_; ++i) mesh_order_[i] = i;
    const auto picture = [this](std::size_t i) { return meshes_[i].Picture ? meshes_[i].Picture->Name : 0u; };
    // Sorted by GL texture name, untextured parts (name 0) first. The stable sort keeps parts of
    // one picture in the order they were held.
    std::stable_sort(mesh_order_.begin(), mesh_order_.end(),
                     [&](std::size_t a, std::size_t b) { return picture(a) < picture(b); });
    for (const std::size_t i : mesh_order_) {
        Held_Mesh_Part& part = meshes_[i];
        if (lighting) {
            // The material is set and then applied so GL gets this part's colours.
            Set_Material(part.Material);
            Apply_Material();
        }
        if (part.Picture) {
            Use_Picture(*part.Picture);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, sizeof(D3DVERTEX), &part.Vertices[0].tu);
        } else {
            state_.Enable(GL_TEXTURE_2D, false);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        glVertexPointer(3, GL_FLOAT, sizeof(D3DVERTEX), &part.Vertices[0].x);
        glNormalPointer(GL_FLOAT, sizeof(D3DVERTEX), &part.Vertices[0].nx);
        ++context_draws_;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.Indices.size()), GL_UNSIGNED_INT,
                       part.Indices.data());
        // Cleared rather than freed so parts keep their capacity.
        part.Vertices.clear();
        part.Indices.clear();
        part.Surface = nullptr;
        part.Picture = nullptr;
    }
    meshes_used_ = 0;
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    Use_State(caller);
    Set_Texture(0, caller_texture);
    Set_Material(caller_material);
}

// Reads the whole colour buffer into a new surface with top-down rows, after drawing all held
// work.
std::shared_ptr<Pixel_Surface> Gl_Device::Read_Back() {
    const int w = target_.Width(), h = target_.Height();
    auto surface = std::make_shared<Pixel_Surface>(w, h);
    Flush_All();
    state_.Bind_Framebuffer(target_.Framebuffer());
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // BGRA bytes read as 32-bit words give 0xAARRGGBB on a little-endian machine, and the mask
    // drops the alpha.
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run bottom-up.
    for (int y = 0; y < h; ++y) {
        // Example: with h 480, surface row 0 comes from GL row 479.
        const std::uint32_t* source = rows.data() + static_cast<std::size_t>(h - 1 - y) * w;
        std::uint32_t* dest = surface->Row(y);
        for (int x = 0; x < w; ++x) dest[x] = source[x] & 0xFFFFFF;
    }
    // Marks the surface changed after its pixels were written directly.
    surface->Mark_Changed();
    return surface;
}

}  // namespace vantorex::platform

// 2D drawing on the device's back buffer: fills, blits of CPU surfaces and
// text, in pixel coordinates with the top left at (0, 0), never touching the
// depth buffer.

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/gl_device.h"

namespace vantorex::platform {

namespace {

constexpr int kMatrices_2D = 2;

std::array<float, 4> Rgb(std::uint32_t value) {
    return {((value >> 16) & 255) / 255.0f, ((value >> 8) & 255) / 255.0f, (value & 255) / 255.0f, 1.0f};
}

}  // namespace

void Gl_Device::Enter_2D() {
    state_.Bind_Framebuffer(target_.Framebuffer());
    state_.Enable(GL_SCISSOR_TEST, false);
    state_.Viewport(0, 0, target_.Width(), target_.Height());
    if (state_.Matrix_Tag() != kMatrices_2D) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, target_.Width(), target_.Height(), 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        state_.Set_Matrix_Tag(kMatrices_2D);
    }
    state_.Enable(GL_DEPTH_TEST, false);
    state_.Depth_Mask(false);
    state_.Enable(GL_LIGHTING, false);
    state_.Enable(GL_COLOR_MATERIAL, false);
    state_.Enable(GL_CULL_FACE, false);
    state_.Enable(GL_FOG, false);
    state_.Enable(GL_DITHER, false);
    state_.Polygon_Mode(GL_FILL);
}

void Gl_Device::Back_Buffer_Canvas::Fill_Rect(const TRect& rect, std::uint32_t value) {
    const TRect r = Intersect_Rect(rect, {0, 0, Width(), Height()});
    if (Rect_Is_Empty(r)) return;
    Gl_State& state = device_.state_;
    device_.Enter_2D();
    state.Enable(GL_TEXTURE_2D, false);
    state.Enable(GL_ALPHA_TEST, false);
    state.Enable(GL_BLEND, false);
    state.Color(Rgb(value));
    glRecti(r.left, r.top, r.right, r.bottom);
}

void Gl_Device::Back_Buffer_Canvas::Blit(const TRect& dest_rect, const Pixel_Surface& source,
                                         const TRect& source_rect, bool keyed) {
    if (Rect_Is_Empty(dest_rect) || Rect_Is_Empty(source_rect)) return;
    // Only the part of the source rectangle that exists is drawn, where
    // it would have landed.
    const TRect s = Intersect_Rect(source_rect, source.Bounds());
    if (Rect_Is_Empty(s)) return;
    const double scale_x = double(dest_rect.right - dest_rect.left) / (source_rect.right - source_rect.left);
    const double scale_y = double(dest_rect.bottom - dest_rect.top) / (source_rect.bottom - source_rect.top);
    const double x0 = dest_rect.left + (s.left - source_rect.left) * scale_x;
    const double y0 = dest_rect.top + (s.top - source_rect.top) * scale_y;
    const double x1 = dest_rect.left + (s.right - source_rect.left) * scale_x;
    const double y1 = dest_rect.top + (s.bottom - source_rect.top) * scale_y;

    Gl_State& state = device_.state_;
    device_.Enter_2D();
    const bool use_key = keyed && source.Color_Key().has_value();
    Gl_Texture& texture = device_.textures_.Bind(source, use_key ? Texture_Use::Keyed : Texture_Use::Opaque,
                                                 use_key ? *source.Color_Key() : 0, device_.frame_);
    device_.textures_.Sample(texture, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    state.Enable(GL_TEXTURE_2D, true);
    Gl_State::Tex_Env env;
    env.Mode = GL_REPLACE;
    state.Texture_Environment(env);
    state.Enable(GL_BLEND, false);
    state.Enable(GL_ALPHA_TEST, use_key);
    if (use_key) state.Alpha_Func(GL_GREATER, 0.5f);
    const float u0 = float(s.left) / texture.Width, v0 = float(s.top) / texture.Height;
    const float u1 = float(s.right) / texture.Width, v1 = float(s.bottom) / texture.Height;
    glBegin(GL_QUADS);
    glTexCoord2f(u0, v0);
    glVertex2d(x0, y0);
    glTexCoord2f(u1, v0);
    glVertex2d(x1, y0);
    glTexCoord2f(u1, v1);
    glVertex2d(x1, y1);
    glTexCoord2f(u0, v1);
    glVertex2d(x0, y1);
    glEnd();
}

void Gl_Device::Back_Buffer_Canvas::Draw_Text(const Font& font, int x, int y, std::string_view text,
                                              std::uint32_t rgb) {
    if (text.empty()) return;
    Gl_State& state = device_.state_;
    // Every glyph reaches its page before any quad is begun.
    std::vector<const Atlas_Glyph*> glyphs;
    for (std::size_t i = 0; i < text.size();) glyphs.push_back(&device_.glyphs_.Get(font, Next_Character(text, i)));
    device_.Enter_2D();
    state.Enable(GL_TEXTURE_2D, true);
    Gl_State::Tex_Env env;
    env.Mode = GL_MODULATE;  // colour from the vertex, alpha its times the coverage
    state.Texture_Environment(env);
    state.Enable(GL_ALPHA_TEST, false);
    state.Enable(GL_BLEND, true);
    state.Blend_Func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    state.Color(Rgb(rgb));
    int pen = x;
    int page = -1;
    bool open = false;
    for (const Atlas_Glyph* placed : glyphs) {
        const Atlas_Glyph& glyph = *placed;
        if (glyph.Page >= 0 && pen + glyph.Left + glyph.Width > 0 && pen + glyph.Left < Width()) {
            if (glyph.Page != page) {
                if (open) glEnd();
                page = glyph.Page;
                state.Bind_Texture(device_.glyphs_.Page_Texture(page));
                glBegin(GL_QUADS);
                open = true;
            }
            const int gx = pen + glyph.Left, gy = y + glyph.Top;
            glTexCoord2f(glyph.U0, glyph.V0);
            glVertex2i(gx, gy);
            glTexCoord2f(glyph.U1, glyph.V0);
            glVertex2i(gx + glyph.Width, gy);
            glTexCoord2f(glyph.U1, glyph.V1);
            glVertex2i(gx + glyph.Width, gy + glyph.Height);
            glTexCoord2f(glyph.U0, glyph.V1);
            glVertex2i(gx, gy + glyph.Height);
        }
        pen += glyph.Advance;
    }
    if (open) glEnd();
}

}  // namespace vantorex::platform

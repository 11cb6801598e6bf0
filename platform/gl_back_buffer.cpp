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

void Gl_Device::Flush_Blits() {
    if (blits_.Positions.empty()) return;
    Enter_2D();
    state_.Enable(GL_TEXTURE_2D, true);
    state_.Bind_Texture(blits_.Texture);
    Gl_State::Tex_Env env;
    // Glyphs: the vertex colour, its alpha times the coverage.
    env.Mode = blits_.Kind == Quad_Kind::Glyph ? GL_MODULATE : GL_REPLACE;
    state_.Texture_Environment(env);
    // Keyed texels have alpha 0 and the rest 255: the alpha test keeps
    // exactly the destination or the source without reading the
    // destination back, as blending would. Glyph coverage blends.
    const bool keyed = blits_.Kind == Quad_Kind::Keyed;
    state_.Enable(GL_ALPHA_TEST, keyed);
    if (keyed) state_.Alpha_Func(GL_GREATER, 0.5f);
    state_.Enable(GL_BLEND, blits_.Kind == Quad_Kind::Glyph);
    state_.Blend_Func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    if (blits_.Kind == Quad_Kind::Glyph) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, blits_.Colors.data());
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
    }
    glVertexPointer(2, GL_FLOAT, 0, blits_.Positions.data());
    glTexCoordPointer(2, GL_FLOAT, 0, blits_.Coords.data());
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(blits_.Positions.size() / 2));
    ++blit_draws_;
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (blits_.Kind == Quad_Kind::Glyph) {
        glDisableClientState(GL_COLOR_ARRAY);
        state_.Forget_Color();
    }
    blits_.Positions.clear();
    blits_.Coords.clear();
    blits_.Colors.clear();
}

void Gl_Device::Add_Quad(unsigned texture, Quad_Kind kind, float x0, float y0, float x1, float y1, float u0,
                         float v0, float u1, float v1, std::uint32_t rgb) {
    if (!blits_.Positions.empty() && (blits_.Texture != texture || blits_.Kind != kind)) Flush_Blits();
    blits_.Texture = texture;
    blits_.Kind = kind;
    blits_.Positions.insert(blits_.Positions.end(), {x0, y0, x1, y0, x1, y1, x0, y1});
    blits_.Coords.insert(blits_.Coords.end(), {u0, v0, u1, v0, u1, v1, u0, v1});
    if (kind == Quad_Kind::Glyph) {
        const auto r = static_cast<std::uint8_t>(rgb >> 16), g = static_cast<std::uint8_t>(rgb >> 8),
                   b = static_cast<std::uint8_t>(rgb);
        for (int corner = 0; corner < 4; ++corner) blits_.Colors.insert(blits_.Colors.end(), {r, g, b, 255});
    }
}

void Gl_Device::Back_Buffer_Canvas::Fill_Rect(const TRect& rect, std::uint32_t value) {
    // 3D draws held back come first, before any picture is bound.
    device_.Flush_Batch();
    const TRect r = Intersect_Rect(rect, {0, 0, Width(), Height()});
    if (Rect_Is_Empty(r)) return;
    // The colour at full coverage is the colour exactly, at full alpha; the
    // texel is the text atlas's, so fills and text go together.
    float full = 0;
    const unsigned atlas = device_.lines_.Full_Coverage(full);
    device_.Add_Quad(atlas, Quad_Kind::Glyph, float(r.left), float(r.top), float(r.right), float(r.bottom), full, full,
                     full, full, value & 0xFFFFFF);
}

void Gl_Device::Back_Buffer_Canvas::Blit(const TRect& dest_rect, const Pixel_Surface& source,
                                         const TRect& source_rect, bool keyed) {
    // 3D draws held back come first, before any picture is bound.
    device_.Flush_Batch();
    if (Rect_Is_Empty(dest_rect) || Rect_Is_Empty(source_rect)) return;
    // Only the part of the source rectangle that exists is drawn, where
    // it would have landed.
    const TRect s = Intersect_Rect(source_rect, source.Bounds());
    if (Rect_Is_Empty(s)) return;
    const bool use_key = keyed && source.Color_Key().has_value();
    const std::uint32_t key = use_key ? *source.Color_Key() : 0;
    if (dest_rect.right - dest_rect.left == source_rect.right - source_rect.left &&
        dest_rect.bottom - dest_rect.top == source_rect.bottom - source_rect.top) {
        device_.Copy_Picture(dest_rect.left + (s.left - source_rect.left), dest_rect.top + (s.top - source_rect.top),
                             source, s, use_key, key);
        return;
    }
    const double scale_x = double(dest_rect.right - dest_rect.left) / (source_rect.right - source_rect.left);
    const double scale_y = double(dest_rect.bottom - dest_rect.top) / (source_rect.bottom - source_rect.top);
    const double x0 = dest_rect.left + (s.left - source_rect.left) * scale_x;
    const double y0 = dest_rect.top + (s.top - source_rect.top) * scale_y;
    const double x1 = dest_rect.left + (s.right - source_rect.left) * scale_x;
    const double y1 = dest_rect.top + (s.bottom - source_rect.top) * scale_y;

    Gl_Texture& texture = device_.Bind_Blit_Source(source, use_key ? Texture_Use::Keyed : Texture_Use::Opaque, key, s);
    device_.Add_Quad(texture.Name, use_key ? Quad_Kind::Keyed : Quad_Kind::Opaque, float(x0), float(y0), float(x1),
                     float(y1), float(s.left) / texture.Width, float(s.top) / texture.Height,
                     float(s.right) / texture.Width, float(s.bottom) / texture.Height, 0);
}

Gl_Texture& Gl_Device::Bind_Blit_Source(const Pixel_Surface& source, Texture_Use use, std::uint32_t key,
                                        const TRect& part) {
    // A changed picture must not repaint the quads waiting with its old one.
    if (!textures_.Is_Current(source, use, key, &part)) Flush_Blits();
    Gl_Texture& texture = textures_.Bind(source, use, key, frame_, &part);
    textures_.Sample(texture, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    return texture;
}

void Gl_Device::Copy_Picture(int x, int y, const Pixel_Surface& source, const TRect& s, bool keyed,
                             std::uint32_t key) {
    Gl_Texture& texture = Bind_Blit_Source(source, keyed ? Texture_Use::Keyed_Copy : Texture_Use::Opaque_Copy, key, s);
    const auto copy = [&](const TRect& part) {
        textures_.Copy(texture, part, x + (part.left - s.left), y + (part.top - s.top), target_.Framebuffer(),
                       target_.Height());
    };
    if (!keyed) {
        // What waits goes first: the copy is drawn at once.
        Flush_Blits();
        Enter_2D();
        copy(s);
        return;
    }
    // Tiles that show every pixel are copied, those that show some are
    // drawn with the key's texels left out, those that show none not at
    // all; the parts do not overlap, so their order does not matter.
    Gl_Texture_Cache::Cover(texture, s, parts_);
    if (std::any_of(parts_.begin(), parts_.end(), [](const Covered_Rect& p) { return p.Cover == Tile_Cover::Shown; })) {
        Flush_Blits();
        Enter_2D();
        for (const Covered_Rect& part : parts_)
            if (part.Cover == Tile_Cover::Shown) copy(part.Rect);
    }
    const float w = float(texture.Width), h = float(texture.Height);
    for (const Covered_Rect& part : parts_) {
        if (part.Cover != Tile_Cover::Mixed) continue;
        const TRect& r = part.Rect;
        const float x0 = float(x + (r.left - s.left)), y0 = float(y + (r.top - s.top));
        // Rows run bottom-up in the texture.
        Add_Quad(texture.Name, Quad_Kind::Keyed, x0, y0, x0 + float(r.right - r.left), y0 + float(r.bottom - r.top),
                 float(r.left) / w, (h - float(r.top)) / h, float(r.right) / w, (h - float(r.bottom)) / h, 0);
    }
}

void Gl_Device::Back_Buffer_Canvas::Draw_Text(const Font& font, int x, int y, std::string_view text,
                                              std::uint32_t rgb) {
    // 3D draws held back come first, before any picture is bound.
    device_.Flush_Batch();
    if (text.empty()) return;
    const Gl_Text_Line& line = device_.lines_.Get(font, text, device_.frame_, [this] { device_.Flush_Blits(); });
    if (!line.Name) return;
    const float gx = float(x + line.Left), gy = float(y + line.Top);
    device_.Add_Quad(line.Name, Quad_Kind::Glyph, gx, gy, gx + line.Width, gy + line.Height, line.U0, line.V0, line.U1,
                     line.V1, rgb);
}

}  // namespace vantorex::platform

#include "platform/gl_textures.h"

#include <epoxy/gl.h>

namespace vantorex::platform {

Gl_Texture_Cache::~Gl_Texture_Cache() {
    for (auto& [key, texture] : entries_) glDeleteTextures(1, &texture.Name);
    state_.Bind_Texture(0);
}

Gl_Texture& Gl_Texture_Cache::Bind(const Pixel_Surface& surface, Texture_Use use, std::uint32_t key,
                                   long long frame) {
    const std::uint32_t rgb_key = use == Texture_Use::Keyed ? (key & 0xFFFFFF) : 0;
    auto [found, fresh] = entries_.try_emplace(Key{surface.Id(), static_cast<int>(use), rgb_key});
    Gl_Texture& texture = found->second;
    texture.Last_Used = frame;
    if (fresh) {
        glGenTextures(1, &texture.Name);
        state_.Bind_Texture(texture.Name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        Sample(texture, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    } else {
        state_.Bind_Texture(texture.Name);
        if (texture.Version == surface.Version() && texture.Width == surface.Width() &&
            texture.Height == surface.Height())
            return texture;
    }
    // The pixels as GL reads them: 32-bit 0xAARRGGBB is B, G, R, A in memory.
    const std::size_t count = static_cast<std::size_t>(surface.Width()) * surface.Height();
    const std::uint32_t* pixels = surface.Pixels();
    if (use != Texture_Use::Texture || !surface.Format().Has_Alpha()) {
        scratch_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t rgb = pixels[i] & 0xFFFFFF;
            const bool clear = use == Texture_Use::Keyed && rgb == rgb_key;
            scratch_[i] = clear ? rgb : (rgb | 0xFF000000u);
        }
        pixels = scratch_.data();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (fresh || texture.Width != surface.Width() || texture.Height != surface.Height())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, surface.Width(), surface.Height(), 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, surface.Width(), surface.Height(), GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    texture.Width = surface.Width();
    texture.Height = surface.Height();
    texture.Version = surface.Version();
    ++uploads_;
    return texture;
}

void Gl_Texture_Cache::Sample(Gl_Texture& texture, int min_filter, int mag_filter, int wrap_u, int wrap_v) {
    if (texture.Min_Filter != min_filter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
    if (texture.Mag_Filter != mag_filter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag_filter);
    if (texture.Wrap_U != wrap_u) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap_u);
    if (texture.Wrap_V != wrap_v) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap_v);
    texture.Min_Filter = min_filter;
    texture.Mag_Filter = mag_filter;
    texture.Wrap_U = wrap_u;
    texture.Wrap_V = wrap_v;
}

void Gl_Texture_Cache::Forget_Older_Than(long long frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.Last_Used < frame) {
            state_.Bind_Texture(0);
            glDeleteTextures(1, &it->second.Name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- Glyph pages

Gl_Glyph_Atlas::~Gl_Glyph_Atlas() {
    for (auto& page : pages_) glDeleteTextures(1, &page.Name);
    state_.Bind_Texture(0);
}

bool Gl_Glyph_Atlas::Place(const Glyph& glyph, Atlas_Glyph& placed) {
    // One pixel of space around each glyph keeps neighbours out of reach.
    const int w = glyph.Width + 1, h = glyph.Height + 1;
    if (w > kPage_Size || h > kPage_Size) return false;
    if (pages_.empty() || [&] {
            Page& page = pages_.back();
            if (page.X + w > kPage_Size) {
                page.X = 0;
                page.Y += page.Row_Height;
                page.Row_Height = 0;
            }
            return page.Y + h > kPage_Size;
        }()) {
        Page page;
        glGenTextures(1, &page.Name);
        state_.Bind_Texture(page.Name);
        std::vector<std::uint8_t> empty(static_cast<std::size_t>(kPage_Size) * kPage_Size, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kPage_Size, kPage_Size, 0, GL_ALPHA, GL_UNSIGNED_BYTE, empty.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        pages_.push_back(page);
    }
    Page& page = pages_.back();
    state_.Bind_Texture(page.Name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, page.X, page.Y, glyph.Width, glyph.Height, GL_ALPHA, GL_UNSIGNED_BYTE,
                    glyph.Coverage.data());
    const float size = kPage_Size;
    placed.Page = static_cast<int>(pages_.size()) - 1;
    placed.U0 = page.X / size;
    placed.V0 = page.Y / size;
    placed.U1 = (page.X + glyph.Width) / size;
    placed.V1 = (page.Y + glyph.Height) / size;
    page.X += w;
    page.Row_Height = std::max(page.Row_Height, h);
    return true;
}

const Atlas_Glyph& Gl_Glyph_Atlas::Get(const Font& font, char32_t character) {
    const auto key = std::make_pair(font.Id(), character);
    const auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    const Glyph& glyph = font.Glyph_For(character);
    Atlas_Glyph placed;
    placed.Width = glyph.Width;
    placed.Height = glyph.Height;
    placed.Left = glyph.Left;
    placed.Top = glyph.Top;
    placed.Advance = glyph.Advance;
    if (glyph.Width > 0 && glyph.Height > 0 && !Place(glyph, placed)) placed.Page = -1;
    return glyphs_.emplace(key, placed).first->second;
}

}  // namespace vantorex::platform

#include "platform/gl_textures.h"

#include <epoxy/gl.h>

#include <algorithm>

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

bool Gl_Texture_Cache::Is_Current(const Pixel_Surface& surface, Texture_Use use, std::uint32_t key) const {
    const std::uint32_t rgb_key = use == Texture_Use::Keyed ? (key & 0xFFFFFF) : 0;
    const auto found = entries_.find(Key{surface.Id(), static_cast<int>(use), rgb_key});
    return found != entries_.end() && found->second.Version == surface.Version() &&
           found->second.Width == surface.Width() && found->second.Height == surface.Height();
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

// ---- Text lines

Gl_Text_Cache::~Gl_Text_Cache() {
    for (auto& [key, line] : lines_)
        if (line.Name) glDeleteTextures(1, &line.Name);
    state_.Bind_Texture(0);
}

const Gl_Text_Line& Gl_Text_Cache::Get(const Font& font, std::string_view text, long long frame) {
    auto [found, fresh] = lines_.try_emplace({font.Id(), std::string(text)});
    Gl_Text_Line& line = found->second;
    line.Last_Used = frame;
    if (!fresh) return line;
    // The glyphs' extent around the pen's path.
    struct Placed {
        const Glyph* glyph;
        int x;
    };
    std::vector<Placed> placed;
    int pen = 0, left = 0, right = 0, top = 0, bottom = 0;
    bool any = false;
    for (std::size_t i = 0; i < text.size();) {
        const Glyph& glyph = font.Glyph_For(Next_Character(text, i));
        if (glyph.Width > 0 && glyph.Height > 0) {
            const int x = pen + glyph.Left;
            if (!any) left = x, right = x + glyph.Width, top = glyph.Top, bottom = glyph.Top + glyph.Height;
            left = std::min(left, x);
            right = std::max(right, x + glyph.Width);
            top = std::min(top, glyph.Top);
            bottom = std::max(bottom, glyph.Top + glyph.Height);
            placed.push_back({&glyph, x});
            any = true;
        }
        pen += glyph.Advance;
    }
    if (!any) return line;
    line.Left = left;
    line.Top = top;
    line.Width = right - left;
    line.Height = bottom - top;
    coverage_.assign(static_cast<std::size_t>(line.Width) * line.Height, 0);
    for (const Placed& p : placed) {
        for (int gy = 0; gy < p.glyph->Height; ++gy) {
            std::uint8_t* row = coverage_.data() + static_cast<std::size_t>(p.glyph->Top - top + gy) * line.Width;
            const std::uint8_t* source = p.glyph->Coverage.data() + static_cast<std::size_t>(gy) * p.glyph->Width;
            for (int gx = 0; gx < p.glyph->Width; ++gx) {
                // Overlapping glyphs cover as if drawn one over the other.
                std::uint8_t& c = row[p.x - left + gx];
                c = static_cast<std::uint8_t>(255 - ((255 - c) * (255 - source[gx]) + 127) / 255);
            }
        }
    }
    glGenTextures(1, &line.Name);
    state_.Bind_Texture(line.Name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, line.Width, line.Height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, coverage_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return line;
}

void Gl_Text_Cache::Forget_Older_Than(long long frame) {
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (it->second.Last_Used < frame) {
            state_.Bind_Texture(0);
            if (it->second.Name) glDeleteTextures(1, &it->second.Name);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vantorex::platform

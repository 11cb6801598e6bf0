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

namespace {

// Full coverage for fills in the atlas's top-left corner (with a texel of
// space round what is sampled, so no line's texel is ever read for it).
constexpr int kFull_Block = 3;
// Empty texels between lines.
constexpr int kGap = 1;

}  // namespace

Gl_Text_Cache::~Gl_Text_Cache() {
    for (auto& [key, line] : lines_)
        if (line.Name && line.Name != atlas_) glDeleteTextures(1, &line.Name);
    if (atlas_) glDeleteTextures(1, &atlas_);
    state_.Bind_Texture(0);
}

void Gl_Text_Cache::Make_Atlas() {
    if (atlas_) return;
    glGenTextures(1, &atlas_);
    state_.Bind_Texture(atlas_);
    // White, with the coverage as alpha: what the colour of a quad is
    // multiplied by.
    std::vector<std::uint32_t> empty(static_cast<std::size_t>(kAtlas_Size) * kAtlas_Size, 0x00FFFFFFu);
    for (int y = 0; y < kFull_Block; ++y)
        for (int x = 0; x < kFull_Block; ++x) empty[static_cast<std::size_t>(y) * kAtlas_Size + x] = 0xFFFFFFFFu;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlas_Size, kAtlas_Size, 0, GL_BGRA, GL_UNSIGNED_BYTE, empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    shelf_x_ = kFull_Block + kGap, shelf_y_ = 0, shelf_height_ = kFull_Block;
}

unsigned Gl_Text_Cache::Full_Coverage(float& uv) {
    Make_Atlas();
    uv = (kFull_Block / 2 + 0.5f) / kAtlas_Size;  // the middle texel's centre
    return atlas_;
}

bool Gl_Text_Cache::Place(int width, int height, int& x, int& y) {
    if (shelf_x_ + width > kAtlas_Size) {
        shelf_y_ += shelf_height_ + kGap;
        shelf_x_ = 0, shelf_height_ = 0;
    }
    if (shelf_y_ + height > kAtlas_Size) return false;
    x = shelf_x_, y = shelf_y_;
    shelf_x_ += width + kGap;
    shelf_height_ = std::max(shelf_height_, height);
    return true;
}

const Gl_Text_Line& Gl_Text_Cache::Get(const Font& font, std::string_view text, long long frame,
                                       const std::function<void()>& before_clearing) {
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (line.Width <= kAtlas_Size && line.Height <= kAtlas_Size) {
        Make_Atlas();
        int x = 0, y = 0;
        if (!Place(line.Width, line.Height, x, y)) {
            // Full: what waits to be drawn from it goes first, then every
            // other line starts again.
            if (before_clearing) before_clearing();
            for (auto it = lines_.begin(); it != lines_.end();)
                it = it != found && it->second.Name == atlas_ ? lines_.erase(it) : std::next(it);
            shelf_x_ = kFull_Block + kGap, shelf_y_ = 0, shelf_height_ = kFull_Block;
            ++clears_;
            Place(line.Width, line.Height, x, y);
        }
        texels_.resize(coverage_.size());
        for (std::size_t i = 0; i < coverage_.size(); ++i) texels_[i] = 0x00FFFFFFu | std::uint32_t{coverage_[i]} << 24;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        state_.Bind_Texture(atlas_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, line.Width, line.Height, GL_BGRA, GL_UNSIGNED_BYTE, texels_.data());
        line.Name = atlas_;
        const auto at = [](int texel) { return static_cast<float>(texel) / kAtlas_Size; };
        line.U0 = at(x), line.V0 = at(y), line.U1 = at(x + line.Width), line.V1 = at(y + line.Height);
        return line;
    }
    glGenTextures(1, &line.Name);
    state_.Bind_Texture(line.Name);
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
            // A line in the atlas leaves its place there until the atlas
            // starts again.
            if (it->second.Name && it->second.Name != atlas_) glDeleteTextures(1, &it->second.Name);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vantorex::platform

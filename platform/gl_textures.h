#pragma once
// The device's copies of CPU pictures as OpenGL textures. A surface is
// uploaded when first drawn and again only after it changed; each use keeps
// its own copy: as a 3D texture (alpha from the picture), as an opaque blit
// source, and as a keyed blit source per colour key (key colour transparent),
// so switching a key back and forth uploads nothing. Glyphs of every font go
// to shared alpha pages.

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/font_library.h"
#include "platform/gl_state.h"
#include "platform/pixel_surface.h"

namespace vantorex::platform {

enum class Texture_Use { Texture, Opaque, Keyed };

struct Gl_Texture {
    unsigned Name = 0;
    int Width = 0, Height = 0;
    std::uint64_t Version = 0;
    long long Last_Used = 0;
    // Sampling as last set on the texture.
    int Min_Filter = 0, Mag_Filter = 0, Wrap_U = 0, Wrap_V = 0;
};

class Gl_Texture_Cache {
public:
    explicit Gl_Texture_Cache(Gl_State& state) : state_(state) {}
    ~Gl_Texture_Cache();
    Gl_Texture_Cache(const Gl_Texture_Cache&) = delete;
    Gl_Texture_Cache& operator=(const Gl_Texture_Cache&) = delete;

    // The texture of the surface for the use, bound and up to date.
    Gl_Texture& Bind(const Pixel_Surface& surface, Texture_Use use, std::uint32_t key, long long frame);
    // Sets the texture's sampling (it must be bound).
    void Sample(Gl_Texture& texture, int min_filter, int mag_filter, int wrap_u, int wrap_v);
    // Drops the copies not drawn since the frame.
    void Forget_Older_Than(long long frame);
    std::size_t Count() const { return entries_.size(); }
    long long Uploads() const { return uploads_; }

private:
    struct Key {
        std::uint64_t Surface;
        int Use;
        std::uint32_t Color_Key;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    Gl_State& state_;
    std::map<Key, Gl_Texture> entries_;
    std::vector<std::uint32_t> scratch_;
    long long uploads_ = 0;
};

struct Atlas_Glyph {
    int Page = -1;  // -1: nothing to draw (a blank)
    float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
    int Width = 0, Height = 0, Left = 0, Top = 0, Advance = 0;
};

class Gl_Glyph_Atlas {
public:
    explicit Gl_Glyph_Atlas(Gl_State& state) : state_(state) {}
    ~Gl_Glyph_Atlas();
    Gl_Glyph_Atlas(const Gl_Glyph_Atlas&) = delete;
    Gl_Glyph_Atlas& operator=(const Gl_Glyph_Atlas&) = delete;

    const Atlas_Glyph& Get(const Font& font, char32_t character);
    unsigned Page_Texture(int page) const { return pages_[page].Name; }

    static constexpr int kPage_Size = 512;

private:
    struct Page {
        unsigned Name = 0;
        int X = 0, Y = 0, Row_Height = 0;
    };
    bool Place(const Glyph& glyph, Atlas_Glyph& placed);

    Gl_State& state_;
    std::vector<Page> pages_;
    std::map<std::pair<std::uint64_t, char32_t>, Atlas_Glyph> glyphs_;
};

}  // namespace vantorex::platform

#pragma once
// The device's copies of CPU pictures as OpenGL textures. A surface is
// uploaded when first drawn and again only after it changed, and then only
// the part that changed; each use keeps its own copy: as a 3D texture (alpha
// from the picture), as an opaque blit source, and as a keyed blit source
// per colour key (key colour transparent), so switching a key back and forth
// uploads nothing. Lines of text become alpha pictures of their own.
//
// A picture drawn pixel for pixel is kept with its rows bottom-up, as the
// framebuffer's are, so that its opaque parts reach the framebuffer as a
// straight copy instead of a quad the rasteriser shades pixel by pixel.

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font_library.h"
#include "platform/gl_state.h"
#include "platform/pixel_surface.h"

namespace vantorex::platform {

// Opaque_Copy and Keyed_Copy are the bottom-up copies of blit sources
// drawn unscaled.
enum class Texture_Use { Texture, Opaque, Keyed, Opaque_Copy, Keyed_Copy };

// How a tile of a keyed picture shows: every pixel, none (all key colour),
// or some.
enum class Tile_Cover : std::uint8_t { Shown, Hidden, Mixed };

struct Gl_Texture {
    unsigned Name = 0;
    int Width = 0, Height = 0;
    std::uint64_t Version = 0;
    long long Last_Used = 0;
    // Sampling as last set on the texture.
    int Min_Filter = 0, Mag_Filter = 0, Wrap_U = 0, Wrap_V = 0;
    // Keyed copies: the cover of each kTile x kTile tile of the picture,
    // row by row from the top.
    static constexpr int kTile = 16;
    std::vector<Tile_Cover> Tiles;
    int Tile_Columns = 0;
    // Changes of the surface up to Version not yet sent (a draw sends only
    // the part it needs).
    TRect Stale{0, 0, 0, 0};
};

// A part of a keyed picture in picture pixels and how it shows.
struct Covered_Rect {
    TRect Rect;
    Tile_Cover Cover;
};

class Gl_Texture_Cache {
public:
    explicit Gl_Texture_Cache(Gl_State& state) : state_(state) {}
    ~Gl_Texture_Cache();
    Gl_Texture_Cache(const Gl_Texture_Cache&) = delete;
    Gl_Texture_Cache& operator=(const Gl_Texture_Cache&) = delete;

    // The texture of the surface for the use, bound, and up to date in the
    // part needed (all of it when none is given).
    Gl_Texture& Bind(const Pixel_Surface& surface, Texture_Use use, std::uint32_t key, long long frame,
                     const TRect* needed = nullptr);
    // Whether the copy for the use exists and shows the surface as it is
    // (in the part given).
    bool Is_Current(const Pixel_Surface& surface, Texture_Use use, std::uint32_t key,
                    const TRect* needed = nullptr) const;
    // Sets the texture's sampling (it must be bound).
    void Sample(Gl_Texture& texture, int min_filter, int mag_filter, int wrap_u, int wrap_v);
    // Drops the copies not drawn since the frame.
    void Forget_Older_Than(long long frame);
    std::size_t Count() const { return entries_.size(); }
    long long Uploads() const { return uploads_; }
    // Texels sent to the driver by uploads so far.
    long long Uploaded_Texels() const { return uploaded_texels_; }

    // The parts of the source rectangle (inside the picture) of a keyed copy
    // that show: rectangles of whole tiles (cut to the source) that show
    // every pixel or some, the hidden ones left out, neighbours of one cover
    // joined.
    static void Cover(const Gl_Texture& texture, const TRect& source, std::vector<Covered_Rect>& parts);
    // Copies the source rectangle of a bottom-up copy pixel for pixel to the
    // framebuffer (height pixels high) with its top-left at x, y from the
    // framebuffer's top-left; what falls outside is left out. The scissor
    // test must be off; the framebuffer stays bound for reading.
    void Copy(const Gl_Texture& texture, const TRect& source, int x, int y, unsigned framebuffer, int height);
    long long Copies() const { return copies_; }

private:
    struct Key {
        std::uint64_t Surface;
        int Use;
        std::uint32_t Color_Key;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    // Sends the rectangle of the surface (all of it when whole) to the
    // bound texture.
    void Upload(Gl_Texture& texture, const Pixel_Surface& surface, Texture_Use use, std::uint32_t rgb_key,
                const TRect& rect, bool whole);
    void Delete(Gl_Texture& texture);

    Gl_State& state_;
    std::map<Key, Gl_Texture> entries_;
    std::vector<std::uint32_t> scratch_;
    long long uploads_ = 0, uploaded_texels_ = 0, copies_ = 0;
    // The framebuffer copies read from, and the texture attached to it.
    unsigned read_framebuffer_ = 0, attached_ = 0;
};

// Lines of text as alpha pictures: the interface draws the same texts frame
// after frame, and one quad per line is far cheaper than one per glyph. The
// lines share one atlas texture (white, the coverage as alpha) with a block
// of full coverage that colour fills use, so that text and fills drawn one
// after the other, as the HUD does, go to the driver as one draw. A line too
// big for the atlas has a texture of its own.
struct Gl_Text_Line {
    unsigned Name = 0;
    int Width = 0, Height = 0;
    int Left = 0, Top = 0;  // of the picture, from the pen and the cell's top
    float U0 = 0, V0 = 0, U1 = 1, V1 = 1;  // its place in the texture
    long long Last_Used = 0;
};

class Gl_Text_Cache {
public:
    static constexpr int kAtlas_Size = 512;

    explicit Gl_Text_Cache(Gl_State& state) : state_(state) {}
    ~Gl_Text_Cache();
    Gl_Text_Cache(const Gl_Text_Cache&) = delete;
    Gl_Text_Cache& operator=(const Gl_Text_Cache&) = delete;

    // The line's picture (Name 0 when it shows nothing). When the atlas is
    // full, before_clearing is called (quads still waiting to be drawn from
    // it must go first), then every other line in it is forgotten.
    const Gl_Text_Line& Get(const Font& font, std::string_view text, long long frame,
                            const std::function<void()>& before_clearing);
    // The atlas texture, and the texture coordinate (the same for u and v)
    // of a texel of full coverage in it.
    unsigned Full_Coverage(float& uv);
    void Forget_Older_Than(long long frame);
    std::size_t Count() const { return lines_.size(); }
    // How many times the atlas was full and started again.
    int Atlas_Clears() const { return clears_; }

private:
    void Make_Atlas();
    bool Place(int width, int height, int& x, int& y);

    Gl_State& state_;
    std::map<std::pair<std::uint64_t, std::string>, Gl_Text_Line> lines_;
    std::vector<std::uint8_t> coverage_;
    std::vector<std::uint32_t> texels_;
    unsigned atlas_ = 0;
    // Lines go left to right along shelves, one shelf below the other.
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    int clears_ = 0;
};

}  // namespace vantorex::platform

#pragma once
// A picture in memory: the off-screen surface of the game. Pixels are 32-bit
// values (0xAARRGGBB), row 0 at the top. The software blitter does what the
// game asks of a 2D surface: colour fills, copies with an optional source
// colour key, and nearest-neighbour stretching.
//
// Rectangles that leave the destination are clipped to it (a cursor at the
// right edge still shows its visible part); source rectangles that leave the
// source draw only the part that exists. Empty or inverted rectangles draw
// nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/d3d_types.h"
#include "platform/pixel_format.h"

namespace vantorex::platform {

// A number no other surface of the process has; a copy of a surface is
// another surface and gets its own.
class Surface_Id {
public:
    Surface_Id();
    Surface_Id(const Surface_Id&) : Surface_Id() {}
    Surface_Id& operator=(const Surface_Id&) { return *this; }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_;
};

class Pixel_Surface {
public:
    // Sizes below 1 become 1: a surface always has at least one pixel.
    Pixel_Surface(int width, int height, const Pixel_Format& format = Format_X8R8G8B8());

    int Width() const { return width_; }
    int Height() const { return height_; }
    const Pixel_Format& Format() const { return format_; }
    TRect Bounds() const { return {0, 0, width_, height_}; }

    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    std::uint32_t* Pixels() { return pixels_.data(); }
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    // Pixels per row (rows are packed).
    int Pitch() const { return width_; }

    // Pixel value; 0 outside the surface.
    std::uint32_t Pixel(int x, int y) const;
    // Writes one pixel; ignored outside the surface.
    void Set_Pixel(int x, int y, std::uint32_t value);

    // Source colour key: pixels whose red, green and blue bits equal the
    // key's are skipped by keyed blits from this surface. The top byte is
    // never compared, so a key matches whatever the alpha of a pixel.
    void Set_Color_Key(std::optional<std::uint32_t> key) { color_key_ = key; }
    std::optional<std::uint32_t> Color_Key() const { return color_key_; }

    // Fills the rectangle (clipped) with a raw pixel value.
    void Fill_Rect(const TRect& rect, std::uint32_t value);
    void Fill(std::uint32_t value) { Fill_Rect(Bounds(), value); }

    // Copies source_rect of source onto dest_rect of this surface, stretched
    // when the sizes differ. With keyed set and a colour key on the source,
    // key-coloured source pixels leave the destination as it was.
    void Blit(const TRect& dest_rect, const Pixel_Surface& source, const TRect& source_rect, bool keyed);

    // Counts changes, so a copy kept elsewhere (a GPU texture) knows when it
    // is stale. Whoever writes pixels through Row() or Pixels() says what it
    // changed: the whole surface, or the rectangle it wrote (clipped; an
    // empty one changes nothing).
    std::uint64_t Version() const { return version_; }
    void Mark_Changed() { Mark_Changed(Bounds()); }
    void Mark_Changed(const TRect& rect);
    // A rectangle holding every pixel changed since the surface was at the
    // version (empty when nothing was), so that a copy made then need only
    // take that part again. It may be larger than what changed, never
    // smaller: the surface keeps a few changes apart and joins the oldest
    // when more come.
    TRect Changed_Since(std::uint64_t version) const;
    // Copies kept elsewhere are keyed by this.
    std::uint64_t Id() const { return id_.Value(); }

private:
    void Blit_Same_Size(int dest_x, int dest_y, const Pixel_Surface& source, const TRect& source_rect, bool keyed);
    void Blit_Stretched(const TRect& dest_rect, const Pixel_Surface& source, const TRect& source_rect, bool keyed);

    int width_;
    int height_;
    Pixel_Format format_;
    std::vector<std::uint32_t> pixels_;
    std::optional<std::uint32_t> color_key_;
    std::uint64_t version_ = 0;
    // The latest changes, oldest first: each rectangle holds what changed
    // after the version before it, up to its own.
    struct Change {
        std::uint64_t Version;
        TRect Rect;
    };
    static constexpr int kKept_Changes = 8;
    std::array<Change, kKept_Changes> changes_{};
    int change_count_ = 0;
    Surface_Id id_;
};

// The intersection of two rectangles; empty (right <= left or bottom <= top)
// when they do not meet.
TRect Intersect_Rect(const TRect& a, const TRect& b);
inline bool Rect_Is_Empty(const TRect& r) { return r.right <= r.left || r.bottom <= r.top; }
// The smallest rectangle holding both; an empty one adds nothing.
TRect Joined_Rect(const TRect& a, const TRect& b);

}  // namespace vantorex::platform

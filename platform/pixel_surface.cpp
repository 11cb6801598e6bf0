/*
 * Holds a surface's pixels as one packed vector of 32-bit values and does fills and blits in
 * software, clipping each rectangle first. Every write reports its rectangle to Mark_Changed,
 * which bumps the version and keeps up to eight recent change rectangles for Changed_Since. Blit
 * copies rows directly when the sizes match and stretches by nearest neighbour otherwise. Both
 * paths read from a copy when a surface draws onto itself.
 */
#include "platform/pixel_surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace vantorex::platform {

namespace {

constexpr std::uint32_t kRGB_Bits = 0x00FFFFFF;

// Copies count pixels, leaving the destination where the source carries the key.
inline void Copy_Keyed_Row(std::uint32_t* dest, const std::uint32_t* source, int count, std::uint32_t key) {
    // Branch-free so the compiler can vectorise it.
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = source[i];
        dest[i] = ((s & kRGB_Bits) == key) ? dest[i] : s;
    }
}

}  // namespace

Surface_Id::Surface_Id() {
    // One counter, atomic and shared by all surfaces, so surfaces made on different threads still
    // get different ids. Counting starts at 1.
    static std::atomic<std::uint64_t> next{1};
    value_ = next++;
}

TRect Intersect_Rect(const TRect& a, const TRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

TRect Joined_Rect(const TRect& a, const TRect& b) {
    if (Rect_Is_Empty(a)) return b;
    if (Rect_Is_Empty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Sizes are raised to at least 1 before the pixel vector is sized, so Row and Bounds never see an
// empty surface. Every pixel starts at 0.
Pixel_Surface::Pixel_Surface(int width, int height, const Pixel_Format& format)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

std::uint32_t Pixel_Surface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Row(y)[x];
}

void Pixel_Surface::Set_Pixel(int x, int y, std::uint32_t value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = value;
    Mark_Changed({x, y, x + 1, y + 1});
}

void Pixel_Surface::Mark_Changed(const TRect& rect) {
    const TRect r = Intersect_Rect(rect, Bounds());
    if (Rect_Is_Empty(r)) return;
    // Only a change that touches the surface counts. The version rises by one per change, so a
    // copy that stored Version() sees any later write as a higher number.
    ++version_;
    if (r.left == 0 && r.top == 0 && r.right == width_ && r.bottom == height_) {
        // Everything before is covered by this change.
        changes_[0] = {version_, r};
        change_count_ = 1;
        return;
    }
    // With eight changes kept, the ninth joins the two oldest into slot 1 and shifts the rest
    // down. For example, versions 1..8 become a join of 1 and 2 kept under version 2, then 3..8,
    // then 9.
    if (change_count_ == kKept_Changes) {
        // The two oldest become one: a copy older than either takes both.
        changes_[1].Rect = Joined_Rect(changes_[0].Rect, changes_[1].Rect);
        std::copy(changes_.begin() + 1, changes_.end(), changes_.begin());
        --change_count_;
    }
    changes_[static_cast<std::size_t>(change_count_++)] = {version_, r};
}

TRect Pixel_Surface::Changed_Since(std::uint64_t version) const {
    TRect changed{0, 0, 0, 0};
    // Walks newest first and stops at the first change no newer than the asked version. The oldest
    // entry holds the join of everything before it, so even a very old version gets a rectangle
    // that covers all changes.
    for (int i = change_count_ - 1; i >= 0; --i) {
        const Change& change = changes_[static_cast<std::size_t>(i)];
        if (change.Version <= version) break;
        changed = Joined_Rect(changed, change.Rect);
    }
    return changed;
}

void Pixel_Surface::Fill_Rect(const TRect& rect, std::uint32_t value) {
    const TRect r = Intersect_Rect(rect, Bounds());
    if (Rect_Is_Empty(r)) return;
    const int count = r.right - r.left;
    for (int y = r.top; y < r.bottom; ++y) std::fill_n(Row(y) + r.left, count, value);
    Mark_Changed(r);
}

void Pixel_Surface::Blit(const TRect& dest_rect, const Pixel_Surface& source, const TRect& source_rect, bool keyed) {
    // An empty or inverted rectangle on either side draws nothing. Sizes are computed as long long
    // so extreme coordinates cannot overflow.
    if (Rect_Is_Empty(dest_rect) || Rect_Is_Empty(source_rect)) return;
    const long long dest_w = static_cast<long long>(dest_rect.right) - dest_rect.left;
    const long long dest_h = static_cast<long long>(dest_rect.bottom) - dest_rect.top;
    const long long source_w = static_cast<long long>(source_rect.right) - source_rect.left;
    const long long source_h = static_cast<long long>(source_rect.bottom) - source_rect.top;
    if (dest_w == source_w && dest_h == source_h) {
        // Same size: clip the source to its surface and move the destination
        // with it, then clip against the destination.
        const TRect s = Intersect_Rect(source_rect, source.Bounds());
        if (Rect_Is_Empty(s)) return;
        // The destination start moves by as much as clipping cut from the source's left and top.
        // For example, a source left of -5 clipped to 0 moves a destination left of 10 to 15.
        const int dx = dest_rect.left + (s.left - source_rect.left);
        const int dy = dest_rect.top + (s.top - source_rect.top);
        const TRect d = Intersect_Rect({dx, dy, dx + (s.right - s.left), dy + (s.bottom - s.top)}, Bounds());
        if (Rect_Is_Empty(d)) return;
        // The destination clip is then carried back into the source, so both rectangles keep the
        // same size and the same pixel pairing.
        const TRect clipped{s.left + (d.left - dx), s.top + (d.top - dy), s.left + (d.left - dx) + (d.right - d.left),
                            s.top + (d.top - dy) + (d.bottom - d.top)};
        Blit_Same_Size(d.left, d.top, source, clipped, keyed);
        Mark_Changed(d);
    } else {
        Blit_Stretched(dest_rect, source, source_rect, keyed);
        // The whole destination rectangle is marked, and Mark_Changed clips it. This may include
        // pixels the stretch skipped, which is allowed because a change may be larger than what
        // was written.
        Mark_Changed(dest_rect);
    }
}

void Pixel_Surface::Blit_Same_Size(int dest_x, int dest_y, const Pixel_Surface& source, const TRect& s, bool keyed) {
    const int w = s.right - s.left;
    const int h = s.bottom - s.top;
    const bool use_key = keyed && source.color_key_.has_value();
    // Copies the region out unkeyed into a temporary carrying this surface's key, then blits it
    // back with the caller's keyed flag. This way overlapping rows never read pixels already
    // overwritten.
    if (&source == this) {
        // Overlapping copy inside one surface: take the source out first.
        Pixel_Surface copy(w, h, format_);
        copy.color_key_ = color_key_;
        copy.Blit_Same_Size(0, 0, *this, s, false);
        Blit_Same_Size(dest_x, dest_y, copy, {0, 0, w, h}, keyed);
        return;
    }
    const std::uint32_t key = use_key ? (*source.color_key_ & kRGB_Bits) : 0;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* dest = Row(dest_y + y) + dest_x;
        const std::uint32_t* from = source.Row(s.top + y) + s.left;
        if (use_key)
            Copy_Keyed_Row(dest, from, w, key);
        else
            std::memcpy(dest, from, static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    }
}

void Pixel_Surface::Blit_Stretched(const TRect& dest_rect, const Pixel_Surface& source, const TRect& source_rect,
                                   bool keyed) {
    // Nearest neighbour, sampling the source at the centre of each
    // destination pixel (as a texture drawn with nearest filtering does).
    const TRect d = Intersect_Rect(dest_rect, Bounds());
    if (Rect_Is_Empty(d)) return;
    const long long dest_w = static_cast<long long>(dest_rect.right) - dest_rect.left;
    const long long dest_h = static_cast<long long>(dest_rect.bottom) - dest_rect.top;
    const long long source_w = static_cast<long long>(source_rect.right) - source_rect.left;
    const long long source_h = static_cast<long long>(source_rect.bottom) - source_rect.top;
    const auto source_x_of = [&](int x) {
        // Each destination pixel takes the source pixel under its centre. With a destination width
        // of 4 and a source width of 2, offsets 0..3 give (1,3,5,7)*2/8 = 0,0,1,1.
        return source_rect.left + ((2LL * (x - dest_rect.left) + 1) * source_w) / (2 * dest_w);
    };
    const auto source_y_of = [&](int y) {
        return source_rect.top + ((2LL * (y - dest_rect.top) + 1) * source_h) / (2 * dest_h);
    };
    // Keep a private copy when drawing a surface onto itself.
    const Pixel_Surface* from = &source;
    std::optional<Pixel_Surface> copy;
    if (&source == this) {
        copy.emplace(*this);
        from = &*copy;
    }
    std::vector<int> columns;
    columns.reserve(static_cast<std::size_t>(d.right - d.left));
    for (int x = d.left; x < d.right; ++x) {
        const long long sx = source_x_of(x);
        // Columns that fall outside the source become -1 and are skipped, as are rows outside it
        // in the loop below.
        columns.push_back(sx >= 0 && sx < source.Width() ? static_cast<int>(sx) : -1);
    }
    const bool use_key = keyed && source.color_key_.has_value();
    const std::uint32_t key = use_key ? (*source.color_key_ & kRGB_Bits) : 0;
    for (int y = d.top; y < d.bottom; ++y) {
        const long long sy = source_y_of(y);
        if (sy < 0 || sy >= source.Height()) continue;
        const std::uint32_t* source_row = from->Row(static_cast<int>(sy));
        std::uint32_t* dest = Row(y) + d.left;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] < 0) continue;
            const std::uint32_t s = source_row[columns[i]];
            if (use_key && (s & kRGB_Bits) == key) continue;
            dest[i] = s;
        }
    }
}

}  // namespace vantorex::platform

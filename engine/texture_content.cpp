#include "engine/texture_content.h"

#include <algorithm>
#include <cmath>

#include "platform/pixel_surface.h"

namespace vantorex {

std::optional<Texture_Area> Non_Black_Area(const platform::Pixel_Surface& picture, const Texture_Area& area) {
    const int width = picture.Width(), height = picture.Height();
    const float u0 = std::min(area.U0, area.U1), u1 = std::max(area.U0, area.U1);
    const float v0 = std::min(area.V0, area.V1), v1 = std::max(area.V0, area.V1);
    if (!std::isfinite(u0) || !std::isfinite(u1) || !std::isfinite(v0) || !std::isfinite(v1) || u1 - u0 > 2 ||
        v1 - v0 > 2)
        return Texture_Area{u0, v0, u1, v1};  // a tiled area (or a damaged one) is kept whole
    // A bilinear sample reads the two texels whose centres lie within one
    // texel of it; the texels of the area and one beyond each edge, taken
    // round the far edge as wrapping does.
    const int x_first = static_cast<int>(std::floor(u0 * static_cast<float>(width))) - 1;
    const int x_last = static_cast<int>(std::ceil(u1 * static_cast<float>(width)));
    const int y_first = static_cast<int>(std::floor(v0 * static_cast<float>(height))) - 1;
    const int y_last = static_cast<int>(std::ceil(v1 * static_cast<float>(height)));
    const auto wrap = [](int i, int size) { return ((i % size) + size) % size; };
    int left = x_last + 1, right = x_first - 1, top = y_last + 1, bottom = y_first - 1;
    for (int y = y_first; y <= y_last; ++y) {
        const std::uint32_t* row = picture.Row(wrap(y, height));
        for (int x = x_first; x <= x_last; ++x) {
            if ((row[wrap(x, width)] & 0xFFFFFFu) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < left) return std::nullopt;
    // Texel i spans i .. i + 1 and is read by samples short of a texel from
    // its centre; half a texel more on each side is the margin for rounding.
    const auto u = [width](int x) { return static_cast<float>(x) / static_cast<float>(width); };
    const auto v = [height](int y) { return static_cast<float>(y) / static_cast<float>(height); };
    return Texture_Area{std::max(u0, u(left - 1)), std::max(v0, v(top - 1)), std::min(u1, u(right + 2)),
                        std::min(v1, v(bottom + 2))};
}

std::optional<Texture_Area> Texture_Content::Area(const platform::Pixel_Surface& picture, const Texture_Area& area) {
    if (picture.Version() != version_) {
        entries_.clear();
        version_ = picture.Version();
    }
    for (const Entry& entry : entries_)
        if (entry.Asked == area) return entry.Found;
    entries_.push_back({area, Non_Black_Area(picture, area)});
    return entries_.back().Found;
}

}  // namespace vantorex

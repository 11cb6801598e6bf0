#pragma once
// Where a picture drawn as an added effect can show at all. A quad blended
// by adding its texture (or by its texture's colour) changes nothing where
// the texture is black, and most effect frames are a bright shape in a black
// square: the quad cut down to the part round the shape draws the same
// pixels while the software rasteriser fills far fewer.

#include <cstdint>
#include <optional>
#include <vector>

namespace vantorex {

namespace platform {
class Pixel_Surface;
}

// A rectangle of texture coordinates, (U0, V0) its top-left corner.
struct Texture_Area {
    float U0 = 0, V0 = 0, U1 = 1, V1 = 1;
    friend bool operator==(const Texture_Area&, const Texture_Area&) = default;
};

// The part of `area` outside which every sample of the picture is black,
// sampled with bilinear filtering and wrapping texture coordinates (so
// texels just outside the area, on the far edge too, count): the box of the
// non-black texels any sample in the area reads, widened by a texel on each
// side and cut to the area. A flipped area (U0 > U1 or V0 > V1) is read as
// its upright self and the result is upright. None when the area reads only
// black.
std::optional<Texture_Area> Non_Black_Area(const platform::Pixel_Surface& picture, const Texture_Area& area);

// The answers for one picture, each area worked out once; forgotten when the
// picture's pixels change.
class Texture_Content {
public:
    std::optional<Texture_Area> Area(const platform::Pixel_Surface& picture, const Texture_Area& area);

private:
    struct Entry {
        Texture_Area Asked;
        std::optional<Texture_Area> Found;
    };
    std::uint64_t version_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace vantorex

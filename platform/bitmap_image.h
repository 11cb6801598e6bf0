#pragma once
// A decoded picture file (bmp or jpg): opaque colours, row 0 at the top.

#include <cstdint>
#include <vector>

namespace vantorex::platform {

struct Bitmap_Image {
    int Width = 0;
    int Height = 0;
    // Bits per pixel of the file (1, 4, 8, 16, 24 or 32; 24 for jpg). The
    // surface factory asks for a texture depth like the picture's own.
    int Bits = 0;
    // Width * Height values 0xFFRRGGBB, row by row from the top.
    std::vector<std::uint32_t> Pixels;

    std::uint32_t Pixel(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// The largest picture the readers accept: 16384 pixels a side and 64 M
// pixels in all (256 MB decoded). A header that claims more is refused
// before anything is allocated.
inline constexpr int kMax_Image_Side = 16384;
inline constexpr long long kMax_Image_Pixels = 64LL * 1024 * 1024;

}  // namespace vantorex::platform

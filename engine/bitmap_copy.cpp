/*
 * Both copies build a temporary surface of the source's size in the destination's pixel format,
 * fill it, and blit it unkeyed over the destination's full bounds. That blit stretches the picture
 * when the sizes differ. CopyBitmapToSurface then may rewrite alpha in place, while
 * CopyRGBABufferToSurface packs each RGBA value into the masks itself.
 */
#include "engine/bitmap_copy.h"

#include <algorithm>
#include <bit>

namespace vantorex {

namespace {

// Shift and loss of one channel mask, for cutting 8-bit values to it.
struct Mask_Channel {
    std::uint32_t mask;
    int shift = 0;
    int loss = 8;
    explicit Mask_Channel(std::uint32_t m) : mask(m) {
        if (mask != 0) {
            // Example: mask 0x0000F800 gives shift 11 and width 5, so loss 3; an 8-bit 0xFF
            // becomes 0x1F, then 0xF800.
            shift = std::countr_zero(mask);
            const int width = std::popcount(mask);
            loss = width >= 8 ? 0 : 8 - width;
        }
    }
    std::uint32_t Place(std::uint32_t value) const {
        // A channel the format lacks adds no bits.
        if (mask == 0) return 0;
        return ((value >> loss) << shift) & mask;
    }
};

}  // namespace

bool CopyBitmapToSurface(bool /*is_texture*/, TWDirectDrawBasicSurface& destination, Td3dTextr flags,
                         const platform::Bitmap_Image& bitmap) {
    platform::Pixel_Surface* dest = destination.Surface();
    if (!dest || bitmap.Width < 1 || bitmap.Height < 1) return false;
    platform::Pixel_Surface picture(bitmap.Width, bitmap.Height, dest->Format());
    // The bitmap's 32-bit values are copied as they are into the picture of the destination's
    // format.
    std::copy(bitmap.Pixels.begin(), bitmap.Pixels.end(), picture.Pixels());
    dest->Blit(dest->Bounds(), picture, picture.Bounds(), false);

    const std::uint32_t alpha = destination.AlphaMask();
    // Only a destination with an alpha mask can carry transparency; when both flags are set, white
    // wins.
    if (alpha != 0 && (flags & (d3dTRANSPARENTWHITE | d3dTRANSPARENTBLACK)) != 0) {
        const std::uint32_t colour_bits = destination.RedMask() | destination.GreenMask() | destination.BlueMask();
        // White means every colour bit set and black means none; only an exact match after masking
        // loses its alpha.
        const std::uint32_t key = (flags & d3dTRANSPARENTWHITE) ? colour_bits : 0;
        std::uint32_t* p = dest->Pixels();
        const std::size_t count = static_cast<std::size_t>(dest->Width()) * dest->Height();
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t colour = p[i] & colour_bits;
            // Alpha the pixel had is dropped first, so a matching pixel ends with alpha 0 and
            // every other pixel gets the full alpha mask.
            p[i] = colour == key ? colour : colour | alpha;
        }
        // The pixels were written through Pixels() directly, so the whole surface is recorded as
        // changed.
        dest->Mark_Changed();
    }
    return true;
}

bool CopyRGBABufferToSurface(TWDirectDrawBasicSurface& destination, const TTgaImage& image) {
    platform::Pixel_Surface* dest = destination.Surface();
    if (!dest || image.Width < 1 || image.Height < 1) return false;
    const Mask_Channel red(destination.RedMask()), green(destination.GreenMask()), blue(destination.BlueMask()),
        alpha(destination.AlphaMask());
    platform::Pixel_Surface picture(image.Width, image.Height, dest->Format());
    std::uint32_t* out = picture.Pixels();
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
        const std::uint32_t v = image.Pixels[i];
        // Each tga value is read with red in the top byte and alpha in the low byte.
        out[i] = red.Place(v >> 24) | green.Place((v >> 16) & 0xFF) | blue.Place((v >> 8) & 0xFF) |
                 alpha.Place(v & 0xFF);
    }
    dest->Blit(dest->Bounds(), picture, picture.Bounds(), false);
    return true;
}

}  // namespace vantorex

#pragma once
// Copies of decoded pictures into surfaces, converted to the surface's
// format and stretched to its size.

#include "engine/basic_surface.h"
#include "engine/surface_kinds.h"
#include "engine/tga_image.h"
#include "platform/bitmap_image.h"

namespace vantorex {

// Copies the bitmap over the whole destination. A bitmap is opaque: on a
// destination with alpha every pixel gets full alpha, except that with
// d3dTRANSPARENTWHITE (or else d3dTRANSPARENTBLACK) pixels of exactly that
// colour get alpha 0. False when the destination is not active.
bool CopyBitmapToSurface(bool is_texture, TWDirectDrawBasicSurface& destination, Td3dTextr flags,
                         const platform::Bitmap_Image& bitmap);

// Copies a tga image with its alpha over the whole destination, each channel
// cut to the destination's masks. False when the destination is not active.
bool CopyRGBABufferToSurface(TWDirectDrawBasicSurface& destination, const TTgaImage& image);

}  // namespace vantorex

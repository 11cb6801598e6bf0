#pragma once
// Reader of Windows bitmap files: 1-, 4- and 8-bit palettes, 16-bit 5-5-5 and
// bit-field formats (5-6-5 and others), 24 and 32 bits; bottom-up and
// top-down rows; the 12-byte core header, the 40-byte info header and its
// longer V2 to V5 forms. Alpha in 32-bit files is ignored, as a screen copy
// of the picture would ignore it. Run-length compressed files are refused.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/bitmap_image.h"

namespace vantorex::platform {

// Decodes a whole bmp file. Raises Game_Error with a one-line reason for a
// file it refuses (truncated, lying or unsupported); never reads outside
// the given bytes.
Bitmap_Image Read_Bmp(std::span<const std::uint8_t> file);

}  // namespace vantorex::platform

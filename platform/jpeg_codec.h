#pragma once
// JPEG files through libjpeg. Greyscale pictures come out as grey colours. A
// corrupt or truncated file is an error, never a process exit and never a
// half-grey picture.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bitmap_image.h"

namespace vantorex::platform {

// Decodes a whole jpg file (Bits = 24). Raises Game_Error with a one-line
// reason for a file it refuses.
Bitmap_Image Read_Jpeg(std::span<const std::uint8_t> file);

// Encodes a picture (quality 1..100); greyscale writes one channel (the
// green of each pixel). Used to make test pictures and sample content.
std::vector<std::uint8_t> Write_Jpeg(const Bitmap_Image& image, int quality, bool greyscale = false);

}  // namespace vantorex::platform

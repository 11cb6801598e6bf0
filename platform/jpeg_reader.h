#pragma once
// Reader of JPEG files through libjpeg. Greyscale pictures come out as grey
// colours. A corrupt or truncated file is an error, never a process exit and
// never a half-grey picture.

#include <cstdint>
#include <span>

#include "platform/bitmap_image.h"

namespace vantorex::platform {

// Decodes a whole jpg file (Bits = 24). Raises Game_Error with a one-line
// reason for a file it refuses.
Bitmap_Image Read_Jpeg(std::span<const std::uint8_t> file);

}  // namespace vantorex::platform

#pragma once
// Pictures to PNG files (screenshots).

#include <string>

#include "platform/pixel_surface.h"

namespace vantorex::platform {

// Writes the surface's red, green and blue as an 8-bit RGB PNG. False with
// the reason when the file cannot be written; a partial file is removed.
bool Write_Png(const std::string& path, const Pixel_Surface& surface, std::string& error);

}  // namespace vantorex::platform

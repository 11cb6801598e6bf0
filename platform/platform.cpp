/*
 * Checks a requested surface size against 1..kMax_Surface_Side and turns an allocation failure
 * into an error string, so callers get either a surface or a reason, never an exception.
 */
#include "platform/platform.h"

#include <new>

namespace vantorex::platform {

Surface_Result Make_Surface(int width, int height, const Pixel_Format& format) {
    Surface_Result result;
    if (width < 1 || height < 1 || width > kMax_Surface_Side || height > kMax_Surface_Side) {
        result.Error = "Invalid surface size " + std::to_string(width) + " x " + std::to_string(height);
        return result;
    }
    // Surfaces are stored as 32-bit pixels whatever the asked depth.
    Pixel_Format stored = format.Has_Alpha() ? Format_A8R8G8B8() : Format_X8R8G8B8();
    try {
        result.Surface = std::make_shared<Pixel_Surface>(width, height, stored);
    } catch (const std::bad_alloc&) {
        result.Error = "Out of memory";
    }
    return result;
}

}  // namespace vantorex::platform

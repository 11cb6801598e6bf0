/*
 * Encodes a surface as an 8-bit RGB PNG into a string through libpng's custom write callbacks,
 * then hands the bytes to the atomic file writer. A libpng error jumps back into Write_Png, which
 * frees the libpng structures and reports the path.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <string>
#include <vector>

#include "foundation/atomic_file.h"

namespace vantorex::platform {

namespace {

// libpng write callback that appends each chunk of encoded bytes to the string given as the io
// pointer.
void Append_Bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), length);
}

// Nothing to flush, since the bytes only go to memory.
void Flush_Nothing(png_structp) {}

}  // namespace

// The picture is encoded in memory and written through the atomic writer,
// so a failed or interrupted screenshot never leaves a cut file in place of
// an earlier one.
bool Write_Png(const std::string& path, const Pixel_Surface& surface, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        error = "Out of memory";
        return false;
    }
    std::string bytes;
    // The output string and row buffer are made before setjmp, so they exist and are destroyed
    // normally when the error path returns.
    std::vector<png_byte> row(static_cast<std::size_t>(surface.Width()) * 3);
    // libpng reports its failures by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "Cannot write " + path;
        return false;
    }
    png_set_write_fn(png, &bytes, Append_Bytes, Flush_Nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()), static_cast<png_uint_32>(surface.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint32_t* pixels = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            // Each pixel's red, green and blue bytes go out in that order, and the top byte is
            // dropped.
            row[x * 3 + 0] = static_cast<png_byte>(pixels[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(pixels[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(pixels[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::string reason;
    if (!Write_File_Atomically(path, bytes, &reason)) {
        error = "Cannot write " + path + (reason.empty() ? "" : ": " + reason);
        return false;
    }
    return true;
}

}  // namespace vantorex::platform

/*
 * Decodes an in-memory Targa file of raw or run-length true-colour pixels into a TTgaImage of
 * packed RGBA values, top row first. Read_Tga checks the 18-byte header and rejects any file it
 * cannot take with a Game_Error before allocating. It then reads pixels through a bounds-checked
 * cursor and places each one in its picture row.
 */
#include "engine/tga_image.h"

#include <string>

#include "foundation/game_error.h"
#include "platform/bitmap_image.h"

namespace vantorex {

namespace {

[[noreturn]] void Refuse(const std::string& reason) { throw Game_Error("tga: " + reason); }

}  // namespace

TTgaImage Read_Tga(std::span<const std::uint8_t> file) {
    if (file.size() < 18) Refuse("file too short for a header");
    const std::size_t id_length = file[0];
    const int color_map_type = file[1];
    const int image_type = file[2];
    if (color_map_type != 0) Refuse("colour-mapped files are not supported");
    if (image_type != 2 && image_type != 10) Refuse("unsupported image type " + std::to_string(image_type));
    TTgaImage image;
    // Width and height are little-endian 16-bit fields at bytes 12 and 14, so each is at most
    // 65535.
    image.Width = static_cast<std::uint16_t>(file[12] | (file[13] << 8));
    image.Height = static_cast<std::uint16_t>(file[14] | (file[15] << 8));
    image.Bits = file[16];
    // The game's pictures mark a top-first file with the descriptor's 0x02
    // bit; the 0x20 origin bit is not looked at.
    const bool top_down = (file[17] & 0x02) != 0;
    if (image.Bits != 24 && image.Bits != 32)
        Refuse("unsupported depth of " + std::to_string(image.Bits) + " bits per pixel");
    if (image.Width == 0 || image.Height == 0) Refuse("empty picture");
    const std::size_t width = image.Width;
    const std::size_t height = image.Height;
    const std::size_t pixel_count = width * height;
    // 65535 by 65535 pixels still fits in size_t, so the product cannot wrap before this cap is
    // checked.
    if (static_cast<long long>(pixel_count) > platform::kMax_Image_Pixels) Refuse("picture too large");

    // Pixel data follows the 18-byte header and the id field whose length is byte 0. No colour map
    // lies between them, since colour-mapped files were refused.
    std::size_t at = 18 + id_length;
    if (at > file.size()) Refuse("identification field runs past the end of the file");
    const std::size_t bytes_per_pixel = image.Bits / 8;
    const std::size_t remaining = file.size() - at;
    // Refuse a file too short for its picture before allocating it: raw data
    // needs every pixel, run-length data at least one packet per 128 pixels.
    if (image_type == 2 && remaining / bytes_per_pixel < pixel_count)
        Refuse("pixel data runs past the end of the file");
    // For example, 100 by 100 pixels at 24 bits need at least 79 packets of 4 bytes, which is 316
    // bytes.
    if (image_type == 10 && remaining / (1 + bytes_per_pixel) < (pixel_count + 127) / 128)
        Refuse("pixel data runs past the end of the file");

    image.Pixels.resize(pixel_count);
    const auto read_pixel = [&]() -> std::uint32_t {
        if (file.size() - at < bytes_per_pixel) Refuse("pixel data runs past the end of the file");
        const std::uint32_t b = file[at], g = file[at + 1], r = file[at + 2];
        const std::uint32_t a = bytes_per_pixel == 4 ? file[at + 3] : 255;
        at += bytes_per_pixel;
        if (a < 255) image.HasAlpha = true;
        // The file holds blue, green, red; here red goes to the top byte. So file bytes 10 20 30
        // of a 24-bit file give 0x302010FF.
        return (r << 24) | (g << 16) | (b << 8) | a;
    };
    // Pixels arrive in file order; a file row lands on the picture row the
    // 0x02 bit says.
    const auto store = [&](std::size_t index, std::uint32_t value) {
        const std::size_t file_row = index / width;
        // Without the bit the file is bottom-up: with height 4, file row 0 lands on picture row 3.
        const std::size_t row = top_down ? file_row : height - 1 - file_row;
        image.Pixels[row * width + index % width] = value;
    };

    if (image_type == 2) {
        for (std::size_t i = 0; i < pixel_count; ++i) store(i, read_pixel());
    } else {
        std::size_t i = 0;
        while (i < pixel_count) {
            if (at >= file.size()) Refuse("pixel data runs past the end of the file");
            const std::uint8_t header = file[at++];
            // The low seven bits hold count minus one, so a packet covers 1 to 128 pixels. The
            // 0x80 bit marks one value repeated count times; otherwise count raw values follow.
            const std::size_t count = (header & 0x7Fu) + 1;
            if (count > pixel_count - i) Refuse("run-length packet runs past the end of the picture");
            if (header & 0x80) {
                const std::uint32_t value = read_pixel();
                for (std::size_t k = 0; k < count; ++k) store(i++, value);
            } else {
                for (std::size_t k = 0; k < count; ++k) store(i++, read_pixel());
            }
        }
    }
    return image;
}

}  // namespace vantorex

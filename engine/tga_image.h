#pragma once
// The game's own reader of Targa files: uncompressed (type 2) and run-length
// (type 10) true-colour pictures of 24 or 32 bits.

#include <cstdint>
#include <span>
#include <vector>

namespace vantorex {

struct TTgaImage {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    // The file's pixel depth: 24 or 32.
    std::uint16_t Bits = 0;
    // Width * Height values R shl 24 + G shl 16 + B shl 8 + A, top row first;
    // A is 255 for 24-bit files.
    std::vector<std::uint32_t> Pixels;
    // A 32-bit file has a pixel whose alpha is below 255.
    bool HasAlpha = false;
};

// Decodes a whole tga file. Row order follows the origin bit (0x20) of the
// image descriptor: set means the file's first row is the top one. Raises
// Game_Error with a one-line reason for a colour-mapped, unsupported, short
// or lying file; never reads or writes outside its buffers.
TTgaImage Read_Tga(std::span<const std::uint8_t> file);

}  // namespace vantorex

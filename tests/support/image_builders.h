/*
 * Builds bmp and tga files in memory, byte by byte, for the picture readers' tests. A Bmp_Recipe
 * or Tga_Recipe describes the picture, and Make_Bmp or Make_Tga lays down the header, then any
 * palette or id, then the pixels in file order. Each pixel comes from the recipe's callback, which
 * is given coordinates counted from the top. Put16 and Put32 write numbers low byte first, as both
 * formats store them, and Pattern_RGB gives colours to fill the pictures with.
 */
#pragma once
// Picture files made byte by byte for the tests: bmp and tga in every
// variant the readers take, plus a colour pattern to fill them with.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantorex::test {

// A pattern with a distinct colour at every pixel of a small picture.
inline std::uint32_t Pattern_RGB(int x, int y) {
    // Each channel is kept to 8 bits; for (1, 0) red is 37, green 7 and blue 19, giving 0x250713.
    return (static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16) |
           (static_cast<std::uint32_t>((y * 53 + 7) & 0xFF) << 8) | static_cast<std::uint32_t>((x * 19 + y * 3) & 0xFF);
}

// Bits of v above the low 16 are dropped.
inline void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so 0x11223344 is written as 44 33 22 11.
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

struct Bmp_Recipe {
    int Width = 4;
    int Height = 3;
    int Bits = 24;
    bool Top_Down = false;
    // 12 selects the core header, with 16-bit width and height and 3-byte palette entries; every
    // other size uses the 40-byte layout, zero-padded up to the size.
    int Header_Size = 40;       // 12, 40, 52, 56, 108 or 124
    std::uint32_t Compression = 0;  // 0 BI_RGB, 3 BI_BITFIELDS
    // Written inside the header only when Header_Size is at least 52 (the fourth from 56), or
    // after a 40-byte header when Compression is 3.
    std::uint32_t Masks[4] = {0, 0, 0, 0};
    std::vector<std::uint32_t> Palette;  // 0xRRGGBB entries
    // The stored value of pixel (x, y), y counted from the top: a palette
    // index, a raw 16- or 32-bit value, or 0xRRGGBB for 24 bits.
    std::function<std::uint32_t(int x, int y)> Value;
};

inline std::vector<std::uint8_t> Make_Bmp(const Bmp_Recipe& s) {
    const bool core = s.Header_Size == 12;
    const bool masks_after = s.Compression == 3 && s.Header_Size == 40;
    const std::size_t entry = core ? 3 : 4;
    const std::size_t palette_bytes = s.Palette.size() * entry;
    // With a 40-byte header and no palette the pixels start at 14 + 40 = 54.
    const std::size_t offset = 14 + s.Header_Size + (masks_after ? 12 : 0) + palette_bytes;
    // Rows are padded to whole 4-byte words: 3 pixels at 24 bits need 72 bits, which round up to
    // 12 bytes, 3 of them padding.
    const std::size_t stride = ((static_cast<std::size_t>(s.Width) * s.Bits + 31) / 32) * 4;
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, static_cast<std::uint32_t>(offset + stride * s.Height));
    Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(offset));
    Put32(b, static_cast<std::uint32_t>(s.Header_Size));
    if (core) {
        Put16(b, s.Width);
        Put16(b, s.Height);
        Put16(b, 1);
        Put16(b, s.Bits);
    } else {
        Put32(b, static_cast<std::uint32_t>(s.Width));
        // A negative height marks a top-down picture; the core header has no room for it, so there
        // Top_Down only changes the row order.
        Put32(b, static_cast<std::uint32_t>(s.Top_Down ? -s.Height : s.Height));
        Put16(b, 1);
        Put16(b, s.Bits);
        Put32(b, s.Compression);
        Put32(b, static_cast<std::uint32_t>(stride * s.Height));
        Put32(b, 2835);
        Put32(b, 2835);
        // The palette's entry count goes into the colours-used field.
        Put32(b, static_cast<std::uint32_t>(s.Palette.size()));
        Put32(b, 0);
        if (s.Header_Size >= 52) {
            for (int i = 0; i < 3; ++i) Put32(b, s.Masks[i]);
            if (s.Header_Size >= 56) Put32(b, s.Masks[3]);
        }
        while (b.size() < 14u + s.Header_Size) b.push_back(0);
        if (masks_after)
            for (int i = 0; i < 3; ++i) Put32(b, s.Masks[i]);
    }
    for (std::uint32_t c : s.Palette) {
        b.push_back(static_cast<std::uint8_t>(c));
        b.push_back(static_cast<std::uint8_t>(c >> 8));
        b.push_back(static_cast<std::uint8_t>(c >> 16));
        if (!core) b.push_back(0);
    }
    for (int file_row = 0; file_row < s.Height; ++file_row) {
        // The file holds rows bottom first unless Top_Down, so each file row is mapped back to a y
        // from the top.
        const int y = s.Top_Down ? file_row : s.Height - 1 - file_row;
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < s.Width; ++x) {
            const std::uint32_t v = s.Value(x, y);
            switch (s.Bits) {
                // The leftmost pixel takes the highest bit; at 4 bits an even x takes the high
                // nibble.
                case 1: row[x / 8] |= static_cast<std::uint8_t>((v & 1) << (7 - x % 8)); break;
                case 4: row[x / 2] |= static_cast<std::uint8_t>((v & 0xF) << (x % 2 ? 0 : 4)); break;
                case 8: row[x] = static_cast<std::uint8_t>(v); break;
                case 16:
                    row[2 * x] = static_cast<std::uint8_t>(v);
                    row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                    break;
                case 24:
                    // The low byte of 0xRRGGBB is blue, so the stored order is blue, green, red.
                    row[3 * x] = static_cast<std::uint8_t>(v);
                    row[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                    row[3 * x + 2] = static_cast<std::uint8_t>(v >> 16);
                    break;
                case 32:
                    for (int k = 0; k < 4; ++k) row[4 * x + k] = static_cast<std::uint8_t>(v >> (8 * k));
                    break;
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// A 24-bit bottom-up bmp of the given colours (0xRRGGBB, top row first).
inline std::vector<std::uint8_t> Make_Bmp_24(int width, int height, const std::function<std::uint32_t(int, int)>& rgb) {
    Bmp_Recipe s;
    s.Width = width;
    s.Height = height;
    s.Value = rgb;
    return Make_Bmp(s);
}

struct Tga_Recipe {
    int Width = 4;
    int Height = 3;
    int Bits = 24;
    int Type = 2;              // 2 raw, 10 run-length
    std::uint8_t Descriptor = 0;  // 0x02: first row is the top one (0x20 is not looked at)
    std::string Id;
    // Colour of (x, y), y from the top, as 0xAARRGGBB.
    std::function<std::uint32_t(int x, int y)> Argb;
};

// Run-length packets mixing runs and raw packets, for any picture.
inline std::vector<std::uint8_t> Make_Tga(const Tga_Recipe& s) {
    // The colour-map fields stay zero; offsets 12 to 15 hold width and height low byte first.
    std::vector<std::uint8_t> b(18, 0);
    b[0] = static_cast<std::uint8_t>(s.Id.size());
    b[2] = static_cast<std::uint8_t>(s.Type);
    b[12] = static_cast<std::uint8_t>(s.Width);
    b[13] = static_cast<std::uint8_t>(s.Width >> 8);
    b[14] = static_cast<std::uint8_t>(s.Height);
    b[15] = static_cast<std::uint8_t>(s.Height >> 8);
    b[16] = static_cast<std::uint8_t>(s.Bits);
    b[17] = s.Descriptor;
    b.insert(b.end(), s.Id.begin(), s.Id.end());
    const bool top_down = (s.Descriptor & 0x02) != 0;
    std::vector<std::uint32_t> order;  // pixels in file order
    for (int file_row = 0; file_row < s.Height; ++file_row) {
        const int y = top_down ? file_row : s.Height - 1 - file_row;
        for (int x = 0; x < s.Width; ++x) order.push_back(s.Argb(x, y));
    }
    const auto put_pixel = [&](std::uint32_t p) {
        b.push_back(static_cast<std::uint8_t>(p));
        b.push_back(static_cast<std::uint8_t>(p >> 8));
        b.push_back(static_cast<std::uint8_t>(p >> 16));
        // Stored as blue, green, red, with alpha only at 32 bits; any other Bits value gets three
        // bytes.
        if (s.Bits == 32) b.push_back(static_cast<std::uint8_t>(p >> 24));
    };
    if (s.Type == 2) {
        for (std::uint32_t p : order) put_pixel(p);
        return b;
    }
    std::size_t i = 0;
    // A packet header with its high bit set repeats one pixel (low seven bits + 1) times; with it
    // clear, that many raw pixels follow; both kinds hold at most 128.
    while (i < order.size()) {
        std::size_t run = 1;
        while (i + run < order.size() && run < 128 && order[i + run] == order[i]) ++run;
        if (run >= 2) {
            b.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
            put_pixel(order[i]);
            i += run;
        } else {
            std::size_t raw = 1;
            // A raw packet stops before two equal neighbours so that they can start a run: A B C C
            // gives a raw packet of A and B (header 1), then a run of two C (header 0x81).
            while (i + raw < order.size() && raw < 128 &&
                   !(i + raw + 1 < order.size() && order[i + raw] == order[i + raw + 1]))
                ++raw;
            b.push_back(static_cast<std::uint8_t>(raw - 1));
            for (std::size_t k = 0; k < raw; ++k) put_pixel(order[i + k]);
            i += raw;
        }
    }
    return b;
}

}  // namespace vantorex::test

/*
 * Decodes a BMP file held in memory into a Bitmap_Image of opaque 0xFFRRGGBB pixels with row 0 at
 * the top. Read_Header checks the signature, header size, compression, depth and size limits, and
 * throws a Game_Error for anything it refuses. Read_Bmp then builds the palette for depths of 8
 * bits or less, checks that the pixel data fits inside the file, and picks colour masks. Finally
 * it converts each stored row, flipping bottom-up files. Byte_Reader reads little-endian values
 * without bounds checks, so every read is preceded by a Has check that covers it.
 */
#include "platform/bmp_reader.h"

#include <bit>
#include <string>

#include "foundation/game_error.h"

namespace vantorex::platform {

namespace {

// Compression codes from the info header: only RGB and the two bit-field kinds are decoded,
// run-length kinds are refused.
constexpr std::uint32_t kBI_RGB = 0;
constexpr std::uint32_t kBI_RLE8 = 1;
constexpr std::uint32_t kBI_RLE4 = 2;
constexpr std::uint32_t kBI_BITFIELDS = 3;
constexpr std::uint32_t kBI_ALPHABITFIELDS = 6;

// Every refusal throws with a "bmp: " prefix; no partial image is ever returned.
[[noreturn]] void Refuse(const std::string& reason) { throw Game_Error("bmp: " + reason); }

class Byte_Reader {
public:
    explicit Byte_Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool Has(std::size_t offset, std::size_t count) const {
        // Comparing count with the remaining size avoids the wrap that offset + count could cause;
        // with size 10, offset 8 and count 3, 3 <= 2 fails.
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint16_t U16(std::size_t offset) const {
        return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    std::uint32_t U32(std::size_t offset) const {
        return static_cast<std::uint32_t>(bytes_[offset]) | (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
    }
    // Reinterpreting the bits lets a stored 0xFFFFFF9C read as -100, which marks a top-down file.
    std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    const std::uint8_t* At(std::size_t offset) const { return bytes_.data() + offset; }

private:
    std::span<const std::uint8_t> bytes_;
};

// One colour channel described by a bit mask: the value is scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t maximum = 0;

    // For mask 0x03E0, shift is 5 and maximum is 31.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (mask != 0) {
            shift = std::countr_zero(mask);
            maximum = mask >> shift;
        }
    }
    std::uint32_t Value(std::uint32_t pixel) const {
        if (maximum == 0) return 0;
        const std::uint64_t v = (pixel & mask) >> shift;
        // Rounds to the nearest 0..255 value: with maximum 31, v = 16 gives (4080 + 15) / 31 =
        // 132. The 64-bit product avoids overflow for full 32-bit masks.
        return static_cast<std::uint32_t>((v * 255 + maximum / 2) / maximum);
    }
};

struct Header {
    long long width = 0;
    long long height = 0;  // negative: rows stored top-down
    int bits = 0;
    std::uint32_t compression = kBI_RGB;
    std::uint32_t colors_used = 0;
    std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    bool have_masks = false;
    std::size_t palette_offset = 0;
    // Palette entries are blue, green, red and a spare byte; the 12-byte core header uses 3-byte
    // entries.
    std::size_t palette_entry_size = 4;
};

Header Read_Header(const Byte_Reader& in) {
    // 18 bytes cover the 14-byte file header and the info header's size field.
    if (!in.Has(0, 18)) Refuse("file too short for a header");
    if (in.At(0)[0] != 'B' || in.At(0)[1] != 'M') Refuse("not a bmp file (no BM signature)");
    const std::uint32_t info_size = in.U32(14);
    Header h;
    // The core header has 16-bit unsigned sizes and no compression field, so it is always decoded
    // as RGB.
    if (info_size == 12) {
        if (!in.Has(14, 12)) Refuse("truncated header");
        h.width = in.U16(18);
        h.height = in.U16(20);
        h.bits = in.U16(24);
        h.palette_entry_size = 3;
    } else if (info_size == 40 || info_size == 52 || info_size == 56 || info_size == 64 || info_size == 108 ||
               info_size == 124) {
        if (!in.Has(14, info_size)) Refuse("truncated header");
        h.width = in.I32(18);
        h.height = in.I32(22);
        h.bits = in.U16(28);
        h.compression = in.U32(30);
        h.colors_used = in.U32(46);
        // Headers of 52 bytes or more, except 64, carry the masks inside them at offset 54.
        if (info_size >= 52 && info_size != 64) {
            for (int i = 0; i < 3; ++i) h.masks[i] = in.U32(54 + 4 * i);
            // The alpha mask is kept, but Read_Bmp uses only the first three masks, so every pixel
            // is opaque.
            if (info_size >= 56) h.masks[3] = in.U32(66);
            h.have_masks = true;
        }
    } else {
        Refuse("unsupported header size " + std::to_string(info_size));
    }
    // The palette, or the separate masks, begins right after the info header.
    h.palette_offset = 14 + static_cast<std::size_t>(info_size);
    if (h.compression == kBI_RLE8 || h.compression == kBI_RLE4) Refuse("run-length compressed bitmaps are not supported");
    if (h.compression == kBI_BITFIELDS || h.compression == kBI_ALPHABITFIELDS) {
        if (h.bits != 16 && h.bits != 32) Refuse("bit fields with " + std::to_string(h.bits) + " bits per pixel");
        if (!h.have_masks) {
            // The masks follow a 40-byte header.
            const std::size_t count = h.compression == kBI_ALPHABITFIELDS ? 4 : 3;
            if (!in.Has(h.palette_offset, 4 * count)) Refuse("truncated colour masks");
            for (std::size_t i = 0; i < count; ++i) h.masks[i] = in.U32(h.palette_offset + 4 * i);
            // The palette, if any, starts after the masks.
            h.palette_offset += 4 * count;
            h.have_masks = true;
        }
    } else if (h.compression != kBI_RGB) {
        Refuse("unsupported compression " + std::to_string(h.compression));
    }
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32)
        Refuse("unsupported depth of " + std::to_string(h.bits) + " bits per pixel");
    // Only the sign of the height matters for row order; its absolute size is what gets checked.
    if (h.width <= 0 || h.height == 0) Refuse("empty picture");
    const long long rows = h.height < 0 ? -h.height : h.height;
    // The limits are checked in 64-bit arithmetic: 16384 x 4096 is exactly 64 M pixels and passes,
    // but 16384 x 4097 is refused.
    if (h.width > kMax_Image_Side || rows > kMax_Image_Side || h.width * rows > kMax_Image_Pixels)
        Refuse("picture too large");
    return h;
}

}  // namespace

Bitmap_Image Read_Bmp(std::span<const std::uint8_t> file) {
    const Byte_Reader in(file);
    const Header h = Read_Header(in);
    const int width = static_cast<int>(h.width);
    const bool top_down = h.height < 0;
    const int height = static_cast<int>(top_down ? -h.height : h.height);

    std::vector<std::uint32_t> palette;
    if (h.bits <= 8) {
        const std::uint32_t full = 1u << h.bits;
        // A colors_used of zero, or one larger than 2^bits, means the full table; at 4 bits that
        // is 16 entries.
        const std::uint32_t count = (h.colors_used == 0 || h.colors_used > full) ? full : h.colors_used;
        if (!in.Has(h.palette_offset, count * h.palette_entry_size)) Refuse("colour table runs past the end of the file");
        // Sizing the table to the full 2^bits makes every possible index valid.
        palette.resize(full, 0xFF000000);  // indexes beyond the table show black
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* e = in.At(h.palette_offset + i * h.palette_entry_size);
            palette[i] = 0xFF000000 | (static_cast<std::uint32_t>(e[2]) << 16) |
                         (static_cast<std::uint32_t>(e[1]) << 8) | e[0];
        }
    }

    // Offset 10 lies within the 18 bytes already checked.
    const std::size_t data_offset = in.U32(10);
    // Each row is padded to a multiple of 4 bytes: a row 3 pixels wide at 24 bits holds 72 bits,
    // which rounds to 96 bits or 12 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(width) * h.bits + 31) / 32) * 4;
    // Checking the whole pixel area here is what lets the loop below read rows without further
    // checks.
    if (!in.Has(data_offset, stride * static_cast<std::size_t>(height)))
        Refuse("pixel data runs past the end of the file");

    std::uint32_t masks[3] = {h.masks[0], h.masks[1], h.masks[2]};
    // For RGB files, any masks in the header are ignored in favour of 5-5-5 at 16 bits and 8-8-8
    // at 32 bits.
    if (!h.have_masks || h.compression == kBI_RGB) {
        if (h.bits == 16) {
            masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
        } else {
            masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
        }
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);

    Bitmap_Image image;
    image.Width = width;
    image.Height = height;
    image.Bits = h.bits;
    image.Pixels.resize(static_cast<std::size_t>(width) * height);
    for (int file_row = 0; file_row < height; ++file_row) {
        const std::uint8_t* row = in.At(data_offset + stride * file_row);
        // Bottom-up files are flipped: with height 4, file row 0 becomes y = 3.
        const int y = top_down ? file_row : height - 1 - file_row;
        std::uint32_t* out = image.Pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            std::uint32_t value;
            switch (h.bits) {
                // The leftmost pixel is the high bit, so x = 10 reads byte 1 shifted right by 5.
                case 1: value = palette[(row[x >> 3] >> (7 - (x & 7))) & 1]; break;
                // The high nibble holds the even pixel.
                case 4: value = palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]; break;
                case 8: value = palette[row[x]]; break;
                case 24: {
                    // Stored as blue, green, red.
                    const std::uint8_t* p = row + 3 * x;
                    value = 0xFF000000 | (static_cast<std::uint32_t>(p[2]) << 16) |
                            (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
                    break;
                }
                default: {
                    std::uint32_t raw;
                    if (h.bits == 16) {
                        raw = static_cast<std::uint32_t>(row[2 * x] | (row[2 * x + 1] << 8));
                    } else {
                        const std::uint8_t* p = row + 4 * x;
                        raw = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                              (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
                    }
                    // Colours come from the masks; alpha is always set to 0xFF.
                    value = 0xFF000000 | (red.Value(raw) << 16) | (green.Value(raw) << 8) | blue.Value(raw);
                    break;
                }
            }
            out[x] = value;
        }
    }
    return image;
}

}  // namespace vantorex::platform

// vantorex-data image FILE OUT.ppm: decodes a picture with the game's own
// readers and writes its colours as a binary PPM, so a content author can
// see exactly what the game will show.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/image_files.h"
#include "tools/data_command.h"

namespace {

using vantorex::Loaded_Image;

int Run_Image(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vantorex-data image FILE OUT.ppm\n");
        return 2;
    }
    const std::string& path = args[0];
    Loaded_Image image;
    if (!vantorex::LoadImageFile(path, false, image)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), image.Error.c_str());
        return 1;
    }
    const int width = image.Width();
    const int height = image.Height();
    std::vector<unsigned char> bytes;
    // One RGB triple per pixel in row-major order, the layout a binary PPM uses; width is widened
    // to size_t before the multiply, so the product is not computed in int.
    bytes.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A decoded Bitmap gives the three bytes from bits 16-23, 8-15 and 0-7; without one,
            // the Tga pixels are read, and their bytes come from bits 24-31, 16-23 and 8-15, with
            // the lowest byte not written.
            if (image.Bitmap) {
                const std::uint32_t p = image.Bitmap->Pixel(x, y);
                bytes.insert(bytes.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                           static_cast<unsigned char>(p)});
            } else {
                const std::uint32_t p = image.Tga->Pixels[static_cast<std::size_t>(y) * width + x];
                bytes.insert(bytes.end(), {static_cast<unsigned char>(p >> 24), static_cast<unsigned char>(p >> 16),
                                           static_cast<unsigned char>(p >> 8)});
            }
        }
    }
    std::ofstream out(args[1], std::ios::binary);
    // For a 2 by 1 image the header is P6, then "2 1", then 255, each on its own line, followed by
    // 6 pixel bytes.
    out << "P6\n" << width << ' ' << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a write that fails only on that
    // flush.
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", args[1].c_str());
        return 1;
    }
    return 0;
}

const vantorex::tools::Data_Command_Registration registration({
    "image",
    "FILE OUT.ppm",
    "decode a bmp, tga or jpg picture and write its colours as PPM",
    Run_Image,
});

}  // namespace

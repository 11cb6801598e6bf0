#include "platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace vantorex::platform {

namespace {

struct File_Closer {
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};

}  // namespace

bool Write_Png(const std::string& path, const Pixel_Surface& surface, std::string& error) {
    std::unique_ptr<std::FILE, File_Closer> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "Cannot create " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        error = "Out of memory";
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(surface.Width()) * 3);
    // libpng reports its failures by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        file.reset();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        error = "Cannot write " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()), static_cast<png_uint_32>(surface.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint32_t* pixels = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            row[x * 3 + 0] = static_cast<png_byte>(pixels[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(pixels[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(pixels[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file.get()) != 0) {
        file.reset();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        error = "Cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace vantorex::platform

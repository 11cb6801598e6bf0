#include "platform/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>
#include <string>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "foundation/game_error.h"

namespace vantorex::platform {

namespace {

// libjpeg's default error handler ends the process. Ours jumps back to the
// reader with the library's text; warnings (such as a file that ends early,
// which libjpeg would pad with grey) are errors as well.
struct Error_Manager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void On_Error(j_common_ptr info) {
    auto* manager = reinterpret_cast<Error_Manager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void On_Message(j_common_ptr info, int level) {
    // level -1 is a warning about corrupt data; trace messages (>= 0) are ignored.
    if (level < 0) On_Error(info);
}

// Pieces that must outlive the setjmp scope without destructors being skipped.
struct Decoder {
    jpeg_decompress_struct info{};
    Error_Manager errors{};
    bool created = false;
    Bitmap_Image image;
    std::vector<std::uint8_t> row;
    ~Decoder() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

}  // namespace

Bitmap_Image Read_Jpeg(std::span<const std::uint8_t> file) {
    if (file.empty()) throw Game_Error("jpeg: empty file");
    // Everything the decoding changes lives behind this pointer, which itself
    // never changes after setjmp: what longjmp leaves behind is well defined.
    const auto decoder = std::make_unique<Decoder>();
    jpeg_decompress_struct* info = &decoder->info;
    info->err = jpeg_std_error(&decoder->errors.base);
    decoder->errors.base.error_exit = On_Error;
    decoder->errors.base.emit_message = On_Message;
    decoder->errors.message[0] = 0;
    if (setjmp(decoder->errors.jump) != 0) {
        throw Game_Error(std::string("jpeg: ") + decoder->errors.message);
    }
    jpeg_create_decompress(info);
    decoder->created = true;
    // Progressive files keep the whole picture's coefficients: bound that too.
    info->mem->max_memory_to_use = 512L * 1024 * 1024;
    jpeg_mem_src(info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(info, TRUE);
    if (info->image_width > static_cast<unsigned>(kMax_Image_Side) ||
        info->image_height > static_cast<unsigned>(kMax_Image_Side) ||
        static_cast<long long>(info->image_width) * info->image_height > kMax_Image_Pixels) {
        std::snprintf(decoder->errors.message, sizeof decoder->errors.message, "picture too large");
        std::longjmp(decoder->errors.jump, 1);
    }
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    Bitmap_Image& image = decoder->image;
    image.Width = static_cast<int>(info->output_width);
    image.Height = static_cast<int>(info->output_height);
    image.Bits = 24;
    decoder->row.resize(static_cast<std::size_t>(image.Width) * 3);
    // Rows are appended as they decode, so a file that lies about its size
    // fails before the whole picture is allocated.
    while (info->output_scanline < info->output_height) {
        JSAMPROW rows[1] = {decoder->row.data()};
        jpeg_read_scanlines(info, rows, 1);
        for (int x = 0; x < image.Width; ++x) {
            const std::uint8_t* p = decoder->row.data() + 3 * x;
            image.Pixels.push_back(0xFF000000 | (static_cast<std::uint32_t>(p[0]) << 16) |
                                   (static_cast<std::uint32_t>(p[1]) << 8) | p[2]);
        }
    }
    jpeg_finish_decompress(info);
    return std::move(decoder->image);
}

std::vector<std::uint8_t> Write_Jpeg(const Bitmap_Image& image, int quality, bool greyscale) {
    struct Encoder {
        jpeg_compress_struct info{};
        Error_Manager errors{};
        bool created = false;
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        std::vector<std::uint8_t> row;
        ~Encoder() {
            if (created) jpeg_destroy_compress(&info);
            std::free(buffer);
        }
    };
    const auto encoder = std::make_unique<Encoder>();
    jpeg_compress_struct* info = &encoder->info;
    info->err = jpeg_std_error(&encoder->errors.base);
    encoder->errors.base.error_exit = On_Error;
    encoder->errors.base.emit_message = On_Message;
    if (setjmp(encoder->errors.jump) != 0) throw Game_Error(std::string("jpeg: ") + encoder->errors.message);
    jpeg_create_compress(info);
    encoder->created = true;
    jpeg_mem_dest(info, &encoder->buffer, &encoder->size);
    info->image_width = static_cast<JDIMENSION>(image.Width);
    info->image_height = static_cast<JDIMENSION>(image.Height);
    info->input_components = greyscale ? 1 : 3;
    info->in_color_space = greyscale ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    encoder->row.resize(static_cast<std::size_t>(image.Width) * 3);
    while (info->next_scanline < info->image_height) {
        const int y = static_cast<int>(info->next_scanline);
        for (int x = 0; x < image.Width; ++x) {
            const std::uint32_t p = image.Pixel(x, y);
            if (greyscale) {
                encoder->row[x] = static_cast<std::uint8_t>(p >> 8);
            } else {
                encoder->row[3 * x] = static_cast<std::uint8_t>(p >> 16);
                encoder->row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
                encoder->row[3 * x + 2] = static_cast<std::uint8_t>(p);
            }
        }
        JSAMPROW rows[1] = {encoder->row.data()};
        jpeg_write_scanlines(info, rows, 1);
    }
    jpeg_finish_compress(info);
    return std::vector<std::uint8_t>(encoder->buffer, encoder->buffer + encoder->size);
}

}  // namespace vantorex::platform

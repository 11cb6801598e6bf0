#include "platform/jpeg_reader.h"

#include <csetjmp>
#include <cstdio>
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

}  // namespace vantorex::platform

// Fuzz target: the reads that open a file by name rather than take bytes in
// memory. The first byte picks the reader (wave file, data file, value
// stream), the rest is the file. Each must agree with its in-memory twin.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound_base.h"
#include "engine/wave_files.h"
#include "foundation/data_file_parser.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "fuzz_input_file.h"

namespace {

using namespace vantorex;

// The low-level wave calls come first: a successful open must set both handle and format, and a
// failed one must leave both empty. After that, the whole-sound reader on the path and the one on
// the same bytes in memory must agree on success and, when they succeed, on the data.
void Wave_File(const std::string& path, const std::uint8_t* data, std::size_t size) {
    TWave_Handle handle;
    TWave_Format format;
    MMCKINFO riff;
    if (WaveOpenFile(path, handle, format, riff).Ok()) {
        if (!handle || !format) __builtin_trap();
        MMCKINFO chunk;
        if (WaveStartDataRead(handle, chunk, riff) == 0) {
            // There are at most 64 reads of 13 bytes, so at most 832 bytes are read whatever size
            // the chunk claims. Each read must report no more bytes than the buffer holds.
            std::uint8_t piece[13];
            std::uint32_t read = 0;
            for (int i = 0; i < 64 && chunk.cksize > 0; ++i) {
                if (!WaveReadFile(handle, sizeof piece, piece, chunk, read).Ok()) break;
                if (read > sizeof piece) __builtin_trap();
            }
        }
        // Close runs only on the branch where the open succeeded.
        WaveCloseReadFile(handle, format);
    } else if (handle || format) {
        __builtin_trap();
    }

    TWave_Sound from_file, from_memory;
    const bool file_ok = Read_Wave_Sound(path, from_file).Ok();
    const bool memory_ok = Read_Wave_Sound_From_Memory(std::vector<std::uint8_t>(data, data + size), from_memory).Ok();
    if (file_ok != memory_ok) __builtin_trap();
    if (file_ok && from_file.Data != from_memory.Data) __builtin_trap();
}

// The parser reading the path and a twin reading the same bytes from memory advance record by
// record. They must agree on each return value, field count, field name and value, and end-of-data
// state, and at the end on their error lists.
void Data_File(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    TData_File_Parser parser(path);
    parser.Set_Error_List(&errors);
    // The twin is given the same path as its name, so error messages that name the file can
    // compare equal.
    TData_File_Parser twin = TData_File_Parser::From_Text(path, std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> twin_errors;
    twin.Set_Error_List(&twin_errors);
    parser.Find_Begin();
    twin.Find_Begin();
    TData_Record record, twin_record;
    for (;;) {
        const bool has_fields = parser.Read_Record(record);
        if (twin.Read_Record(twin_record) != has_fields) __builtin_trap();
        if (record.Fields().size() != twin_record.Fields().size()) __builtin_trap();
        for (std::size_t i = 0; i < record.Fields().size(); ++i)
            if (record.Fields()[i].Name != twin_record.Fields()[i].Name ||
                record.Fields()[i].Value != twin_record.Fields()[i].Value)
                __builtin_trap();
        if (parser.End_Of_Data() != twin.End_Of_Data()) __builtin_trap();
        if (parser.End_Of_Data() || !has_fields) break;
    }
    if (errors != twin_errors) __builtin_trap();
}

void Value_Stream_File(const std::string& path, const std::uint8_t* data, std::size_t size) {
    // Load_From_File sits outside the try below, so a Game_Error from loading reaches the caller,
    // where the value-stream case is allowed to throw. A loaded reader must hold exactly the bytes
    // given.
    TValue_Reader reader = TValue_Reader::Load_From_File(path);
    if (reader.Bytes_Left() != size) __builtin_trap();
    // Every record by its own tag, as the stream subcommand reads it; the
    // file and the bytes in memory must give the same records.
    TValue_Reader twin(data, size);
    std::string text, twin_text;
    try {
        while (!reader.At_End()) {
            // Only the file reader's tag is looked at. The twin is read with the same function, so
            // any difference between the two shows up as a mismatch or a Game_Error.
            switch (reader.Next_Tag()) {
                case Tag_Extended: {
                    const double value = Read_Float(reader), twin_value = Read_Float(twin);
                    // A NaN never equals itself, so a NaN read from the file is excused rather
                    // than trapped.
                    if (value != twin_value && value == value) __builtin_trap();
                    break;
                }
                case Tag_String:
                case Tag_Long_String:
                    Read_String(reader, text);
                    Read_String(twin, twin_text);
                    if (text != twin_text) __builtin_trap();
                    break;
                case Tag_False:
                case Tag_True:
                    if (Read_Bool(reader) != Read_Bool(twin)) __builtin_trap();
                    break;
                // Every other tag is read as an integer.
                default:
                    if (Read_Integer(reader) != Read_Integer(twin)) __builtin_trap();
                    break;
            }
        }
    } catch (const Game_Error&) {
        // A damaged stream is refused: that is the sound outcome.
    }
}

}  // namespace

// data[0] % 3 picks the reader: for example 0x05 gives 2, the value stream. The remaining bytes
// are the file, and input gives its path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to pick the reader with.
    if (size == 0) return 0;
    const std::uint8_t* file = data + 1;
    const std::size_t file_size = size - 1;
    const vantorex::fuzz::Fuzz_Input_File input(file, file_size);
    try {
        switch (data[0] % 3) {
            case 0: Wave_File(input.Path(), file, file_size); break;
            case 1: Data_File(input.Path(), file, file_size); break;
            default: Value_Stream_File(input.Path(), file, file_size); break;
        }
    } catch (const Game_Error&) {
        // Only the value stream may refuse a file outright.
        if (data[0] % 3 != 2) __builtin_trap();
    }
    return 0;
}

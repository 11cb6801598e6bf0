// vantorex-data stream FILE: lists the records of a value-stream file, with
// every scrambled value shown in clear. Integer records are shown as if each
// were a 32-bit integer (bytes and words written by the game show their value
// only when the writer's keys happen to agree), so the listing is for finding
// where a file went wrong rather than for reading typed values.

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/value_stream.h"
#include "tools/data_command.h"

namespace vantorex::tools {

namespace {

std::string Quoted(const std::string& text) {
    std::string result = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': result += "\\\""; continue;
            case '\\': result += "\\\\"; continue;
            case '\n': result += "\\n"; continue;
            case '\r': result += "\\r"; continue;
            case '\t': result += "\\t"; continue;
            default: break;
        }
        if (byte < 32 || byte > 126) {
            static const char digits[] = "0123456789ABCDEF";
            result += "\\x";
            result += digits[byte >> 4];
            result += digits[byte & 15];
        } else {
            result += c;
        }
    }
    result += '"';
    return result;
}

std::string Shortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

int Run_Stream(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "Usage: vantorex-data stream FILE\n");
        return 2;
    }
    TValue_Reader reader = TValue_Reader::Load_From_File(args[0]);
    Read_Key_Header(reader);
    std::printf("key %d\n", reader.Scrambler().Key_Index());
    std::string text;
    while (!reader.At_End()) {
        const std::uint8_t tag = reader.Next_Tag();
        switch (tag) {
            case Tag_Int8:
            case Tag_Int16:
            case Tag_Int32:
                std::printf("int %d\n", Read_Integer(reader));
                break;
            case Tag_Extended:
                std::printf("float %s\n", Shortest(Read_Float(reader)).c_str());
                break;
            case Tag_String:
            case Tag_Long_String:
                Read_String(reader, text);
                std::printf("string %s\n", Quoted(text).c_str());
                break;
            case Tag_False:
            case Tag_True:
                std::printf("bool %s\n", Read_Bool(reader) ? "true" : "false");
                break;
            default:
                std::fflush(stdout);
                std::fprintf(stderr, "vantorex-data stream: unknown record tag %u at offset %zu\n", tag,
                             reader.Offset());
                return 1;
        }
    }
    return 0;
}

const Data_Command_Registration registration({
    "stream",
    "FILE",
    "list the records of a saved value-stream file, unscrambled",
    Run_Stream,
});

}  // namespace

}  // namespace vantorex::tools

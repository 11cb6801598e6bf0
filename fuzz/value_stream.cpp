// Arbitrary bytes through every typed read of the value stream. The input is
//   [n] [n operation bytes] [the stream's bytes]
// and each operation byte picks the next read, so the fuzzer can steer the
// reads as well as the bytes. A damaged stream must raise Game_Error; any
// crash, leak, out-of-bounds read or other exception is a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/game_error.h"
#include "foundation/value_stream.h"

namespace {

using namespace vantorex;

enum Operation : std::uint8_t {
    Key_Header, Version, Bool, String, Byte, Word, Integer, Float, Vector, Matrix, Color, D3D_Color,
    Strings, Word_List, Byte_List, Longint_List, DWord_List, Every_Record, Operation_Count
};

void Run(TValue_Reader& reader, Operation operation) {
    switch (operation) {
        case Key_Header: Read_Key_Header(reader); break;
        case Version: Read_Version(reader); break;
        case Bool: (void)Read_Bool(reader); break;
        case String: (void)Read_String(reader); break;
        case Byte: (void)Read_Byte(reader); break;
        case Word: (void)Read_Word(reader); break;
        case Integer: (void)Read_Integer(reader); break;
        case Float: (void)Read_Float(reader); break;
        case Vector: (void)Read_Vector(reader); break;
        case Matrix: (void)Read_Matrix(reader); break;
        case Color: (void)Read_Color(reader); break;
        case D3D_Color: (void)Read_D3D_Color(reader); break;
        case Strings: {
            std::vector<std::string> strings;
            Read_Strings(reader, strings);
            break;
        }
        case Word_List: {
            TWordList list;
            Read_Word_List(reader, list);
            break;
        }
        case Byte_List: {
            TbyteList list;
            Read_Byte_List(reader, list);
            break;
        }
        case Longint_List: {
            TLongintList list;
            Read_Longint_List(reader, list);
            break;
        }
        case DWord_List: {
            TDWordList list;
            Read_DWord_List(reader, list);
            break;
        }
        case Every_Record: {
            // What the stream subcommand does: every record by its own tag.
            std::string text;
            while (!reader.At_End()) {
                switch (reader.Next_Tag()) {
                    case Tag_Extended: (void)Read_Float(reader); break;
                    case Tag_String:
                    case Tag_Long_String: Read_String(reader, text); break;
                    case Tag_False:
                    case Tag_True: (void)Read_Bool(reader); break;
                    default: (void)Read_Integer(reader); break;
                }
            }
            break;
        }
        case Operation_Count: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t operations = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* plan = data + 1;
    TValue_Reader reader(data + 1 + operations, size - 1 - operations);
    try {
        for (std::size_t i = 0; i < operations; ++i)
            Run(reader, static_cast<Operation>(plan[i] % Operation_Count));
    } catch (const Game_Error&) {
        // A damaged stream is refused: that is the sound outcome.
    }
    return 0;
}

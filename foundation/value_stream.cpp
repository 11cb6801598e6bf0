#include "foundation/value_stream.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "foundation/extended_float.h"
#include "foundation/game_error.h"
#include "foundation/game_random.h"
#include "foundation/loaded_file_version.h"

namespace vantorex {

namespace {

constexpr std::size_t Largest_List_Count = 65535;

[[noreturn]] void Invalid_Property_Value() { throw ERange_Error("Invalid property value"); }

std::string Error_Text(int error_number) { return std::strerror(error_number); }

}  // namespace

// ---------------------------------------------------------------- writer records

void TValue_Writer::Write_Integer_Record(std::int32_t value) {
    if (value >= -128 && value <= 127) {
        const std::uint8_t record[2] = {Tag_Int8, static_cast<std::uint8_t>(value)};
        bytes_.insert(bytes_.end(), record, record + 2);
    } else if (value >= -32768 && value <= 32767) {
        const auto bits = static_cast<std::uint16_t>(value);
        const std::uint8_t record[3] = {Tag_Int16, static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)};
        bytes_.insert(bytes_.end(), record, record + 3);
    } else {
        const auto bits = static_cast<std::uint32_t>(value);
        const std::uint8_t record[5] = {Tag_Int32, static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                        static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
        bytes_.insert(bytes_.end(), record, record + 5);
    }
}

void TValue_Writer::Write_Float_Record(double value) {
    const Extended_Bytes extended = Encode_Extended(value);
    bytes_.push_back(Tag_Extended);
    bytes_.insert(bytes_.end(), extended.begin(), extended.end());
}

void TValue_Writer::Write_Bool_Record(bool value) { bytes_.push_back(value ? Tag_True : Tag_False); }

void TValue_Writer::Write_String_Header(std::size_t length) {
    if (length <= 255) {
        const std::uint8_t header[2] = {Tag_String, static_cast<std::uint8_t>(length)};
        bytes_.insert(bytes_.end(), header, header + 2);
        return;
    }
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw ERange_Error("String too long for a value stream");
    const auto bits = static_cast<std::uint32_t>(length);
    const std::uint8_t header[5] = {Tag_Long_String, static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                    static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    bytes_.insert(bytes_.end(), header, header + 5);
}

void TValue_Writer::Write_String_Record(std::string_view text) {
    Write_String_Header(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void TValue_Writer::Write_Scrambled_String_Record(std::string_view text) {
    Write_String_Record(text);
    // Scrambled where it lies: no copy of the string is made.
    scrambler_.Scramble(reinterpret_cast<char*>(bytes_.data() + (bytes_.size() - text.size())), text.size());
}

void TValue_Writer::Save_To_File(const std::filesystem::path& path) const {
    // A name no other writer uses at the same time, in the target's own
    // folder so that the rename cannot cross file systems.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    temporary += ".saving-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (!file) throw Game_Error("Unable to create " + temporary.string() + ": " + Error_Text(errno));
    int failure = 0;
    if (!bytes_.empty() && std::fwrite(bytes_.data(), 1, bytes_.size(), file) != bytes_.size()) failure = errno;
    if (std::fflush(file) != 0 && !failure) failure = errno;
    // On the disk before the rename: otherwise a crash just after it could
    // leave an empty file where the old one stood.
    if (::fsync(::fileno(file)) != 0 && !failure) failure = errno;
    if (std::fclose(file) != 0 && !failure) failure = errno;
    if (failure) {
        std::remove(temporary.c_str());
        throw Game_Error("Unable to write " + path.string() + ": " + Error_Text(failure));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int rename_failure = errno;
        std::remove(temporary.c_str());
        throw Game_Error("Unable to write " + path.string() + ": " + Error_Text(rename_failure));
    }
}

// ---------------------------------------------------------------- reader records

TValue_Reader TValue_Reader::Load_From_File(const std::filesystem::path& path, const Scrambler_Key_Material& keys) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw Game_Error("Unable to open " + path.string() + ": " + Error_Text(errno));
    std::vector<std::uint8_t> bytes;
    bool failed = false;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
        std::rewind(file);
    }
    std::uint8_t block[65536];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, file);
        bytes.insert(bytes.end(), block, block + got);
        if (got < sizeof block) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) throw Game_Error("Unable to read " + path.string());
    return TValue_Reader(std::move(bytes), keys);
}

const std::uint8_t* TValue_Reader::Take(std::size_t count) {
    if (count > Bytes_Left()) throw Game_Error("Unexpected end of file");
    const std::uint8_t* start = bytes_.data() + offset_;
    offset_ += count;
    return start;
}

std::uint8_t TValue_Reader::Next_Tag() const {
    if (At_End()) throw Game_Error("Unexpected end of file");
    return bytes_[offset_];
}

std::int32_t TValue_Reader::Read_Integer_Record() {
    // Take() raises before it moves, so a failed read leaves the record unread.
    switch (Next_Tag()) {
        case Tag_Int8: {
            const std::uint8_t* p = Take(2) + 1;
            return static_cast<std::int8_t>(p[0]);
        }
        case Tag_Int16: {
            const std::uint8_t* p = Take(3) + 1;
            return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
        }
        case Tag_Int32: {
            const std::uint8_t* p = Take(5) + 1;
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                              (static_cast<std::uint32_t>(p[2]) << 16) |
                                              (static_cast<std::uint32_t>(p[3]) << 24));
        }
        default:
            Invalid_Property_Value();
    }
}

double TValue_Reader::Read_Float_Record() {
    if (Next_Tag() != Tag_Extended) return Read_Integer_Record();
    return Decode_Extended(Take(11) + 1);
}

bool TValue_Reader::Read_Bool_Record() {
    // Only the two boolean tags: anything else means the reader has lost
    // step with the writer, and must not pass for false.
    const std::uint8_t tag = Next_Tag();
    if (tag != Tag_False && tag != Tag_True) Invalid_Property_Value();
    ++offset_;
    return tag == Tag_True;
}

void TValue_Reader::Read_String_Record(std::string& text) {
    const std::uint8_t tag = Next_Tag();
    std::size_t header = 0, length = 0;
    if (tag == Tag_String) {
        if (Bytes_Left() < 2) throw Game_Error("Unexpected end of file");
        header = 2;
        length = bytes_[offset_ + 1];
    } else if (tag == Tag_Long_String) {
        if (Bytes_Left() < 5) throw Game_Error("Unexpected end of file");
        header = 5;
        const std::uint8_t* p = bytes_.data() + offset_ + 1;
        length = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                 (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    } else {
        Invalid_Property_Value();
    }
    // A damaged length must not ask for more than the file holds.
    if (length > Bytes_Left() - header) throw Game_Error("Unexpected end of file");
    const char* start = reinterpret_cast<const char*>(Take(header + length) + header);
    text.assign(start, length);
}

std::string TValue_Reader::Read_String_Record() {
    std::string text;
    Read_String_Record(text);
    return text;
}

// ---------------------------------------------------------------- key header and version

void Write_Key_Header(TValue_Writer& writer) {
    Write_Key_Header(writer, static_cast<int>(Random(TSave_Scrambler::Highest_Key_Index)) + 1);
}

void Write_Key_Header(TValue_Writer& writer, int key_index) {
    writer.Scrambler().Start(key_index);
    writer.Write_Integer_Record(key_index);
}

void Read_Key_Header(TValue_Reader& reader) { reader.Scrambler().Start(reader.Read_Integer_Record()); }

void Write_Version(TValue_Writer& writer) { Write_String(writer, Current_File_Version); }

void Read_Version(TValue_Reader& reader) {
    std::string version = Read_String(reader);
    // A foreign or damaged file shows here first: its keys no longer match.
    if (version != Current_File_Version) throw Game_Error("Unknown file version");
    Loaded_File_Version = std::move(version);
}

// ---------------------------------------------------------------- typed values

void Write_Bool(TValue_Writer& writer, bool value) { writer.Write_Bool_Record(writer.Scrambler().Encode_Bool(value)); }

bool Read_Bool(TValue_Reader& reader) { return reader.Scrambler().Decode_Bool(reader.Read_Bool_Record()); }

void Write_String(TValue_Writer& writer, std::string_view text) { writer.Write_Scrambled_String_Record(text); }

void Read_String(TValue_Reader& reader, std::string& text) {
    reader.Read_String_Record(text);
    reader.Scrambler().Scramble(text.data(), text.size());
}

std::string Read_String(TValue_Reader& reader) {
    std::string text;
    Read_String(reader, text);
    return text;
}

void Write_Byte(TValue_Writer& writer, std::uint8_t value) {
    writer.Write_Integer_Record(writer.Scrambler().Encode_Byte(value));
}

std::uint8_t Read_Byte(TValue_Reader& reader) {
    const std::int32_t stored = reader.Read_Integer_Record();
    if (stored < 0 || stored > 255) throw ERange_Error();
    return reader.Scrambler().Decode_Byte(static_cast<std::uint8_t>(stored));
}

void Write_Word(TValue_Writer& writer, std::uint16_t value) {
    writer.Write_Integer_Record(writer.Scrambler().Encode_Word(value));
}

std::uint16_t Read_Word(TValue_Reader& reader) {
    const std::int32_t stored = reader.Read_Integer_Record();
    if (stored < 0 || stored > 65535) throw ERange_Error();
    return reader.Scrambler().Decode_Word(static_cast<std::uint16_t>(stored));
}

void Write_Integer(TValue_Writer& writer, std::int32_t value) {
    writer.Write_Integer_Record(writer.Scrambler().Encode_Longint(value));
}

std::int32_t Read_Integer(TValue_Reader& reader) {
    return reader.Scrambler().Decode_Longint(reader.Read_Integer_Record());
}

void Write_Float(TValue_Writer& writer, double value) { writer.Write_Float_Record(value); }

double Read_Float(TValue_Reader& reader) { return reader.Read_Float_Record(); }

void Write_Vector(TValue_Writer& writer, const D3DVECTOR& vector) {
    writer.Write_Float_Record(vector.x);
    writer.Write_Float_Record(vector.y);
    writer.Write_Float_Record(vector.z);
}

D3DVECTOR Read_Vector(TValue_Reader& reader) {
    D3DVECTOR vector;
    vector.x = static_cast<float>(reader.Read_Float_Record());
    vector.y = static_cast<float>(reader.Read_Float_Record());
    vector.z = static_cast<float>(reader.Read_Float_Record());
    return vector;
}

void Write_Matrix(TValue_Writer& writer, const D3DMATRIX& matrix) {
    for (const auto& row : matrix.m)
        for (float entry : row) writer.Write_Float_Record(entry);
}

D3DMATRIX Read_Matrix(TValue_Reader& reader) {
    D3DMATRIX matrix;
    for (auto& row : matrix.m)
        for (float& entry : row) entry = static_cast<float>(reader.Read_Float_Record());
    return matrix;
}

void Write_Color(TValue_Writer& writer, std::int32_t color) {
    if (color < 0) throw ERange_Error();
    Write_Byte(writer, static_cast<std::uint8_t>(color));
    Write_Byte(writer, static_cast<std::uint8_t>(color >> 8));
    Write_Byte(writer, static_cast<std::uint8_t>(color >> 16));
}

std::int32_t Read_Color(TValue_Reader& reader) {
    const std::int32_t red = Read_Byte(reader);
    const std::int32_t green = Read_Byte(reader);
    const std::int32_t blue = Read_Byte(reader);
    return red + green * 256 + blue * 65536;
}

void Write_D3D_Color(TValue_Writer& writer, D3DCOLOR color) {
    Write_Byte(writer, static_cast<std::uint8_t>(color >> 16));
    Write_Byte(writer, static_cast<std::uint8_t>(color >> 8));
    Write_Byte(writer, static_cast<std::uint8_t>(color));
}

D3DCOLOR Read_D3D_Color(TValue_Reader& reader) {
    const D3DCOLOR red = Read_Byte(reader);
    const D3DCOLOR green = Read_Byte(reader);
    const D3DCOLOR blue = Read_Byte(reader);
    return (red << 16) | (green << 8) | blue;
}

// ---------------------------------------------------------------- lists

namespace {

void Write_List_Count(TValue_Writer& writer, std::size_t count) {
    if (count > Largest_List_Count) throw ERange_Error();
    Write_Word(writer, static_cast<std::uint16_t>(count));
}

template <typename List, typename Write_Item>
bool Write_Value_List(TValue_Writer& writer, const List& list, Write_Item write_item) {
    Write_List_Count(writer, static_cast<std::size_t>(list.Count()));
    for (auto value : list) write_item(writer, value);
    return true;
}

// Reads into a fresh list and hands it over only when every item was read.
template <typename List, typename Read_Item>
bool Read_Value_List(TValue_Reader& reader, List& list, Read_Item read_item) {
    List loaded;
    const int count = Read_Word(reader);
    for (int i = 0; i < count; ++i) loaded.Add(read_item(reader));
    list = std::move(loaded);
    return true;
}

}  // namespace

bool Write_Strings(TValue_Writer& writer, const std::vector<std::string>& strings) {
    Write_List_Count(writer, strings.size());
    for (const auto& text : strings) Write_String(writer, text);
    return true;
}

bool Read_Strings(TValue_Reader& reader, std::vector<std::string>& strings) {
    std::vector<std::string> loaded;
    const int count = Read_Word(reader);
    // Each string takes at least two bytes, so the bytes left bound the room asked for.
    loaded.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), reader.Bytes_Left() / 2));
    for (int i = 0; i < count; ++i) loaded.push_back(Read_String(reader));
    strings = std::move(loaded);
    return true;
}

bool Write_Word_List(TValue_Writer& writer, const TWordList& list) { return Write_Value_List(writer, list, Write_Word); }
bool Read_Word_List(TValue_Reader& reader, TWordList& list) { return Read_Value_List(reader, list, Read_Word); }

bool Write_Byte_List(TValue_Writer& writer, const TbyteList& list) { return Write_Value_List(writer, list, Write_Byte); }
bool Read_Byte_List(TValue_Reader& reader, TbyteList& list) { return Read_Value_List(reader, list, Read_Byte); }

bool Write_Longint_List(TValue_Writer& writer, const TLongintList& list) {
    return Write_Value_List(writer, list, Write_Integer);
}
bool Read_Longint_List(TValue_Reader& reader, TLongintList& list) {
    return Read_Value_List(reader, list, Read_Integer);
}

bool Write_DWord_List(TValue_Writer& writer, const TDWordList& list) {
    // Checked first, so a refused list leaves no half of itself in the stream.
    for (std::uint32_t value : list)
        if (value > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) throw ERange_Error();
    return Write_Value_List(writer, list, [](TValue_Writer& w, std::uint32_t value) {
        Write_Integer(w, static_cast<std::int32_t>(value));
    });
}

bool Read_DWord_List(TValue_Reader& reader, TDWordList& list) {
    return Read_Value_List(reader, list, [](TValue_Reader& r) {
        const std::int32_t value = Read_Integer(r);
        if (value < 0) throw ERange_Error();
        return static_cast<std::uint32_t>(value);
    });
}

void Copy_Strings(std::vector<std::string>& target, const std::vector<std::string>& source) {
    if (&target == &source) return;
    target.assign(source.begin(), source.end());
}

namespace {

template <typename List>
void Copy_Value_List(List& target, const List& source) {
    if (&target == &source) return;
    target.Clear();
    for (auto value : source) target.Add(value);
}

}  // namespace

void Copy_Word_List(TWordList& target, const TWordList& source) { Copy_Value_List(target, source); }
void Copy_Byte_List(TbyteList& target, const TbyteList& source) { Copy_Value_List(target, source); }
void Copy_Longint_List(TLongintList& target, const TLongintList& source) { Copy_Value_List(target, source); }
void Copy_DWord_List(TDWordList& target, const TDWordList& source) { Copy_Value_List(target, source); }

}  // namespace vantorex

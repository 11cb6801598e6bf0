#pragma once
// The value stream: every file the game writes for itself (the saved game's
// header, campaign and system-map files, the exported character, the high
// scores) is a sequence of typed values without names, read back in exactly
// the order they were written by a reader that knows the layout.
//
// Two levels:
//  - records: a tag byte and a little-endian payload (integers in the
//    smallest of tags 2, 3, 4; tag 5 an 80-bit extended float; tags 6 and 12
//    strings; tags 8 and 9 false and true);
//  - typed values (Write_Integer, Read_Word_List, ...), which pass booleans,
//    bytes, words, integers and strings through the stream's scrambler.
// Writer and reader draw scrambler keys in step, so a reader must call the
// read routines matching the writes, in the same order.
//
// Every file begins with the key header; the version string "1.00" follows
// where the file's layout puts it. A damaged file raises Game_Error (or its
// subclass ERange_Error) on reading; it never reads past its bytes.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/d3d_types.h"
#include "foundation/extended_float.h"
#include "foundation/file_versions.h"
#include "foundation/save_scrambler.h"
#include "foundation/value_lists.h"

namespace vantorex {

// Record tags.
inline constexpr std::uint8_t Tag_Int8 = 2;
inline constexpr std::uint8_t Tag_Int16 = 3;
inline constexpr std::uint8_t Tag_Int32 = 4;
inline constexpr std::uint8_t Tag_Extended = 5;
inline constexpr std::uint8_t Tag_String = 6;
inline constexpr std::uint8_t Tag_False = 8;
inline constexpr std::uint8_t Tag_True = 9;
inline constexpr std::uint8_t Tag_Long_String = 12;


// Collects a stream's bytes in memory; Save_To_File puts them on disk at once.
class TValue_Writer {
public:
    explicit TValue_Writer(const Scrambler_Key_Material& keys = Scrambler_Key_Material::Game_Tables())
        : scrambler_(keys) {}

    TSave_Scrambler& Scrambler() { return scrambler_; }
    const TSave_Scrambler& Scrambler() const { return scrambler_; }

    // The version the file is written in: the newest of the game's.
    TFile_Version& Version() { return version_; }
    const TFile_Version& Version() const { return version_; }

    // Plain records, nothing scrambled.
    void Write_Integer_Record(std::int32_t value) {
        if (value >= -128 && value <= 127) {
            std::uint8_t* record = Append(2);
            record[0] = Tag_Int8;
            record[1] = static_cast<std::uint8_t>(value);
        } else {
            Write_Wider_Integer_Record(value);
        }
    }
    void Write_Float_Record(double value);
    void Write_Bool_Record(bool value) { *Append(1) = value ? Tag_True : Tag_False; }
    void Write_String_Record(std::string_view text);
    // A string record whose bytes pass through the scrambler on the way in.
    void Write_Scrambled_String_Record(std::string_view text);

    std::span<const std::uint8_t> Bytes() const { return {bytes_.get(), size_}; }
    void Reserve(std::size_t size) {
        if (size > capacity_) Reallocate(size);
    }

    // Writes the bytes to a temporary file beside the target, flushes it to
    // the disk and renames it over the target, so a failure at any point
    // leaves the old file whole. Raises Game_Error on failure.
    void Save_To_File(const std::filesystem::path& path) const;

private:
    // Room for count more bytes at the end, to be filled by the caller.
    std::uint8_t* Append(std::size_t count) {
        if (capacity_ - size_ < count) Reallocate(std::max(capacity_ * 2, size_ + count));
        std::uint8_t* room = bytes_.get() + size_;
        size_ += count;
        return room;
    }
    void Reallocate(std::size_t capacity);
    void Write_Wider_Integer_Record(std::int32_t value);
    void Write_String_Header(std::size_t length);

    // Not a vector: a vector would clear every byte before it is written.
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    TSave_Scrambler scrambler_;
    TFile_Version version_;
};

// Reads a whole stream held in memory, checking every length against the
// bytes that are left.
//
// The place in the stream is a pointer, moved on only from values the
// inline readers hold in registers: the slow paths hand back where they
// stopped rather than moving it themselves, so that one read after another
// need not wait on the place going through memory. Every record's place
// depends on the one before, and that chain is what reading a stream costs.
// Saved files the game writes are tens of kilobytes; a file beyond this is
// mapped instead of copied (see Load_From_File).
inline constexpr std::size_t Mapped_File_Size = std::size_t{16} << 20;

class TValue_Reader {
public:
    // Reads a copy of the bytes.
    explicit TValue_Reader(std::span<const std::uint8_t> bytes,
                           const Scrambler_Key_Material& keys = Scrambler_Key_Material::Game_Tables());
    TValue_Reader(const std::uint8_t* data, std::size_t size,
                  const Scrambler_Key_Material& keys = Scrambler_Key_Material::Game_Tables())
        : TValue_Reader(std::span<const std::uint8_t>(data, size), keys) {}

    // Raises Game_Error when the file cannot be read. A file past
    // Mapped_File_Size is mapped rather than read: only the bytes the reader
    // takes are ever fetched, so a saved file with junk after its last value
    // is refused (Bytes_Left) without the junk being read into memory.
    static TValue_Reader Load_From_File(const std::filesystem::path& path,
                                        const Scrambler_Key_Material& keys = Scrambler_Key_Material::Game_Tables());

    TSave_Scrambler& Scrambler() { return scrambler_; }
    const TSave_Scrambler& Scrambler() const { return scrambler_; }

    // The version of the file being read, once its head is read; before it
    // (a section read on its own) the newest of the game's.
    TFile_Version& Version() { return version_; }
    const TFile_Version& Version() const { return version_; }

    bool At_End() const { return cursor_ == end_; }
    std::size_t Offset() const { return static_cast<std::size_t>(cursor_ - bytes_.get()); }
    std::size_t Bytes_Left() const { return static_cast<std::size_t>(end_ - cursor_); }

    // The tag of the next record, without taking it.
    std::uint8_t Next_Tag() const {
        if (At_End()) Unexpected_End();
        return *cursor_;
    }

    // Plain records. A record of another kind raises ERange_Error
    // ("Invalid property value") and is left unread.
    std::int32_t Read_Integer_Record() {
        // With room for the widest integer record, tags 2, 3 and 4 are read
        // alike without a branch: their records are 2, 3 and 5 bytes long,
        // which is the tag plus the tag over 4. Where the next record starts
        // waits on this one's tag, so that sum is kept as short as it goes.
        // Near the end, and for any other tag, the careful way decides.
        const std::uint8_t* record = cursor_;
        if (end_ - record >= 5) {
            const unsigned tag = record[0];
            if (tag - Tag_Int8 < 3u) {
                const unsigned length = tag + (tag >> 2);
                const unsigned shift = 40 - 8 * length;  // 32 less the payload's bits
                const std::uint32_t raw = static_cast<std::uint32_t>(record[1]) |
                                          (static_cast<std::uint32_t>(record[2]) << 8) |
                                          (static_cast<std::uint32_t>(record[3]) << 16) |
                                          (static_cast<std::uint32_t>(record[4]) << 24);
                cursor_ = record + length;
                return static_cast<std::int32_t>(raw << shift) >> shift;
            }
        }
        const Integer_Read read = Read_Wider_Integer_Record(record, end_);
        cursor_ = read.next;
        return read.value;
    }
    double Read_Float_Record() {  // tag 5, or any integer record
        const std::uint8_t* record = cursor_;
        if (end_ - record >= 11 && record[0] == Tag_Extended) {
            cursor_ = record + 11;
            return Decode_Extended(record + 1);
        }
        if (record != end_ && record[0] == Tag_Extended) Unexpected_End();
        return Read_Integer_Record();
    }
    bool Read_Bool_Record() {  // tag 8 or 9 only
        // Any other tag means the reader has lost step with the writer, and
        // must not pass for false.
        const std::uint8_t tag = Next_Tag();
        if (tag != Tag_False && tag != Tag_True) Invalid_Property_Value();
        ++cursor_;
        return tag == Tag_True;
    }
    std::string Read_String_Record();
    void Read_String_Record(std::string& text);  // reuses the string's room
    // A string record whose bytes pass through the scrambler on the way out.
    void Read_Scrambled_String_Record(std::string& text) {
        // A short string that is all there: its one length check and the
        // copy out, unscrambled on the way. The place moves on last, after
        // the writes into the string, which could be anywhere as far as the
        // compiler knows.
        const std::uint8_t* record = cursor_;
        if (end_ - record >= 2 && record[0] == Tag_String) {
            const std::size_t length = record[1];
            if (length <= static_cast<std::size_t>(end_ - record) - 2) {
                text.resize(length);
                scrambler_.Scramble(reinterpret_cast<const char*>(record + 2), text.data(), length);
                cursor_ = record + 2 + length;
                return;
            }
        }
        Read_Any_Scrambled_String_Record(text);
    }

    // The next count records when they are all extended floats and all
    // there, taken (each record is its tag and 10 bytes); otherwise nullptr,
    // and nothing taken. One check of the room for a run of floats.
    const std::uint8_t* Take_Extended_Records(std::size_t count) {
        constexpr std::size_t kRecord = 11;
        const std::uint8_t* records = cursor_;
        if (static_cast<std::size_t>(end_ - records) / kRecord < count) return nullptr;
        bool all_extended = true;
        for (std::size_t i = 0; i < count; ++i) all_extended &= records[i * kRecord] == Tag_Extended;
        if (!all_extended) return nullptr;
        cursor_ = records + count * kRecord;
        return records;
    }

private:
    struct Integer_Read {
        std::int32_t value;
        const std::uint8_t* next;
    };
    // The next count bytes, taken; raises before taking anything when fewer are left.
    const std::uint8_t* Take(std::size_t count) {
        if (count > Bytes_Left()) Unexpected_End();
        const std::uint8_t* start = cursor_;
        cursor_ += count;
        return start;
    }
    [[noreturn]] static void Unexpected_End();
    [[noreturn]] static void Invalid_Property_Value();
    // The integer record at record, and the place after it; raises without
    // taking anything when it is not one or not all there. Inline, with only
    // its raising out of line: a call that returned would make the caller
    // reload everything it keeps in registers.
    static Integer_Read Read_Wider_Integer_Record(const std::uint8_t* record, const std::uint8_t* end) {
        if (record == end) [[unlikely]]
            Unexpected_End();
        const auto left = end - record;
        switch (record[0]) {
            case Tag_Int8:
                if (left < 2) [[unlikely]]
                    Unexpected_End();
                return {static_cast<std::int8_t>(record[1]), record + 2};
            case Tag_Int16:
                if (left < 3) [[unlikely]]
                    Unexpected_End();
                return {static_cast<std::int16_t>(record[1] | (record[2] << 8)), record + 3};
            case Tag_Int32:
                if (left < 5) [[unlikely]]
                    Unexpected_End();
                return {static_cast<std::int32_t>(static_cast<std::uint32_t>(record[1]) |
                                                  (static_cast<std::uint32_t>(record[2]) << 8) |
                                                  (static_cast<std::uint32_t>(record[3]) << 16) |
                                                  (static_cast<std::uint32_t>(record[4]) << 24)),
                        record + 5};
            default:
                Invalid_Property_Value();
        }
    }
    std::string_view Take_String_Record();
    void Read_Any_Scrambled_String_Record(std::string& text);
    // The bytes a reader reads: its own copy, or a large file mapped where it
    // lies (Mapped is the mapping's length then).
    struct Byte_Owner {
        std::size_t Mapped = 0;
        void operator()(std::uint8_t* bytes) const noexcept;
    };
    using Owned_Bytes = std::unique_ptr<std::uint8_t[], Byte_Owner>;

    TValue_Reader(Owned_Bytes bytes, std::size_t size, const Scrambler_Key_Material& keys)
        : bytes_(std::move(bytes)), cursor_(bytes_.get()), end_(bytes_.get() + size), scrambler_(keys) {}

    // The bytes never move once read (a moved reader takes them as they
    // are), so the place and the end stay good.
    Owned_Bytes bytes_;
    const std::uint8_t* cursor_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    TSave_Scrambler scrambler_;
    TFile_Version version_;
};

// Key header and version.
void Write_Key_Header(TValue_Writer& writer);  // a random key index 1 .. 10
void Write_Key_Header(TValue_Writer& writer, int key_index);
void Read_Key_Header(TValue_Reader& reader);   // an index outside 1 .. 10 raises Game_Error
// The writer's version ("1.00"), scrambled.
void Write_Version(TValue_Writer& writer);
// Reads the version into the reader's; a version its list does not have
// raises Game_Error and leaves the reader's as it was.
void Read_Version(TValue_Reader& reader);

// Typed values.
[[noreturn]] void Stored_Value_Out_Of_Range();

// The small typed values are defined here, where the compiler can fold them
// into the caller's loop: a saved game is mostly these.
inline void Write_Bool(TValue_Writer& writer, bool value) {
    writer.Write_Bool_Record(writer.Scrambler().Encode_Bool(value));
}
inline bool Read_Bool(TValue_Reader& reader) { return reader.Scrambler().Decode_Bool(reader.Read_Bool_Record()); }

void Write_String(TValue_Writer& writer, std::string_view text);
std::string Read_String(TValue_Reader& reader);
// Reuses the string's room.
inline void Read_String(TValue_Reader& reader, std::string& text) { reader.Read_Scrambled_String_Record(text); }

inline void Write_Byte(TValue_Writer& writer, std::uint8_t value) {
    writer.Write_Integer_Record(writer.Scrambler().Encode_Byte(value));
}
// A record outside 0 .. 255 raises ERange_Error.
inline std::uint8_t Read_Byte(TValue_Reader& reader) {
    const std::int32_t stored = reader.Read_Integer_Record();
    if (stored < 0 || stored > 255) Stored_Value_Out_Of_Range();
    return reader.Scrambler().Decode_Byte(static_cast<std::uint8_t>(stored));
}

inline void Write_Word(TValue_Writer& writer, std::uint16_t value) {
    writer.Write_Integer_Record(writer.Scrambler().Encode_Word(value));
}
// A record outside 0 .. 65535 raises ERange_Error.
inline std::uint16_t Read_Word(TValue_Reader& reader) {
    const std::int32_t stored = reader.Read_Integer_Record();
    if (stored < 0 || stored > 65535) Stored_Value_Out_Of_Range();
    return reader.Scrambler().Decode_Word(static_cast<std::uint16_t>(stored));
}

inline void Write_Integer(TValue_Writer& writer, std::int32_t value) {
    writer.Write_Integer_Record(writer.Scrambler().Encode_Longint(value));
}
inline std::int32_t Read_Integer(TValue_Reader& reader) {
    return reader.Scrambler().Decode_Longint(reader.Read_Integer_Record());
}

// Not scrambled.
inline void Write_Float(TValue_Writer& writer, double value) { writer.Write_Float_Record(value); }
inline double Read_Float(TValue_Reader& reader) { return reader.Read_Float_Record(); }

void Write_Vector(TValue_Writer& writer, const D3DVECTOR& vector);
// Integer records among the three, or a damaged stream: one record at a time.
inline D3DVECTOR Read_Vector_Any(TValue_Reader& reader) {
    D3DVECTOR vector;
    vector.x = static_cast<float>(reader.Read_Float_Record());
    vector.y = static_cast<float>(reader.Read_Float_Record());
    vector.z = static_cast<float>(reader.Read_Float_Record());
    return vector;
}
inline D3DVECTOR Read_Vector(TValue_Reader& reader) {
    if (const std::uint8_t* records = reader.Take_Extended_Records(3)) {
        D3DVECTOR vector;
        vector.x = static_cast<float>(Decode_Extended(records + 1));
        vector.y = static_cast<float>(Decode_Extended(records + 12));
        vector.z = static_cast<float>(Decode_Extended(records + 23));
        return vector;
    }
    return Read_Vector_Any(reader);
}
void Write_Matrix(TValue_Writer& writer, const D3DMATRIX& matrix);
D3DMATRIX Read_Matrix(TValue_Reader& reader);

// Windows colour: red in the low byte, then green, then blue. A negative
// colour raises ERange_Error.
void Write_Color(TValue_Writer& writer, std::int32_t color);
std::int32_t Read_Color(TValue_Reader& reader);
// Direct3D colour: red, green, blue written; alpha is not kept and reads back as 0.
void Write_D3D_Color(TValue_Writer& writer, D3DCOLOR color);
D3DCOLOR Read_D3D_Color(TValue_Reader& reader);

// Lists: a word count, then the items. More than 65535 items raise
// ERange_Error before anything is written. The readers replace the target's
// contents only when the whole list was read. All answer true.
bool Write_Strings(TValue_Writer& writer, const std::vector<std::string>& strings);
bool Read_Strings(TValue_Reader& reader, std::vector<std::string>& strings);
bool Write_Word_List(TValue_Writer& writer, const TWordList& list);
bool Read_Word_List(TValue_Reader& reader, TWordList& list);
bool Write_Byte_List(TValue_Writer& writer, const TbyteList& list);
bool Read_Byte_List(TValue_Reader& reader, TbyteList& list);
bool Write_Longint_List(TValue_Writer& writer, const TLongintList& list);
bool Read_Longint_List(TValue_Reader& reader, TLongintList& list);
// Items are stored as signed integers: a value of 2^31 or more raises ERange_Error.
bool Write_DWord_List(TValue_Writer& writer, const TDWordList& list);
bool Read_DWord_List(TValue_Reader& reader, TDWordList& list);

// Empty the target and append every item of the source, in order.
void Copy_Strings(std::vector<std::string>& target, const std::vector<std::string>& source);
void Copy_Word_List(TWordList& target, const TWordList& source);
void Copy_Byte_List(TbyteList& target, const TbyteList& source);
void Copy_Longint_List(TLongintList& target, const TLongintList& source);
void Copy_DWord_List(TDWordList& target, const TDWordList& source);

}  // namespace vantorex

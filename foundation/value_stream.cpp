/*
 * Implements the value stream's out-of-line parts: the writer's wider integer, float and string
 * records and its save to disk; the reader's file loading, string records and raising paths; then
 * key header, version, composite values, lists and list copies. The writer appends into one
 * growing buffer, while the reader walks a cursor that it checks against the end before taking any
 * bytes. Typed values go through each side's scrambler, which is started by the key header, so
 * every read must mirror the matching write in the same order. List readers build into a fresh
 * list and hand it over only once every item has been read.
 */
#include "foundation/value_stream.h"

#include "foundation/atomic_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>

#include "foundation/extended_float.h"
#include "foundation/game_error.h"
#include "foundation/game_random.h"

namespace vantorex {

namespace {

// Counts travel as one word, so 65535 is the most items a list can hold in the stream.
constexpr std::size_t Largest_List_Count = 65535;

std::string Error_Text(int error_number) { return std::strerror(error_number); }

// Lowest byte first: the uint16 0x1234 is stored as 34 then 12.
template <typename Unsigned>
void Store_Little_Endian(std::uint8_t* bytes, Unsigned value) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

template <typename Unsigned>
Unsigned Load_Little_Endian(const std::uint8_t* bytes) {
    Unsigned value = 0;
    // Walks from the highest byte down, shifting left each time, so the bytes 34 12 give 0x1234
    // again.
    for (std::size_t i = sizeof(Unsigned); i-- > 0;) value = static_cast<Unsigned>((value << 8) | bytes[i]);
    return value;
}

}  // namespace

// ---------------------------------------------------------------- writer records

void TValue_Writer::Write_Wider_Integer_Record(std::int32_t value) {
    // Values in -128 .. 127 are handled inline; the rest take tag 3 when they fit 16 bits, e.g.
    // 300 gives 03 2C 01, or -200 gives 03 38 FF (sign-extended on reading), else tag 4 with four
    // bytes.
    if (value >= -32768 && value <= 32767) {
        std::uint8_t* record = Append(3);
        record[0] = Tag_Int16;
        Store_Little_Endian(record + 1, static_cast<std::uint16_t>(value));
    } else {
        std::uint8_t* record = Append(5);
        record[0] = Tag_Int32;
        Store_Little_Endian(record + 1, static_cast<std::uint32_t>(value));
    }
}

void TValue_Writer::Write_Float_Record(double value) {
    // Eleven bytes: the tag and the 10-byte extended encoding.
    std::uint8_t* record = Append(11);
    record[0] = Tag_Extended;
    Encode_Extended(value, record + 1);
}

void TValue_Writer::Reallocate(std::size_t capacity) {
    // New bytes are left uninitialised; only the size_ bytes already written are copied, and
    // callers always ask for at least size_.
    auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
}

void TValue_Writer::Write_String_Header(std::size_t length) {
    // Up to 255 bytes take tag 6 with one length byte; longer ones take tag 12 with a four-byte
    // length, so a 300-byte string starts 0C 2C 01 00 00.
    if (length <= 255) {
        std::uint8_t* header = Append(2);
        header[0] = Tag_String;
        header[1] = static_cast<std::uint8_t>(length);
        return;
    }
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw ERange_Error("String too long for a value stream");
    std::uint8_t* header = Append(5);
    header[0] = Tag_Long_String;
    Store_Little_Endian(header + 1, static_cast<std::uint32_t>(length));
}

void TValue_Writer::Write_String_Record(std::string_view text) {
    Write_String_Header(text.size());
    // An empty text appends nothing, so memcpy never sees the possibly null room of an unallocated
    // buffer.
    if (!text.empty()) std::memcpy(Append(text.size()), text.data(), text.size());
}

void TValue_Writer::Write_Scrambled_String_Record(std::string_view text) {
    Write_String_Header(text.size());
    // Scrambled on its way into the stream: no copy of the string is made.
    scrambler_.Scramble(text.data(), reinterpret_cast<char*>(Append(text.size())), text.size());
}

void TValue_Writer::Save_To_File(const std::filesystem::path& path) const {
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(bytes_.get()), size_);
    // Write_File_Atomically fills error with the reason, which goes into the message.
    if (!Write_File_Atomically(path, bytes, &error)) throw Game_Error("Unable to write " + path.string() + ": " + error);
}

// ---------------------------------------------------------------- reader records

void TValue_Reader::Byte_Owner::operator()(std::uint8_t* bytes) const noexcept {
    // A non-zero Mapped means the bytes came from mmap with that length; otherwise they came from
    // new[]. Mappings are only made above Mapped_File_Size, so zero cannot be a mapping.
    if (Mapped > 0)
        ::munmap(bytes, Mapped);
    else
        delete[] bytes;
}

// The bytes are always copied; an empty span still gets an allocation, so cursor_ and end_ are
// equal and At_End holds at once.
TValue_Reader::TValue_Reader(std::span<const std::uint8_t> bytes, const Scrambler_Key_Material& keys)
    : bytes_(new std::uint8_t[bytes.size()], Byte_Owner{}),
      cursor_(bytes_.get()),
      end_(bytes_.get() + bytes.size()),
      scrambler_(keys) {
    if (!bytes.empty()) std::memcpy(bytes_.get(), bytes.data(), bytes.size());
}

TValue_Reader TValue_Reader::Load_From_File(const std::filesystem::path& path, const Scrambler_Key_Material& keys) {
    // Plain system reads straight into place. Only a regular file's size is
    // believed: a folder opens, and its "size" (seeking to its end says
    // the largest offset there is) would ask for all the memory in the world.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) throw Game_Error("Unable to open " + path.string() + ": " + Error_Text(errno));
    struct stat status {};
    // A failed fstat or any non-regular file (pipe, folder) leaves the size unknown.
    const bool sized = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    // A file far larger than the game writes is mapped, not read: the reader
    // stops at the first value that cannot be, or at the last one the layout
    // asks for, and whatever lies after it is never fetched. (The game only
    // ever replaces its files by renaming, so a mapped file is not cut short
    // under the reader by the game itself.)
    if (sized && static_cast<std::uintmax_t>(status.st_size) > Mapped_File_Size &&
        static_cast<std::uintmax_t>(status.st_size) <= std::numeric_limits<std::size_t>::max()) {
        // The second test above keeps the size from being cut short where size_t is narrower than
        // the file size.
        const std::size_t length = static_cast<std::size_t>(status.st_size);
        void* mapped = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, file, 0);
        // A failed mapping falls through to plain reading; after a successful one the descriptor
        // can be closed, and the mapping stays.
        if (mapped != MAP_FAILED) {
            ::close(file);
            return TValue_Reader(Owned_Bytes(static_cast<std::uint8_t*>(mapped), Byte_Owner{length}), length, keys);
        }
    }
    // Read at the size the file claims (one more byte to see the end), then
    // on in larger blocks in case it grew or could not tell its size.
    std::size_t capacity = sized ? static_cast<std::size_t>(status.st_size) + 1 : 65536;
    Owned_Bytes bytes(new std::uint8_t[capacity], Byte_Owner{});
    std::size_t size = 0;
    bool failed = false;
    for (;;) {
        // Full buffers double, e.g. an unsized source grows 65536, 131072, and so on.
        if (size == capacity) {
            Owned_Bytes larger(new std::uint8_t[capacity * 2], Byte_Owner{});
            std::memcpy(larger.get(), bytes.get(), size);
            bytes = std::move(larger);
            capacity *= 2;
        }
        const ::ssize_t got = ::read(file, bytes.get() + size, capacity - size);
        if (got > 0) {
            size += static_cast<std::size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            // A read of 0 is the end of the file; only a negative result that is not EINTR counts
            // as failure.
            failed = got < 0;
            break;
        }
    }
    ::close(file);
    if (failed) throw Game_Error("Unable to read " + path.string());
    // The reader ends at the bytes actually read, not at the buffer's capacity.
    return TValue_Reader(std::move(bytes), size, keys);
}

void TValue_Reader::Unexpected_End() { throw Game_Error("Unexpected end of file"); }

void TValue_Reader::Invalid_Property_Value() { throw ERange_Error("Invalid property value"); }

std::string_view TValue_Reader::Take_String_Record() {
    const std::uint8_t tag = Next_Tag();
    std::size_t header = 0, length = 0;
    if (tag == Tag_String) {
        if (Bytes_Left() < 2) Unexpected_End();
        header = 2;
        // The length byte is read only after the two-byte header has been checked to be there.
        length = cursor_[1];
    } else if (tag == Tag_Long_String) {
        if (Bytes_Left() < 5) Unexpected_End();
        header = 5;
        length = Load_Little_Endian<std::uint32_t>(cursor_ + 1);
    } else {
        Invalid_Property_Value();
    }
    // A damaged length must not ask for more than the file holds.
    if (length > Bytes_Left() - header) Unexpected_End();
    // The view points into the reader's own bytes; it stays good only while the reader lives.
    return {reinterpret_cast<const char*>(Take(header + length) + header), length};
}

void TValue_Reader::Read_String_Record(std::string& text) { text = Take_String_Record(); }

void TValue_Reader::Read_Any_Scrambled_String_Record(std::string& text) {
    // Reached from the inline fast path for long strings and for records that are damaged or cut
    // short, which raise here.
    const std::string_view stored = Take_String_Record();
    // Unscrambled on the way out of the stream, in one pass.
    text.resize(stored.size());
    scrambler_.Scramble(stored.data(), text.data(), stored.size());
}

std::string TValue_Reader::Read_String_Record() {
    std::string text;
    Read_String_Record(text);
    return text;
}

// ---------------------------------------------------------------- key header and version

void Write_Key_Header(TValue_Writer& writer) {
    // One is added to the drawn index so that key indices start at 1.
    Write_Key_Header(writer, static_cast<int>(Random(TSave_Scrambler::Highest_Key_Index)) + 1);
}

void Write_Key_Header(TValue_Writer& writer, int key_index) {
    // The scrambler is started before the index is written, and the index itself goes out as a
    // plain record so a reader can take it before starting its own.
    writer.Scrambler().Start(key_index);
    writer.Write_Integer_Record(key_index);
}

void Read_Key_Header(TValue_Reader& reader) { reader.Scrambler().Start(reader.Read_Integer_Record()); }

void Write_Version(TValue_Writer& writer) { Write_String(writer, writer.Version().Name()); }

// Set is reached only after the scrambled string has been read whole.
void Read_Version(TValue_Reader& reader) { reader.Version().Set(Read_String(reader)); }

// ---------------------------------------------------------------- typed values

void Write_String(TValue_Writer& writer, std::string_view text) { writer.Write_Scrambled_String_Record(text); }

std::string Read_String(TValue_Reader& reader) {
    std::string text;
    Read_String(reader, text);
    return text;
}

void Stored_Value_Out_Of_Range() { throw ERange_Error(); }

void Write_Vector(TValue_Writer& writer, const D3DVECTOR& vector) {
    // Three plain float records, x then y then z, unscrambled.
    writer.Write_Float_Record(vector.x);
    writer.Write_Float_Record(vector.y);
    writer.Write_Float_Record(vector.z);
}

void Write_Matrix(TValue_Writer& writer, const D3DMATRIX& matrix) {
    // Row by row, giving 16 float records.
    for (const auto& row : matrix.m)
        for (float entry : row) writer.Write_Float_Record(entry);
}

D3DMATRIX Read_Matrix(TValue_Reader& reader) {
    D3DMATRIX matrix;
    if (const std::uint8_t* records = reader.Take_Extended_Records(16)) {
        // Element i goes to row i / 4, column i % 4; its payload follows its tag, so i = 6 fills
        // m[1][2] from bytes 67 .. 76.
        for (int i = 0; i < 16; ++i) matrix.m[i / 4][i % 4] = static_cast<float>(Decode_Extended(records + 11 * i + 1));
        return matrix;
    }
    // Any integer record or damage among the 16 takes the careful path, one record at a time.
    for (auto& row : matrix.m)
        for (float& entry : row) entry = static_cast<float>(reader.Read_Float_Record());
    return matrix;
}

void Write_Color(TValue_Writer& writer, std::int32_t color) {
    // The top byte of a non-negative colour is not written: 0x00FF8040 goes out as bytes 40, 80,
    // FF.
    if (color < 0) throw ERange_Error();
    Write_Byte(writer, static_cast<std::uint8_t>(color));
    Write_Byte(writer, static_cast<std::uint8_t>(color >> 8));
    Write_Byte(writer, static_cast<std::uint8_t>(color >> 16));
}

std::int32_t Read_Color(TValue_Reader& reader) {
    const std::int32_t red = Read_Byte(reader);
    const std::int32_t green = Read_Byte(reader);
    const std::int32_t blue = Read_Byte(reader);
    // The inverse of Write_Color: 40, 80, FF read back as 0xFF8040.
    return red + green * 256 + blue * 65536;
}

void Write_D3D_Color(TValue_Writer& writer, D3DCOLOR color) {
    // Red sits in bits 16 .. 23 and is written first; alpha in the top byte is dropped.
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
    // Checked before anything is written, so a refused list leaves the stream as it was.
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
    // If any item raises, the target list keeps its old contents.
    List loaded;
    const int count = Read_Word(reader);
    // A count beyond what the list type can grow to raises EListError from Add, leaving the target
    // untouched.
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
        // A negative stored value could never have come from Write_DWord_List, which refuses
        // values of 2^31 or more.
        if (value < 0) throw ERange_Error();
        return static_cast<std::uint32_t>(value);
    });
}

void Copy_Strings(std::vector<std::string>& target, const std::vector<std::string>& source) {
    // Copying a list onto itself leaves it as it is.
    if (&target == &source) return;
    target.assign(source.begin(), source.end());
}

namespace {

template <typename List>
void Copy_Value_List(List& target, const List& source) {
    if (&target == &source) return;
    // The target's storage is freed and rebuilt through Add, so its capacity follows the growth
    // steps rather than the source's capacity.
    target.Clear();
    for (auto value : source) target.Add(value);
}

}  // namespace

void Copy_Word_List(TWordList& target, const TWordList& source) { Copy_Value_List(target, source); }
void Copy_Byte_List(TbyteList& target, const TbyteList& source) { Copy_Value_List(target, source); }
void Copy_Longint_List(TLongintList& target, const TLongintList& source) { Copy_Value_List(target, source); }
void Copy_DWord_List(TDWordList& target, const TDWordList& source) { Copy_Value_List(target, source); }

}  // namespace vantorex

/*
 * Pins down the tagged, scrambled value format the game saves and loads. It covers the exact
 * stored bytes under zero key tables, which numeric key each value draws from the scrambler's
 * Position, and round trips of every value kind under all ten key indexes. It also covers the
 * errors that damaged or unwritable data must raise. Each stream opens with a key header, a
 * one-byte integer record holding the key index. Every value then goes in as a record whose tag
 * byte gives its kind and width. The file tests at the end cover whole-file replacement on save
 * and loads of huge or unsized files.
 */
#include "foundation/value_stream.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

#include "foundation/game_error.h"
#include "foundation/game_random.h"

namespace vantorex {
namespace {

// Parses space-separated hex pairs such as 03 80 00 into bytes. The stream skips runs of spaces,
// so cases can group records with double spaces, and an empty text gives no bytes.
std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    std::string item;
    while (in >> item) bytes.push_back(static_cast<std::uint8_t>(std::stoi(item, nullptr, 16)));
    return bytes;
}

std::vector<std::uint8_t> Bytes_Of(const TValue_Writer& writer) {
    return std::vector<std::uint8_t>(writer.Bytes().begin(), writer.Bytes().end());
}

// Drops the two key header bytes, tag and key index; the writer must already hold a header for
// begin() + 2 to stay inside its bytes.
std::vector<std::uint8_t> After_Header(const TValue_Writer& writer) {
    const auto bytes = writer.Bytes();
    return std::vector<std::uint8_t>(bytes.begin() + 2, bytes.end());
}

// Built once on first call and handed out by reference to every writer and reader that asks for
// it.
const Scrambler_Key_Material& Zero_Keys() {
    static const Scrambler_Key_Material keys = Scrambler_Key_Material::Zero_Tables();
    return keys;
}

// With zero tables only booleans change (inverted), so stored bytes can be read by eye.
// The most memory the process has held so far.
long Peak_Resident_Kilobytes() {
    // ru_maxrss is a high-water mark, reported in kilobytes on Linux, so a later value minus an
    // earlier one shows only how far a call pushed the peak above everything before it.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(Value_Stream, GoldenBytesWithZeroKeyTables) {
    struct Case {
        const char* what;
        std::function<void(TValue_Writer&)> write;
        const char* bytes;
    };
    // Integers take the narrowest signed record: tag 2 with one byte for -128 to 127, tag 3 with
    // two little-endian bytes for -32768 to 32767, and tag 4 with four bytes beyond that. So 128
    // is 80 00 and -32769 is FF 7F FF FF, and unsigned bytes and words reuse these records, which
    // is why 200 and 40000 need the wider tags. Floats are tag 5 with ten bytes and strings tag 6
    // with a one-byte length, while lists are a count record then one record per item. A Windows
    // colour stores its bytes low first (0C 0B 0A); a Direct3D colour stores 0A 0B 0C and drops
    // the FF alpha.
    const Case cases[] = {
        {"integer 127", [](TValue_Writer& w) { Write_Integer(w, 127); }, "02 7F"},
        {"integer 128", [](TValue_Writer& w) { Write_Integer(w, 128); }, "03 80 00"},
        {"integer 40000", [](TValue_Writer& w) { Write_Integer(w, 40000); }, "04 40 9C 00 00"},
        {"integer -1", [](TValue_Writer& w) { Write_Integer(w, -1); }, "02 FF"},
        {"integer -129", [](TValue_Writer& w) { Write_Integer(w, -129); }, "03 7F FF"},
        {"integer 32767", [](TValue_Writer& w) { Write_Integer(w, 32767); }, "03 FF 7F"},
        {"integer -32768", [](TValue_Writer& w) { Write_Integer(w, -32768); }, "03 00 80"},
        {"integer 32768", [](TValue_Writer& w) { Write_Integer(w, 32768); }, "04 00 80 00 00"},
        {"integer -32769", [](TValue_Writer& w) { Write_Integer(w, -32769); }, "04 FF 7F FF FF"},
        {"float 1.0", [](TValue_Writer& w) { Write_Float(w, 1.0); }, "05 00 00 00 00 00 00 00 80 FF 3F"},
        {"true", [](TValue_Writer& w) { Write_Bool(w, true); }, "08"},
        {"false", [](TValue_Writer& w) { Write_Bool(w, false); }, "09"},
        {"string", [](TValue_Writer& w) { Write_String(w, "abc"); }, "06 03 61 62 63"},
        {"empty string", [](TValue_Writer& w) { Write_String(w, ""); }, "06 00"},
        {"byte 200 needs tag 3", [](TValue_Writer& w) { Write_Byte(w, 200); }, "03 C8 00"},
        {"word 40000 needs tag 4", [](TValue_Writer& w) { Write_Word(w, 40000); }, "04 40 9C 00 00"},
        {"Windows colour", [](TValue_Writer& w) { Write_Color(w, 0x000A0B0C); }, "02 0C 02 0B 02 0A"},
        {"Direct3D colour", [](TValue_Writer& w) { Write_D3D_Color(w, 0xFF0A0B0C); }, "02 0A 02 0B 02 0C"},
        {"vector", [](TValue_Writer& w) { Write_Vector(w, {1, 0, -2}); },
         "05 00 00 00 00 00 00 00 80 FF 3F  05 00 00 00 00 00 00 00 00 00 00  05 00 00 00 00 00 00 00 80 00 C0"},
        {"word list", [](TValue_Writer& w) {
             TWordList list;
             list.Add(1);
             list.Add(300);
             Write_Word_List(w, list);
         }, "02 02 02 01 03 2C 01"},
        {"strings", [](TValue_Writer& w) { Write_Strings(w, {"a", ""}); }, "02 02 06 01 61 06 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TValue_Writer writer(Zero_Keys());
        // Each case starts a fresh writer, so every value is the first after the header, written
        // at Position 0.
        Write_Key_Header(writer, 3);
        c.write(writer);
        EXPECT_EQ(writer.Bytes()[0], Tag_Int8);
        EXPECT_EQ(writer.Bytes()[1], 3);
        EXPECT_EQ(After_Header(writer), Hex(c.bytes));
    }
}

TEST(Value_Stream, LongStringUsesTag12WithFourByteLength) {
    TValue_Writer writer(Zero_Keys());
    Write_Key_Header(writer, 1);
    const std::string text(300, 'x');
    Write_String(writer, text);
    const auto bytes = After_Header(writer);
    // 300 does not fit a one-byte length, so tag 12 (0C) carries it as four little-endian bytes,
    // 2C 01 00 00, and the 300 characters follow.
    ASSERT_EQ(bytes.size(), 5u + 300u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 5), Hex("0C 2C 01 00 00"));
    TValue_Reader reader(writer.Bytes(), Zero_Keys());
    Read_Key_Header(reader);
    EXPECT_EQ(Read_String(reader), text);
}

// Keys that name their own row and column: row k, column c holds 100 k + c.
Scrambler_Key_Material Numbered_Keys() {
    // Only the numeric keys change from zero, so a stored integer shows which key it drew; row 2,
    // column 5 gives 205, CD in hex.
    Scrambler_Key_Material keys = Scrambler_Key_Material::Zero_Tables();
    for (int row = 0; row < Scrambler_Key_Material::Key_Rows; ++row)
        for (int column = 0; column < Scrambler_Key_Material::Key_Columns; ++column)
            keys.Numeric_Keys[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = 100 * row + column;
    return keys;
}

TEST(Value_Stream, PositionFollowsStringsAndNumbers) {
    TValue_Writer writer(Numbered_Keys());
    Write_Key_Header(writer, 2);
    EXPECT_EQ(writer.Scrambler().Position(), 0);
    Write_String(writer, "hello");
    EXPECT_EQ(writer.Scrambler().Position(), 5);
    // With value 0 the record holds the key itself: Position 5 after hello picks column 5 % 10 of
    // row 2, which is 205. That needs the two-byte tag 3, and Position goes on to 6.
    const std::size_t before = writer.Bytes().size();
    Write_Integer(writer, 0);  // stores its key: row 2, column 5
    EXPECT_EQ(std::vector<std::uint8_t>(writer.Bytes().begin() + static_cast<long>(before), writer.Bytes().end()),
              Hex("03 CD 00"));
    EXPECT_EQ(writer.Scrambler().Position(), 6);
    Write_Float(writer, 2.0);
    Write_Vector(writer, {});
    EXPECT_EQ(writer.Scrambler().Position(), 6);  // floats draw no key

    // A number past the key string's length sends the next string back to 1.
    TSave_Scrambler scrambler(Numbered_Keys());
    // The 100 draws raise Position to 100; once it exceeds the key string's length, even an empty
    // Scramble sets it back to 1, as the model's first check does.
    scrambler.Start(1);
    for (int i = 0; i < 100; ++i) scrambler.Next_Numeric_Key();
    std::string empty;
    scrambler.Scramble(empty.data(), 0);
    EXPECT_EQ(scrambler.Position(), 1);
}

TEST(Value_Stream, FirstByteOfFirstStringIsInClear) {
    for (int key_index = 1; key_index <= 10; ++key_index) {
        SCOPED_TRACE(key_index);
        TValue_Writer writer;
        Write_Key_Header(writer, key_index);
        Write_Version(writer);
        // The version string 1.00 is stored as tag, length 4 and four characters, six bytes in
        // all. Its first character stays '1' in clear, while the scrambled .00 must differ from
        // plain text under every key index.
        const auto bytes = After_Header(writer);
        ASSERT_EQ(bytes.size(), 6u);
        EXPECT_EQ(bytes[0], Tag_String);
        EXPECT_EQ(bytes[2], '1');
        EXPECT_NE(std::string(bytes.begin() + 3, bytes.end()), ".00");
    }
}

TEST(Value_Stream, KeyStringsAreComposedFromTheTables) {
    const auto& keys = Scrambler_Key_Material::Game_Tables();
    std::set<std::string> seen;
    for (int key_index = 1; key_index <= 10; ++key_index) {
        const std::string key = Build_Key_String(keys, key_index);
        // Each key string is 63 to 70 characters with the table's string for its index placed from
        // offset 12; all ten must differ, and a scrambler started on the index must build the same
        // string.
        EXPECT_GE(key.size(), 63u);
        EXPECT_LE(key.size(), 70u);
        EXPECT_EQ(key.substr(12, keys.Key_Strings[static_cast<std::size_t>(key_index)].size()),
                  keys.Key_Strings[static_cast<std::size_t>(key_index)]);
        seen.insert(key);
        TSave_Scrambler scrambler;
        scrambler.Start(key_index);
        EXPECT_EQ(scrambler.Build_Key_String(), key);
    }
    EXPECT_EQ(seen.size(), 10u);
    Scrambler_Key_Material short_keys = Scrambler_Key_Material::Zero_Tables();
    short_keys.Key_Strings[4] = "too short";
    // Replacing row 4's key string with a short one makes constructing the scrambler itself throw
    // Game_Error, before any Start call.
    EXPECT_THROW(TSave_Scrambler{short_keys}, Game_Error);
}

TEST(Value_Stream, WriteKeyHeaderDrawsEveryIndexFromOneToTen) {
    // The 300 headers drawn after Randomize(7) must reach every index from 1 to 10, and each
    // header's second byte must equal the scrambler's Key_Index.
    Randomize(7);
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) {
        TValue_Writer writer;
        Write_Key_Header(writer);
        drawn.insert(writer.Bytes()[1]);
        EXPECT_EQ(writer.Scrambler().Key_Index(), writer.Bytes()[1]);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// A mixed sequence touching every typed value, the scrambler's wrap-around
// (long strings) and the reset of Position by an empty string.
struct Mixed_Values {
    std::string all_bytes;
    TWordList words;
    TbyteList bytes;
    TLongintList longs;
    TDWordList dwords;
    D3DMATRIX matrix;

    Mixed_Values() {
        // All 256 byte values, NUL included, and a length past one byte's range go through one
        // string.
        for (int i = 0; i < 256; ++i) all_bytes.push_back(static_cast<char>(i));
        for (int v : {0, 1, 255, 256, 65535}) words.Add(static_cast<std::uint16_t>(v));
        for (int v : {0, 127, 128, 255}) bytes.Add(static_cast<std::uint8_t>(v));
        for (std::int32_t v : {INT32_MIN, -1, 0, 1, INT32_MAX}) longs.Add(v);
        // DWord lists refuse items from 0x80000000 up, so every item is kept below it: the mask
        // turns 0xFF00FF00 into 0x7F00FF00.
        for (std::uint32_t v : {0u, 0x7FFFFFFFu, 0xFF00FF00u & 0x7FFFFFFFu}) dwords.Add(v);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) matrix.m[r][c] = static_cast<float>(r * 4 + c) - 7.25f;
    }

    // The reader has no names to go by, so Read_And_Check must ask for exactly these values in
    // exactly this order. The empty string and the 1000-character one take Position through its
    // reset and its wrap.
    void Write(TValue_Writer& w) const {
        Write_Version(w);
        Write_Bool(w, true);
        Write_Bool(w, false);
        for (int v : {0, 1, 127, 128, 200, 255}) Write_Byte(w, static_cast<std::uint8_t>(v));
        for (int v : {0, 32767, 32768, 65535}) Write_Word(w, static_cast<std::uint16_t>(v));
        for (std::int32_t v : {INT32_MIN, -129, -1, 0, 1, 40000, INT32_MAX}) Write_Integer(w, v);
        Write_String(w, "");
        Write_String(w, all_bytes);
        Write_String(w, std::string(1000, 'q'));
        Write_Float(w, -1.0 / 3.0);
        Write_Vector(w, {1.5f, -2.0f, 1e30f});
        Write_Matrix(w, matrix);
        Write_Color(w, 0x00123456);
        Write_D3D_Color(w, 0xFF654321);
        Write_Strings(w, {"first", "", all_bytes});
        Write_Word_List(w, words);
        Write_Byte_List(w, bytes);
        Write_Longint_List(w, longs);
        Write_DWord_List(w, dwords);
        Write_Bool(w, true);
    }

    void Read_And_Check(TValue_Reader& r) const {
        Read_Version(r);
        EXPECT_EQ(r.Version().Name(), "1.00");
        EXPECT_TRUE(Read_Bool(r));
        EXPECT_FALSE(Read_Bool(r));
        for (int v : {0, 1, 127, 128, 200, 255}) EXPECT_EQ(Read_Byte(r), v);
        for (int v : {0, 32767, 32768, 65535}) EXPECT_EQ(Read_Word(r), v);
        for (std::int32_t v : {INT32_MIN, -129, -1, 0, 1, 40000, INT32_MAX}) EXPECT_EQ(Read_Integer(r), v);
        EXPECT_EQ(Read_String(r), "");
        EXPECT_EQ(Read_String(r), all_bytes);
        EXPECT_EQ(Read_String(r), std::string(1000, 'q'));
        EXPECT_EQ(Read_Float(r), -1.0 / 3.0);
        EXPECT_EQ(Read_Vector(r), (D3DVECTOR{1.5f, -2.0f, 1e30f}));
        EXPECT_EQ(Read_Matrix(r), matrix);
        EXPECT_EQ(Read_Color(r), 0x00123456);
        EXPECT_EQ(Read_D3D_Color(r), 0x00654321u);  // alpha is not kept
        // Targets start with stale items so the reads are seen to replace rather than append.
        std::vector<std::string> strings{"stale"};
        EXPECT_TRUE(Read_Strings(r, strings));
        EXPECT_EQ(strings, (std::vector<std::string>{"first", "", all_bytes}));
        TWordList w;
        w.Add(99);  // emptied first
        TbyteList b;
        TLongintList l;
        TDWordList d;
        EXPECT_TRUE(Read_Word_List(r, w));
        EXPECT_TRUE(Read_Byte_List(r, b));
        EXPECT_TRUE(Read_Longint_List(r, l));
        EXPECT_TRUE(Read_DWord_List(r, d));
        EXPECT_EQ(std::vector<std::uint16_t>(w.begin(), w.end()), std::vector<std::uint16_t>(words.begin(), words.end()));
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.end()), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        EXPECT_EQ(std::vector<std::int32_t>(l.begin(), l.end()), std::vector<std::int32_t>(longs.begin(), longs.end()));
        EXPECT_EQ(std::vector<std::uint32_t>(d.begin(), d.end()), std::vector<std::uint32_t>(dwords.begin(), dwords.end()));
        EXPECT_TRUE(Read_Bool(r));
        // At_End shows the writer added nothing beyond the values listed.
        EXPECT_TRUE(r.At_End());
    }
};

TEST(Value_Stream, MixedValuesRoundTripForEveryKeyIndex) {
    const Mixed_Values values;
    std::set<std::vector<std::uint8_t>> streams;
    for (int key_index = 1; key_index <= 10; ++key_index) {
        SCOPED_TRACE(key_index);
        TValue_Writer writer;
        Write_Key_Header(writer, key_index);
        values.Write(writer);
        streams.insert(Bytes_Of(writer));
        // The reader learns the key index from the header alone; no index is passed to it.
        TValue_Reader reader(writer.Bytes());
        Read_Key_Header(reader);
        EXPECT_EQ(reader.Scrambler().Key_Index(), key_index);
        values.Read_And_Check(reader);
    }
    EXPECT_EQ(streams.size(), 10u);  // every key index disguises differently
}

TEST(Value_Stream, InterleavedStreamsKeepTheirOwnKeys) {
    // A second file written while the first is open (a save during a loading
    // frame) must not disturb the first's keys.
    TValue_Writer alone, first, second;
    Write_Key_Header(alone, 4);
    Write_Key_Header(first, 4);
    Write_Key_Header(second, 9);
    for (int i = 0; i < 20; ++i) {
        Write_Integer(alone, i);
        Write_String(alone, "text");
        Write_Integer(first, i);
        Write_Bool(second, true);
        Write_String(first, "text");
        Write_String(second, "other");
    }
    // alone gets the same calls as first with nothing in between, so any scrambler state shared
    // with second would show as a difference here.
    EXPECT_EQ(Bytes_Of(first), Bytes_Of(alone));
    TValue_Reader a(first.Bytes()), b(second.Bytes());
    Read_Key_Header(a);
    Read_Key_Header(b);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Read_Integer(a), i);
        EXPECT_TRUE(Read_Bool(b));
        EXPECT_EQ(Read_String(a), "text");
        EXPECT_EQ(Read_String(b), "other");
    }
}

TEST(Value_Stream, ReadFloatAcceptsIntegerRecords) {
    // FB is -5 in one byte, 00 01 is 256 in two and 00 00 01 00 is 65536 in four: a float read
    // takes any integer width and widens it.
    TValue_Reader reader(Hex("02 FB 03 00 01 04 00 00 01 00"));
    EXPECT_EQ(Read_Float(reader), -5.0);
    EXPECT_EQ(Read_Float(reader), 256.0);
    EXPECT_EQ(Read_Float(reader), 65536.0);
}

// Damaged files: each must raise a Game_Error, never read outside its bytes
// nor pass garbage off as a value.
TEST(Value_Stream, DamagedInputRaises) {
    struct Case {
        const char* what;
        const char* bytes;  // after a key header "02 01" unless it is about the header
        bool with_header;
        std::function<void(TValue_Reader&)> read;
        bool range_error;
    };
    const auto read_bool = [](TValue_Reader& r) { (void)Read_Bool(r); };
    const auto read_integer = [](TValue_Reader& r) { (void)Read_Integer(r); };
    const auto read_string = [](TValue_Reader& r) { (void)Read_String(r); };
    const auto read_header = [](TValue_Reader& r) { Read_Key_Header(r); };
    // The key index must lie in 1 to 10: 02 FF reads as -1 and 03 2C 01 as 300. range_error marks
    // a record that is whole but of the wrong kind, or out of range for what is read. Truncation,
    // a missing header, or a length or count past the bytes present must raise a plain Game_Error.
    const Case cases[] = {
        {"key index 0", "02 00", false, read_header, false},
        {"key index 11", "02 0B", false, read_header, false},
        {"key index -1", "02 FF", false, read_header, false},
        {"key index 300", "03 2C 01", false, read_header, false},
        {"key header missing", "", false, read_header, false},
        {"boolean with an integer tag", "02 00", true, read_bool, true},
        {"boolean with a string tag", "06 00", true, read_bool, true},
        {"integer with a string tag", "06 00", true, read_integer, true},
        {"integer with an unknown tag", "07 00", true, read_integer, true},
        {"string with an integer tag", "02 41", true, read_string, true},
        {"float with a string tag", "06 00", true, [](TValue_Reader& r) { (void)Read_Float(r); }, true},
        {"nothing left", "", true, read_integer, false},
        {"truncated integer", "04 40 9C", true, read_integer, false},
        {"truncated float", "05 00 00 00 00 00 00 00 80 FF", true, [](TValue_Reader& r) { (void)Read_Float(r); }, false},
        {"string shorter than its length", "06 05 61 62", true, read_string, false},
        {"huge tag-12 length", "0C FF FF FF FF 61", true, read_string, false},
        {"tag-12 length just over", "0C 03 00 00 00 61 62", true, read_string, false},
        {"byte record 256", "03 00 01", true, [](TValue_Reader& r) { (void)Read_Byte(r); }, true},
        {"byte record -1", "02 FF", true, [](TValue_Reader& r) { (void)Read_Byte(r); }, true},
        {"word record 65536", "04 00 00 01 00", true, [](TValue_Reader& r) { (void)Read_Word(r); }, true},
        {"word record -1", "02 FF", true, [](TValue_Reader& r) { (void)Read_Word(r); }, true},
        {"list count beyond the items", "03 E8 03 02 01", true,
         [](TValue_Reader& r) {
             TWordList list;
             (void)Read_Word_List(r, list);
         },
         false},
        {"negative DWord item", "02 01 02 FF", true,
         [](TValue_Reader& r) {
             TDWordList list;
             (void)Read_DWord_List(r, list);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Bodies follow a key header for index 1 unless the case is about the header; zero keys
        // keep the hex exactly as stored.
        auto bytes = c.with_header ? Hex("02 01") : std::vector<std::uint8_t>{};
        const auto body = Hex(c.bytes);
        bytes.insert(bytes.end(), body.begin(), body.end());
        TValue_Reader reader(bytes, Zero_Keys());
        if (c.with_header) Read_Key_Header(reader);
        try {
            c.read(reader);
            ADD_FAILURE() << "no error raised";
        } catch (const ERange_Error&) {
            EXPECT_TRUE(c.range_error) << "range error where a plain error was expected";
        } catch (const Game_Error&) {
            EXPECT_FALSE(c.range_error) << "plain error where a range error was expected";
        }
    }
}

// Integer records are read one way with room for the widest record after
// them and another near the end of the stream: both must give the value and
// stop right after the record.
TEST(Value_Stream, IntegerRecordsOfEveryWidthMidStreamAndAtTheEnd) {
    struct Case {
        const char* record;
        std::int32_t value;
    };
    const Case cases[] = {
        {"02 7F", 127},           {"02 80", -128},           {"03 FF 7F", 32767},
        {"03 00 80", -32768},     {"04 FF FF FF 7F", 2147483647}, {"04 00 00 00 80", -2147483647 - 1},
        {"04 A0 86 01 00", 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const auto record = Hex(c.record);
        {
            auto bytes = record;
            for (const auto b : Hex("06 04 74 61 69 6C")) bytes.push_back(b);
            TValue_Reader reader(bytes);
            EXPECT_EQ(reader.Read_Integer_Record(), c.value);
            // An offset equal to the record's size shows the read took the tag and exactly its
            // value bytes. The string record after it must then read whole.
            EXPECT_EQ(reader.Offset(), record.size());
            EXPECT_EQ(reader.Read_String_Record(), "tail");
        }
        {
            TValue_Reader reader(record);
            // With the record alone, the reader must stop exactly at the end rather than reach for
            // the widest record's bytes.
            EXPECT_EQ(reader.Read_Integer_Record(), c.value);
            EXPECT_TRUE(reader.At_End());
        }
    }
}

TEST(Value_Stream, WrongTagLeavesTheRecordUnread) {
    TValue_Reader reader(Hex("06 01 41"));
    // A wrong tag raises before anything is taken: the offset stays 0 and the same record then
    // reads as the string A.
    EXPECT_THROW((void)reader.Read_Bool_Record(), ERange_Error);
    EXPECT_EQ(reader.Offset(), 0u);
    EXPECT_EQ(reader.Read_String_Record(), "A");
}

TEST(Value_Stream, OtherVersionFailsTheLoadAndKeepsTheOldVersion) {
    TValue_Writer writer;
    Write_Key_Header(writer, 5);
    Write_String(writer, "0.99");
    TValue_Reader reader(writer.Bytes());
    Read_Key_Header(reader);
    // The rejected read leaves Version() at 1.00 instead of taking the string it refused.
    EXPECT_THROW(Read_Version(reader), Game_Error);
    EXPECT_EQ(reader.Version().Name(), "1.00");
}

TEST(Value_Stream, FailedListReadKeepsTheTarget) {
    TValue_Writer writer(Zero_Keys());
    Write_Key_Header(writer, 1);
    // The word 3 is read back as the string count, but only one string follows. Read_Strings
    // therefore fails partway, and the target must keep its old item.
    Write_Word(writer, 3);
    Write_String(writer, "one");  // then the stream ends early
    TValue_Reader reader(writer.Bytes(), Zero_Keys());
    Read_Key_Header(reader);
    std::vector<std::string> strings{"kept"};
    EXPECT_THROW(Read_Strings(reader, strings), Game_Error);
    EXPECT_EQ(strings, std::vector<std::string>{"kept"});
}

TEST(Value_Stream, WritesThatCannotBeReadBackAreRefused) {
    TValue_Writer writer(Zero_Keys());
    Write_Key_Header(writer, 1);
    // before holds only the key header. Because the writer is replaced after the byte list and its
    // new header matches, the last check covers the refused colour and DWord list.
    const auto before = Bytes_Of(writer);
    EXPECT_THROW(Write_Strings(writer, std::vector<std::string>(65536)), ERange_Error);
    TbyteList many;
    // 65536 strings are refused, while a byte list of 65520 items is written.
    many.Set_Count(65520);
    EXPECT_NO_THROW(Write_Byte_List(writer, many));
    writer = TValue_Writer(Zero_Keys());
    Write_Key_Header(writer, 1);
    EXPECT_THROW(Write_Color(writer, -1), ERange_Error);
    TDWordList dwords;
    dwords.Add(1);
    // 0x80000000 is refused, while 0x7FFFFFFF is written in the mixed values; the 1 before it must
    // not reach the stream either.
    dwords.Add(0x80000000u);
    EXPECT_THROW(Write_DWord_List(writer, dwords), ERange_Error);
    EXPECT_EQ(Bytes_Of(writer), before);  // nothing half-written
}

TEST(Value_Stream, CopiesReplaceTheTarget) {
    TWordList source, target;
    source.Add(4);
    source.Add(5);
    target.Add(9);
    Copy_Word_List(target, source);
    EXPECT_EQ(std::vector<std::uint16_t>(target.begin(), target.end()), (std::vector<std::uint16_t>{4, 5}));
    TDWordList dword_source, dword_target;
    dword_source.Add(7);
    dword_target.Add(1);
    dword_target.Add(2);
    Copy_DWord_List(dword_target, dword_source);
    EXPECT_EQ(dword_target.Count(), 1);
    std::vector<std::string> strings{"x"};
    Copy_Strings(strings, {"a", "b"});
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "b"}));
}

// A list copied onto itself keeps its items: emptying the target first would
// empty the source with it and lose the list.
TEST(Value_Stream, ACopyOntoItselfKeepsTheList) {
    TWordList words;
    words.Add(4);
    words.Add(5);
    Copy_Word_List(words, words);
    EXPECT_EQ(std::vector<std::uint16_t>(words.begin(), words.end()), (std::vector<std::uint16_t>{4, 5}));
    TbyteList bytes;
    bytes.Add(7);
    Copy_Byte_List(bytes, bytes);
    EXPECT_EQ(bytes.Count(), 1);
    TLongintList longints;
    longints.Add(-1);
    longints.Add(2);
    Copy_Longint_List(longints, longints);
    EXPECT_EQ(longints.Count(), 2);
    TDWordList dwords;
    dwords.Add(9);
    Copy_DWord_List(dwords, dwords);
    EXPECT_EQ(dwords.Count(), 1);
    std::vector<std::string> strings{"a", "b"};
    Copy_Strings(strings, strings);
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "b"}));
}

class Value_Stream_Files : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named by process id and test name, so concurrent runs and tests never
        // share it. Any folder left by an aborted run is removed before it is made again.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vantorex_value_stream_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::size_t Files_In_Folder() const {
        // Counts only direct entries, so files inside subfolders are not counted.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
    }

    std::filesystem::path folder_;
};

TEST_F(Value_Stream_Files, SaveReplacesTheFileWhole) {
    const auto path = folder_ / "game.id";
    TValue_Writer old_writer;
    Write_Key_Header(old_writer, 2);
    Write_String(old_writer, std::string(5000, 'o'));
    old_writer.Save_To_File(path);
    TValue_Writer writer;
    Write_Key_Header(writer, 6);
    Write_Version(writer);
    Write_Integer(writer, 1234);
    writer.Save_To_File(path);
    EXPECT_EQ(Files_In_Folder(), 1u);  // no temporary file left beside it
    // The old file held 5000 bytes and the new stream far fewer, so reaching At_End after the
    // integer shows no old bytes were kept at the file's tail.
    TValue_Reader reader = TValue_Reader::Load_From_File(path);
    Read_Key_Header(reader);
    Read_Version(reader);
    EXPECT_EQ(Read_Integer(reader), 1234);
    EXPECT_TRUE(reader.At_End());
}

TEST_F(Value_Stream_Files, FailedSaveRaisesAndLeavesNothingBehind) {
    TValue_Writer writer;
    Write_Key_Header(writer, 1);
    // A plain file stands where the target's folder should be: no folder can be made.
    std::ofstream(folder_ / "blocker") << "x";
    EXPECT_THROW(writer.Save_To_File(folder_ / "blocker" / "file"), Game_Error);
    // The target is a folder with something in it: the final rename fails.
    std::filesystem::create_directories(folder_ / "taken" / "inside");
    EXPECT_THROW(writer.Save_To_File(folder_ / "taken"), Game_Error);
    // The two entries are blocker and taken; a temporary file left by either failed save would
    // make a third.
    EXPECT_EQ(Files_In_Folder(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "taken" / "inside"));
    EXPECT_THROW(TValue_Reader::Load_From_File(folder_ / "absent"), Game_Error);
}

// A file far past the size the game writes is read where it lies: the values
// at its start come back as from a small file, and the bytes after them are
// counted, not fetched (the tail here is a gigabyte of holes; had it been
// read, the process would have grown by that much).
TEST_F(Value_Stream_Files, AHugeFileIsReadWithoutFetchingWhatFollowsItsValues) {
    const auto path = folder_ / "1.map";
    TValue_Writer writer;
    Write_Key_Header(writer, 4);
    Write_Version(writer);
    Write_String(writer, std::string(300, 'n'));
    Write_Integer(writer, -77);
    writer.Save_To_File(path);
    const std::uintmax_t written = std::filesystem::file_size(path);
    const std::uintmax_t tail = std::uintmax_t{1} << 30;
    // resize_file extends with zeros, left as holes where the filesystem supports them. Bytes_Left
    // equal to the added tail shows the reader stopped right after -77. Peak growth below 256 *
    // 1024 kilobytes, a quarter of the tail, shows the tail was not loaded.
    std::filesystem::resize_file(path, written + tail);
    const long before = Peak_Resident_Kilobytes();
    TValue_Reader reader = TValue_Reader::Load_From_File(path);
    Read_Key_Header(reader);
    Read_Version(reader);
    std::string name;
    Read_String(reader, name);
    EXPECT_EQ(name, std::string(300, 'n'));
    EXPECT_EQ(Read_Integer(reader), -77);
    EXPECT_EQ(reader.Bytes_Left(), tail);
    EXPECT_LT(Peak_Resident_Kilobytes() - before, 256 * 1024);
}

// A file that claims no size is read to its end all the same; a folder opens
// but cannot be read.
TEST_F(Value_Stream_Files, LoadReadsFilesOfUnknownSizeWholeAndRefusesFolders) {
    // Files under /proc report a size of zero though they have content, and cmdline holds at least
    // the program name with its NUL.
    const std::filesystem::path unsized = "/proc/self/cmdline";
    std::ifstream in(unsized, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(content.size(), 1u);
    const TValue_Reader reader = TValue_Reader::Load_From_File(unsized);
    EXPECT_EQ(reader.Bytes_Left(), content.size());
    try {
        (void)TValue_Reader::Load_From_File(folder_);
        ADD_FAILURE() << "a folder loaded";
    } catch (const Game_Error& error) {
        // The message must be exactly Unable to read followed by the path.
        EXPECT_EQ(std::string(error.what()), "Unable to read " + folder_.string());
    }
}

}  // namespace
}  // namespace vantorex

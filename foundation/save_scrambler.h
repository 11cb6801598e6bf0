#pragma once
// The save scrambler: disguises the booleans, bytes, words, integers and
// strings of the game's own files, so that a saved game is not edited with a
// hex editor in two minutes. Not encryption: the keys live in the program.
//
// Each value stream owns its scrambler, so two files written or read at the
// same time cannot disturb each other's keys; the bytes on disk are those a
// single shared scrambler would give.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vantorex {

// The key material: never written to any file. Files written with one set of
// tables cannot be read with another.
struct Scrambler_Key_Material {
    static constexpr int Key_Rows = 11;     // row 0 serves a stream that has no key header
    static constexpr int Key_Columns = 10;
    static constexpr int Shortest_Key_String = 41;
    static constexpr int Longest_Key_String = 48;

    std::array<std::array<std::int32_t, Key_Columns>, Key_Rows> Numeric_Keys{};
    std::array<std::string, Key_Rows> Key_Strings;

    // The game's own tables.
    static const Scrambler_Key_Material& Game_Tables();
    // All zero: scrambling changes nothing but the booleans, which come out
    // inverted (a key of 0 is even). Makes stored bytes readable in tests.
    static Scrambler_Key_Material Zero_Tables();
};

class TSave_Scrambler {
public:
    static constexpr int Lowest_Key_Index = 1;
    static constexpr int Highest_Key_Index = 10;

    // Raises Game_Error when a key string is not 41 to 48 characters long.
    explicit TSave_Scrambler(const Scrambler_Key_Material& keys = Scrambler_Key_Material::Game_Tables());

    int Key_Index() const { return key_index_; }
    std::int64_t Position() const { return position_; }

    // Begins a stream with the given key index (1 to 10) and Position 0.
    // Any other index raises Game_Error: it comes from a damaged file.
    void Start(int key_index);

    // The entry of the key row in column Position mod 10; Position moves on by one.
    std::int32_t Next_Numeric_Key() {
        // The column is kept beside Position, so the remainder is not
        // worked out again for every value.
        const std::size_t column = column_;
        column_ = column + 1 == Scrambler_Key_Material::Key_Columns ? 0 : column + 1;
        ++position_;
        return numeric_keys_[static_cast<std::size_t>(key_index_)][column];
    }

    // The run-time key string of the current key index (63 to 70 characters).
    const std::string& Build_Key_String() const { return key_strings_[static_cast<std::size_t>(key_index_)]; }

    // Scrambles (or unscrambles: the same operation) length bytes from
    // source into target (which may be the same place) against the key
    // string, moving Position on by one per byte.
    void Scramble(const char* source, char* target, std::size_t length) {
        // A string no longer than the key, from anywhere past the stream's
        // first byte, is one run against the doubled key string.
        const std::string& key = doubled_key_strings_[static_cast<std::size_t>(key_index_)];
        const std::size_t key_length = key.size() / 2;
        if (position_ > static_cast<std::int64_t>(key_length)) Set_Position(1);
        if (position_ == 0 || length == 0 || length > key_length) return Scramble_Any(source, target, length);
        const auto offset = static_cast<std::size_t>(position_ - 1);
        Xor_Bytes(source, target, key.data() + offset, length);
        std::size_t next = offset + length;
        if (next >= key_length) next -= key_length;
        Set_Position(static_cast<std::int64_t>(next) + 1);
    }
    void Scramble(char* text, std::size_t length) { Scramble(text, text, length); }
    std::string Scramble_String(std::string_view text);

    bool Encode_Bool(bool value) { return value != ((Next_Numeric_Key() & 1) == 0); }
    bool Decode_Bool(bool value) { return Encode_Bool(value); }
    std::uint8_t Encode_Byte(std::uint8_t value) { return static_cast<std::uint8_t>(value ^ Next_Numeric_Key()); }
    std::uint8_t Decode_Byte(std::uint8_t value) { return Encode_Byte(value); }
    std::uint16_t Encode_Word(std::uint16_t value) { return static_cast<std::uint16_t>(value ^ Next_Numeric_Key()); }
    std::uint16_t Decode_Word(std::uint16_t value) { return Encode_Word(value); }
    std::int32_t Encode_Longint(std::int32_t value) { return value ^ Next_Numeric_Key(); }
    std::int32_t Decode_Longint(std::int32_t value) { return Encode_Longint(value); }
    std::string Encode_String(std::string_view text) { return Scramble_String(text); }
    std::string Decode_String(std::string_view text) { return Scramble_String(text); }

private:
    void Set_Position(std::int64_t position) {
        position_ = position;
        // Position never goes below 0: the unsigned remainder is the same and cheaper.
        column_ = static_cast<std::size_t>(static_cast<std::uint64_t>(position) % Scrambler_Key_Material::Key_Columns);
    }
    void Scramble_Any(const char* source, char* target, std::size_t length);

    // Eight bytes at a time, then the last few in pieces of four, two and
    // one: the strings of a saved game are mostly short, too short for the
    // compiler's own vector loops to pay off, and a loop over the last
    // bytes would cost a mispredicted exit on nearly every string.
    template <typename Word>
    static void Xor_Word(const char* source, char* target, const char* key) {
        Word text_word, key_word;
        std::memcpy(&text_word, source, sizeof(Word));
        std::memcpy(&key_word, key, sizeof(Word));
        text_word = static_cast<Word>(text_word ^ key_word);
        std::memcpy(target, &text_word, sizeof(Word));
    }
    static void Xor_Bytes(const char* source, char* target, const char* key, std::size_t length) {
        std::size_t i = 0;
        for (; length - i >= 8; i += 8) Xor_Word<std::uint64_t>(source + i, target + i, key + i);
        if (length & 4) {
            Xor_Word<std::uint32_t>(source + i, target + i, key + i);
            i += 4;
        }
        if (length & 2) {
            Xor_Word<std::uint16_t>(source + i, target + i, key + i);
            i += 2;
        }
        if (length & 1) target[i] = static_cast<char>(source[i] ^ key[i]);
    }

    std::array<std::array<std::int32_t, Scrambler_Key_Material::Key_Columns>, Scrambler_Key_Material::Key_Rows>
        numeric_keys_{};
    // Composed once per key index when the scrambler is made, so scrambling a
    // string costs no allocation. Each is held twice over end to end, so that
    // a run of key bytes from any place is contiguous.
    std::array<std::string, Scrambler_Key_Material::Key_Rows> key_strings_;
    std::array<std::string, Scrambler_Key_Material::Key_Rows> doubled_key_strings_;
    int key_index_ = 0;
    std::int64_t position_ = 0;
    std::size_t column_ = 0;  // Position mod the key columns
};

// The run-time key string of a key index (0 to 10) from the tables: the
// index's own key string with two pieces of two other key strings before it
// and two after it.
std::string Build_Key_String(const Scrambler_Key_Material& keys, int key_index);

}  // namespace vantorex

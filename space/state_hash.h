#pragma once
// A fingerprint of the live state of a system: for each object in list order
// its kind, ID, position and heading, and whatever its class adds through
// Hash_State (hull and shields of ships). Two runs from one seed with one
// input give one hash; the first difference shows a run is not reproducible.

#include <cstdint>
#include <string_view>

namespace vantorex {

class TSpace_Object_List;

// 64-bit FNV-1a over the exact bits of the values given.
class TState_Hasher {
public:
    void Add_Byte(std::uint8_t value);
    void Add_Word(std::uint16_t value);
    void Add_Integer(std::int64_t value);
    void Add_Float(float value);
    void Add_Double(double value);
    void Add_Text(std::string_view text);
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

std::uint64_t Space_State_Hash(const TSpace_Object_List& list);

}  // namespace vantorex

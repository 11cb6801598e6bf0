/*
 * Folds object state into a 64-bit FNV-1a hash: each value is split into bytes, lowest byte first,
 * and each byte is XORed in and then multiplied by the FNV prime. Space_State_Hash feeds the
 * list's objects in list order, so the result depends on that order as well as on the values.
 */
#include "space/state_hash.h"

#include <bit>

#include "space/space_object.h"
#include "space/space_object_list.h"

namespace vantorex {

void TState_Hasher::Add_Byte(std::uint8_t value) {
    hash_ ^= value;
    hash_ *= 1099511628211ull;
}

void TState_Hasher::Add_Word(std::uint16_t value) {
    Add_Byte(static_cast<std::uint8_t>(value));
    Add_Byte(static_cast<std::uint8_t>(value >> 8));
}

// Eight bytes, lowest first; a negative value goes in as its two's-complement bits, so -1 adds
// eight 0xFF bytes.
void TState_Hasher::Add_Integer(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8) Add_Byte(static_cast<std::uint8_t>(bits >> shift));
}

// The exact bits are hashed, not the value, so 0.0f and -0.0f give different hashes.
void TState_Hasher::Add_Float(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Add_Byte(static_cast<std::uint8_t>(bits >> shift));
}

void TState_Hasher::Add_Double(double value) { Add_Integer(std::bit_cast<std::int64_t>(value)); }

// The length goes in first, so "ab" then "c" hashes differently from "a" then "bc".
void TState_Hasher::Add_Text(std::string_view text) {
    Add_Integer(static_cast<std::int64_t>(text.size()));
    for (const char c : text) Add_Byte(static_cast<std::uint8_t>(c));
}

std::uint64_t Space_State_Hash(const TSpace_Object_List& list) {
    TState_Hasher hasher;
    // The list is 1-based, and empty slots add nothing to the hash.
    for (int i = 1; i <= list.Count(); ++i) {
        const TSpace_Object* object = list.Get_Object_At(i);
        if (!object) continue;
        hasher.Add_Byte(object->Get_Kind());
        hasher.Add_Word(object->Get_ID());
        const D3DVECTOR& position = object->Position();
        hasher.Add_Float(position.x);
        hasher.Add_Float(position.y);
        hasher.Add_Float(position.z);
        hasher.Add_Double(object->Get_Heading());
        object->Hash_State(hasher);
    }
    return hasher.Value();
}

}  // namespace vantorex

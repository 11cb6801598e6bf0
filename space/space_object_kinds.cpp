/*
 * Maps kind codes 1..17 to class names and to maker functions kept in one shared table, so a saved
 * kind code can become a new object. Register_Space_Object_Kind fills a kind's entry,
 * Create_Space_Object calls it and checks the result, and TScoped_Space_Object_Kind swaps an entry
 * in only for its own lifetime.
 */
#include "space/space_object_kinds.h"

#include <array>

#include "foundation/game_error.h"
#include "space/space_object.h"

namespace vantorex {
namespace {

// Entry 0 is never read, since Is_Kind rejects kind 0, so each kind code indexes its own name
// directly.
constexpr std::array<const char*, kLast_Space_Object_Kind + 1> kKind_Names = {
    "",          "TPlanet",      "TAsteroid", "TNebulae", "TShip",       "TTorpedo",
    "TDirected_Torpedo", "TExplosion", "TRing_Explosion", "TBeam", "TBolt", "TCargo",
    "TSmoke",    "TWarp_Point",  "TStar",     "TEmber",   "TShield_Hit", "TMine",
};

std::array<Space_Object_Maker, kLast_Space_Object_Kind + 1>& Makers() {
    // A function-local static is built on first use, so registrations made during other files'
    // static start-up still find it; every entry starts null.
    static std::array<Space_Object_Maker, kLast_Space_Object_Kind + 1> makers{};
    return makers;
}

bool Is_Kind(int kind) { return kind >= kFirst_Space_Object_Kind && kind <= kLast_Space_Object_Kind; }

}  // namespace

std::string Space_Object_Kind_Name(int kind) {
    return Is_Kind(kind) ? kKind_Names[static_cast<std::size_t>(kind)] : "kind " + std::to_string(kind);
}

void Register_Space_Object_Kind(int kind, Space_Object_Maker maker) {
    if (!Is_Kind(kind)) throw Game_Error("No space object kind " + std::to_string(kind) + " to register");
    Makers()[static_cast<std::size_t>(kind)] = maker;
}

bool Space_Object_Kind_Registered(int kind) {
    return Is_Kind(kind) && Makers()[static_cast<std::size_t>(kind)] != nullptr;
}

std::unique_ptr<TSpace_Object> Create_Space_Object(int kind) {
    if (!Is_Kind(kind)) return nullptr;
    const Space_Object_Maker maker = Makers()[static_cast<std::size_t>(kind)];
    if (!maker)
        throw Game_Error("Space objects of kind " + std::to_string(kind) + " (" + Space_Object_Kind_Name(kind) +
                         ") cannot be made");
    std::unique_ptr<TSpace_Object> object = maker();
    // A maker that returns null or an object of another kind is an error; for example, kind 4
    // whose maker builds a kind-14 object.
    if (!object || object->Get_Kind() != kind)
        throw Game_Error("The maker of kind " + std::to_string(kind) + " (" + Space_Object_Kind_Name(kind) +
                         ") made no object of that kind");
    return object;
}

// The earlier maker is read before registering so the destructor can restore it; an out-of-range
// kind throws in the body, so no destructor runs for it.
TScoped_Space_Object_Kind::TScoped_Space_Object_Kind(int kind, Space_Object_Maker maker)
    : kind_(kind), earlier_(Is_Kind(kind) ? Makers()[static_cast<std::size_t>(kind)] : nullptr) {
    Register_Space_Object_Kind(kind, maker);
}

TScoped_Space_Object_Kind::~TScoped_Space_Object_Kind() { Makers()[static_cast<std::size_t>(kind_)] = earlier_; }

}  // namespace vantorex

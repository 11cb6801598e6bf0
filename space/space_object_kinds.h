#pragma once
// The kind codes of space objects and the factory that turns a kind code into
// an empty object of its class, as a saved system is read. Each class
// registers its own maker when its library starts (Register_Space_Object_Kind),
// so a new class plugs in without touching a switch; a kind whose class has
// not been registered is a clear error when asked for, never a crash.

#include <cstdint>
#include <memory>
#include <string>

namespace vantorex {

class TSpace_Object;

// The kind code written before each object of a saved system.
enum class Space_Object_Kind : std::uint8_t {
    Planet = 1,
    Asteroid = 2,
    Nebulae = 3,
    Ship = 4,
    Torpedo = 5,
    Directed_Torpedo = 6,
    Explosion = 7,
    Ring_Explosion = 8,
    Beam = 9,
    Bolt = 10,
    Cargo = 11,
    Smoke = 12,
    Warp_Point = 13,
    Star = 14,
    Ember = 15,
    Shield_Hit = 16,
    Mine = 17,
};

inline constexpr int kFirst_Space_Object_Kind = 1;
inline constexpr int kLast_Space_Object_Kind = 17;

// The class name of a kind ("TPlanet" .. "TMine"); "kind <n>" outside 1..17.
std::string Space_Object_Kind_Name(int kind);

using Space_Object_Maker = std::unique_ptr<TSpace_Object> (*)();

// Makes `maker` the maker of the kind (1..17), replacing any earlier one;
// nullptr takes the kind's maker away. A kind outside 1..17 raises Game_Error.
void Register_Space_Object_Kind(int kind, Space_Object_Maker maker);
bool Space_Object_Kind_Registered(int kind);

// A new, empty object of the kind's class. nullptr for 0 and for any code
// above 17; a kind of 1..17 without a registered maker raises Game_Error
// naming the kind.
std::unique_ptr<TSpace_Object> Create_Space_Object(int kind);

// Registers a maker for as long as it lives and puts the earlier one back
// when it goes (tests and tools that stand in for a class).
class TScoped_Space_Object_Kind {
public:
    TScoped_Space_Object_Kind(int kind, Space_Object_Maker maker);
    ~TScoped_Space_Object_Kind();
    TScoped_Space_Object_Kind(const TScoped_Space_Object_Kind&) = delete;
    TScoped_Space_Object_Kind& operator=(const TScoped_Space_Object_Kind&) = delete;

private:
    int kind_;
    Space_Object_Maker earlier_;
};

}  // namespace vantorex

#pragma once
// Turning a star system's map definition into live objects: the object list
// is emptied, each map object becomes its planet, star, computer ship, the
// rocks of an asteroid field, a nebula or a warp point at the spot its
// placement rule gives, planets and sites are registered on the campaign's
// record of the system, and the positions of the system's entrances are
// worked out. Campaign creation does this once per system and saves the
// result as the system's map file.
//
// Placement rules (the object's "Position", any letter case):
//   absolute coordinates       the starting coordinates, as they are
//   random                     anywhere but the outer hundredth of the system
//   object offset coordinates  the offset object's position plus the starting
//                              coordinates (random without an offset object)
//   ring from coordinates      on a circle of the offset radius around the
//                              starting coordinates
//   ring from object           on that circle around the offset object
//                              (random without one)
// Every spot is clamped into the system (z into -500 .. 500). The random and
// ring rules then try again, up to 1001 spots, while the spot lies within the
// clearance of another object; "random" and "ring from coordinates" widen the
// clearance by twice the map's scale on every try, the first included.

#include <cstdint>
#include <string>
#include <vector>

namespace vantorex {

class TClass_Map;
class TClass_Map_Object;
class TMap_Record_Port;
class TMap_Ship_Maker;
class TShip_Component_List;
class TSpace_Object_List;

// Where ships arrive through entrance `Entrance` of the system.
struct TMap_Entrance_Position {
    std::uint16_t Entrance = 0;
    double X = 0.0, Y = 0.0, Z = 0.0;
    friend bool operator==(const TMap_Entrance_Position&, const TMap_Entrance_Position&) = default;
};

// The most entrance positions a system keeps.
inline constexpr int kMax_Entrance_Positions = 50;
// Spots tried for one placement, and for one rock of a field.
inline constexpr int kMost_Placement_Tries = 1001;
inline constexpr int kMost_Rock_Tries = 201;

// How hard placement worked; the benchmark of crowded systems reads them.
struct TPlacement_Counts {
    long long Placements = 0;       // calls of Position_Map_Object
    long long Tries = 0;            // spots computed by them
    long long Occupied_Landings = 0;  // placements left on an occupied spot
    long long Rocks = 0;
    long long Rock_Tries = 0;
};

struct TMap_Instantiation {
    explicit TMap_Instantiation(TSpace_Object_List& objects) : Objects(objects) {}
    // Emptied first; the new objects take its context.
    TSpace_Object_List& Objects;
    // The component registry, emptied first when given.
    TShip_Component_List* Components = nullptr;
    // The campaign's record of this system; without it nothing is registered
    // and the map index is 0.
    TMap_Record_Port* Campaign_Map = nullptr;
    // Makes the map's computer ships; without it a "Ship" object fails.
    TMap_Ship_Maker* Ships = nullptr;
    std::uint16_t Ship_Level = 1;
    TPlacement_Counts* Counts = nullptr;
};

// Instantiates the whole map. The first object that cannot be made appends
// "Could not create map object: <Obj Name>" and stops the rest; then false.
// Otherwise the entrance positions are filled: for entrance k, one position
// per listed object whose name equals the entrance's object name exactly, at
// that object's x and y plus the entrance offset and z 0. Past 50 positions
// the rest are listed in `errors` and left out; the map still succeeds.
bool Create_Map_Space_Objects(const TClass_Map& map, std::vector<std::string>& errors,
                              const TMap_Instantiation& with, std::vector<TMap_Entrance_Position>& entrances);

// Makes the object(s) of one map object; false when it cannot be made (its
// reason first in `errors` where there is one). A planet or star whose mesh
// class is missing fails; an asteroid field whose type is missing makes no
// rock and succeeds; a nebula whose type is missing is made unconfigured and
// unplaced.
bool Create_Map_Object(const TClass_Map& map, std::vector<std::string>& errors, const TMap_Instantiation& with,
                       const TClass_Map_Object& object);

// The spot of a map object by its placement rule, with `clearance` from
// other objects for the rules that search. A rule none of the five lists in
// `errors` (when given) and uses the starting coordinates.
void Position_Map_Object(const TClass_Map& map, const TSpace_Object_List& list, double& x, double& y, double& z,
                         const TClass_Map_Object& object, double clearance, TPlacement_Counts* counts = nullptr,
                         std::vector<std::string>* errors = nullptr);

}  // namespace vantorex

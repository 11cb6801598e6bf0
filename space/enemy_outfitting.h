#pragma once
// Computer ships are made from an enemy class and the hull it names: the hull
// is built, the ship gets its level, identity, AI and resistances, its loot,
// and the components it fights with, either listed by the class or chosen
// from its race's rules within a tonnage budget that grows with difficulty.
#include <string>
#include <vector>

namespace vantorex {

class TClass_Starting_Player_Ship;
class TEnemy_Class;
class TEnemy_Class_List;
class TShip;

struct TEnemy_Outfit_Settings {
    const TEnemy_Class_List* Settings = nullptr;  // general enemy info and races
    int Difficulty = 2;                            // 1 easy .. 4 expert
};

// Outfits the ship from the class and hull. The ship's level is drawn from
// minimum .. maximum, every component's level from low .. high. Anything the
// ship held before (a ship raised to a new level goes through here again)
// leaves the registry, except components an event tagged: those stay aboard
// as cargo.
void Apply_Enemy_Class_To_Ship(TShip& ship, const TEnemy_Class& enemy, const TClass_Starting_Player_Ship& hull,
                               int minimum_level, int maximum_level, int level_low, int level_high,
                               const std::string& race_override, const TEnemy_Outfit_Settings& outfit);

// Chooses and installs the ship's components from its race's rules within
// the difficulty's tonnage budget; answers that budget.
int Outfit_Enemy_Ship(TShip& ship, const TEnemy_Class& enemy, const TClass_Starting_Player_Ship& hull,
                      int ship_level, int level_low, int level_high, const TEnemy_Outfit_Settings& outfit);

// Fills every weapon slot with a firing point that the ship's outfitting
// left empty, tonnage and budget aside: slot by slot, the next class of the
// list (taking turns, starting at `first`) whose placement takes the slot's
// kind. A ship made to fight at full strength, as the fleet battle wants.
// Answers how many weapons were placed.
int Arm_Empty_Weapon_Slots(TShip& ship, const std::vector<std::string>& weapon_classes, std::size_t first);

// The first slot, in slot order, on that facing (any when 0) whose kind
// contains the word in any letter case and that holds nothing; 0 when none.
int Find_Free_Slot(const TShip& ship, const std::string& word, int facing);

// Of the weapon groups with a slot whose kind takes the category, the one
// with the fewest occupied weapon slots (lowest number among equals); its
// first empty slot of that kind, 0 when it has none. Weapons spread over the
// groups; a group whose slots of the kind are all taken still counts as
// taking it, so when it is the least occupied no slot is found.
int Find_Free_Weapon_Slot(const TShip& ship, const std::string& category);

// Among component classes allowed on the vehicle type whose Class Name
// contains the word: the heaviest above 0 and not above the limit / the
// lightest above 0; the first in list order among equals; empty when none.
std::string Choose_Comp_Class_For_Tonnage(const std::string& word, int vehicle_type, double limit);
std::string Choose_Smallest_Comp_Class(const std::string& word, int vehicle_type);

}  // namespace vantorex

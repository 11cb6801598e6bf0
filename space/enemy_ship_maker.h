#pragma once
// Makes the computer ships of a system: an enemy class picked by name, the
// hull it names, its mesh class and its outfitting, placed by the map object
// or at a given spot, and registered as a site when it can be landed on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/ship_classes.h"
#include "space/computer_ship_behaviour.h"
#include "space/enemy_outfitting.h"
#include "space/map_ship_maker.h"

namespace vantorex {

class TMap_Record_Port;

class TSpace_Object_List;

class TEnemy_Ship_Maker : public TMap_Ship_Maker {
public:
    // The enemy classes come from `outfit.Settings`, the hulls from `hulls`
    // (the one loaded hull set when none is given), the mesh classes from the
    // loaded mesh class list.
    TEnemy_Ship_Maker(TSpace_Object_List& objects, TEnemy_Outfit_Settings outfit,
                      TMap_Record_Port* campaign_map = nullptr, const TShip_Class_Set* hulls = nullptr)
        : objects_(objects), outfit_(outfit), campaign_map_(campaign_map), hulls_(hulls) {}

    // Errors: "Could not locate Enemy Class: <name>" and "Could not locate
    // Enemy Class - Enemy Ship Purchase Class Name: <hull name>".
    std::uint16_t Create_Enemy_Ship_For_Map(const TMap_Ship_Request& request,
                                            std::vector<std::string>& errors) override;
    // The ship of the request made and outfitted, not yet placed nor added
    // to the system; null (with the reason in `errors`) when it cannot be.
    std::unique_ptr<TShip> Make_Enemy_Ship(const TMap_Ship_Request& request, std::vector<std::string>& errors);
    // Makes the fighters carriers launch: a ship of the enemy class the
    // fighter unit's class names, at the unit's level, of the carrier's race,
    // named as the carrier asks and gone when the system ages. Errors are
    // dropped (the launch fails and the unit stays in the hold).
    TFighter_Maker Fighter_Maker();

private:
    TSpace_Object_List& objects_;
    TEnemy_Outfit_Settings outfit_;
    TMap_Record_Port* campaign_map_;
    const TShip_Class_Set* hulls_;
};

// A ship of the class (named after it) at the spot, marked to be removed
// when the system ages, with its model built: carriers launch their fighters
// through it. 0 when it cannot be made.
std::uint16_t Create_Ship_Of_Enemy_Class(TMap_Ship_Maker& maker, const std::string& class_name, std::uint16_t level,
                                         const std::string& first_ship_string, const std::string& race_override,
                                         double x, double y, double z, std::vector<std::string>& errors);

}  // namespace vantorex

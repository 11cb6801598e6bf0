/*
 * Builds computer-controlled ships from map requests. Make_Enemy_Ship finds the enemy class by
 * name and then its hull, creates the ship, applies a mesh class when one matches, outfits it and
 * copies in the request's map details. Create_Enemy_Ship_For_Map then places the ship, hands it to
 * the object list and, for a landable ship, records a campaign map site. Fighter_Maker and
 * Create_Ship_Of_Enemy_Class fill in temporary requests with the model built and send them down
 * the same path. Every failure appends a message to the caller's error list and yields null or ID
 * 0.
 */
#include "space/enemy_ship_maker.h"

#include <algorithm>
#include <memory>

#include "database/enemy_classes.h"
#include "database/ship_classes.h"
#include "database/xfile_class.h"
#include "space/map_instantiation.h"
#include "space/map_record_port.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/space_object_list.h"

namespace vantorex {

std::unique_ptr<TShip> TEnemy_Ship_Maker::Make_Enemy_Ship(const TMap_Ship_Request& request,
                                                          std::vector<std::string>& errors) {
    // 1-2. The class and its hull.
    const TEnemy_Class* enemy =
        outfit_.Settings ? Find_Enemy_Class_By_Name(*outfit_.Settings, request.Enemy_Class_Name) : nullptr;
    // Missing outfit settings also end here, with the same message as an unknown class name.
    if (!enemy) {
        errors.push_back("Could not locate Enemy Class: " + request.Enemy_Class_Name);
        return nullptr;
    }
    // With no hull set given, the one-argument lookup searches the loaded hull set.
    const TClass_Starting_Player_Ship* hull =
        hulls_ ? Find_Enemy_Purchase_Ship_Class(*enemy, *hulls_) : Find_Enemy_Purchase_Ship_Class(*enemy);
    if (!hull) {
        errors.push_back("Could not locate Enemy Class - Enemy Ship Purchase Class Name: " +
                         enemy->Enemy_Ship_Purchase_Class_Name);
        return nullptr;
    }
    // 3. The ship and its mesh class.
    auto ship = std::make_unique<TShip>(&objects_.Context());
    // The mesh class is optional: a missing list or an unmatched name leaves the ship without one
    // and reports no error.
    if (XFile_Class_List)
        if (const TClass_XFile* mesh = Find_XFile_Class_By_Name(*XFile_Class_List, hull->Space_Object_XFile_Name))
            Apply_XFile_Class_To_Object(*ship, *mesh);
    // 4. Outfitting.
    const int level = request.Level;
    // The single request level is passed for all four level arguments, so every outfitted part
    // gets the same level.
    Apply_Enemy_Class_To_Ship(*ship, *enemy, *hull, level, level, level, level, request.Race_Override, outfit_);
    // 5. What the map says of it.
    ship->Set_Landing_Site(request.Landing_Site_Name, request.Landscape_Bitmap, request.Landing_Distance);
    ship->Set_Description(request.Description);
    // Empty names keep what the class and outfitting already set.
    if (!request.Displayed_Name.empty()) ship->Set_Displayed_Name(request.Displayed_Name);
    if (!request.Name.empty()) ship->Set_Object_Name(request.Name);
    // Only the first class text is overwritten; carriers pass the launched fighter's name here.
    if (!request.First_Ship_String.empty()) ship->Fields().Class_Texts[0] = request.First_Ship_String;
    // Re-sets the model from the names the mesh class and outfitting left on the ship, so it must
    // come after both.
    ship->Set_Model(ship->Get_XFile_Name(), ship->Get_Texture_Name(), ship->Get_Extra_Name(), request.Build_Model);
    ship->Set_Remove_Flag(request.Temporary);
    return ship;
}

std::uint16_t TEnemy_Ship_Maker::Create_Enemy_Ship_For_Map(const TMap_Ship_Request& request,
                                                           std::vector<std::string>& errors) {
    std::unique_ptr<TShip> ship = Make_Enemy_Ship(request, errors);
    if (!ship) return 0;
    // 6. Its place.
    double x = request.X, y = request.Y, z = request.Z;
    // Without both a map and a map object, the request's coordinates are used as given; otherwise
    // Position_Map_Object may move x, y, z using the ship's size.
    if (request.Map && request.Map_Object)
        Position_Map_Object(*request.Map, objects_, x, y, z, *request.Map_Object, ship->Get_Size(), nullptr, &errors);
    ship->Set_Position(x, y, z);
    // The reference is taken before the move so the ship can still be read once the list owns it.
    TShip& added = *ship;
    // The returned ID is what the map site records and what this method hands back.
    const std::uint16_t id = objects_.Add_Object(std::move(ship));
    // 7. A ship the player can land on is a site of its system.
    if (!added.Landing_Site_Name().empty() && request.Map_Index > 0 && campaign_map_)
        campaign_map_->Add_Map_Site(request.Map_Index, id, added.Get_Kind(), added.Object_Name(),
                                    added.Displayed_Name(), added.Position(), added.Get_Size(), "",
                                    added.Landing_Site_Name());
    return id;
}

TFighter_Maker TEnemy_Ship_Maker::Fighter_Maker() {
    return [this](const TShip& carrier, const TShip_Component& unit, const std::string& name) {
        TMap_Ship_Request request;
        request.Enemy_Class_Name = unit.Class_Name;
        request.Name = unit.Class_Name;
        // A unit level of 0 is raised to 1.
        request.Level = std::max<std::uint16_t>(1, unit.Level);
        request.First_Ship_String = name;
        request.Race_Override = carrier.Fields().Race_Name;
        request.Temporary = true;
        request.Build_Model = true;
        // The errors stay local and are dropped; a null result tells the caller the launch failed.
        std::vector<std::string> errors;
        return Make_Enemy_Ship(request, errors);
    };
}

std::uint16_t Create_Ship_Of_Enemy_Class(TMap_Ship_Maker& maker, const std::string& class_name, std::uint16_t level,
                                         const std::string& first_ship_string, const std::string& race_override,
                                         double x, double y, double z, std::vector<std::string>& errors) {
    TMap_Ship_Request request;
    request.Enemy_Class_Name = class_name;
    request.Name = class_name;
    request.Level = level;
    request.First_Ship_String = first_ship_string;
    request.Race_Override = race_override;
    request.X = x, request.Y = y, request.Z = z;
    request.Temporary = true;
    request.Build_Model = true;
    // The level is passed through unclamped, and without a map the ship stands exactly at x, y, z.
    return maker.Create_Enemy_Ship_For_Map(request, errors);
}

}  // namespace vantorex

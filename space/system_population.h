#pragma once
// Computer ships brought into a system when the player arrives and while the
// player stays: a system left alone for long is aged (temporary objects and
// most floating cargo gone, surviving ships raised to the player's level, a
// fresh roll of its appearance group), then the campaign's pending
// appearances and the groups jobs queued for it are made.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"

namespace vantorex {

class TEnemy_Class_List;
class TMap_Ship_Maker;
class TPopulation_Port;
class TSpace_Object_List;
struct TEnemy_Outfit_Settings;
struct TPopulation_Appearance;

// What population works with; the definition sets (enemy groups, appearance
// groups, classes, hulls, layouts, components, meshes) are loaded by the
// caller.
struct TSystem_Population {
    TSpace_Object_List& Objects;
    TMap_Ship_Maker& Ships;
    TPopulation_Port& Campaign;
    const TEnemy_Outfit_Settings& Outfit;
};

// Map index 0 means the campaign's current system.
void Load_Map_Objects(const TSystem_Population& with, int map_index);
// Brings in the current system's appearances whose delay has run out.
void Spawn_Due_Appearances(const TSystem_Population& with);

// Rolls the appearance group at index (1-based in the loaded set) at the
// spot (a free spot is searched when not placed).
void Generate_Map_Contents(const TSystem_Population& with, int group_index, const std::string& description,
                           const std::string& follow_target_name, double x, double y, double z, bool placed);
void Generate_Appearance_Group(const TSystem_Population& with, int location_kind, const std::string& location_name,
                               const std::string& group_name, int map_index, const std::string& description,
                               const std::string& follow_target_name);
std::uint16_t Create_Enemy_Ship(const TSystem_Population& with, const std::string& class_name, double x, double y,
                                double z, bool placed);
// Makes the group's members in their order; every follower follows the
// leader, whichever place it has in the list. The leader's ID, 0 when the
// group is unknown or its leader could not be made.
std::uint16_t Create_Enemy_Group(const TSystem_Population& with, const std::string& group_name,
                                 std::vector<std::uint16_t>* ids, double x, double y, double z, bool placed);
void Create_Appearance(const TSystem_Population& with, const TPopulation_Appearance& appearance, bool warp_in,
                       int map_index);
// Outfits again, at the player's level, every ship below it.
void Raise_Enemy_Ship_Levels(const TSystem_Population& with);

}  // namespace vantorex

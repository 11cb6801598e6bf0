#pragma once
// The definitions the game reads from its campaign's folder, as tables of
// the files the campaign names: what making the systems of a new campaign
// needs, and what play needs. Both fill the game's definition lists; the
// enemy classes, the AI script and the loaders' own error lines go where the
// reader says.

#include <span>
#include <string>
#include <vector>

#include "database/campaign_data_files.h"

namespace vantorex {

class TAI_Script_Cache;
class TCampaign;
class TEnemy_Class_List;
class TError_Reporter;

struct TDefinition_Reading {
    const TCampaign& Campaign;
    TEnemy_Class_List* Enemies = nullptr;
    // Where the error lines of the components and enemy classes are added;
    // when null they are shown as they are read.
    std::vector<std::string>* Load_Errors = nullptr;
    // Where the AI script is read, and where its errors are shown.
    TAI_Script_Cache* Scripts = nullptr;
    TError_Reporter* Script_Errors = nullptr;
};

using TDefinition_File = TCampaign_Data_File<TDefinition_Reading>;

// Making the systems: the bitmap effects first (stars and engines look theirs
// up when made), mesh classes, components, enemy classes, enemy hulls, enemy
// layouts, carried tables, low-detail asteroid and nebula types.
std::span<const TDefinition_File> System_Making_Files();

// Play: mesh classes, components, enemy layouts, enemy hulls, enemy classes,
// enemy groups, enemy appearances, carried tables and the AI script when the
// campaign names one.
std::span<const TDefinition_File> Play_Definition_Files();

// The bitmap effects alone: a loaded game reads them before its ships.
const TDefinition_File& Bitmap_Effects_File();

}  // namespace vantorex

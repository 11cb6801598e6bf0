/*
 * Builds two constant tables of campaign definition files, one for making a new campaign's systems
 * and one for play, plus a lone entry for the bitmap effects. Each entry pairs a member of
 * TCampaign_File_Names with a loader lambda that takes the TDefinition_Reading and the file's
 * path. Most loaders ignore the reader; the components, enemy classes and AI script read from it.
 * Callers read a table's entries in array order, so reordering entries reorders the loads. The two
 * tables share entry objects, so editing one entry changes it in both.
 */
#include "campaign/definition_files.h"

#include "campaign/campaign.h"
#include "database/bitmap_effect.h"
#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/enemy_appearance_group.h"
#include "database/enemy_classes.h"
#include "database/enemy_group.h"
#include "database/enemy_rand_comps_carried.h"
#include "database/ship_classes.h"
#include "database/stellar_obj_types.h"
#include "database/xfile_class.h"
#include "space/ai_script_cache.h"

namespace vantorex {

namespace {

using N = TCampaign_File_Names;
using R = TDefinition_Reading;
using Path = const std::string&;

// The loaders empty an error list they are given, so each is given one of its
// own and its lines are added to the reader's: the lines of the files before
// it stay.
template <typename Load>
bool Adding_Errors(R& into, Load load) {
    // With no list in the reader, the loader gets null directly and no temporary list is made.
    if (!into.Load_Errors) return load(nullptr);
    std::vector<std::string> lines;
    const bool loaded = load(&lines);
    // Lines are appended whether or not the load succeeded, so a failed file still reports its
    // errors; two earlier lines plus three from this loader leave five.
    into.Load_Errors->insert(into.Load_Errors->end(), lines.begin(), lines.end());
    return loaded;
}

constexpr TDefinition_File Bitmap_Effect_File{
    &N::Bitmap_Effects_Filename, [](R&, Path path) { return Load_Bitmap_Effects(path); }};
constexpr TDefinition_File Mesh_Class_File{
    &N::Master_Space_Objects_XFile_Filename, [](R&, Path path) { return Load_XFile_Classes(path); }};
// Components are scaled by the campaign's weapon scaling factor as they load, so the reader's
// campaign must already hold that factor.
constexpr TDefinition_File Component_File{&N::Components_Filename, [](R& into, Path path) {
    return Adding_Errors(into, [&](std::vector<std::string>* lines) {
        return Load_Comp_Classes(path, lines, into.Campaign.Weapon_Scaling_Factor);
    });
}};
// With no enemy class list in the reader the entry fails at once; the && short-circuits, so the
// file is never opened.
constexpr TDefinition_File Enemy_Class_File{&N::Master_Enemies_Filename, [](R& into, Path path) {
    return into.Enemies && Adding_Errors(into, [&](std::vector<std::string>* lines) {
        return Load_Enemy_Class_List(*into.Enemies, path, lines);
    });
}};
// The enemy hull file is read by Load_Starting_Player_Ships.
constexpr TDefinition_File Enemy_Hull_File{
    &N::Purchase_Ships_Enemy_Filename, [](R&, Path path) { return Load_Starting_Player_Ships(path); }};
constexpr TDefinition_File Enemy_Layout_File{
    &N::Component_Configuration_Slots_Enemy_Filename, [](R&, Path path) { return Load_Comp_Config_Classes(path); }};
constexpr TDefinition_File Carried_Table_File{&N::Master_Enemy_Random_Comps_Carried_Filename,
                                              [](R&, Path path) { return Load_Enemy_Rand_Comps_Carried(path); }};
constexpr TDefinition_File Asteroid_Type_File{&N::Stellar_Object_Type_Asteroids_Low_Detail_Filename,
                                              [](R&, Path path) { return Load_Stellar_Obj_Type_Asteroids(path); }};
constexpr TDefinition_File Nebula_Type_File{&N::Stellar_Object_Type_Nebulae_Low_Detail_Filename,
                                            [](R&, Path path) { return Load_Stellar_Obj_Type_Nebulae(path); }};
constexpr TDefinition_File Enemy_Group_File{
    &N::Master_Enemy_Groups_Filename, [](R&, Path path) { return Load_Enemy_Groups(path); }};
constexpr TDefinition_File Enemy_Appearance_File{
    &N::Master_Enemy_Appearance_Filename, [](R&, Path path) { return Load_Enemy_Appearance_Groups(path); }};
// Optional: a campaign without an AI script flies its ships without one.
constexpr TDefinition_File AI_Script_File{&N::AI_Script,
                                          [](R& into, Path path) {
                                              // With no script cache the entry returns false
                                              // without reading; the script gets the map scaling
                                              // factor, and its errors go to the reporter rather
                                              // than to Load_Errors.
                                              return into.Scripts &&
                                                     into.Scripts->Load_AI_Script_File(
                                                         path, into.Campaign.Map_Scaling_Factor, into.Script_Errors);
                                          },
                                          true};

// Nine entries; enemy groups, enemy appearances and the AI script are not read when making
// systems.
constexpr TDefinition_File System_Making[] = {
    Bitmap_Effect_File, Mesh_Class_File,    Component_File,     Enemy_Class_File, Enemy_Hull_File,
    Enemy_Layout_File,  Carried_Table_File, Asteroid_Type_File, Nebula_Type_File,
};

// Here enemy classes come after the layouts and hulls, while system making reads them before both;
// asteroid, nebula and bitmap effect files are not in this table.
constexpr TDefinition_File Play[] = {
    Mesh_Class_File,  Component_File,        Enemy_Layout_File,  Enemy_Hull_File, Enemy_Class_File,
    Enemy_Group_File, Enemy_Appearance_File, Carried_Table_File, AI_Script_File,
};

}  // namespace

// The spans view static constexpr arrays, so they stay valid for the whole run.
std::span<const TDefinition_File> System_Making_Files() { return System_Making; }

std::span<const TDefinition_File> Play_Definition_Files() { return Play; }

const TDefinition_File& Bitmap_Effects_File() { return Bitmap_Effect_File; }

}  // namespace vantorex

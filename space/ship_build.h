#pragma once
// Fills a ship from a hull class: its names and pictures, its base values,
// its slot layout and the components it starts with. The player's first ship,
// the shipyard and enemy outfitting build their ships through it.

#include <string>

namespace vantorex {

class TClass_Starting_Player_Ship;
class TShip;
class TWordList;

struct TShip_Build_Files {
    // Each file is read only when asked for; otherwise what is loaded serves.
    bool Load_Component_Classes = false;
    std::string Component_Class_File;
    bool Load_Slot_Layouts = false;
    std::string Slot_Layout_File;
};

// In order:
// 1. the ship is the player's kind (not computer-controlled) at level 1,
//    named after the class; it takes the class's texts (class texts 2 .. 8:
//    short description, descriptive class name, size name, mesh class name,
//    portrait, shield layout and side view pictures; the first is the ship's
//    own name, left to the caller), category, platform type, tonnages, base
//    flight values (the class's maximum speed is the speed cap), crew,
//    energy, shields, resistances, rates, radar range, attack and defence,
//    engine sound and viewing distances;
// 2. race name and race (from the campaign port), response range 20, no AI
//    scripts;
// 3. when asked the slot layouts are read (a failed read skips 3 and 4); the
//    last layout named by the class gives the slots: positions, group names,
//    kinds and abbreviations, colours, sections and facings, mounts, and the
//    arcs in the two word lists;
// 4. when asked the component classes are read (a failed read skips this
//    step); then each starting slot of the class whose component class exists
//    makes a level-1 component in the context's registry and installs it in
//    the first empty slot whose kind is the slot's location exactly, with
//    that slot's facing and section, weapon bank 1 for a weapon in a weapon
//    slot. A component for which no slot is found leaves the registry again
//    rather than stay there, held by nothing, for the rest of the career. The
//    IDs installed are appended to `installed_ids` when given;
// 5. statistics recalculated, crew, shields and energy filled.
void Build_Ship_From_Class(const TClass_Starting_Player_Ship& hull, TShip& ship, const TShip_Build_Files& files,
                           const std::string& race_name, TWordList* installed_ids = nullptr);

}  // namespace vantorex

#pragma once
// The making of a new campaign's systems and of the player's ship over the
// simulation: each map definition instantiated into a scratch object list
// (planets and sites registered on the campaign, computer ships made from
// the campaign's enemy classes at the starting level), its entrances worked
// out and the system written at stardate 0; the player's ship built from a
// starting hull with its slots and starting components.

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/save_ports.h"
#include "database/ship_classes.h"

namespace vantorex {

class TPath_Settings;
struct TSimulation_Context;

class TSpace_Campaign_Maker : public TNew_Campaign_Port {
public:
    // `context` gives the generator (and any display ports); the files are
    // found through `paths`, whose campaign folder is set.
    TSpace_Campaign_Maker(TSimulation_Context& context, const TPath_Settings& paths, std::uint16_t ship_level,
                          int difficulty)
        : context_(context), paths_(paths), ship_level_(ship_level), difficulty_(difficulty) {}

    // Errors: "Cannot load <file>" for a definition file (the first ends the
    // step), "Could not generate map: <name>" for a system that could not be
    // read or made, the entrance lines, "Cannot find campaign starting
    // position." and a map file that could not be written.
    bool Make_System_Maps(TCampaign& campaign, const TClass_Campaign& definition,
                          const std::filesystem::path& game_folder, TProgress_Port* progress,
                          std::vector<std::string>& errors) override;
    // Errors: "Cannot load <file>" for the starting hulls or mesh classes,
    // "Cannot find starting ship class: <name>" and "Cannot find ship model
    // class: <name>".
    std::uint16_t Make_Player_Ship(TCampaign& campaign, const std::string& hull_class_name,
                                   const std::string& ship_name, TSpace_Object_List& objects,
                                   std::vector<std::string>& errors) override;

private:
    TSimulation_Context& context_;
    const TPath_Settings& paths_;
    std::uint16_t ship_level_;
    int difficulty_;
};

// The campaign's starting hulls ("Starting Player Ships Filename"), read into
// a set of their own (the enemy hulls loaded for play stay as they are).
// False when the file has errors.
bool Read_Starting_Ships(const TPath_Settings& paths, const std::string& file_name, TShip_Class_Set& ships);

// Builds the player's ship from the hull with the mesh class of its model
// name at the spot, adds it to the list and answers its ID (0 when there is
// no such mesh class). Also the shipyard's.
std::uint16_t Build_Player_Ship(const TCampaign& campaign, const TPath_Settings& paths,
                                const TClass_Starting_Player_Ship& hull, const std::string& ship_name,
                                TSpace_Object_List& objects, double x, double y, double z,
                                std::vector<std::string>& errors);

}  // namespace vantorex

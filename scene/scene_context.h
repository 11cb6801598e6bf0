#pragma once
// What every drawer sees of the frame being drawn: the device, the models,
// the running campaign and the current system. It also keeps the few things
// the drawing adds of its own: the surface each object draws in place of its
// model's textures, and which missing pictures were already logged.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "foundation/d3d_types.h"

namespace vantorex {

class TCampaign;
class TScene_Device;
class TScene_Mesh_Port;
class TShip;
class TSpace_Object_List;

class TScene_Context {
public:
    TScene_Device* Device = nullptr;
    TScene_Mesh_Port* Meshes = nullptr;
    const TCampaign* Campaign = nullptr;
    const TSpace_Object_List* Objects = nullptr;
    std::uint16_t Player_Ship_ID = 0;

    // Whether a ship is hostile to the player's ship; none: only the ships
    // set to attack the player are.
    std::function<bool(const TShip& ship, const TShip& player)> Is_Hostile;

    // The surface an object draws on every part of its model; none when the
    // model keeps its own textures.
    std::map<std::uint16_t, int> Override_Surface;

    // The ambient light of a lit object: the campaign's level, 0.35 grey
    // without a campaign, 0.5 grey while the system map is open; brightened.
    D3DCOLOR Object_Ambient() const;

    // Writes the line once for the key (a picture, model or effect name);
    // later calls with the same key write nothing.
    void Report_Once(const std::string& key, const std::string& line);
    std::function<void(const std::string& line)> Log;

private:
    std::set<std::string> reported_;
};

}  // namespace vantorex

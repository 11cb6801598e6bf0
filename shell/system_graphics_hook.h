#pragma once
// The loading of a star system's graphics, which reads the simulation and the
// campaign the display cannot see: the drawing layer implements it and the
// display object calls it when a campaign starts, a game loads or the player
// enters another system (always in the order declared), and for an object
// that joins a running system later.

#include <cstdint>

namespace vantorex {

class TSystem_Graphics_Hook {
public:
    virtual ~TSystem_Graphics_Hook() = default;
    // The old system's skybox, effect bitmaps and model textures let go.
    virtual void Remove_All_Loaded_Graphics() = 0;
    // Backdrop, light colours and the AI script of the current system.
    virtual void Load_Campaign_Map_Graphics() = 0;
    // The textures of every model of the system and of the campaign's presets.
    virtual void Load_XFile_Texture_Graphics() = 0;
    virtual void Load_Bitmap_Effect_Graphics() = 0;
    // The textures of one object that joined the running system.
    virtual void Load_XFile_Textures(std::uint16_t object_id) = 0;
};

}  // namespace vantorex

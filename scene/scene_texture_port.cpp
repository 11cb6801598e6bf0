/*
 * Loads pictures through the display's texture list and turns every failure into slot 0, logging
 * each missing name once.
 */
#include "scene/scene_texture_port.h"

#include "engine/texture_list.h"
#include "foundation/debug_log.h"

namespace vantorex {

TScene_Texture_Port::TScene_Texture_Port(TTexture_List* textures)
    : Log([](const std::string& line) { Write_Debug_Log(line); }), textures_(textures) {}

int TScene_Texture_Port::Find_Or_Load_Texture(const std::string& path, std::uint8_t group) {
    int slot = 0;
    if (textures_ && !path.empty()) {
        slot = textures_->Find_Or_Load_Texture(path, group, 1);
        // A slot the list returns without a texture in it counts as a failure too.
        if (!textures_->Get_Slot_Texture(slot)) slot = 0;
    }
    // Names are remembered even while Log is empty, so a log installed later never hears of an
    // earlier failure; an empty path also fails.
    if (slot == 0 && reported_.insert(Normalise_Media_Name(path)).second && Log)
        Log("Error loading texture " + path);
    return slot;
}

}  // namespace vantorex

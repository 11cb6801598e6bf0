#pragma once
// The texture port of the running game: the pictures nebulae and warp points
// choose are loaded into the display's texture list (black transparent)
// under the group their object names. A picture that cannot be loaded is
// logged once by name and gives slot 0, so its object draws nothing and play
// goes on: no message box, no stop of the display.

#include <functional>
#include <set>
#include <string>

#include "space/texture_port.h"

namespace vantorex {

class TTexture_List;

class TScene_Texture_Port : public TTexture_Port {
public:
    // Without a list (a headless run) every picture gives 0, logged once.
    explicit TScene_Texture_Port(TTexture_List* textures);

    void Set_Textures(TTexture_List* textures) { textures_ = textures; }
    int Find_Or_Load_Texture(const std::string& path, std::uint8_t group) override;

    // Where the notes on missing pictures go: the game's log unless replaced.
    std::function<void(const std::string& line)> Log;

private:
    TTexture_List* textures_;
    std::set<std::string> reported_;
};

}  // namespace vantorex

#pragma once
// The texture cache seen from the simulation: objects that choose their
// pictures (nebula clouds, warp points) name a file and keep the slot number
// the drawing layer will use. The simulation never touches the pictures.

#include <cstdint>
#include <string>

namespace vantorex {

class TTexture_Port {
public:
    virtual ~TTexture_Port() = default;
    // The slot of the texture of that file, loaded and tagged with the group
    // when new; 0 when it cannot be loaded.
    virtual int Find_Or_Load_Texture(const std::string& path, std::uint8_t group) = 0;
};

}  // namespace vantorex

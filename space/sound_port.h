#pragma once
// How the simulation makes itself heard. The simulation only says what sounds
// where; the sound layer above it owns the buffers. A handle of 0 means "no
// sound" (sound off, or the name unknown), and every operation accepts it.

#include <string>

#include "foundation/d3d_types.h"

namespace vantorex {

class TSound_Port {
public:
    virtual ~TSound_Port() = default;
    // Plays a named sound once at a point in space.
    virtual int Play_Sound_At_Position(const std::string& sound_name, const D3DVECTOR& position) = 0;
    // Starts a named sound that repeats until stopped; answers its handle.
    virtual int Loop_Sound_At_Position(const std::string& sound_name, const D3DVECTOR& position) = 0;
    virtual void Move_Sound(int handle, const D3DVECTOR& position) = 0;
    virtual void Stop_Sound(int handle) = 0;
    // An interface sound, heard the same wherever the camera is.
    virtual void Play_UI_Sound(const std::string& sound_name) { (void)sound_name; }
};

}  // namespace vantorex

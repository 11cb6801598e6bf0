#pragma once
// The lowest sound layer of the game: the one sound device of the program
// (DXSound) and the making of sound buffers from wave files, plain or 3D,
// and of duplicates that share a loaded buffer's samples.
//
// Every buffer maker reads the whole wave first and checks every result of
// the reader: a file that cannot be opened, has no data chunk, ends early or
// is not 8- or 16-bit PCM in one or two channels gives no buffer, and the
// reason goes to the log. An empty buffer variable tells the caller.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/wave_files.h"
#include "platform/audio_device.h"

namespace vantorex {

using TSound_Buffer = std::unique_ptr<platform::Sound_Buffer>;

// The program's sound device; empty until it is created and after it is
// released.
extern std::unique_ptr<platform::Sound_Device> DXSound;

// How the device is made: by default the machine's OpenAL output. Tests
// install one that makes a recording device; nullptr restores the default.
using Sound_Device_Opener = std::function<std::unique_ptr<platform::Sound_Device>(std::string& error)>;
void Set_Sound_Device_Opener(Sound_Device_Opener opener);

// Replaces DXSound with a new device (left empty when none can be opened;
// the reason is logged). Always true: callers test DXSound.
bool Create_DirectSound_Device();
bool Release_DirectSound_Device();

// A whole wave file, read and checked.
struct TWave_Sound {
    platform::Pcm_Format Format;
    std::vector<std::uint8_t> Data;  // whole frames only
    std::uint32_t Frames() const {
        return static_cast<std::uint32_t>(Data.size() / static_cast<std::size_t>(Format.Block_Align()));
    }
};

// Codes of the checks after reading.
inline constexpr int kWave_Error_Unsupported_Format = 57604;  // "Unsupported wave format ..."
inline constexpr int kWave_Error_No_Samples = 57605;          // "No samples in the wave file"

// Opens, reads and closes the file with the wave reader; every failure of
// the reader is its code and text, a data chunk that does not exist is the
// chunk walk's code with "Cannot find the wave data".
TWave_Result Read_Wave_Sound(const std::string& file_name, TWave_Sound& sound);
// The same for a file image in memory.
TWave_Result Read_Wave_Sound_From_Memory(std::vector<std::uint8_t> bytes, TWave_Sound& sound);

// A plain buffer (heard at the listener). False, with buffer empty, when
// there is no device or the file does not give samples.
bool Load_Wave_Static_Buffer(const std::string& file_name, TSound_Buffer& buffer);
// A 3D buffer (stereo files are mixed down to mono), logged step by step in
// the sound section of the debug log.
bool SoundBase_Load3DSound(const std::string& file_name, TSound_Buffer& buffer);
// The listener belongs to the device: true while DXSound exists.
bool Create_Primary_Sound_Buffer();
// A copy sharing the source's samples; false (copy empty) without a device
// or a source, or when the copy cannot be made.
bool SoundBase_Duplicate_Buffers(const TSound_Buffer& source, TSound_Buffer& copy);

}  // namespace vantorex

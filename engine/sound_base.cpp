/*
 * Owns the global sound device, opened through a replaceable opener or else the OpenAL device.
 * Reads PCM wave files or in-memory wave images into a format and sample bytes, which the device
 * turns into buffers. Both read paths open the wave, read it through Read_Open_Wave, close it
 * whatever the outcome, and clear the sound on failure. The buffer loaders first reset their
 * output, return false without a device, and log each failure with the file name.
 */
#include "engine/sound_base.h"

#include <algorithm>
#include <new>

#include "foundation/debug_log.h"

namespace vantorex {

std::unique_ptr<platform::Sound_Device> DXSound;

namespace {

Sound_Device_Opener& Opener() {
    static Sound_Device_Opener opener;
    return opener;
}

void Log_Sound(const std::string& text) { Write_Debug_Log(Debug_Section_Sound_Base, text); }

TWave_Result Read_Open_Wave(TWave_Handle& handle, TWave_Format& format, const MMCKINFO& riff, TWave_Sound& sound) {
    MMCKINFO data;
    if (const int code = WaveStartDataRead(handle, data, riff); code != 0)
        return {code, "Cannot find the wave data"};
    // Only format tag 1 (PCM) is read. The file's own block align must then match the one worked
    // out from the copied format.
    if (format->Format_Tag() != 1)
        return {kWave_Error_Unsupported_Format,
                "Unsupported wave format: format tag " + std::to_string(format->Format_Tag()) + ", not PCM"};
    sound.Format.Channels = format->Channels();
    // Rates above 2^30 are clamped so that the value fits in an int, and the PCM check then judges
    // the clamped rate.
    sound.Format.Samples_Per_Second = static_cast<int>(std::min<std::uint32_t>(format->Samples_Per_Second(), 1u << 30));
    sound.Format.Bits_Per_Sample = format->Bits_Per_Sample();
    if (const std::string problem = platform::Check_Pcm_Format(sound.Format); !problem.empty())
        return {kWave_Error_Unsupported_Format, "Unsupported wave format: " + problem};
    if (format->Block_Align() != sound.Format.Block_Align())
        return {kWave_Error_Unsupported_Format,
                "Unsupported wave format: block align " + std::to_string(format->Block_Align())};
    // Piece by piece: a chunk size that the file does not hold must not
    // claim its memory up front.
    constexpr std::uint32_t kPiece = 1u << 16;
    std::uint32_t read = 0;
    try {
        while (data.cksize > 0) {
            // Grows by at most 64 KiB before each read. A 200000-byte chunk takes pieces of 65536,
            // 65536, 65536 and 3392 bytes, so a false chunk size costs only what the file really
            // yields.
            sound.Data.resize(read + std::min(kPiece, data.cksize));
            std::uint32_t got = 0;
            if (TWave_Result result = WaveReadFile(handle, kPiece, sound.Data.data() + read, data, got); !result.Ok())
                return result;
            read += got;
        }
    } catch (const std::bad_alloc&) {
        return {kWave_Error_Out_Of_Memory, "Error allocating memory for the wave file"};
    }
    // Shrinks the buffer to the bytes actually read, rounded down to whole frames: with 4-byte
    // frames, 1001 bytes become 1000.
    sound.Data.resize(read - read % static_cast<std::uint32_t>(sound.Format.Block_Align()));
    // A chunk holding less than one frame counts as having no samples.
    if (sound.Data.empty()) return {kWave_Error_No_Samples, "No samples in the wave file"};
    return {};
}

TWave_Result Read_Opened(TWave_Result opened, TWave_Handle& handle, TWave_Format& format, const MMCKINFO& riff,
                         TWave_Sound& sound) {
    sound = {};
    // A failed open skips the read, but the handle is still closed.
    TWave_Result result = opened.Ok() ? Read_Open_Wave(handle, format, riff, sound) : opened;
    WaveCloseReadFile(handle, format);
    // No partly read sound is left behind on failure.
    if (!result.Ok()) sound = {};
    return result;
}

void Log_Failure(const std::string& file_name, const std::string& reason) {
    Write_Debug_Log("Cannot load sound \"" + file_name + "\": " + reason);
}

}  // namespace

void Set_Sound_Device_Opener(Sound_Device_Opener opener) { Opener() = std::move(opener); }

bool Create_DirectSound_Device() {
    // The old device goes before the new one opens, so two never exist at once.
    DXSound.reset();
    std::string error;
    // A set opener is used instead of the OpenAL device.
    DXSound = Opener() ? Opener()(error) : platform::Open_OpenAL_Sound_Device(error);
    if (!DXSound) Write_Debug_Log("No sound device: " + error);
    // Returns true even when no device opened; sound then runs silent, with the reason logged.
    return true;
}

bool Release_DirectSound_Device() {
    DXSound.reset();
    return true;
}

TWave_Result Read_Wave_Sound(const std::string& file_name, TWave_Sound& sound) {
    TWave_Handle handle;
    TWave_Format format;
    MMCKINFO riff;
    const TWave_Result opened = WaveOpenFile(file_name, handle, format, riff);
    return Read_Opened(opened, handle, format, riff, sound);
}

TWave_Result Read_Wave_Sound_From_Memory(std::vector<std::uint8_t> bytes, TWave_Sound& sound) {
    TWave_Handle handle;
    TWave_Format format;
    MMCKINFO riff;
    const TWave_Result opened = WaveOpenMemory(std::move(bytes), handle, format, riff);
    return Read_Opened(opened, handle, format, riff, sound);
}

bool Load_Wave_Static_Buffer(const std::string& file_name, TSound_Buffer& buffer) {
    buffer.reset();
    if (!DXSound) return false;
    TWave_Sound sound;
    if (const TWave_Result result = Read_Wave_Sound(file_name, sound); !result.Ok()) {
        Log_Failure(file_name, result.Describe());
        return false;
    }
    std::string error;
    buffer = DXSound->Create_Buffer(sound.Format, sound.Data, false, error);
    if (!buffer) Log_Failure(file_name, error);
    return buffer != nullptr;
}

bool SoundBase_Load3DSound(const std::string& file_name, TSound_Buffer& buffer) {
    Log_Sound(Debug_Log_Start_Line("SoundBase_Load3DSound"));
    buffer.reset();
    if (DXSound) {
        Log_Sound("WaveOpenFile - " + file_name);
        TWave_Sound sound;
        const TWave_Result result = Read_Wave_Sound(file_name, sound);
        Log_Sound("  hr = " + std::to_string(result.Code));
        if (!result.Ok()) {
            Log_Failure(file_name, result.Describe());
        } else {
            Log_Sound("DXSound.CreateSoundBuffer");
            std::string error;
            // The same read as the static loader, but with the buffer flag set to true and every
            // step logged. The logged hr is the wave result code and then 0 or 1 for the buffer.
            buffer = DXSound->Create_Buffer(sound.Format, sound.Data, true, error);
            Log_Sound(std::string("  hr = ") + (buffer ? "0" : "1"));
            if (!buffer) Log_Failure(file_name, error);
        }
    }
    Log_Sound(Debug_Log_End_Line("SoundBase_Load3DSound"));
    return buffer != nullptr;
}

// Nothing is made here: the primary buffer counts as present whenever a device exists.
bool Create_Primary_Sound_Buffer() { return DXSound != nullptr; }

bool SoundBase_Duplicate_Buffers(const TSound_Buffer& source, TSound_Buffer& copy) {
    copy.reset();
    // With no device or no source, this fails and leaves the copy empty.
    if (!DXSound || !source) return false;
    copy = DXSound->Duplicate_Buffer(*source);
    return copy != nullptr;
}

}  // namespace vantorex

#pragma once
// Writing music files for the content tools: Ogg Vorbis and MP3 through
// libsndfile, made reproducible (the same samples give the same bytes on every
// run with the same encoder libraries).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantorex::platform {

// Encodes interleaved 16-bit samples as Ogg Vorbis at quality 0 ... 1 into
// path. The stream's serial number, random in the library, is fixed so that
// the file depends on the samples alone. False with the reason on failure.
bool Write_Ogg_Vorbis(const std::string& path, int channels, int rate, std::span<const std::int16_t> samples,
                      double quality, std::string& error);

// Encodes interleaved 16-bit samples as MPEG layer III at a constant bit rate
// chosen by compression 0 (best) ... 1 (smallest) into path. The encoder has
// no random parts, so the file depends on the samples alone. False with the
// reason on failure (also when this libsndfile cannot write MP3).
bool Write_Mp3(const std::string& path, int channels, int rate, std::span<const std::int16_t> samples,
               double compression, std::string& error);

// Sets the serial number of every page of an Ogg stream and recomputes the
// page checksums; false when the bytes are not a sequence of whole pages.
bool Set_Ogg_Serial_Number(std::vector<std::uint8_t>& ogg, std::uint32_t serial);

}  // namespace vantorex::platform

#pragma once
// The game's RIFF WAVE reader for sound effects, in the manner of the
// multimedia file API it was written for: open the file and read its format
// chunk, find the data chunk, copy sample bytes out of it, close. Results are
// codes (0 for success) with a text; nothing is thrown.
//
// Calling order for one file: WaveOpenFile, WaveStartDataRead, WaveReadFile
// any number of times, WaveCloseReadFile.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantorex {

// Codes of the reader.
inline constexpr int kWave_Error_Out_Of_Memory = 57344;  // "Error allocating memory for the wave file"
inline constexpr int kWave_Error_Cannot_Open = 57600;    // "Cannot open wave file"
inline constexpr int kWave_Error_Not_Valid = 57601;      // "Not a valid wave file"
inline constexpr int kWave_Error_Cannot_Read = 57602;    // "Cannot read the wave file"
inline constexpr int kWave_Error_Corrupt = 57603;        // "Corrupt wave file"
// Codes of the chunk walk (the file API's own numbers).
inline constexpr int kMMIO_Error_Cannot_Seek = 263;
inline constexpr int kMMIO_Error_Chunk_Not_Found = 265;

// The file's four-character codes as little-endian numbers.
constexpr std::uint32_t Four_CC(char a, char b, char c, char d) {
    return static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b) << 8 | static_cast<std::uint8_t>(c) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24;
}

// One chunk: id, size (the data chunk's counts down as it is read), form
// type (RIFF chunks), offset of its data, flags.
struct MMCKINFO {
    std::uint32_t ckid = 0;
    std::uint32_t cksize = 0;
    std::uint32_t fccType = 0;
    std::uint32_t dwDataOffset = 0;
    std::uint32_t dwFlags = 0;
};

// The format block: the 16 format bytes of the file (format tag, channels,
// samples per second, average bytes per second, block align, bits per
// sample), the 16-bit count of extra bytes, and the extra bytes.
class TWave_Format_Block {
public:
    static constexpr std::size_t Header_Size = 18;
    explicit TWave_Format_Block(std::uint16_t extra_size) : bytes_(Header_Size + extra_size, 0) {}

    std::uint16_t Format_Tag() const { return Word(0); }
    std::uint16_t Channels() const { return Word(2); }
    std::uint32_t Samples_Per_Second() const { return Long(4); }
    std::uint32_t Average_Bytes_Per_Second() const { return Long(8); }
    std::uint16_t Block_Align() const { return Word(12); }
    std::uint16_t Bits_Per_Sample() const { return Word(14); }
    std::uint16_t Extra_Size() const { return Word(16); }

    // 18 + Extra_Size bytes.
    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::uint16_t Word(std::size_t at) const { return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8); }
    std::uint32_t Long(std::size_t at) const {
        return bytes_[at] | bytes_[at + 1] << 8 | bytes_[at + 2] << 16 | static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
    }
    std::vector<std::uint8_t> bytes_;
};

// An open wave file (or a file image in memory).
class TWave_File;
struct TWave_File_Closer {
    void operator()(TWave_File* file) const;
};
using TWave_Handle = std::unique_ptr<TWave_File, TWave_File_Closer>;
using TWave_Format = std::unique_ptr<TWave_Format_Block>;

struct TWave_Result {
    int Code = 0;
    std::string Text;
    bool Ok() const { return Code == 0; }
    // "<text> (<code>)"; empty for success.
    std::string Describe() const;
};

TWave_Result WaveOpenFile(const std::string& file_name, TWave_Handle& handle, TWave_Format& format, MMCKINFO& riff);
// The same over a file image in memory.
TWave_Result WaveOpenMemory(std::vector<std::uint8_t> bytes, TWave_Handle& handle, TWave_Format& format,
                            MMCKINFO& riff);

// Finds the data chunk of the RIFF chunk: 0, the chunk-walk code when there
// is none, or the seek code when the file cannot be positioned (no handle:
// the seek code).
int WaveStartDataRead(TWave_Handle& handle, MMCKINFO& data, const MMCKINFO& riff);

// Copies up to count bytes of the data chunk into destination (at most what
// the chunk still holds; bytes_read tells how many) and counts them off the
// chunk. The file ending before the chunk's stated size is 57603 with
// bytes_read 0. A read of nothing, also when the chunk is used up, succeeds
// with 0 bytes.
TWave_Result WaveReadFile(TWave_Handle& handle, std::uint32_t count, std::uint8_t* destination, MMCKINFO& data,
                          std::uint32_t& bytes_read);

// Frees the format block and closes the file; always 0.
int WaveCloseReadFile(TWave_Handle& handle, TWave_Format& format);

}  // namespace vantorex

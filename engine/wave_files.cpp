/*
 * Reads RIFF WAVE sound files from disk or from a memory image through one positioned reader,
 * TWave_File, which walks chunks the way the multimedia file API does. Open reads the RIFF header
 * and the format chunk into a TWave_Format_Block and hands over the handle only on success.
 * WaveStartDataRead then finds the data chunk, and WaveReadFile copies from it while counting down
 * its size. WaveCloseReadFile frees both, and every failure comes back as a code with its text.
 */
#include "engine/wave_files.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace vantorex {

namespace {

// Four_CC packs the letters little-endian, the same order in which Long_At reads a chunk id from
// the file.
constexpr std::uint32_t kRIFF = Four_CC('R', 'I', 'F', 'F');
constexpr std::uint32_t kLIST = Four_CC('L', 'I', 'S', 'T');
constexpr std::uint32_t kWAVE = Four_CC('W', 'A', 'V', 'E');
constexpr std::uint32_t kFmt = Four_CC('f', 'm', 't', ' ');
constexpr std::uint32_t kData = Four_CC('d', 'a', 't', 'a');
constexpr std::uint16_t kWave_Format_PCM = 1;

const char* const kText_Memory = "Error allocating memory for the wave file";
const char* const kText_Open = "Cannot open wave file";
const char* const kText_Not_Valid = "Not a valid wave file";
const char* const kText_Cannot_Read = "Cannot read the wave file";
const char* const kText_Read = "Cannot read wave file";
const char* const kText_Corrupt = "Corrupt wave file";

// Reads the little-endian 32-bit value at p. The top byte is cast first so that its shift is done
// unsigned.
std::uint32_t Long_At(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

// A file or a file image, read from a position that only moves inside it.
class TWave_File {
public:
    // The size is taken once at open by seeking to the end. A failed ftell gives size 0, so every
    // later read returns nothing.
    explicit TWave_File(std::FILE* file) : file_(file) {
        std::fseek(file_, 0, SEEK_END);
        const long size = std::ftell(file_);
        size_ = size < 0 ? 0 : static_cast<std::uint64_t>(size);
        std::fseek(file_, 0, SEEK_SET);
    }
    explicit TWave_File(std::vector<std::uint8_t> bytes) : memory_(std::move(bytes)), size_(memory_.size()) {}
    ~TWave_File() {
        if (file_) std::fclose(file_);
    }
    TWave_File(const TWave_File&) = delete;
    TWave_File& operator=(const TWave_File&) = delete;

    std::uint64_t Position() const { return position_; }
    // False, staying put, for a place beyond the end.
    bool Seek(std::uint64_t position) {
        if (position > size_) return false;
        position_ = position;
        return true;
    }
    // Bytes copied, fewer at the end.
    std::uint32_t Read(void* destination, std::uint32_t count) {
        // Seek refuses any place beyond size_, so available is never negative. A short fread moves
        // the position only by the bytes that came.
        const std::uint64_t available = size_ - position_;
        const auto wanted = static_cast<std::uint32_t>(count < available ? count : available);
        std::uint32_t got = wanted;
        if (file_) {
            std::fseek(file_, static_cast<long>(position_), SEEK_SET);
            got = static_cast<std::uint32_t>(std::fread(destination, 1, wanted, file_));
        } else if (wanted > 0) {
            std::memcpy(destination, memory_.data() + position_, wanted);
        }
        position_ += got;
        return got;
    }

    // Reads a chunk header (and a RIFF or LIST form type) at the position.
    int Descend_Here(MMCKINFO& chunk) {
        std::uint8_t header[8];
        const std::uint64_t start = position_;
        // dwDataOffset is where the chunk's data begins, just past the 8-byte header. For RIFF and
        // LIST that data starts with the 4-byte form type, which cksize counts.
        if (Read(header, 8) != 8) return kMMIO_Error_Chunk_Not_Found;
        chunk.ckid = Long_At(header);
        chunk.cksize = Long_At(header + 4);
        chunk.dwDataOffset = static_cast<std::uint32_t>(start + 8);
        chunk.fccType = 0;
        chunk.dwFlags = 0;
        if (chunk.ckid == kRIFF || chunk.ckid == kLIST) {
            if (Read(header, 4) != 4) return kMMIO_Error_Chunk_Not_Found;
            chunk.fccType = Long_At(header);
        }
        return 0;
    }

    // Walks the chunks from the position to the end of parent for one of
    // id, skipping each other chunk with its pad byte.
    int Find_Chunk(std::uint32_t id, MMCKINFO& chunk, const MMCKINFO& parent) {
        const std::uint64_t end = static_cast<std::uint64_t>(parent.dwDataOffset) + parent.cksize;
        for (;;) {
            // A chunk header that would cross the parent's end stops the search instead of being
            // read.
            if (position_ + 8 > end) return kMMIO_Error_Chunk_Not_Found;
            MMCKINFO found;
            if (const int code = Descend_Here(found); code != 0) return code;
            if (found.ckid == id) {
                chunk = found;
                return 0;
            }
            // Chunks are padded to even length: a chunk whose data starts at 20 with size 17 is
            // followed by the next chunk at 38.
            const std::uint64_t next = static_cast<std::uint64_t>(found.dwDataOffset) + found.cksize + (found.cksize & 1);
            if (!Seek(next)) return kMMIO_Error_Chunk_Not_Found;
        }
    }

    // Moves past the end of chunk and its pad byte.
    int Ascend(const MMCKINFO& chunk) {
        const std::uint64_t next = static_cast<std::uint64_t>(chunk.dwDataOffset) + chunk.cksize + (chunk.cksize & 1);
        return Seek(next) ? 0 : kMMIO_Error_Cannot_Seek;
    }

private:
    std::FILE* file_ = nullptr;
    std::vector<std::uint8_t> memory_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

void TWave_File_Closer::operator()(TWave_File* file) const { delete file; }

std::string TWave_Result::Describe() const {
    if (Code == 0) return {};
    return Text + " (" + std::to_string(Code) + ")";
}

namespace {

TWave_Result Read_Format(TWave_File& file, TWave_Format& format, MMCKINFO& riff) {
    if (const int code = file.Descend_Here(riff); code != 0) return {code, kText_Open};
    // Descend_Here left the position just past the WAVE form type, so the fmt search begins at the
    // first subchunk.
    if (riff.ckid != kRIFF || riff.fccType != kWAVE) return {kWave_Error_Not_Valid, kText_Not_Valid};

    MMCKINFO fmt;
    if (const int code = file.Find_Chunk(kFmt, fmt, riff); code != 0) return {code, kText_Not_Valid};
    // Only the first 16 bytes are read for PCM. The Ascend below skips any further bytes of the
    // chunk.
    if (fmt.cksize < 16) return {kWave_Error_Not_Valid, kText_Not_Valid};
    std::uint8_t head[16];
    if (file.Read(head, 16) != 16) return {kWave_Error_Cannot_Read, kText_Cannot_Read};

    std::uint16_t extra = 0;
    const std::uint16_t tag = static_cast<std::uint16_t>(head[0] | head[1] << 8);
    // A non-PCM format carries a 16-bit count of extra bytes right after the 16. For PCM a count
    // of 0 is written into the block.
    if (tag != kWave_Format_PCM) {
        std::uint8_t count[2];
        if (file.Read(count, 2) != 2) return {kWave_Error_Cannot_Read, kText_Cannot_Read};
        extra = static_cast<std::uint16_t>(count[0] | count[1] << 8);
        // Extra bytes that the format chunk does not hold would be read
        // from whatever follows it.
        if (18u + extra > fmt.cksize) return {kWave_Error_Not_Valid, kText_Not_Valid};
    }
    try {
        // The block is 18 bytes plus the extra ones, so the copy and the two count bytes below
        // stay inside it.
        format = std::make_unique<TWave_Format_Block>(extra);
    } catch (const std::bad_alloc&) {
        return {kWave_Error_Out_Of_Memory, kText_Memory};
    }
    std::vector<std::uint8_t>& bytes = format->Bytes();
    std::memcpy(bytes.data(), head, 16);
    bytes[16] = static_cast<std::uint8_t>(extra & 0xFF);
    bytes[17] = static_cast<std::uint8_t>(extra >> 8);
    if (extra > 0 && file.Read(bytes.data() + TWave_Format_Block::Header_Size, extra) != extra)
        return {kWave_Error_Not_Valid, kText_Not_Valid};
    if (const int code = file.Ascend(fmt); code != 0) return {code, kText_Not_Valid};
    return {};
}

TWave_Result Open(TWave_Handle file, TWave_Handle& handle, TWave_Format& format, MMCKINFO& riff) {
    // file is a local owner here. On failure it is destroyed at return, which closes the file, and
    // handle stays empty; format is cleared as well.
    TWave_Result result = Read_Format(*file, format, riff);
    if (!result.Ok()) {
        format.reset();
        return result;
    }
    handle = std::move(file);
    return result;
}

}  // namespace

TWave_Result WaveOpenFile(const std::string& file_name, TWave_Handle& handle, TWave_Format& format, MMCKINFO& riff) {
    // Resetting both first closes any file and frees any block the caller still held, so a failed
    // open leaves them empty.
    format.reset();
    handle.reset();
    std::FILE* file = std::fopen(file_name.c_str(), "rb");
    if (!file) return {kWave_Error_Cannot_Open, kText_Open};
    return Open(TWave_Handle(new TWave_File(file)), handle, format, riff);
}

TWave_Result WaveOpenMemory(std::vector<std::uint8_t> bytes, TWave_Handle& handle, TWave_Format& format,
                            MMCKINFO& riff) {
    format.reset();
    handle.reset();
    return Open(TWave_Handle(new TWave_File(std::move(bytes))), handle, format, riff);
}

int WaveStartDataRead(TWave_Handle& handle, MMCKINFO& data, const MMCKINFO& riff) {
    // The data search starts after the 4-byte WAVE form type at the start of the RIFF data, so it
    // finds a data chunk whether it lies before or after fmt.
    if (!handle || !handle->Seek(static_cast<std::uint64_t>(riff.dwDataOffset) + 4)) return kMMIO_Error_Cannot_Seek;
    return handle->Find_Chunk(kData, data, riff);
}

TWave_Result WaveReadFile(TWave_Handle& handle, std::uint32_t count, std::uint8_t* destination, MMCKINFO& data,
                          std::uint32_t& bytes_read) {
    bytes_read = 0;
    if (!handle) return {kWave_Error_Cannot_Read, kText_Read};
    if (count > data.cksize) count = data.cksize;
    // The count comes off cksize before the read, so a short read still uses up that part of the
    // chunk.
    data.cksize -= count;
    if (count == 0) return {};
    if (handle->Read(destination, count) != count) return {kWave_Error_Corrupt, kText_Corrupt};
    bytes_read = count;
    return {};
}

int WaveCloseReadFile(TWave_Handle& handle, TWave_Format& format) {
    format.reset();
    handle.reset();
    return 0;
}

}  // namespace vantorex

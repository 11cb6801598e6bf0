// The wave reader: its codes for broken files, the format block, the data
// read, and the checked whole-file read that every buffer maker uses.

#include "engine/wave_files.h"

#include <gtest/gtest.h>

#include "engine/sound_base.h"
#include "support/temp_folder.h"
#include "support/wave_builders.h"

namespace vantorex {
namespace {

using test::Chunk;
using test::Format_Payload;
using test::Make_Riff;

// Keeps the first size bytes; used to truncate a built file or a built payload.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// One broken input together with the result code and text that WaveOpenMemory must return for it.
struct Open_Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int code;
    const char* text;
};

TEST(Wave_Open, BrokenFilesGiveTheirCodeAndLeaveNothingOpen) {
    const auto pcm = Format_Payload(1, 1, 22050, 16);
    // The empty file and the file without fmt share the chunk-not-found code but differ in text.
    // Cutting at 30 bytes leaves the 12-byte RIFF header, the 8-byte fmt header and only 10 of the
    // format bytes. A non-PCM tag needs its extra count. A stated size of 20 cannot hold an
    // 18-byte block plus four extras, and a fmt size of 400 runs past the end of the file.
    const std::vector<Open_Case> cases = {
        {"not RIFF", Make_Riff({{"fmt ", pcm}}, -1, "WAVE", "RIFX"), kWave_Error_Not_Valid, "Not a valid wave file"},
        {"not WAVE", Make_Riff({{"fmt ", pcm}}, -1, "AVI "), kWave_Error_Not_Valid, "Not a valid wave file"},
        {"empty file", {}, kMMIO_Error_Chunk_Not_Found, "Cannot open wave file"},
        {"no fmt chunk", Make_Riff({{"data", {1, 2}}}), kMMIO_Error_Chunk_Not_Found, "Not a valid wave file"},
        {"fmt of 14 bytes", Make_Riff({{"fmt ", Cut(pcm, 14)}}), kWave_Error_Not_Valid, "Not a valid wave file"},
        {"fmt cut short by the end of file", Cut(Make_Riff({{"fmt ", pcm}}), 30), kWave_Error_Cannot_Read,
         "Cannot read the wave file"},
        {"non-PCM without its extra count", Make_Riff({{"fmt ", Format_Payload(2, 1, 22050, 4)}}),
         kWave_Error_Cannot_Read, "Cannot read the wave file"},
        {"extra bytes beyond the fmt chunk",
         Make_Riff({{"fmt ", Format_Payload(2, 1, 22050, 4, {1, 2, 3, 4}), 20}, {"data", {0, 0, 0, 0}}}),
         kWave_Error_Not_Valid, "Not a valid wave file"},
        {"fmt chunk larger than the file", Make_Riff({{"fmt ", pcm, 400}}), kMMIO_Error_Cannot_Seek,
         "Not a valid wave file"},
    };
    for (const Open_Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWave_Handle handle;
        TWave_Format format;
        MMCKINFO riff;
        const TWave_Result result = WaveOpenMemory(c.bytes, handle, format, riff);
        EXPECT_EQ(result.Code, c.code);
        EXPECT_EQ(result.Text, c.text);
        // On every failure both out values come back null, so nothing is left to close.
        EXPECT_EQ(handle, nullptr);
        EXPECT_EQ(format, nullptr);
    }
}

TEST(Wave_Open, MissingFileIs57600) {
    TWave_Handle handle;
    TWave_Format format;
    MMCKINFO riff;
    // A path that cannot exist, so opening fails before any RIFF parsing starts.
    const TWave_Result result = WaveOpenFile("/nonexistent/folder/sound.wav", handle, format, riff);
    EXPECT_EQ(result.Code, kWave_Error_Cannot_Open);
    // Describe appends the code in parentheses to the text; the cannot-open code is 57600.
    EXPECT_EQ(result.Describe(), "Cannot open wave file (57600)");
    EXPECT_EQ(handle, nullptr);
}

TEST(Wave_Open, FormatBlockIsEighteenBytesPlusTheExtras) {
    {
        // PCM: no extra count is read even when the chunk holds one.
        TWave_Handle handle;
        TWave_Format format;
        MMCKINFO riff;
        // The last argument writes an extra count into a PCM chunk; the reader ignores it for PCM,
        // which keeps the stored block at 18 bytes.
        const auto bytes = Make_Riff({{"fmt ", Format_Payload(1, 2, 44100, 16, {}, true)}, {"data", {0, 0, 0, 0}}});
        ASSERT_TRUE(WaveOpenMemory(bytes, handle, format, riff).Ok());
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->Bytes().size(), 18u);
        EXPECT_EQ(format->Extra_Size(), 0);
        EXPECT_EQ(format->Channels(), 2);
        EXPECT_EQ(format->Samples_Per_Second(), 44100u);
        // 44100 frames a second times 2 channels times 2 bytes gives 176400; one frame of 2
        // channels at 16 bits gives a block align of 4.
        EXPECT_EQ(format->Average_Bytes_Per_Second(), 176400u);
        EXPECT_EQ(format->Block_Align(), 4);
        EXPECT_EQ(format->Bits_Per_Sample(), 16);
        // The RIFF chunk's data starts 8 bytes in, just after the RIFF tag and size, where the
        // WAVE form type sits.
        EXPECT_EQ(riff.dwDataOffset, 8u);
        // Closing returns 0 and nulls both the handle and the format.
        EXPECT_EQ(WaveCloseReadFile(handle, format), 0);
        EXPECT_EQ(handle, nullptr);
        EXPECT_EQ(format, nullptr);
    }
    {
        TWave_Handle handle;
        TWave_Format format;
        MMCKINFO riff;
        // Tag 2 is not PCM, so the extra count is read and its four bytes are stored after the
        // 18-byte block.
        const auto bytes = Make_Riff({{"fmt ", Format_Payload(2, 1, 22050, 4, {0xAA, 0xBB, 0xCC, 0xDD})}});
        ASSERT_TRUE(WaveOpenMemory(bytes, handle, format, riff).Ok());
        EXPECT_EQ(format->Format_Tag(), 2);
        EXPECT_EQ(format->Extra_Size(), 4);
        const std::vector<std::uint8_t> extras(format->Bytes().begin() + 18, format->Bytes().end());
        EXPECT_EQ(extras, (std::vector<std::uint8_t>{0xAA, 0xBB, 0xCC, 0xDD}));
    }
}

TEST(Wave_Read, FindsTheDataPastOtherChunksAndClampsToIt) {
    // A list chunk of odd size (with its pad byte) and a second chunk stand
    // between the format and the data.
    const std::vector<std::uint8_t> samples = {1, 2, 3, 4, 5, 6};
    // The 5-byte LIST chunk is followed by one pad byte; the reader must step over that byte to
    // find the fact and data chunks.
    const auto bytes = Make_Riff({{"fmt ", Format_Payload(1, 1, 22050, 16)},
                                  {"LIST", {'I', 'N', 'F', 'O', 'x'}},
                                  {"fact", {0, 0, 0, 0}},
                                  {"data", samples}});
    test::Temp_Folder folder;
    const std::string path = folder.Write("odd.wav", bytes);
    // The same bytes go through both the memory path and the file path, and both must behave
    // alike.
    for (const bool from_file : {false, true}) {
        SCOPED_TRACE(from_file ? "file" : "memory");
        TWave_Handle handle;
        TWave_Format format;
        MMCKINFO riff;
        ASSERT_TRUE((from_file ? WaveOpenFile(path, handle, format, riff) : WaveOpenMemory(bytes, handle, format, riff))
                        .Ok());
        MMCKINFO data;
        // On success, data.cksize holds the length of the data chunk, 6 here.
        ASSERT_EQ(WaveStartDataRead(handle, data, riff), 0);
        EXPECT_EQ(data.cksize, 6u);

        std::uint8_t out[16] = {};
        std::uint32_t read = 0;
        ASSERT_TRUE(WaveReadFile(handle, 4, out, data, read).Ok());
        EXPECT_EQ(read, 4u);
        // Each read lowers cksize by the number of bytes read: 6 - 4 = 2.
        EXPECT_EQ(data.cksize, 2u);
        // More than remains: what remains, and the chunk is used up.
        ASSERT_TRUE(WaveReadFile(handle, 100, out + 4, data, read).Ok());
        EXPECT_EQ(read, 2u);
        EXPECT_EQ(data.cksize, 0u);
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + 6), samples);
        // A read after the end reads nothing and succeeds.
        ASSERT_TRUE(WaveReadFile(handle, 10, out, data, read).Ok());
        EXPECT_EQ(read, 0u);
        WaveCloseReadFile(handle, format);
    }
}

TEST(Wave_Read, NoDataChunkAndTruncatedData) {
    {
        TWave_Handle handle;
        TWave_Format format;
        MMCKINFO riff;
        ASSERT_TRUE(WaveOpenMemory(Make_Riff({{"fmt ", Format_Payload(1, 1, 22050, 16)}}), handle, format, riff).Ok());
        MMCKINFO data;
        EXPECT_EQ(WaveStartDataRead(handle, data, riff), kMMIO_Error_Chunk_Not_Found);
    }
    {
        // The data chunk says 100 bytes; the file holds 10 of them.
        TWave_Handle handle;
        TWave_Format format;
        MMCKINFO riff;
        // The third element overrides the stated chunk size, so the chunk claims 100 bytes.
        const auto bytes = Make_Riff({{"fmt ", Format_Payload(1, 1, 22050, 16)}, {"data", std::vector<std::uint8_t>(10, 7), 100}});
        ASSERT_TRUE(WaveOpenMemory(bytes, handle, format, riff).Ok());
        MMCKINFO data;
        ASSERT_EQ(WaveStartDataRead(handle, data, riff), 0);
        std::vector<std::uint8_t> out(100);
        // Starts at 99 so the test can see the failure reset it to 0.
        std::uint32_t read = 99;
        const TWave_Result result = WaveReadFile(handle, 100, out.data(), data, read);
        EXPECT_EQ(result.Code, kWave_Error_Corrupt);
        EXPECT_EQ(result.Text, "Corrupt wave file");
        EXPECT_EQ(read, 0u);
    }
    {
        // Without an open file the data cannot be looked for.
        TWave_Handle handle;
        MMCKINFO data;
        // A default handle is not open, so the search for the data chunk fails with the seek code.
        EXPECT_EQ(WaveStartDataRead(handle, data, MMCKINFO{}), kMMIO_Error_Cannot_Seek);
    }
}

struct Sound_Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int code;
};

TEST(Read_Wave_Sound, OnlyWholePcmDataGivesSamples) {
    const auto pcm = Format_Payload(1, 1, 22050, 16);
    // Each case fails a different check: not RIFF, no data, short data, a non-PCM tag, 24 bits,
    // six channels, rate 0, a block align of 3 where a 16-bit stereo frame is 4 bytes, no data at
    // all, and 3 bytes where one stereo frame needs 4.
    const std::vector<Sound_Case> cases = {
        {"not a wave", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, kWave_Error_Not_Valid},
        {"no data chunk", Make_Riff({{"fmt ", pcm}}), kMMIO_Error_Chunk_Not_Found},
        {"truncated data", Make_Riff({{"fmt ", pcm}, {"data", std::vector<std::uint8_t>(10, 7), 100}}),
         kWave_Error_Corrupt},
        {"ADPCM", Make_Riff({{"fmt ", Format_Payload(2, 1, 22050, 4, {0, 0})}, {"data", {1, 2, 3, 4}}}),
         kWave_Error_Unsupported_Format},
        {"24-bit", test::Make_Pcm_Wave(1, 22050, 24, {1, 2, 3, 4, 5, 6}), kWave_Error_Unsupported_Format},
        {"six channels", test::Make_Pcm_Wave(6, 22050, 16, std::vector<std::uint8_t>(12, 0)),
         kWave_Error_Unsupported_Format},
        {"rate 0", test::Make_Pcm_Wave(1, 0, 16, {1, 2}), kWave_Error_Unsupported_Format},
        {"block align that is not the frame size",
         Make_Riff({{"fmt ", [] {
                         auto f = Format_Payload(1, 2, 22050, 16);
                         // Byte 12 of the format payload is the low byte of the block align.
                         f[12] = 3;
                         return f;
                     }()},
                    {"data", {1, 2, 3, 4}}}),
         kWave_Error_Unsupported_Format},
        {"empty data", test::Make_Pcm_Wave(1, 22050, 16, {}), kWave_Error_No_Samples},
        {"less than one frame", test::Make_Pcm_Wave(2, 22050, 16, {1, 2, 3}), kWave_Error_No_Samples},
    };
    for (const Sound_Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWave_Sound sound;
        const TWave_Result result = Read_Wave_Sound_From_Memory(c.bytes, sound);
        EXPECT_EQ(result.Code, c.code) << result.Describe();
        EXPECT_FALSE(result.Text.empty());
        // A failed read leaves the sound without samples.
        EXPECT_TRUE(sound.Data.empty());
    }

    TWave_Sound sound;
    // 22050 Hz 16-bit mono with 44100 bytes, plus a stray odd byte.
    std::vector<std::uint8_t> samples(44101, 0x11);
    ASSERT_TRUE(Read_Wave_Sound_From_Memory(test::Make_Pcm_Wave(1, 22050, 16, samples), sound).Ok());
    EXPECT_EQ(sound.Frames(), 22050u);
    EXPECT_EQ(sound.Data.size(), 44100u);
    EXPECT_EQ(sound.Format, (platform::Pcm_Format{1, 22050, 16}));
}

}  // namespace
}  // namespace vantorex

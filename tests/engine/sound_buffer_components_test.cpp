// The RIFF walker of the sound-buffer components and the components' start
// and stop.

#include "engine/sound_buffer_components.h"

#include <gtest/gtest.h>

#include "engine/sound_base.h"
#include "platform/audio_recording_device.h"
#include "platform/headless_platform.h"
#include "support/temp_folder.h"
#include "support/wave_builders.h"

namespace vantorex {
namespace {

using test::Chunk;
using test::Format_Payload;
using test::Make_Riff;

// One input for ParseRiffWave: a name for the failure trace, the raw stream, and whether the parse
// is expected to succeed.
struct Parse_Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool parses;
};

// Each case parses into a fresh TRiff_Wave, so a failed case cannot inherit fields from an earlier
// one; only the boolean result is checked here.
TEST(Parse_Riff_Wave, RefusesWhatIsNotWholePcm) {
    const auto pcm = Format_Payload(1, 1, 22050, 16);
    const auto good = Make_Riff({{"fmt ", pcm}, {"data", {1, 2, 3, 4}}});
    // The RIFF size field counts the bytes after its own 8-byte header, so a well-formed stream of
    // N bytes declares N - 8; the size cases declare N - 9 and N - 7, and both must be refused, so
    // the walker wants an exact match rather than a bound.
    const std::vector<Parse_Case> cases = {
        {"good", good, true},
        {"empty stream", {}, false},
        {"RIFF size one byte short", Make_Riff({{"fmt ", pcm}, {"data", {1, 2, 3, 4}}}, static_cast<long long>(good.size()) - 9),
         false},
        {"RIFF size one byte long", Make_Riff({{"fmt ", pcm}, {"data", {1, 2, 3, 4}}}, static_cast<long long>(good.size()) - 7),
         false},
        {"not WAVE", Make_Riff({{"fmt ", pcm}, {"data", {1, 2}}}, -1, "AVI "), false},
        {"ADPCM (tag 2)", Make_Riff({{"fmt ", Format_Payload(2, 1, 22050, 4, {0, 0})}, {"data", {1, 2}}}), false},
        {"no fmt chunk", Make_Riff({{"data", {1, 2}}}), false},
        {"ends without a data chunk", Make_Riff({{"fmt ", pcm}, {"LIST", {1, 2, 3}}}), false},
        {"chunk size past the end", Make_Riff({{"fmt ", pcm}, {"LIST", {1, 2}, 5000}}), false},
        // Average bytes per second below the sample rate: no frame size to
        // divide by.
        {"average bytes 0", Make_Riff({{"fmt ", [&] {
                                           // A copy, so the shared pcm payload used by the other
                                           // cases keeps its average rate.
                                           auto f = pcm;
                                           // In a PCM format block, bytes 8 to 11 hold
                                           // nAvgBytesPerSec, little-endian; zeroing all four
                                           // leaves channels, rate and bits valid, so only the
                                           // average rate is wrong.
                                           f[8] = f[9] = f[10] = f[11] = 0;
                                           return f;
                                       }()},
                                       {"data", {1, 2}}}),
         false},
        {"rate 0", Make_Riff({{"fmt ", Format_Payload(1, 1, 0, 16)}, {"data", {1, 2}}}), false},
    };
    for (const Parse_Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRiff_Wave wave;
        EXPECT_EQ(ParseRiffWave(c.bytes, wave), c.parses);
    }
}

// The two fmt chunks have the same 2-byte frame (mono 16-bit and stereo 8-bit), so the frame count
// cannot tell them apart; the channel, rate and bit fields show which one was kept.
TEST(Parse_Riff_Wave, FormatDataAndFrames) {
    // A list chunk of odd size with its pad byte and a second fmt chunk
    // before the data: the first format stands.
    const auto bytes = Make_Riff({{"fmt ", Format_Payload(1, 1, 22050, 16)},
                                  {"LIST", {'a', 'b', 'c'}},
                                  {"fmt ", Format_Payload(1, 2, 44100, 8)},
                                  {"data", std::vector<std::uint8_t>(44100, 0)}});
    TRiff_Wave wave;
    // The parse reaches the data only if the walker skips the pad byte after the 3-byte list;
    // otherwise the next chunk id is read one byte early.
    ASSERT_TRUE(ParseRiffWave(bytes, wave));
    EXPECT_EQ(wave.Format.nChannels, 1);
    EXPECT_EQ(wave.Format.nSamplesPerSec, 22050u);
    EXPECT_EQ(wave.Format.wBitsPerSample, 16);
    // A 16-byte fmt chunk leaves the extra size 0.
    EXPECT_EQ(wave.Format.cbSize, 0);
    EXPECT_EQ(wave.Data_Size, 44100u);
    // 44100 data bytes over 1 channel × 16 bits = 2 bytes per frame gives 22050 frames.
    EXPECT_EQ(wave.Frames, 22050u);
    // The data chunk is the last one and its payload runs to the end of the stream, so it starts
    // 44100 bytes before the end.
    EXPECT_EQ(wave.Data_Offset, bytes.size() - 44100);
}

// Installs a recording device as the global DXSound, points the DirectX component's wave and log
// folders into a temp folder, and writes one wave for each outcome the tests check.
class Sound_Buffer_Components : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<platform::Recording_Sound_Device>();
        // Taken before the move, since the unique_ptr is empty afterwards; the raw pointer stays
        // valid until TearDown resets DXSound.
        recording = device.get();
        DXSound = std::move(device);
        direct_x.PathWaves = folder.Folder() + "waves/";
        direct_x.LogFolder = folder.Folder();
        direct_x.LogType = TdxLogging::dxlogError;
        folder.Write("waves/ping.wav", test::Make_Sine_Wave(100));
        folder.Write("waves/stereo.wav", test::Make_Sine_Wave(100, 2));
        folder.Write("waves/adpcm.wav",
                     Make_Riff({{"fmt ", Format_Payload(2, 1, 22050, 4, {0, 0})}, {"data", {1, 2, 3, 4}}}));
        // The data chunk claims 1000 bytes but holds 10, so the wave is cut short.
        folder.Write("waves/short.wav", Make_Riff({{"fmt ", Format_Payload(1, 1, 22050, 16)},
                                                   {"data", std::vector<std::uint8_t>(10, 0), 1000}}));
        // Six bytes are two mono 24-bit frames: the RIFF layout is sound, so the refusal comes
        // from the sample size.
        folder.Write("waves/24bit.wav", test::Make_Pcm_Wave(1, 22050, 24, std::vector<std::uint8_t>(6, 0)));
    }
    void TearDown() override { DXSound.reset(); }

    test::Temp_Folder folder;
    platform::Headless_Platform platform;
    // form and platform are declared before direct_x so that both exist when direct_x is built
    // from them.
    TComponent form;
    TWDirectX direct_x{&form, platform};
    platform::Recording_Sound_Device* recording = nullptr;
};

// For each wave, the return of Start, Active() and a non-null Buffer() must all agree.
TEST_F(Sound_Buffer_Components, BasicBufferLoadsOnlyPlayableWaves) {
    const struct {
        const char* wave;
        bool active;
    } cases[] = {{"ping.wav", true},   {"stereo.wav", true}, {"missing.wav", false},
                 {"adpcm.wav", false}, {"short.wav", false}, {"24bit.wav", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wave);
        // A fresh component for each case, so one failure cannot leave a buffer behind for the
        // next.
        TWDirectSoundBasicBuffer buffer(&form);
        EXPECT_EQ(buffer.Start(direct_x, c.wave), c.active);
        EXPECT_EQ(buffer.Active(), c.active);
        EXPECT_EQ(buffer.Buffer() != nullptr, c.active);
    }
    // The stereo wave stays stereo in a plain buffer.
    TWDirectSoundBasicBuffer stereo(&form);
    ASSERT_TRUE(stereo.Start(direct_x, "stereo.wav"));
    EXPECT_EQ(stereo.Buffer()->Channels(), 2);
    EXPECT_FALSE(stereo.Buffer()->Is_3D());
    // A 24-bit wave is refused by the device: logged, and the DirectX
    // component goes on.
    EXPECT_NE(folder.Read_Text("Log.log").find("Unsupported sample size 24 bits"), std::string::npos);
}

// With no device installed, Start fails and logs; TearDown's reset then has nothing left to free.
TEST_F(Sound_Buffer_Components, NoDeviceLeavesTheBufferInactive) {
    DXSound.reset();
    TWDirectSoundBasicBuffer buffer(&form);
    EXPECT_FALSE(buffer.Start(direct_x, "ping.wav"));
    EXPECT_NE(folder.Read_Text("Log.log").find("No sound device"), std::string::npos);
}

// SimpleBuffer set to false selects the Waves list instead of SimpleWave.
TEST_F(Sound_Buffer_Components, WaveListStartsEachLineAndStopsWhatItStarted) {
    TWDirectSoundBuffer sounds(&form);
    sounds.SimpleBuffer = false;
    sounds.Waves = {"ping.wav", "missing.wav", "stereo.wav"};
    // Start reports success even though the missing wave's line failed.
    EXPECT_TRUE(sounds.Start(direct_x));
    EXPECT_TRUE(sounds.Active());
    // The count covers every line of the list, including the inactive one, while the device holds
    // only the two real buffers.
    ASSERT_EQ(sounds.BufferCount(), 3);
    EXPECT_TRUE(sounds.Buffer(0)->Active());
    EXPECT_FALSE(sounds.Buffer(1)->Active());
    EXPECT_TRUE(sounds.Buffer(2)->Active());
    EXPECT_EQ(recording->Buffers().size(), 2u);

    // The list changed after the start: stop still frees exactly what was made.
    sounds.Waves = {"ping.wav"};
    sounds.Stop();
    EXPECT_FALSE(sounds.Active());
    EXPECT_EQ(sounds.BufferCount(), 0);
    EXPECT_TRUE(recording->Buffers().empty());

    // With SimpleBuffer left at its default, SimpleWave is started and reached through Simple().
    TWDirectSoundBuffer simple(&form);
    simple.SimpleWave = "ping.wav";
    simple.Start(direct_x);
    EXPECT_TRUE(simple.Simple().Active());
    simple.Stop();
    EXPECT_FALSE(simple.Simple().Active());
}

}  // namespace
}  // namespace vantorex

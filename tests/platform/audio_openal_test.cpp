// The OpenAL sound device on OpenAL Soft's null output: buffers keep the
// play and stop rules the game relies on, 3D data is mono, music streams
// feed themselves, signal their end from their own thread and report it
// from Update.

#include "platform/audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/temp_folder.h"
#include "support/wave_builders.h"

namespace vantorex::platform {
namespace {

void Sleep_Ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class OpenAL_Device : public ::testing::Test {
protected:
    void SetUp() override {
        // No sound card is needed: the null output mixes in real time.
        setenv("ALSOFT_DRIVERS", "null", 0);
        std::string error;
        device = Open_OpenAL_Sound_Device(error);
        ASSERT_NE(device, nullptr) << error;
    }
    std::unique_ptr<Sound_Buffer> Tone(int frames, int channels, bool three_d) {
        std::string error;
        const auto data = test::Sine_Samples(frames, channels, 22050);
        auto buffer = device->Create_Buffer({channels, 22050, 16}, data, three_d, error);
        EXPECT_NE(buffer, nullptr) << error;
        return buffer;
    }
    std::unique_ptr<Sound_Device> device;
};

TEST_F(OpenAL_Device, PlayDoesNotRestartAndStopKeepsThePosition) {
    auto buffer = Tone(22050 * 2, 1, true);
    ASSERT_NE(buffer, nullptr);
    device->Commit_Deferred_Settings();
    buffer->Play(false);
    Sleep_Ms(150);
    ASSERT_TRUE(buffer->Playing());
    const std::uint32_t early = buffer->Position();
    EXPECT_GT(early, 0u);
    // Play on a playing buffer: on it goes, only the looping flag changes.
    buffer->Play(true);
    EXPECT_TRUE(buffer->Looping());
    EXPECT_GE(buffer->Position(), early);
    buffer->Stop();
    EXPECT_FALSE(buffer->Playing());
    const std::uint32_t stopped = buffer->Position();
    EXPECT_GT(stopped, 0u);
    Sleep_Ms(60);
    EXPECT_EQ(buffer->Position(), stopped);
    // The next play goes on from there.
    buffer->Play(false);
    EXPECT_GE(buffer->Position(), stopped);
    buffer->Stop();
    buffer->Rewind();
    EXPECT_EQ(buffer->Position(), 0u);
    EXPECT_FALSE(buffer->Playing());
}

TEST_F(OpenAL_Device, ThreeDBuffersAreMonoAndDuplicatesShareSamples) {
    auto stereo_3d = Tone(1000, 2, true);
    auto stereo_plain = Tone(1000, 2, false);
    ASSERT_TRUE(stereo_3d && stereo_plain);
    EXPECT_EQ(stereo_3d->Channels(), 1);
    EXPECT_EQ(stereo_plain->Channels(), 2);

    auto copy = device->Duplicate_Buffer(*stereo_3d);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Is_3D());
    // The copy outlives the original and still plays.
    stereo_3d.reset();
    copy->Play(false);
    EXPECT_TRUE(copy->Playing());

    std::string error;
    const std::vector<std::uint8_t> data(300, 0);
    EXPECT_EQ(device->Create_Buffer({1, 22050, 24}, data, false, error), nullptr);
    EXPECT_EQ(error, "Unsupported sample size 24 bits");
    EXPECT_EQ(device->Create_Buffer({1, 22050, 16}, std::vector<std::uint8_t>(1, 0), true, error), nullptr);
    EXPECT_EQ(error, "No samples");
}

TEST(Pcm_Helpers, DownmixAveragesTheChannels) {
    const std::vector<std::uint8_t> stereo16 = {0x10, 0x00, 0x30, 0x00, 0x00, 0x80, 0x00, 0x80, 0x01};
    EXPECT_EQ(Downmix_To_Mono({2, 22050, 16}, stereo16), (std::vector<std::uint8_t>{0x20, 0x00, 0x00, 0x80}));
    const std::vector<std::uint8_t> stereo8 = {0, 255, 100, 200};
    EXPECT_EQ(Downmix_To_Mono({2, 22050, 8}, stereo8), (std::vector<std::uint8_t>{127, 150}));
    EXPECT_EQ(Check_Pcm_Format({2, 44100, 8}), "");
    EXPECT_EQ(Check_Pcm_Format({3, 44100, 8}), "Unsupported channel count 3");
    EXPECT_EQ(Check_Pcm_Format({1, 50, 8}), "Unsupported sample rate 50 Hz");
}

TEST_F(OpenAL_Device, InterfaceChannelPlaysOneSoundAtATime) {
    const auto data = test::Sine_Samples(22050, 1, 22050);
    std::string error;
    ASSERT_TRUE(device->Play_Interface_Sound({1, 22050, 16}, data, 0.5f, error)) << error;
    EXPECT_TRUE(device->Interface_Sound_Playing());
    ASSERT_TRUE(device->Play_Interface_Sound({1, 22050, 16}, data, 1.0f, error)) << error;
    EXPECT_TRUE(device->Interface_Sound_Playing());
    device->Stop_Interface_Sound();
    EXPECT_FALSE(device->Interface_Sound_Playing());
    EXPECT_FALSE(device->Play_Interface_Sound({1, 22050, 12}, data, 1.0f, error));
}

TEST_F(OpenAL_Device, MusicStreamsToItsEndAndReportsItOnce) {
    test::Temp_Folder folder;
    // A second of stereo: longer than the buffers queued at the start, so
    // the stream must be fed while nobody calls Update.
    const std::string track = folder.Write("track.wav", test::Make_Pcm_Wave(2, 44100, 16, test::Sine_Samples(44100, 2, 44100)));
    std::string error;
    auto music = device->Open_Music(track, error);
    ASSERT_NE(music, nullptr) << error;
    EXPECT_FALSE(music->Update());
    std::mutex mutex;
    std::condition_variable ended;
    int signals = 0;
    std::thread::id signalled_from;
    music->Set_End_Signal([&] {
        const std::lock_guard lock(mutex);
        ++signals;
        signalled_from = std::this_thread::get_id();
        ended.notify_all();
    });
    music->Set_Level(500);
    EXPECT_EQ(music->Level(), 500);
    music->Play_From_Start();
    EXPECT_TRUE(music->Playing());
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(ended.wait_for(lock, std::chrono::seconds(5), [&] { return signals > 0; }));
        EXPECT_NE(signalled_from, std::this_thread::get_id());
    }
    EXPECT_TRUE(music->Update());
    EXPECT_FALSE(music->Playing());
    EXPECT_FALSE(music->Update());
    EXPECT_EQ(signals, 1);
    music->Set_End_Signal(nullptr);
    // And again from the start.
    music->Play_From_Start();
    EXPECT_TRUE(music->Playing());

    EXPECT_EQ(device->Open_Music(folder.Folder() + "missing.ogg", error), nullptr);
    EXPECT_FALSE(error.empty());
    const std::string junk = folder.Write("junk.ogg", "not music");
    EXPECT_EQ(device->Open_Music(junk, error), nullptr);
}

}  // namespace
}  // namespace vantorex::platform

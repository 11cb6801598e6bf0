// Listening to the game's sound: the whole chain (sound list, queue,
// listener, music stream, OpenAL Soft) renders into a wave file through OpenAL Soft's wave
// writer, and the file is measured. OpenAL reads its output choice once per
// process, so the scene plays in a child process of this test program.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/sound.h"
#include "engine/wave_files.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "foundation/user_folders.h"
#include "support/temp_folder.h"
#include "support/wave_builders.h"

namespace vantorex {
namespace {

const char* const kScene_Folder = "VANTOREX_LISTENING_FOLDER";

// Energy of one frequency in one channel of interleaved 16-bit stereo.
double Tone_Energy(const std::vector<std::int16_t>& samples, int channel, double hz, int rate) {
    const double k = 2.0 * std::cos(2.0 * M_PI * hz / rate);
    double s1 = 0;
    double s2 = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += 2) {
        const double s0 = samples[i] / 32768.0 + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// What OpenAL Soft sent to its output while the scene test ran in a child
// process: interleaved 16-bit stereo, and its rate.
struct Heard {
    std::vector<std::int16_t> Samples;
    int Rate = 0;
};

void Record_Scene(const test::Temp_Folder& folder, const std::string& scene, Heard& heard) {
    const std::string output = folder.Folder() + "heard.wav";
    const std::string config = "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                               "hrtf = false\n[wave]\nfile = " + output + "\n";
    const std::string config_file = folder.Write("alsoft.conf", std::vector<std::uint8_t>(config.begin(), config.end()));
    const std::string command = "ALSOFT_DRIVERS=wave ALSOFT_CONF='" + config_file + "' " + kScene_Folder + "='" +
                                folder.Folder() + "' '" + Executable_Path().string() + "' --gtest_filter=" + scene +
                                " >'" + folder.Folder() + "scene.txt' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << folder.Read_Text("scene.txt");

    // The writer's format block may be the extended kind: read it raw.
    TWave_Handle handle;
    TWave_Format format;
    MMCKINFO riff;
    ASSERT_TRUE(WaveOpenFile(output, handle, format, riff).Ok());
    ASSERT_EQ(format->Channels(), 2);
    ASSERT_EQ(format->Bits_Per_Sample(), 16);
    heard.Rate = static_cast<int>(format->Samples_Per_Second());
    MMCKINFO data;
    ASSERT_EQ(WaveStartDataRead(handle, data, riff), 0);
    heard.Samples.resize(data.cksize / 2);
    std::uint32_t read = 0;
    // A writer stopped mid-way may leave the chunk size unfixed: take what is there.
    WaveReadFile(handle, static_cast<std::uint32_t>(heard.Samples.size() * 2),
                 reinterpret_cast<std::uint8_t*>(heard.Samples.data()), data, read);
    heard.Samples.resize(read / 2);
    WaveCloseReadFile(handle, format);
    ASSERT_GT(heard.Samples.size(), static_cast<std::size_t>(heard.Rate));
}

TEST(Sound_Listening, RightIsLouderOnTheRightAndBeyondTheMaximumIsSilent) {
    test::Temp_Folder folder;
    Heard heard;
    ASSERT_NO_FATAL_FAILURE(Record_Scene(folder, "Sound_Listening_Scene.PlaysRightFarAndLeft", heard));
    const std::vector<std::int16_t>& samples = heard.Samples;
    const int rate = heard.Rate;

    const double right_left = Tone_Energy(samples, 0, 440, rate);
    const double right_right = Tone_Energy(samples, 1, 440, rate);
    const double left_left = Tone_Energy(samples, 0, 880, rate);
    const double left_right = Tone_Energy(samples, 1, 880, rate);
    const double far = Tone_Energy(samples, 0, 660, rate) + Tone_Energy(samples, 1, 660, rate);
    EXPECT_GT(right_right, 0.0);
    EXPECT_GT(right_right, 2.0 * right_left) << right_left << " " << right_right;
    EXPECT_GT(left_left, 2.0 * left_right) << left_left << " " << left_right;
    EXPECT_LT(far, right_right * 1e-4) << far << " " << right_right;
}

// The scene, played in the child process only.
TEST(Sound_Listening_Scene, PlaysRightFarAndLeft) {
    const char* scene_folder = std::getenv(kScene_Folder);
    if (!scene_folder) GTEST_SKIP() << "played by Sound_Listening in a process of its own";
    const std::filesystem::path root(scene_folder);
    Set_User_Folders(TUser_Folders(root / "content", root / "user", root / "config"));
    Path_Settings = std::make_unique<TPath_Settings>(User_Folders());
    Machine_Options = std::make_unique<TMachine_Options>();
    const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream out(root / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    for (const int hz : {440, 660, 880})
        write("content/Sounds/tone" + std::to_string(hz) + ".wav",
              test::Make_Pcm_Wave(1, 22050, 16, test::Sine_Samples(6615, 1, 22050, hz)));
    std::string list = "Scene sounds\n*BEGIN*\n\n\n";
    for (const auto& [name, hz] : {std::pair{"Right", 440}, {"Far", 660}, {"Left", 880}})
        list += std::string("Sound Effect Name := ") + name + "\nSound Effect Filename := tone" +
                std::to_string(hz) + ".wav\nSound Min Distance := 5\nSound Max Distance := 100\n"
                "Effect Instances := 1\nIs 3D Sound Effect := Yes\n\n";
    list += "*END*\n";
    write("content/sounds.txt", std::vector<std::uint8_t>(list.begin(), list.end()));

    Start_Sound_System();
    ASSERT_NE(DXSound, nullptr);
    ASSERT_TRUE(Load_Master_Sound_List((root / "content/sounds.txt").string()));
    // Looking along +z with +y up: +x is to the right. The camera's front
    // comes with its z negated.
    const auto frame = [] { Update_Sound_Listener(0, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 0); };
    frame();
    for (const auto& [name, x] : {std::pair{"Right", 20.0}, {"Far", 150.0}, {"Left", -20.0}}) {
        EXPECT_NE(Play_Sound_At_Position(name, 0, x, 0, 0, 0, 0, 0), 0) << name;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(450));
    }
    Stop_Sound_System();
}

// Music goes on while no frame runs: two and a half seconds of a steady
// tone, of which the scene lets two pass without a single frame, must come
// out without a gap (the queued buffers alone last well under a second).
TEST(Sound_Listening, MusicPlaysOnWhileFramesStall) {
    test::Temp_Folder folder;
    Heard heard;
    ASSERT_NO_FATAL_FAILURE(Record_Scene(folder, "Sound_Listening_Scene.MusicWithoutFrames", heard));
    const std::vector<std::int16_t>& samples = heard.Samples;
    const std::size_t frames = samples.size() / 2;
    std::size_t onset = 0;
    while (onset < frames && std::abs(samples[2 * onset]) < 1000) ++onset;
    ASSERT_LT(onset, frames) << "no music heard";
    // Every 20 ms from the onset on for two seconds holds the tone.
    const std::size_t block = static_cast<std::size_t>(heard.Rate) / 50;
    const std::size_t blocks = 2 * 50;
    ASSERT_GE(frames, onset + blocks * block) << "the recording ended early";
    for (std::size_t b = 0; b < blocks; ++b) {
        double sum = 0;
        for (std::size_t f = onset + b * block; f < onset + (b + 1) * block; ++f)
            sum += double(samples[2 * f]) * samples[2 * f];
        const double rms = std::sqrt(sum / block);
        ASSERT_GT(rms, 1000.0) << "silent from " << (b * 20) << " ms after the music began";
    }
}

TEST(Sound_Listening_Scene, MusicWithoutFrames) {
    const char* scene_folder = std::getenv(kScene_Folder);
    if (!scene_folder) GTEST_SKIP() << "played by Sound_Listening in a process of its own";
    const std::filesystem::path root(scene_folder);
    Set_User_Folders(TUser_Folders(root / "content", root / "user", root / "config"));
    Path_Settings = std::make_unique<TPath_Settings>(User_Folders());
    Machine_Options = std::make_unique<TMachine_Options>();
    Machine_Options->Music_Volume_Level = 10;
    std::filesystem::create_directories(root / "content/Music");
    {
        const auto bytes = test::Make_Pcm_Wave(1, 44100, 16, test::Sine_Samples(44100 * 5 / 2, 1, 44100, 440));
        std::ofstream out(root / "content/Music/theme.wav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Start_Sound_System();
    ASSERT_NE(DXSound, nullptr);
    Open_And_Play_Music("theme.wav");
    ASSERT_TRUE(Music_Open());
    Set_Music_Volume(1000);
    // No frame for two seconds: nothing feeds the stream but itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_EQ(Pump_Music_Stream(), 0);  // still playing
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Stop_Sound_System();
}

}  // namespace
}  // namespace vantorex

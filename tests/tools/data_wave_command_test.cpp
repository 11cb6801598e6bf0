// vantorex-data wave, and the shipped sounds: the generator writes them
// again byte for byte, and the game reads and plays every one.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/sound_base.h"
#include "platform/audio_device.h"
#include "support/temp_folder.h"
#include "support/wave_builders.h"

namespace vantorex {
namespace {

struct Run_Result {
    int exit_code;
    std::string output;
    std::string error;
};

// Runs the program through the shell, with its path in single quotes and stdout and stderr sent to
// files in the temp folder, then reads both files back. The arguments go in unquoted, so callers
// quote any path themselves. A run that does not exit normally, such as one killed by a signal,
// reports exit code -1.
Run_Result Run_Program(const test::Temp_Folder& folder, const std::string& program, const std::string& arguments) {
    const std::string command = "'" + program + "' " + arguments + " >'" + folder.Folder() + "stdout.txt' 2>'" +
                                folder.Folder() + "stderr.txt'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.Read_Text("stdout.txt"),
            folder.Read_Text("stderr.txt")};
}

// Checks both the success and the failure output. 400 zero bytes at 2 channels of 16 bits make 4
// bytes per frame, so 400 / 4 gives the "frames 100" the tool must print.
TEST(Data_Wave_Command, PrintsTheFormatOrTheReadersError) {
    test::Temp_Folder folder;
    const std::string good = folder.Write("good.wav", test::Make_Pcm_Wave(2, 44100, 16, std::vector<std::uint8_t>(400, 0)));
    Run_Result result = Run_Program(folder, VANTOREX_DATA_TOOL, "wave '" + good + "'");
    EXPECT_EQ(result.exit_code, 0) << result.error;
    EXPECT_EQ(result.output, "channels 2 rate 44100 bits 16 frames 100\n");

    // Each broken file has its name, its bytes and the exact message the tool must print after
    // "path: ".
    const struct {
        const char* file;
        std::vector<std::uint8_t> bytes;
        const char* error;
    } broken[] = {
        {"text.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', '!', '!'}, "Not a valid wave file (57601)"},
        {"cut.wav",
         test::Make_Riff({{"fmt ", test::Format_Payload(1, 1, 22050, 16)}, {"data", std::vector<std::uint8_t>(8, 0), 800}}),
         "Corrupt wave file (57603)"},
        {"adpcm.wav", test::Make_Riff({{"fmt ", test::Format_Payload(2, 1, 22050, 4, {0, 0})}, {"data", {1, 2}}}),
         "Unsupported wave format: format tag 2, not PCM (57604)"},
    };
    // For every broken file, the tool must exit 1, print nothing on stdout and print exactly one
    // error line on stderr.
    for (const auto& c : broken) {
        SCOPED_TRACE(c.file);
        const std::string path = folder.Write(c.file, c.bytes);
        result = Run_Program(folder, VANTOREX_DATA_TOOL, "wave '" + path + "'");
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.error, path + ": " + c.error + "\n");
    }
    // A missing file is checked only for the message inside stderr, not for the whole line.
    result = Run_Program(folder, VANTOREX_DATA_TOOL, "wave '" + folder.Folder() + "none.wav'");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.error.find("Cannot open wave file (57600)"), std::string::npos);
}

// The generator is looked up in the data tool's own folder. Every file it writes under Sounds and
// Music must match the shipped file of the same name. A shipped file the generator does not write
// goes unchecked here, and the count of at least 50 keeps an empty output from passing.
TEST(Sound_Content, TheGeneratorWritesTheShippedFilesAgain) {
    test::Temp_Folder folder;
    const std::filesystem::path generator =
        std::filesystem::path(VANTOREX_DATA_TOOL).parent_path() / "vantorex-make-sounds";
    const Run_Result result = Run_Program(folder, generator.string(), "'" + folder.Folder() + "out'");
    ASSERT_EQ(result.exit_code, 0) << result.error;
    const std::filesystem::path content = std::filesystem::path(VANTOREX_SOURCE_DIR) / "content";
    int compared = 0;
    for (const char* sub : {"Sounds", "Music"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "out" / sub)) {
            SCOPED_TRACE(entry.path().filename().string());
            const auto shipped = content / sub / entry.path().filename();
            ASSERT_TRUE(std::filesystem::exists(shipped));
            EXPECT_EQ(folder.Read_Text("out/" + std::string(sub) + "/" + entry.path().filename().string()),
                      test::Temp_Folder::Read_Any(shipped));
            ++compared;
        }
    }
    EXPECT_GE(compared, 50);
}

// Every shipped sound must read without error and have the one PCM format listed, so sounds with
// any other format fail here.
TEST(Sound_Content, EveryShippedSoundReadsAndPlays) {
    const std::filesystem::path content = std::filesystem::path(VANTOREX_SOURCE_DIR) / "content";
    for (const auto& entry : std::filesystem::directory_iterator(content / "Sounds")) {
        SCOPED_TRACE(entry.path().filename().string());
        TWave_Sound sound;
        const TWave_Result result = Read_Wave_Sound(entry.path().string(), sound);
        ASSERT_TRUE(result.Ok()) << result.Describe();
        EXPECT_EQ(sound.Format, (platform::Pcm_Format{1, 22050, 16}));
    }
    // Selects OpenAL Soft's null driver only if the variable is not already set, so the device can
    // open without audio hardware.
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::string error;
    auto device = platform::Open_OpenAL_Sound_Device(error);
    ASSERT_NE(device, nullptr) << error;
    // Every track the campaign and the title screen name, the title's MP3 too:
    // the music reader must take both kinds.
    int tracks = 0;
    bool mp3 = false;
    // Each track is opened, started and checked for playing right after the start. The loop also
    // records whether any track has the .mp3 extension.
    for (const auto& entry : std::filesystem::directory_iterator(content / "Music")) {
        SCOPED_TRACE(entry.path().filename().string());
        auto music = device->Open_Music(entry.path().string(), error);
        ASSERT_NE(music, nullptr) << error;
        music->Play_From_Start();
        EXPECT_TRUE(music->Playing());
        mp3 = mp3 || entry.path().extension() == ".mp3";
        ++tracks;
    }
    EXPECT_GE(tracks, 9);
    EXPECT_TRUE(mp3);
}

}  // namespace
}  // namespace vantorex

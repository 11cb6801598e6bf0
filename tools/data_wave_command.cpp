// vantorex-data wave FILE: reads a wave with the game's own reader and
// prints what the game would play, so a content author can check a sound
// before shipping it.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/sound_base.h"
#include "tools/data_command.h"

namespace {

int Run_Wave(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: vantorex-data wave FILE\n");
        return 2;
    }
    vantorex::TWave_Sound sound;
    const vantorex::TWave_Result result = vantorex::Read_Wave_Sound(args[0], sound);
    if (!result.Ok()) {
        std::fprintf(stderr, "%s: %s\n", args[0].c_str(), result.Describe().c_str());
        return 1;
    }
    std::printf("channels %d rate %d bits %d frames %u\n", sound.Format.Channels, sound.Format.Samples_Per_Second,
                sound.Format.Bits_Per_Sample, sound.Frames());
    return 0;
}

const vantorex::tools::Data_Command_Registration registration({
    "wave",
    "FILE",
    "read a wave file with the game's reader and print its format and length",
    Run_Wave,
});

}  // namespace

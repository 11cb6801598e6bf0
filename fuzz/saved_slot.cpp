// Arbitrary bytes as a whole save slot on disk, read as the game reads it:
// the folder put right after a cut-short replacement (Check_Slot_Folder),
// checked (Check_Game_Folder, every map file against its own name), loaded
// (Load_Game_Files, with the game's own object kinds, headless) and the
// high-score table read by its path (a damaged one is moved aside). Every
// step must end in a clean Game_Error or a finished read; any crash, leak,
// hang or other exception is a finding.
//
// The input is a list of files, each one starting with the separator
// "\xA7\xA7FILE" (what comes before the first is ignored); the byte after it
// chooses the file (kFiles, modulo its size) and the rest is the file's
// bytes. fuzz/pack_slot_seed.py packs a real slot this way.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "campaign/game_folder.h"
#include "campaign/high_scores.h"
#include "campaign/save_slots.h"
#include "campaign/saved_game.h"
#include "foundation/game_error.h"
#include "record_round_trip.h"
#include "saved_game_fuzz.h"
#include "space/space_object_kinds_registration.h"

namespace {

namespace fs = std::filesystem;
using namespace vantorex;

constexpr std::string_view kSeparator = "\xA7\xA7"
                                        "FILE";

// Where each file goes: the slot, the old copy a replacement keeps until the
// new one is in place, the staging folder of a save, and the table.
enum class Where { Slot, Old, Staging, Root };
struct TFile_Place {
    Where Folder;
    const char* Name;
};
constexpr TFile_Place kFiles[] = {
    {Where::Slot, "game.id"},    {Where::Slot, "campaign.dat"}, {Where::Slot, "1.map"},
    {Where::Slot, "2.map"},      {Where::Slot, "3.map"},        {Where::Old, "game.id"},
    {Where::Old, "campaign.dat"}, {Where::Old, "1.map"},        {Where::Staging, "game.id"},
    {Where::Root, "Highscores.dat"}, {Where::Slot, "GAME.ID"},  {Where::Slot, "Campaign.DAT"},
};

// The scratch folder lives as long as the process and goes with it: a run
// that ends normally (its time or run count reached) leaves nothing behind
// in the system's temporary folder. A crash keeps it, with the input.
class TScratch_Folder {
public:
    TScratch_Folder() {
        std::string pattern = (fs::temp_directory_path() / "vantorex-fuzz-slot-XXXXXX").string();
        if (!mkdtemp(pattern.data())) __builtin_trap();
        path_ = pattern;
    }
    ~TScratch_Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TScratch_Folder(const TScratch_Folder&) = delete;
    TScratch_Folder& operator=(const TScratch_Folder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& Scratch() {
    static const TScratch_Folder folder;
    return folder.Path();
}

void Lay_Out(std::string_view input, const fs::path& slot) {
    std::size_t at = input.find(kSeparator);
    while (at != std::string_view::npos) {
        const std::size_t start = at + kSeparator.size();
        const std::size_t next = input.find(kSeparator, start);
        const std::string_view part = input.substr(start, next == std::string_view::npos ? next : next - start);
        at = next;
        if (part.empty()) continue;
        const TFile_Place& place = kFiles[static_cast<unsigned char>(part[0]) % std::size(kFiles)];
        fs::path folder = place.Folder == Where::Slot      ? slot
                          : place.Folder == Where::Old     ? Old_Folder_Of(slot)
                          : place.Folder == Where::Staging ? Staging_Folder_Of(slot)
                                                           : Scratch();
        fs::create_directories(folder);
        std::ofstream(folder / place.Name, std::ios::binary).write(part.data() + 1, static_cast<std::streamsize>(part.size() - 1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::TQuiet_Reporter quiet;
    static const bool kinds = (Register_Space_Object_Kinds(), Set_Error_Reporter(&quiet), true);
    (void)kinds;
    const fs::path& root = Scratch();
    for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
    const fs::path slot = root / "slot01";
    Lay_Out(std::string_view(reinterpret_cast<const char*>(data), size), slot);

    try {
        Check_Slot_Folder(slot);
        fuzz::TFuzz_World world;
        fuzz::TOne_Mesh_Port meshes;
        world.context.Meshes = &meshes;
        world.context.Errors = &quiet;
        const auto state = Load_Game_Files(slot, root / "CurrGame", world.context, TSave_Ports{});
        if (!state || !state->Objects->Find_By_ID(state->Player_Ship_ID)) __builtin_trap();
    } catch (const Game_Error&) {
    }

    THigh_Scores_List table;
    std::string finding;
    Load_High_Scores(table, root / "Highscores.dat", &finding);
    return 0;
}

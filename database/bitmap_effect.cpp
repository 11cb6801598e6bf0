/*
 * Holds the global set of bitmap effects, filled by a data-file loader in which each record number
 * becomes both the effect's ID and its place in the set. Frames are stored 1-based behind a
 * checked accessor. Load_Bitmap_Effects empties the set, resolves the file's path and runs the
 * loader. There are two lookups: a random pick among the effects of a type and specific type, and
 * the last effect that also matches a name. Both answer 0 when nothing matches.
 */
#include "database/bitmap_effect.h"

#include <filesystem>
#include <memory>

#include "database/stored_ranges.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "foundation/path_settings.h"
#include "foundation/text.h"

namespace vantorex {

TDefinition_Set<TBitmap_Effect> Bitmap_Effects;

const TBitmap_Effect_Frame& TBitmap_Effect::Frame(int i) const {
    // The size test also catches an effect whose Frames was never filled to match
    // Number_Of_Frames. With 4 frames, Frames has 5 entries and index 0 is unused.
    if (i < 1 || i > Number_Of_Frames || static_cast<std::size_t>(i) >= Frames.size()) throw EListError();
    return Frames[static_cast<std::size_t>(i)];
}

void TBitmap_Effect_Data_File_Loader::Process_Record(int record_number) {
    // Effects are named by their number in error lines: no record name.
    auto owned = std::make_unique<TBitmap_Effect>();
    owned->ID = Word_ID(record_number);
    // Placing the effect before its fields are read means a record that fails partway still
    // occupies its slot.
    TBitmap_Effect& effect = effects_.Place(record_number, std::move(owned));

    std::string type_name;
    Get_String("Effect Type", type_name);
    // Only codes 1 to 10 are taken. An unknown name, or a code outside that range, is reported,
    // and Effect_Type stays 0.
    if (const auto code = Bitmap_Effect_Type_Names.Code_Of_Any_Case(type_name); code && *code >= 1 && *code <= 10)
        effect.Effect_Type = static_cast<std::uint8_t>(*code);
    else
        Report_Unknown_Value(type_name, "Effect Type");

    Get_String("Specific Type", effect.Specific_Type);
    Get_String("Effect Name", effect.Effect_Name);
    Get_String("Bitmap Filename", effect.Bitmap_Filename);
    Get_String("Sound Filename", effect.Sound_Filename);
    Get_Float("Speed", effect.Speed);
    Get_Float("Turn Rate", effect.Turn_Rate);
    Get_Float("Width", effect.Width);
    Get_Float("Height", effect.Height);

    Get_Word("Number Of Frames", effect.Number_Of_Frames);
    if (effect.Number_Of_Frames > 0) {
        // The extra entry lets frame i sit at Frames[i]. For example, 3 frames make 4 entries,
        // with [0] left as a default frame.
        effect.Frames.assign(static_cast<std::size_t>(effect.Number_Of_Frames) + 1, TBitmap_Effect_Frame{});
        for (int i = 1; i <= effect.Number_Of_Frames; ++i) {
            // Gives keys such as "Frame 2 Texture Start X".
            const std::string prefix = "Frame " + std::to_string(i);
            TBitmap_Effect_Frame& frame = effect.Frames[static_cast<std::size_t>(i)];
            Get_Float(prefix + " Texture Start X", frame.Texture_Start_X);
            Get_Float(prefix + " Texture Start Y", frame.Texture_Start_Y);
            Get_Float(prefix + " Texture End X", frame.Texture_End_X);
            Get_Float(prefix + " Texture End Y", frame.Texture_End_Y);
        }
    }
}

std::string Bitmap_Effects_File_Path(std::string_view file_name) {
    // A whole path (the live game resolves the campaign's files itself) is
    // the file already: joined to the campaign folder it would name none.
    if (std::filesystem::path(file_name).is_absolute()) return std::string(file_name);
    // With no path settings, the name is used unchanged.
    if (Path_Settings) return Path_Settings->Campaign_File_Path(file_name);
    return std::string(file_name);
}

bool Load_Bitmap_Effects(std::string_view file_name, const std::function<void(const std::string&)>& warning_log) {
    // Clearing first means a file that fails partway leaves only the records read before the
    // failure.
    Clear_Bitmap_Effects();
    TBitmap_Effect_Data_File_Loader loader(Bitmap_Effects_File_Path(file_name), Bitmap_Effects);
    return Load_And_Report(loader, Error_Headers::Bitmap_Effects, warning_log);
}

void Clear_Bitmap_Effects() { Bitmap_Effects.Clear(); }

std::uint16_t Find_Bitmap_Effect(const TDefinition_Set<TBitmap_Effect>& effects, int effect_type,
                                 std::string_view specific_type) {
    // Uses the game's own generator, from Random_Generator().
    return Find_Bitmap_Effect(effects, Random_Generator(), effect_type, specific_type);
}

std::uint16_t Find_Bitmap_Effect(const TDefinition_Set<TBitmap_Effect>& effects, Game_Random& random,
                                 int effect_type, std::string_view specific_type) {
    // The matches sit on the stack while they are few: every shot that hits
    // makes an explosion here, and a list on the heap cost an allocation.
    constexpr int kOn_Stack = 64;
    // The first 64 matching indices go into the array and the rest into the vector, while count
    // tallies all of them.
    int first_found[kOn_Stack];
    std::vector<int> more_found;
    int count = 0;
    effects.For_Each([&](int index, const TBitmap_Effect& effect) {
        if (effect.Effect_Type != effect_type || !Same_Text(effect.Specific_Type, specific_type)) return;
        if (count < kOn_Stack)
            first_found[count] = index;
        else
            more_found.push_back(index);
        ++count;
    });
    if (count == 0) return 0;
    // The pick is shifted to a 0-based position among the matches. Positions below 64 read the
    // array and the others read the vector at pick - 64. For example, with 70 matches, position 66
    // reads more_found[2].
    const int pick = Random_Range(random, 1, count) - 1;
    return static_cast<std::uint16_t>(pick < kOn_Stack ? first_found[pick]
                                                       : more_found[static_cast<std::size_t>(pick - kOn_Stack)]);
}

std::uint16_t Find_Bitmap_Effect(int effect_type, std::string_view specific_type) {
    return Find_Bitmap_Effect(Bitmap_Effects, effect_type, specific_type);
}

std::uint16_t Find_Bitmap_Effect_Specific(const TDefinition_Set<TBitmap_Effect>& effects, int effect_type,
                                          std::string_view specific_type, std::string_view effect_name) {
    // Counting down returns the highest-numbered match. Slots for which Get gives null are passed
    // over.
    for (int index = effects.Count(); index >= 1; --index) {
        const TBitmap_Effect* effect = effects.Get(index);
        if (effect && effect->Effect_Type == effect_type && Same_Text(effect->Specific_Type, specific_type) &&
            Same_Text(effect->Effect_Name, effect_name))
            return static_cast<std::uint16_t>(index);
    }
    // The loop stops at index 1, so 0 only ever means no match.
    return 0;
}

std::uint16_t Find_Bitmap_Effect_Specific(int effect_type, std::string_view specific_type,
                                          std::string_view effect_name) {
    return Find_Bitmap_Effect_Specific(Bitmap_Effects, effect_type, specific_type, effect_name);
}

}  // namespace vantorex

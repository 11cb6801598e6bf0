#pragma once
// Bitmap effects: animated sprites (a bitmap cut into frames, drawn at a
// size, moving and turning at a rate, with a sound). Shots, hits, explosions,
// blinking lights, shield hits and the like are drawn with them. The file is
// always the current campaign's own.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"
#include "foundation/enumerations.h"

namespace vantorex {

class Game_Random;

struct TBitmap_Effect_Frame {
    double Texture_Start_X = 0;
    double Texture_Start_Y = 0;
    double Texture_End_X = 0;
    double Texture_End_Y = 0;
    friend bool operator==(const TBitmap_Effect_Frame&, const TBitmap_Effect_Frame&) = default;
};

class TBitmap_Effect {
public:
    virtual ~TBitmap_Effect() = default;

    std::uint16_t ID = 0;              // the position in the set
    std::uint16_t Texture_Handle = 0;  // texture-list slot while the system's graphics are loaded; 0 when none
    std::uint8_t Effect_Type = 0;      // a Bitmap_Effect_Type, 0 when unknown
    std::string Specific_Type;
    std::string Effect_Name;
    std::string Bitmap_Filename;
    std::string Sound_Filename;
    double Speed = 0;
    double Turn_Rate = 0;
    double Width = 0;
    double Height = 0;
    std::uint16_t Number_Of_Frames = 0;
    // 1-based: Frames[i] is frame i; Number_Of_Frames + 1 entries when there
    // are frames, none otherwise.
    std::vector<TBitmap_Effect_Frame> Frames;

    // Frame i (1 .. Number_Of_Frames); raises EListError outside.
    const TBitmap_Effect_Frame& Frame(int i) const;
};

// Reads every record into the set it is given: record n is the effect with ID n.
class TBitmap_Effect_Data_File_Loader : public TData_File_Loader {
public:
    TBitmap_Effect_Data_File_Loader(std::string file_name, TDefinition_Set<TBitmap_Effect>& effects)
        : TData_File_Loader(std::move(file_name)), effects_(effects) {}

protected:
    void Process_Record(int record_number) override;

private:
    TDefinition_Set<TBitmap_Effect>& effects_;
};

extern TDefinition_Set<TBitmap_Effect> Bitmap_Effects;

// The file's path: the named file in the current campaign's folder (the name
// as given while no path settings exist, and a whole path as it is).
std::string Bitmap_Effects_File_Path(std::string_view file_name);

// Empties Bitmap_Effects and reads the campaign's file of that name on every
// call. Errors are shown under "Bitmap Effects Data File Errors: " with the
// file's path and give false; what was read stays.
bool Load_Bitmap_Effects(std::string_view file_name, const std::function<void(const std::string&)>& warning_log = {});
void Clear_Bitmap_Effects();

// One of the effects of the type whose Specific Type equals the text in any
// letter case, chosen at random; 0 when there is none. Without a generator
// the game's own is used.
std::uint16_t Find_Bitmap_Effect(const TDefinition_Set<TBitmap_Effect>& effects, int effect_type,
                                 std::string_view specific_type);
std::uint16_t Find_Bitmap_Effect(const TDefinition_Set<TBitmap_Effect>& effects, Game_Random& random,
                                 int effect_type, std::string_view specific_type);
std::uint16_t Find_Bitmap_Effect(int effect_type, std::string_view specific_type);
inline std::uint16_t Find_Bitmap_Effect(Bitmap_Effect_Type effect_type, std::string_view specific_type) {
    return Find_Bitmap_Effect(static_cast<int>(effect_type), specific_type);
}

// The last effect of the type whose Specific Type and Effect Name equal the
// texts in any letter case; 0 when there is none.
std::uint16_t Find_Bitmap_Effect_Specific(const TDefinition_Set<TBitmap_Effect>& effects, int effect_type,
                                          std::string_view specific_type, std::string_view effect_name);
std::uint16_t Find_Bitmap_Effect_Specific(int effect_type, std::string_view specific_type,
                                          std::string_view effect_name);
inline std::uint16_t Find_Bitmap_Effect_Specific(Bitmap_Effect_Type effect_type, std::string_view specific_type,
                                                 std::string_view effect_name) {
    return Find_Bitmap_Effect_Specific(static_cast<int>(effect_type), specific_type, effect_name);
}

}  // namespace vantorex

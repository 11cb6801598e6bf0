/*
 * Implements the player-summary refresh, the stardate text and the time-rate scaling of the game
 * options. Saving and loading are handed to the generic record writer and reader, which walk
 * TGame_Options::Fields in stream order.
 */
#include "foundation/game_options.h"

#include <cstdlib>

#include "foundation/float_text.h"
#include "foundation/record_fields.h"
#include "foundation/value_stream.h"

namespace vantorex {

std::unique_ptr<TGame_Options> Game_Options;

void TGame_Options::Update_Player_Summary(const TPlayer_Summary_Character& character,
                                          const TPlayer_Summary_Ships& ships, std::uint16_t player_ship_id) {
    std::string ship_name, class_name;
    // The ship lookup comes first, so a missing ship leaves every summary field unchanged rather
    // than half updated.
    if (!ships.Find_Ship_Names(player_ship_id, ship_name, class_name)) return;
    Player_Name = character.Summary_Name();
    Player_Level = character.Summary_Level();
    Player_Experience = character.Summary_Experience();
    Ship_Name = std::move(ship_name);
    Ship_Class_Name = std::move(class_name);
    Player_Rank_Title = character.Summary_Rank_Title();
    // Summary_Level_Copy is saved separately from Player_Level, and is set here so the two stay
    // equal.
    Summary_Level_Copy = Player_Level;
}

// A counter of 12345 gives "123.45". The default 243700 gives "2437.00".
std::string Stardate_Text(std::int32_t counter) {
    // Two decimals and at most six significant digits, as every number the
    // screens show.
    return Float_To_Fixed_Text(counter / 100.0, 6, 2);
}

std::string TGame_Options::Current_Stardate_Text() const { return Stardate_Text(Stardate_Counter); }

bool TGame_Options::Stardate_Differs_From(std::int32_t counter) const {
    // Both sides are widened to 64 bits before subtracting, so counters at opposite ends of the
    // int32 range cannot overflow. Against 243700, a counter of 243711 gives true and 243710 gives
    // false.
    return std::llabs(static_cast<long long>(Stardate_Counter) - counter) > 10;
}

int TGame_Options::Time_Rate_Factor() const {
    // Any rate outside 2 .. 4, including 0 or an odd saved value, scales by 1.
    switch (Time_Rate) {
        case 2: return 2;
        case 3: return 4;
        case 4: return 8;
        default: return 1;
    }
}

std::int32_t TGame_Options::Scale_By_Time_Rate(std::int32_t value) const {
    // The product is formed in 64 bits. For example, rate 3 gives factor 4, so 250 becomes 1000.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * Time_Rate_Factor());
}

double TGame_Options::Scale_Float_By_Time_Rate(double value) const { return value * Time_Rate_Factor(); }

D3DVECTOR TGame_Options::Scale_Vector_By_Time_Rate(const D3DVECTOR& value) const {
    // The one float factor multiplies each of the three components.
    const auto factor = static_cast<float>(Time_Rate_Factor());
    return {value.x * factor, value.y * factor, value.z * factor};
}

void Write_Game_Options(TValue_Writer& writer, const TGame_Options& options) { Write_Record(writer, options); }

bool Read_Game_Options(TValue_Reader& reader, TGame_Options& options) { return Read_Record(reader, options); }

}  // namespace vantorex

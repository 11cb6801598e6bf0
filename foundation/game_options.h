#pragma once
// The options and small running state of the game in progress, saved with it
// in the saved game's header: difficulty, the stardate clock, the player
// summary the load screen and the high-score table show, the time rate,
// display switches and the pending next campaign.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/d3d_types.h"

namespace vantorex {

class TValue_Writer;
class TValue_Reader;

// What the player summary needs of the character.
class TPlayer_Summary_Character {
public:
    virtual ~TPlayer_Summary_Character() = default;
    virtual std::string Summary_Name() const = 0;
    virtual std::uint16_t Summary_Level() const = 0;
    virtual std::int32_t Summary_Experience() const = 0;
    virtual std::string Summary_Rank_Title() const = 0;
};

// What the player summary needs of the current system's ships: the two name
// texts of the ship with that ID; false when the system has no such ship.
class TPlayer_Summary_Ships {
public:
    virtual ~TPlayer_Summary_Ships() = default;
    virtual bool Find_Ship_Names(std::uint16_t ship_id, std::string& ship_name, std::string& class_name) const = 0;
};

class TGame_Options {
public:
    // Fields in the order the saved game holds them.
    std::uint8_t Difficulty = 2;                 // 1 easy .. 4 expert
    std::uint16_t Word_Value_A = 0;
    std::uint16_t Summary_Level_Copy = 0;        // the player's level, kept in step
    std::string Text_A;
    std::int32_t Stardate_Counter = 243700;      // hundredths of a stardate
    std::int32_t Map_Stardate_Counter = 0;       // the stardate of the loaded map
    std::string Player_Name;
    std::string Ship_Name;
    std::string Ship_Class_Name;                 // shown as the campaign text
    std::uint16_t Player_Level = 0;
    std::int32_t Player_Experience = 0;
    std::string Player_Rank_Title;
    std::uint8_t Radar_Mode = 1;                 // 1 whole system .. 4 closest range
    std::uint8_t Time_Rate = 1;                  // 1..4 for x1, x2, x4, x8
    std::uint8_t Ship_Readout_Layout = 1;        // 1 vertical, 2 horizontal
    std::string Pending_Next_Campaign;           // empty: none
    bool Show_Background_Grid = false;
    bool Show_FPS = false;
    std::array<bool, 14> Unused_Flags{};         // kept and saved; nothing sets them
    bool System_Map_Show_Planet_Names = true;
    bool System_Map_Show_Moon_Names = false;
    bool System_Map_Show_Colony_Types = false;
    std::int32_t System_Map_Centre_X = 0;        // 0 until the map is first opened
    std::int32_t System_Map_Centre_Y = 0;
    std::int32_t System_Map_Camera_Height = 0;
    bool Missions_Show_Completed = true;
    bool Missions_Show_Failed = true;
    std::array<bool, 9> Inventory_Display_Options{true, true, true, true, false, false, false, false, false};

    // The player summary (name, level, experience, ship names, rank) from the
    // character and the player's ship; nothing changes when the ship is not
    // in the current system.
    void Update_Player_Summary(const TPlayer_Summary_Character& character, const TPlayer_Summary_Ships& ships,
                               std::uint16_t player_ship_id);

    void Advance_Stardate() { ++Stardate_Counter; }
    std::string Current_Stardate_Text() const;
    // True when the stardate counter is more than 10 away from `counter`.
    bool Stardate_Differs_From(std::int32_t counter) const;

    // Per-step quantities scaled by the time rate: x2, x4, x8 for rates 2, 3, 4;
    // any other rate leaves the value as it is.
    std::int32_t Scale_By_Time_Rate(std::int32_t value) const;
    double Scale_Float_By_Time_Rate(double value) const;
    D3DVECTOR Scale_Vector_By_Time_Rate(const D3DVECTOR& value) const;
    int Time_Rate_Factor() const;

    // The saved fields in stream order (foundation/record_fields.h).
    template <class Self, class Io>
    static void Fields(Self& o, Io& io) {
        io.Byte(o.Difficulty);
        io.Word(o.Word_Value_A, o.Summary_Level_Copy);
        io.String(o.Text_A);
        io.Integer(o.Stardate_Counter, o.Map_Stardate_Counter);
        io.String(o.Player_Name, o.Ship_Name, o.Ship_Class_Name);
        io.Word(o.Player_Level);
        io.Integer(o.Player_Experience);
        io.String(o.Player_Rank_Title);
        io.Byte(o.Radar_Mode, o.Time_Rate, o.Ship_Readout_Layout);
        io.String(o.Pending_Next_Campaign);
        io.Bool(o.Show_Background_Grid, o.Show_FPS, o.Unused_Flags);
        io.Bool(o.System_Map_Show_Planet_Names, o.System_Map_Show_Moon_Names, o.System_Map_Show_Colony_Types);
        io.Integer(o.System_Map_Centre_X, o.System_Map_Centre_Y, o.System_Map_Camera_Height);
        io.Bool(o.Missions_Show_Completed, o.Missions_Show_Failed, o.Inventory_Display_Options);
    }
};

// The stardate of a counter: counter / 100 with two decimals ("2437.00").
std::string Stardate_Text(std::int32_t counter);

void Write_Game_Options(TValue_Writer& writer, const TGame_Options& options);
// Reads every field; returns true. A damaged stream raises Game_Error and
// leaves `options` as it was.
bool Read_Game_Options(TValue_Reader& reader, TGame_Options& options);

// The game's options; made at game start-up, freed at shutdown.
extern std::unique_ptr<TGame_Options> Game_Options;

}  // namespace vantorex

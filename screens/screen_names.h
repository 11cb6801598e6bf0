#pragma once
// The names of the game's dialogs, as their controls are called, and the
// results each closes with. The screen flow (screens/screen_table.cpp)
// reads these; the dialogs close with them.

namespace vantorex::Dlg {

inline constexpr const char* Message = "Dlg Message";
inline constexpr const char* Progress = "Dlg Progress";
inline constexpr const char* Start_Menu = "Dlg Start Menu";
inline constexpr const char* Select_Campaign = "Dlg Select Campaign";
inline constexpr const char* Game_Difficulty = "Dlg Game Difficulty";
inline constexpr const char* Select_Starting_Ship = "Dlg Select Starting Ship";
inline constexpr const char* Game_Menu = "Dlg Game Menu";
inline constexpr const char* Load_Save = "Dlg Load Save";
inline constexpr const char* Mission_Status = "Dlg Mission Status";
inline constexpr const char* Galaxy_Map = "Dlg Galaxy Map";
inline constexpr const char* Inventory = "Dlg Inventory";
inline constexpr const char* System_Map = "Dlg System Map";
inline constexpr const char* Ship_Status = "Dlg Ship Status";
inline constexpr const char* Highscores = "Dlg Highscores";
inline constexpr const char* Game_Options = "Dlg Game Options";
inline constexpr const char* Controls = "Dlg Controls";
inline constexpr const char* Dead = "Dlg Dead";
inline constexpr const char* Planet = "Dlg Planet";
inline constexpr const char* Jobs = "Dlg Jobs";
inline constexpr const char* Ship_Purchase = "Dlg Ship Purchase";
inline constexpr const char* Mission_Text = "Dlg Mission Text";
// The mission text screen opened for a planet's site text: closing it
// goes back to the planet.
inline constexpr const char* Planet_Mission_Text = "Dlg Planet Mission Text";
// The outfitting screen's box; it is read by the screen that opened it.
inline constexpr const char* Repair_Options = "Repair Options";

}  // namespace vantorex::Dlg

namespace vantorex {

// What a dialog that only closes closes with.
enum class TClosed_Result { Closed = 1 };

// The title screen's buttons; "Credits" (5) shows the credits in place.
enum class TStart_Menu_Result { None = 0, New_Game = 1, Resume_Game = 2, Load_Game = 3, High_Scores = 4, Quit = 6 };

// The running game's menu; Close is its eighth button and Escape.
enum class TGame_Menu_Result {
    Close = 0,
    Load_Game = 1,
    Save_Game = 2,
    Options = 3,
    Controls = 4,
    High_Scores = 5,
    Next_Campaign = 6,
    Quit_Game = 7,
};

// The campaign and the starting ship choices.
enum class TChoice_Result { OK = 1, Cancel = 2 };

// The difficulty box: the difficulty chosen (1 to 4), or Cancel.
enum class TDifficulty_Result { Easy = 1, Average = 2, Advanced = 3, Expert = 4, Cancel = 5 };

// "Dlg Load Save": Done when a game was loaded or saved.
enum class TLoad_Save_Result { Done = 1, Cancelled = 2 };

// The job centre: Accepted keeps the centre open; Show_Map opens the
// quadrant map, which returns to the centre.
enum class TJobs_Result { Closed = 1, Accepted = 2, Show_Map = 3 };

// The planet screen: Leave, or Go_To_Area with a section chosen.
enum class TPlanet_Result { Leave = 0, Go_To_Area = 1 };

// The repair box at a spacedock (0 while open).
enum class TRepair_Options_Result { Cancelled = 1, Accepted = 2 };

}  // namespace vantorex

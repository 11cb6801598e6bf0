#pragma once
// The game's enumerations and their name tables. Data files spell these
// values by name and screens show the names, so each table is the one place
// that ties a numeric code to its text. Every table is the same data-driven
// type: an ordered list of {code, name} (plus one extra number where the
// enumeration needs one, such as a parameter count or a key group).
//
// Names are matched exactly as written (case, blanks, punctuation) by
// `Code_Of`; readers that accept any letter case use `Code_Of_Any_Case`.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantorex {

struct Enum_Name {
    int code = 0;
    std::string_view name;
    // Event triggers and results: parameters read from the events file.
    // Key commands: their Key_Command_Group. 0 elsewhere.
    int detail = 0;
};

class Name_Table {
public:
    constexpr Name_Table(std::string_view kind, std::span<const Enum_Name> entries) : kind_(kind), entries_(entries) {}

    // The enumeration's own name ("Effect_Type"), for messages.
    std::string_view Kind() const { return kind_; }
    std::span<const Enum_Name> Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

    bool Contains(int code) const { return Find(code) != nullptr; }
    // The name of a code; empty for a code outside the table.
    std::string_view Text(int code) const;
    // The extra number of a code; 0 for a code outside the table.
    int Detail(int code) const;

    // The code whose name equals the text exactly; nothing when none does.
    std::optional<int> Code_Of(std::string_view name) const;
    // The same, ignoring ASCII letter case.
    std::optional<int> Code_Of_Any_Case(std::string_view name) const;

private:
    const Enum_Name* Find(int code) const;

    std::string_view kind_;
    std::span<const Enum_Name> entries_;
};

// The codes, as the data files and saved games hold them.

enum class Site_Type : std::uint8_t {
    Ship_Purchase = 1,
    Spacedock = 2,
    Job_Center = 3,
    Mission_Text = 4,
};

enum class Bitmap_Effect_Type : std::uint8_t {
    Blinking_Light = 1,
    Firing_Flare = 2,
    Explosion = 3,
    Weapon = 4,
    Engine_Glow = 5,
    Smoke = 6,
    Warp_Flash = 7,
    Star_Glow = 8,
    Spark = 9,
    Shield_Hit = 10,
};

enum class Weapon_Type : std::uint8_t {
    Torpedo = 1,
    Directed_Torpedo = 2,
    Beam = 3,
    Bolt = 4,
    Mine = 5,
};

enum class Warp_Link_Type : std::uint8_t {
    Two_Way_Always = 1,
    Two_Way_Destination_Initiated = 2,
    Two_Way_Source_Initiated = 3,
    One_Way_Only = 4,
};

enum class AI_Skill_Level : std::uint8_t {
    None = 0,
    Minimal = 1,
    Animal = 2,
    Novice = 3,
    Expert = 4,
};

enum class Weapon_Mount : std::uint8_t {
    None = 0,
    Rotating = 1,
    Tracking = 2,
};

enum class Amount_Kind : std::uint8_t {
    Number = 1,
    Percent = 2,
};

enum class Quadrant_System_Type : std::uint8_t {
    Blue = 1,
    Green = 2,
    Red = 3,
    Yellow = 4,
    Purple = 5,
    Brown = 6,
    Orange = 7,
    Dark_Green = 8,
};

enum class Quadrant_Link_Type : std::uint8_t {
    Blue = 1,
    Green = 2,
    Red = 3,
    Yellow = 4,
    Purple = 5,
    Brown = 6,
    Orange = 7,
    Dark_Green = 8,
};

enum class Damage_Type : std::uint8_t {
    Normal = 1,
    Normal_Shield_Piercing = 2,
    Shields_Only = 3,
    Shield_Piercing = 4,
    Armor_Piercing = 5,
    Shield_And_Armor_Piercing = 6,
    Speed_Slowing = 7,
    Psychic = 8,
    Energy_Absorbing = 9,
    Crew_Toxins = 10,
    Disrupt_Reload_Time = 11,
};

enum class Job_Parameter_Kind : std::uint8_t {
    Component = 1,
    System = 2,
    Planet = 3,
    Ship = 4,
    Ship_With_Captain = 5,
    Ship_Groups = 6,
    Distance = 7,
};

enum class Ship_Relation : std::uint8_t {
    Any = 1,
    Friend = 2,
    Enemy = 3,
    Player = 4,
};

enum class Speech_Situation : std::uint8_t {
    Nearby = 1,
    In_Combat_With = 2,
    Taking_Shield_Armor_Damage = 3,
    Taking_Internal_Damage = 4,
    Almost_Dead = 5,
    Death_Spin = 6,
    Firing_Beam_On_Target = 7,
    Firing_Torpedo_On_Target = 8,
};

enum class Key_Command_Group : std::uint8_t {
    Navigation = 1,
    Ship_Control = 2,
    Weapons = 3,
    Targeting = 4,
    Window_Display = 5,
    Views = 6,
    Game_Options = 7,
    Fighter_Control = 8,
};

enum class Space_Object_Category : std::uint8_t {
    None = 0,
    Ship = 1,
    Base = 2,
    Fighter = 3,
    Satellite = 4,
    Torpedo = 5,
    Planet = 6,
    Asteroid = 7,
    Nebulae = 8,
    Ember = 9,
    Shield_Hit = 10,
    Explosion = 11,
    Ring_Explosion = 12,
    Warp_Point = 13,
    Star = 14,
    Cargo = 15,
    Smoke = 16,
    Beam = 17,
    Bolt = 18,
    Mine = 19,
};

enum class Effect_Type : std::uint8_t {
    Crew_Amount = 1,
    Shields_Maximum = 2,
    Energy_Maximum = 3,
    Crew_Maximum = 4,
    Hull_Regeneration = 5,
    Armor_Regeneration = 6,
    Shields_Regeneration = 7,
    Energy_Regeneration = 8,
    Crew_Regeneration = 9,
    Attack_Rating = 10,
    Defense_Rating = 11,
    Negotiation = 12,
    Resist_Shield_Piercing = 13,
    Resist_Armor_Piercing = 14,
    Resist_Crew_Toxins = 15,
    Resist_Energy_Absorption = 16,
    Resist_Psychic_Attack = 17,
    Resist_Speed_Reduction = 18,
    Resist_All = 19,
    Propulsion_Base = 20,
    Reduce_Resist_All = 21,
    Reduce_Target_Attack_Rating = 22,
    Reduce_Target_Defense_Rating = 23,
    Armor_Amount = 24,
    Shields_Amount = 25,
    Energy_Amount = 26,
    Increase_Value = 27,
    Phased_Shields_Maximum = 28,
    Damage_Resistance = 29,
    Radar_Map_Range = 30,
    Show_Cloaked_Ships = 31,
    Attack_Rating_Versus_Fighters = 32,
    Propulsion_Bonus = 33,
    Acceleration_Bonus = 34,
    Hull_Amount = 35,
    Allow_Radar_Display = 36,
    Allow_Target_Readout_Display = 37,
    Allow_Self_Readout_Display = 38,
    Allow_System_Map = 39,
    Allow_Galaxy_Map = 40,
    Prevent_Crew_Death = 41,
    Attack_Rating_Versus_Satellites = 42,
    Hull_Tonnage = 43,
    Cargo_Hold_Tonnage = 44,
    Additional_Tonnage_Structure = 45,
    Additional_Energy_Consumption = 46,
    Long_Range_Scan_Distance = 47,
    Turn_Rate_Bonus = 48,
    Regenerate_Shields_From_Damage = 49,
    Regenerate_Energy_From_Damage = 50,
    Lays_Mines = 51,
    Launches_Recovers_Fighters = 52,
    Is_Unit = 53,
};

enum class Event_Trigger_Type : std::uint8_t {
    None = 0,
    Component_Given_To_Ship = 1,
    Component_Picked_Up_By_Player_Ship = 2,
    Job_Completed = 3,
    Job_Failed = 4,
    Job_Any_Completed_Or_Failed = 5,
    Map_Loaded = 6,
    Mission_Completed = 7,
    Mission_Failed = 8,
    Mission_Visible = 9,
    Player_Within_Range_Of_Location = 10,
    Player_Within_Range_Of_Space_Obj = 11,
    Player_Enters_Site = 12,
    Player_Enters_Site_Center = 13,
    Player_Changes_Credits = 14,
    Ship_Killed = 15,
    Ship_Within_Range_Of_Location = 16,
    Ship_Within_Range_Of_Space_Obj = 17,
    Time_Elapsed = 18,
    Status_Mission_Complete = 19,
    Status_Mission_Failed = 20,
    Status_Mission_In_Progress = 21,
    Status_Component_On_Player_Ship = 22,
    Status_Player_Has_Cargo_Space = 23,
    Status_No_Enemy_Ships_In_System = 24,
    Status_Player_Has_Credits = 25,
    Status_Player_Num_Jobs_Completed = 26,
    Player_Enters_System = 27,
    Player_Leaves_Site = 28,
    Status_Game_Date_After_Date = 29,
    Status_Game_Date_Before_Date = 30,
};

enum class Event_Result_Type : std::uint8_t {
    None = 0,
    Change_Mission_Description = 1,
    Change_Topic_Section = 2,
    Display_Site_Text = 3,
    Display_Text = 4,
    End_Game = 5,
    Event_Enable = 6,
    Job_Completed = 7,
    Job_Failed = 8,
    Job_Execute = 9,
    Mission_Completed = 10,
    Mission_Failed = 11,
    Mission_Set_Visible = 12,
    Move_Ship_To_Location = 13,
    Move_Player_To_Location = 14,
    Move_Ship_Within_Range_Of_Space_Object = 15,
    Move_Player_Within_Range_Of_Space_Object = 16,
    Play_Music = 17,
    Quadrant_Map_System_Visible = 18,
    Change_Player_Credits = 19,
    Remove_Player_Cargo = 20,
    Remove_Player_Job = 21,
    Delete_Event_Group_ID = 22,
    Add_Player_Cargo = 23,
    Change_Race_Allies = 24,
    Change_Enemy_Appearance_Group = 25,
    Change_Map_System_Type = 26,
    Change_Quad_Map_System_Type = 27,
    Change_Quad_Map_Link_Types = 28,
    Go_To_Next_Campaign = 29,
    Change_Player_Experience = 30,
};

enum class Key_Command : std::uint8_t {
    Fire_Weapon_Bank_1 = 1,
    Fire_Weapon_Bank_2 = 2,
    Fire_Weapon_Bank_3 = 3,
    Fire_Weapon_Bank_4 = 4,
    Increase_Speed_Quarter = 5,
    Decrease_Speed_Quarter = 6,
    Full_Speed = 7,
    Zero_Speed = 8,
    Use_Shield_Repair = 9,
    Use_Armor_Repair = 10,
    Use_Hull_Repair = 11,
    Next_Target_Any = 12,
    Next_Target_Ally = 13,
    Next_Target_Enemy = 14,
    Target_Nearest_Enemy = 15,
    Clear_Targeting = 16,
    Increase_Time_Rate = 17,
    Decrease_Time_Rate = 18,
    Next_Radar_Mode = 19,
    Display_Game_Menu = 20,
    Display_Quadrant_Map = 21,
    Display_System_Map = 22,
    Display_Missions = 23,
    Display_Inventory = 24,
    Display_Ship_Status = 25,
    Change_View_Set_Offset = 26,
    Change_View_Ship_Front = 27,
    Change_View_Ship_Left_Side = 28,
    Change_View_Ship_Right_Side = 29,
    Change_View_Ship_Rear = 30,
    Change_View_High_Above_Ship = 31,
    Change_View_Above_And_Behind_Ship = 32,
    Change_View_Ship_And_Target = 33,
    Show_System_Grid = 34,
    Pause_Game = 35,
    Increase_Brightness = 36,
    Decrease_Brightness = 37,
    Next_Target_Ship_Readout_Mode = 38,
    Shuttle_Over = 39,
    Turn_Left = 40,
    Turn_Right = 41,
    Lay_Mine = 42,
    Recover_All_Fighters = 43,
    Recover_This_Fighter = 44,
    Attack_My_Target = 45,
    Form_Up_On_Me = 46,
    Break_And_Attack = 47,
    Launch_Fighter = 48,
};


// The tables themselves. Quadrant link types use the colour names of the
// quadrant system types.
extern const Name_Table Site_Type_Names;
extern const Name_Table Bitmap_Effect_Type_Names;
extern const Name_Table Weapon_Type_Names;
extern const Name_Table Warp_Link_Type_Names;
extern const Name_Table AI_Skill_Level_Names;
extern const Name_Table Weapon_Mount_Names;
extern const Name_Table Amount_Kind_Names;
extern const Name_Table Quadrant_System_Type_Names;
extern const Name_Table Quadrant_Link_Type_Names;
extern const Name_Table Damage_Type_Names;
extern const Name_Table Job_Parameter_Kind_Names;
extern const Name_Table Ship_Relation_Names;
extern const Name_Table Speech_Situation_Names;
extern const Name_Table Key_Command_Group_Names;
extern const Name_Table Space_Object_Category_Names;
extern const Name_Table Effect_Type_Names;
extern const Name_Table Event_Trigger_Type_Names;
extern const Name_Table Event_Result_Type_Names;
extern const Name_Table Key_Command_Names;

// Name functions: the name of a code, or "" for a code outside the table.
std::string Get_Site_Type_Text(int code);
inline std::string Get_Site_Type_Text(Site_Type code) { return Get_Site_Type_Text(static_cast<int>(code)); }
std::string Get_Bitmap_Effect_Type_Text(int code);
inline std::string Get_Bitmap_Effect_Type_Text(Bitmap_Effect_Type code) { return Get_Bitmap_Effect_Type_Text(static_cast<int>(code)); }
std::string Get_Weapon_Type_Text(int code);
inline std::string Get_Weapon_Type_Text(Weapon_Type code) { return Get_Weapon_Type_Text(static_cast<int>(code)); }
std::string Get_Warp_Link_Type_Text(int code);
inline std::string Get_Warp_Link_Type_Text(Warp_Link_Type code) { return Get_Warp_Link_Type_Text(static_cast<int>(code)); }
std::string Get_AI_Skill_Level_Text(int code);
inline std::string Get_AI_Skill_Level_Text(AI_Skill_Level code) { return Get_AI_Skill_Level_Text(static_cast<int>(code)); }
std::string Get_Weapon_Mount_Text(int code);
inline std::string Get_Weapon_Mount_Text(Weapon_Mount code) { return Get_Weapon_Mount_Text(static_cast<int>(code)); }
std::string Get_Amount_Kind_Text(int code);
inline std::string Get_Amount_Kind_Text(Amount_Kind code) { return Get_Amount_Kind_Text(static_cast<int>(code)); }
std::string Get_Quadrant_System_Type_Text(int code);
inline std::string Get_Quadrant_System_Type_Text(Quadrant_System_Type code) { return Get_Quadrant_System_Type_Text(static_cast<int>(code)); }
std::string Get_Quadrant_Link_Type_Text(int code);
inline std::string Get_Quadrant_Link_Type_Text(Quadrant_Link_Type code) { return Get_Quadrant_Link_Type_Text(static_cast<int>(code)); }
std::string Get_Damage_Type_Text(int code);
inline std::string Get_Damage_Type_Text(Damage_Type code) { return Get_Damage_Type_Text(static_cast<int>(code)); }
std::string Get_Job_Parameter_Kind_Text(int code);
inline std::string Get_Job_Parameter_Kind_Text(Job_Parameter_Kind code) { return Get_Job_Parameter_Kind_Text(static_cast<int>(code)); }
std::string Get_Ship_Relation_Text(int code);
inline std::string Get_Ship_Relation_Text(Ship_Relation code) { return Get_Ship_Relation_Text(static_cast<int>(code)); }
std::string Get_Speech_Situation_Text(int code);
inline std::string Get_Speech_Situation_Text(Speech_Situation code) { return Get_Speech_Situation_Text(static_cast<int>(code)); }
std::string Get_Key_Command_Group_Text(int code);
inline std::string Get_Key_Command_Group_Text(Key_Command_Group code) { return Get_Key_Command_Group_Text(static_cast<int>(code)); }
std::string Get_Space_Object_Category_Text(int code);
inline std::string Get_Space_Object_Category_Text(Space_Object_Category code) { return Get_Space_Object_Category_Text(static_cast<int>(code)); }
std::string Get_Effect_Type_Text(int code);
inline std::string Get_Effect_Type_Text(Effect_Type code) { return Get_Effect_Type_Text(static_cast<int>(code)); }
std::string Get_Event_Trigger_Type_Text(int code);
inline std::string Get_Event_Trigger_Type_Text(Event_Trigger_Type code) { return Get_Event_Trigger_Type_Text(static_cast<int>(code)); }
std::string Get_Event_Result_Type_Text(int code);
inline std::string Get_Event_Result_Type_Text(Event_Result_Type code) { return Get_Event_Result_Type_Text(static_cast<int>(code)); }
std::string Get_Key_Command_Text(int code);
inline std::string Get_Key_Command_Text(Key_Command code) { return Get_Key_Command_Text(static_cast<int>(code)); }

// True for the effects that add to a ship's current amount of something
// (crew, armor, shields, energy, hull) rather than to a maximum or a rate.
bool Is_Amount_Effect(int effect_type);
inline bool Is_Amount_Effect(Effect_Type effect_type) { return Is_Amount_Effect(static_cast<int>(effect_type)); }

// Parameters that a trigger or result of the type reads from the events file;
// 0 for a code outside the table.
int Event_Trigger_Param_Count(int code);
inline int Event_Trigger_Param_Count(Event_Trigger_Type code) { return Event_Trigger_Param_Count(static_cast<int>(code)); }
int Event_Result_Param_Count(int code);
inline int Event_Result_Param_Count(Event_Result_Type code) { return Event_Result_Param_Count(static_cast<int>(code)); }

// The Key_Command_Group code of a key command; 0 for a code outside 1 .. 48.
int Key_Command_Group_Of(int code);
inline Key_Command_Group Key_Command_Group_Of(Key_Command code) {
    return static_cast<Key_Command_Group>(Key_Command_Group_Of(static_cast<int>(code)));
}

// ---- Codes of the flight keys
// The kinds of item a flight key uses at once (Use_First_Comp_Of_Kind):
// the first usable item of the kind is used.
enum class Quick_Use_Kind : std::uint8_t {
    Shield_Repair = 1,
    Armor_Repair = 2,
    Hull_Repair = 3,
    Mine = 4,      // while the ship lays mines
    Fighter = 5,   // while the fighter bay has room
};

// What a carrier tells its launched fighters.
enum class Fighter_Order : std::uint8_t {
    Break_And_Attack = 0,
    Return = 1,
    Attack_Carrier_Target = 2,
    Form_Up = 3,
};
// ---- End of the codes of the flight keys

}  // namespace vantorex

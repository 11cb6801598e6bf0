/*
 * Holds the name tables behind the enumeration codes and the lookups over them. Each table is a
 * constexpr array of {code, name, detail} in an anonymous namespace. A constinit Name_Table keeps
 * only a span over that array, so no entries are copied. Lookups by code go through Find, which
 * tries the entry at the code's offset before it scans. Lookups by name always scan. The
 * Get_*_Text functions and the three detail readers each wrap one table, while Is_Amount_Effect
 * compares against five fixed codes.
 */
#include "foundation/enumerations.h"

#include "foundation/text.h"

namespace vantorex {

// Answers a pointer into a static array, valid for the life of the program, or nullptr when no
// entry has the code.
const Enum_Name* Name_Table::Find(int code) const {
    // An empty table has no first entry to measure offsets from.
    if (entries_.empty()) return nullptr;
    // Codes run without gaps, so the entry sits at its offset from the first;
    // the search below only serves a table that ever breaks that rule.
    const long long offset = static_cast<long long>(code) - entries_.front().code;
    // The offset is worked in long long, so a code far from the first cannot overflow int. Example
    // for Effect_Type_Names, whose first code is 1: code 24 gives offset 23, and entries_[23]
    // holds 24, so it is found at once. Code 54 gives 53, which is out of range, and the scan
    // below then finds nothing either.
    if (offset >= 0 && offset < static_cast<long long>(entries_.size()) && entries_[offset].code == code)
        return &entries_[offset];
    // Reached only when the code is not in its slot; the scan returns the first entry with the
    // code.
    for (const Enum_Name& entry : entries_)
        if (entry.code == code) return &entry;
    return nullptr;
}

// The view points at a string literal in the table, so it stays valid after the call. No table has
// an empty name, so an empty answer always means an unknown code.
std::string_view Name_Table::Text(int code) const {
    const Enum_Name* entry = Find(code);
    return entry ? entry->name : std::string_view{};
}

// 0 is also a real detail, e.g. trigger 0 "None" or 5 "Job Any Completed Or Failed". Callers that
// must tell an unknown code apart use Contains.
int Name_Table::Detail(int code) const {
    const Enum_Name* entry = Find(code);
    return entry ? entry->detail : 0;
}

// A linear scan in table order that needs a byte-for-byte match: "Taking Shield/Armor Damage"
// needs its slash and "Launches / Recovers Fighters" needs the blanks around its slash.
std::optional<int> Name_Table::Code_Of(std::string_view name) const {
    for (const Enum_Name& entry : entries_)
        if (entry.name == name) return entry.code;
    return std::nullopt;
}

// The same scan with Same_Text as the comparison, so "crew amount" finds 1 in Effect_Type_Names
// where Code_Of finds nothing.
std::optional<int> Name_Table::Code_Of_Any_Case(std::string_view name) const {
    for (const Enum_Name& entry : entries_)
        if (Same_Text(entry.name, name)) return entry.code;
    return std::nullopt;
}

namespace {

// Every array lists its codes in rising order without gaps, and each code matches its enum value
// in enumerations.h. Find's direct slot depends on that order. If a code here changes without its
// enum, the enum overloads of Get_*_Text answer another name.
constexpr Enum_Name kSite_Type_Entries[] = {
    {1, "Ship Purchase"},
    {2, "Spacedock"},
    {3, "Job Center"},
    {4, "Mission Text"},
};

constexpr Enum_Name kBitmap_Effect_Type_Entries[] = {
    {1, "Blinking Light"},
    {2, "Firing Flare"},
    {3, "Explosion"},
    {4, "Weapon"},
    {5, "Engine Glow"},
    {6, "Smoke"},
    {7, "Warp Flash"},
    {8, "Star Glow"},
    {9, "Spark"},
    {10, "Shield Hit"},
};

constexpr Enum_Name kWeapon_Type_Entries[] = {
    {1, "Torpedo"},
    {2, "Directed Torpedo"},
    {3, "Beam"},
    {4, "Bolt"},
    {5, "Mine"},
};

constexpr Enum_Name kWarp_Link_Type_Entries[] = {
    {1, "Two Way - Always"},
    {2, "Two Way - Destination Initiated"},
    {3, "Two Way - Source Initiated"},
    {4, "One Way Only"},
};

constexpr Enum_Name kAI_Skill_Level_Entries[] = {
    {0, "None"},
    {1, "Minimal"},
    {2, "Animal"},
    {3, "Novice"},
    {4, "Expert"},
};

constexpr Enum_Name kWeapon_Mount_Entries[] = {
    {0, "None"},
    {1, "Rotating"},
    {2, "Tracking"},
};

constexpr Enum_Name kAmount_Kind_Entries[] = {
    {1, "Number"},
    {2, "Percent"},
};

constexpr Enum_Name kQuadrant_System_Type_Entries[] = {
    {1, "Blue"},
    {2, "Green"},
    {3, "Red"},
    {4, "Yellow"},
    {5, "Purple"},
    {6, "Brown"},
    {7, "Orange"},
    {8, "Dark Green"},
};

constexpr Enum_Name kDamage_Type_Entries[] = {
    {1, "Normal"},
    {2, "Normal Shield Piercing"},
    {3, "Shields Only"},
    {4, "Shield Piercing"},
    {5, "Armor Piercing"},
    {6, "Shield And Armor Piercing"},
    {7, "Speed Slowing"},
    {8, "Psychic"},
    {9, "Energy Absorbing"},
    {10, "Crew Toxins"},
    {11, "Disrupt Reload Time"},
};

constexpr Enum_Name kJob_Parameter_Kind_Entries[] = {
    {1, "Component"},
    {2, "System"},
    {3, "Planet"},
    {4, "Ship"},
    {5, "Ship With Captain"},
    {6, "Ship Groups"},
    {7, "Distance"},
};

constexpr Enum_Name kShip_Relation_Entries[] = {
    {1, "Any"},
    {2, "Friend"},
    {3, "Enemy"},
    {4, "Player"},
};

constexpr Enum_Name kSpeech_Situation_Entries[] = {
    {1, "Nearby"},
    {2, "In Combat With"},
    {3, "Taking Shield/Armor Damage"},
    {4, "Taking Internal Damage"},
    {5, "Almost Dead"},
    {6, "Death Spin"},
    {7, "Firing Beam On Target"},
    {8, "Firing Torpedo On Target"},
};

constexpr Enum_Name kKey_Command_Group_Entries[] = {
    {1, "Navigation"},
    {2, "Ship Control"},
    {3, "Weapons"},
    {4, "Targeting"},
    {5, "Window Display"},
    {6, "Views"},
    {7, "Game Options"},
    {8, "Fighter Control"},
};

// Starts at 0, so a code's offset equals the code itself.
constexpr Enum_Name kSpace_Object_Category_Entries[] = {
    {0, "None"},
    {1, "Ship"},
    {2, "Base"},
    {3, "Fighter"},
    {4, "Satellite"},
    {5, "Torpedo"},
    {6, "Planet"},
    {7, "Asteroid"},
    {8, "Nebulae"},
    {9, "Ember"},
    {10, "Shield Hit"},
    {11, "Explosion"},
    {12, "Ring Explosion"},
    {13, "Warp Point"},
    {14, "Star"},
    {15, "Cargo"},
    {16, "Smoke"},
    {17, "Beam"},
    {18, "Bolt"},
    {19, "Mine"},
};

// Codes 1 .. 53. TEffect stores the code in one byte and uses 0 for a misread type text; 0 has no
// entry here, so its name is empty.
constexpr Enum_Name kEffect_Type_Entries[] = {
    {1, "Crew Amount"},
    {2, "Shields Maximum"},
    {3, "Energy Maximum"},
    {4, "Crew Maximum"},
    {5, "Hull Regeneration"},
    {6, "Armor Regeneration"},
    {7, "Shields Regeneration"},
    {8, "Energy Regeneration"},
    {9, "Crew Regeneration"},
    {10, "Attack Rating"},
    {11, "Defense Rating"},
    {12, "Negotiation"},
    {13, "Resist Shield Piercing"},
    {14, "Resist Armor Piercing"},
    {15, "Resist Crew Toxins"},
    {16, "Resist Energy Absorption"},
    {17, "Resist Psychic Attack"},
    {18, "Resist Speed Reduction"},
    {19, "Resist All"},
    {20, "Propulsion Base"},
    {21, "Reduce Resist All"},
    {22, "Reduce Target Attack Rating"},
    {23, "Reduce Target Defense Rating"},
    {24, "Armor Amount"},
    {25, "Shields Amount"},
    {26, "Energy Amount"},
    {27, "Increase Value"},
    {28, "Phased Shields Maximum"},
    {29, "Damage Resistance"},
    {30, "Radar Map Range"},
    {31, "Show Cloaked Ships"},
    {32, "Attack Rating Versus Fighters"},
    {33, "Propulsion Bonus"},
    {34, "Acceleration Bonus"},
    {35, "Hull Amount"},
    {36, "Allow Radar Display"},
    {37, "Allow Target Readout Display"},
    {38, "Allow Self Readout Display"},
    {39, "Allow System Map"},
    {40, "Allow Galaxy Map"},
    {41, "Prevent Crew Death"},
    {42, "Attack Rating Versus Satellites"},
    {43, "Hull Tonnage"},
    {44, "Cargo Hold Tonnage"},
    {45, "Additional Tonnage Structure"},
    {46, "Additional Energy Consumption"},
    {47, "Long Range Scan Distance"},
    {48, "Turn Rate Bonus"},
    {49, "Regenerate Shields From Damage"},
    {50, "Regenerate Energy From Damage"},
    {51, "Lays Mines"},
    {52, "Launches / Recovers Fighters"},
    {53, "Is Unit"},
};

// The third number is the count that Event_Trigger_Param_Count answers, e.g. 13 "Player Enters
// Site Center" reads 3 parameters and 14 "Player Changes Credits" reads none.
constexpr Enum_Name kEvent_Trigger_Type_Entries[] = {
    {0, "None", 0},
    {1, "Component Given To Ship", 2},
    {2, "Component Picked Up By Player Ship", 1},
    {3, "Job Completed", 1},
    {4, "Job Failed", 1},
    {5, "Job Any Completed Or Failed", 0},
    {6, "Map Loaded", 2},
    {7, "Mission Completed", 1},
    {8, "Mission Failed", 1},
    {9, "Mission Visible", 2},
    {10, "Player Within Range Of Location", 2},
    {11, "Player Within Range Of Space Obj", 2},
    {12, "Player Enters Site", 2},
    {13, "Player Enters Site Center", 3},
    {14, "Player Changes Credits", 0},
    {15, "Ship Killed", 1},
    {16, "Ship Within Range Of Location", 3},
    {17, "Ship Within Range Of Space Obj", 3},
    {18, "Time Elapsed", 1},
    {19, "Status Mission Complete", 1},
    {20, "Status Mission Failed", 1},
    {21, "Status Mission In Progress", 1},
    {22, "Status Component On Player Ship", 2},
    {23, "Status Player Has Cargo Space", 1},
    {24, "Status No Enemy Ships In System", 1},
    {25, "Status Player Has Credits", 1},
    {26, "Status Player Num Jobs Completed", 2},
    {27, "Player Enters System", 1},
    {28, "Player Leaves Site", 2},
    {29, "Status Game Date After Date", 1},
    {30, "Status Game Date Before Date", 1},
};

// The third number is the count read by Event_Result_Param_Count; 5 "End Game" takes none and 23
// "Add Player Cargo" takes 3.
constexpr Enum_Name kEvent_Result_Type_Entries[] = {
    {0, "None", 0},
    {1, "Change Mission Description", 2},
    {2, "Change Topic Section", 3},
    {3, "Display Site Text", 3},
    {4, "Display Text", 2},
    {5, "End Game", 0},
    {6, "Event Enable", 2},
    {7, "Job Completed", 2},
    {8, "Job Failed", 2},
    {9, "Job Execute", 1},
    {10, "Mission Completed", 1},
    {11, "Mission Failed", 1},
    {12, "Mission Set Visible", 2},
    {13, "Move Ship To Location", 2},
    {14, "Move Player To Location", 1},
    {15, "Move Ship Within Range Of Space Object", 3},
    {16, "Move Player Within Range Of Space Object", 2},
    {17, "Play Music", 1},
    {18, "Quadrant Map System Visible", 2},
    {19, "Change Player Credits", 1},
    {20, "Remove Player Cargo", 1},
    {21, "Remove Player Job", 1},
    {22, "Delete Event Group ID", 1},
    {23, "Add Player Cargo", 3},
    {24, "Change Race Allies", 2},
    {25, "Change Enemy Appearance Group", 2},
    {26, "Change Map System Type", 2},
    {27, "Change Quad Map System Type", 2},
    {28, "Change Quad Map Link Types", 2},
    {29, "Go To Next Campaign", 1},
    {30, "Change Player Experience", 1},
};

// The third number is the Key_Command_Group code: 42 "Lay Mine" is in group 3, Weapons, and 43 ..
// 48 are all in group 8, Fighter Control. Names keep their displayed spelling, such as "Increase
// Speed 1/4" for Increase_Speed_Quarter.
constexpr Enum_Name kKey_Command_Entries[] = {
    {1, "Fire Weapon Bank 1", 3},
    {2, "Fire Weapon Bank 2", 3},
    {3, "Fire Weapon Bank 3", 3},
    {4, "Fire Weapon Bank 4", 3},
    {5, "Increase Speed 1/4", 1},
    {6, "Decrease Speed 1/4", 1},
    {7, "Full Speed", 1},
    {8, "Zero Speed", 1},
    {9, "Use Shield Repair", 2},
    {10, "Use Armor Repair", 2},
    {11, "Use Hull Repair", 2},
    {12, "Next Target (Any)", 4},
    {13, "Next Target (Ally)", 4},
    {14, "Next Target (Enemy)", 4},
    {15, "Target Nearest Enemy", 4},
    {16, "Clear Targeting", 4},
    {17, "Increase Time Rate", 7},
    {18, "Decrease Time Rate", 7},
    {19, "Next Radar Mode", 2},
    {20, "Display Game Menu", 5},
    {21, "Display Quadrant Map", 5},
    {22, "Display System Map", 5},
    {23, "Display Missions", 5},
    {24, "Display Inventory", 5},
    {25, "Display Ship Status", 5},
    {26, "Change View - Set Offset", 6},
    {27, "Change View - Ship Front", 6},
    {28, "Change View - Ship Left Side", 6},
    {29, "Change View - Ship Right Side", 6},
    {30, "Change View - Ship Rear", 6},
    {31, "Change View - High Above Ship", 6},
    {32, "Change View - Above And Behind Ship", 6},
    {33, "Change View - Ship And Target", 6},
    {34, "Show System Grid", 7},
    {35, "Pause Game", 7},
    {36, "Increase Brightness", 7},
    {37, "Decrease Brightness", 7},
    {38, "Next Target Ship Readout Mode", 2},
    {39, "Shuttle Over", 1},
    {40, "Turn Left", 1},
    {41, "Turn Right", 1},
    {42, "Lay Mine", 3},
    {43, "Recover All Fighters", 8},
    {44, "Recover This Fighter", 8},
    {45, "Attack My Target", 8},
    {46, "Form Up On Me", 8},
    {47, "Break And Attack", 8},
    {48, "Launch Fighter", 8},
};

}  // namespace

// constinit makes every table constant-initialized, so code that runs during another file's
// dynamic initialization already sees complete tables. The spans refer to the static arrays above,
// which outlive them.
constinit const Name_Table Site_Type_Names{"Site_Type", kSite_Type_Entries};
constinit const Name_Table Bitmap_Effect_Type_Names{"Bitmap_Effect_Type", kBitmap_Effect_Type_Entries};
constinit const Name_Table Weapon_Type_Names{"Weapon_Type", kWeapon_Type_Entries};
constinit const Name_Table Warp_Link_Type_Names{"Warp_Link_Type", kWarp_Link_Type_Entries};
constinit const Name_Table AI_Skill_Level_Names{"AI_Skill_Level", kAI_Skill_Level_Entries};
constinit const Name_Table Weapon_Mount_Names{"Weapon_Mount", kWeapon_Mount_Entries};
constinit const Name_Table Amount_Kind_Names{"Amount_Kind", kAmount_Kind_Entries};
constinit const Name_Table Quadrant_System_Type_Names{"Quadrant_System_Type", kQuadrant_System_Type_Entries};
// Shares the system-type array and differs only in its kind name, so renaming a colour there
// renames it in both tables.
constinit const Name_Table Quadrant_Link_Type_Names{"Quadrant_Link_Type", kQuadrant_System_Type_Entries};
constinit const Name_Table Damage_Type_Names{"Damage_Type", kDamage_Type_Entries};
constinit const Name_Table Job_Parameter_Kind_Names{"Job_Parameter_Kind", kJob_Parameter_Kind_Entries};
constinit const Name_Table Ship_Relation_Names{"Ship_Relation", kShip_Relation_Entries};
constinit const Name_Table Speech_Situation_Names{"Speech_Situation", kSpeech_Situation_Entries};
constinit const Name_Table Key_Command_Group_Names{"Key_Command_Group", kKey_Command_Group_Entries};
constinit const Name_Table Space_Object_Category_Names{"Space_Object_Category", kSpace_Object_Category_Entries};
constinit const Name_Table Effect_Type_Names{"Effect_Type", kEffect_Type_Entries};
constinit const Name_Table Event_Trigger_Type_Names{"Event_Trigger_Type", kEvent_Trigger_Type_Entries};
constinit const Name_Table Event_Result_Type_Names{"Event_Result_Type", kEvent_Result_Type_Entries};
constinit const Name_Table Key_Command_Names{"Key_Command", kKey_Command_Entries};

// Each function copies the static name into a new string; an unknown code gives an empty string,
// e.g. Get_Weapon_Type_Text(6).
std::string Get_Site_Type_Text(int code) { return std::string(Site_Type_Names.Text(code)); }
std::string Get_Bitmap_Effect_Type_Text(int code) { return std::string(Bitmap_Effect_Type_Names.Text(code)); }
std::string Get_Weapon_Type_Text(int code) { return std::string(Weapon_Type_Names.Text(code)); }
std::string Get_Warp_Link_Type_Text(int code) { return std::string(Warp_Link_Type_Names.Text(code)); }
std::string Get_AI_Skill_Level_Text(int code) { return std::string(AI_Skill_Level_Names.Text(code)); }
std::string Get_Weapon_Mount_Text(int code) { return std::string(Weapon_Mount_Names.Text(code)); }
std::string Get_Amount_Kind_Text(int code) { return std::string(Amount_Kind_Names.Text(code)); }
std::string Get_Quadrant_System_Type_Text(int code) { return std::string(Quadrant_System_Type_Names.Text(code)); }
std::string Get_Quadrant_Link_Type_Text(int code) { return std::string(Quadrant_Link_Type_Names.Text(code)); }
std::string Get_Damage_Type_Text(int code) { return std::string(Damage_Type_Names.Text(code)); }
std::string Get_Job_Parameter_Kind_Text(int code) { return std::string(Job_Parameter_Kind_Names.Text(code)); }
std::string Get_Ship_Relation_Text(int code) { return std::string(Ship_Relation_Names.Text(code)); }
std::string Get_Speech_Situation_Text(int code) { return std::string(Speech_Situation_Names.Text(code)); }
std::string Get_Key_Command_Group_Text(int code) { return std::string(Key_Command_Group_Names.Text(code)); }
std::string Get_Space_Object_Category_Text(int code) { return std::string(Space_Object_Category_Names.Text(code)); }
std::string Get_Effect_Type_Text(int code) { return std::string(Effect_Type_Names.Text(code)); }
std::string Get_Event_Trigger_Type_Text(int code) { return std::string(Event_Trigger_Type_Names.Text(code)); }
std::string Get_Event_Result_Type_Text(int code) { return std::string(Event_Result_Type_Names.Text(code)); }
std::string Get_Key_Command_Text(int code) { return std::string(Key_Command_Names.Text(code)); }

// Five codes qualify: 1, 24, 25, 26 and 35. For example, 25 Shields Amount is an amount effect and
// 2 Shields Maximum is not.
bool Is_Amount_Effect(int effect_type) {
    // Compared as whole numbers: a code cast to the 8-bit enumeration first
    // would wrap (257 would read as Crew_Amount).
    for (Effect_Type amount : {Effect_Type::Crew_Amount, Effect_Type::Armor_Amount, Effect_Type::Shields_Amount,
                               Effect_Type::Energy_Amount, Effect_Type::Hull_Amount})
        if (effect_type == static_cast<int>(amount)) return true;
    // Any other code, including 0 and every code above 53, is not an amount effect.
    return false;
}

// Reads the trigger table's third number; both 0 "None" and an unknown code answer 0.
int Event_Trigger_Param_Count(int code) { return Event_Trigger_Type_Names.Detail(code); }

int Event_Result_Param_Count(int code) { return Event_Result_Type_Names.Detail(code); }

// A known command answers a group from 1 to 8. The enum overload casts the 0 of an unknown code to
// a Key_Command_Group that no enumerator names.
int Key_Command_Group_Of(int code) { return Key_Command_Names.Detail(code); }

}  // namespace vantorex

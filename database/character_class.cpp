/*
 * Loads the character rules file into the global Character_Class. Load_Character_Class records the
 * file name, frees the old rules and runs a loader bound to that global. Process_Record then
 * creates a fresh TCharacter_Class, points the global at it before reading, and fills it field by
 * field, so a load that stops midway keeps the fields read so far. Experience tables that are
 * shorter than announced, or empty, are recorded in the loader's notes.
 */
#include "database/character_class.h"

#include "foundation/error_reports.h"

namespace vantorex {

std::unique_ptr<TCharacter_Class> Character_Class;
std::string Character_Class_File_Name;

void TCharacter_Class_Data_File_Loader::Process_Record(int /*record_number*/) {
    // Each record replaces the object, so only the file's last record remains in the global.
    target_ = std::make_unique<TCharacter_Class>();
    TCharacter_Class& rules = *target_;
    Set_Record_Name("Record");
    Get_Word("Command Points Per Level", rules.Command_Points_Per_Level);
    Get_Integer("Starting Credits", rules.Starting_Credits);
    Get_Integer("Base Attack Rating", rules.Base_Attack_Rating);
    Get_Integer("Base Defense Rating", rules.Base_Defense_Rating);
    Get_Integer("Base Negotiation", rules.Base_Negotiation);
    Get_Float("Base Hull Regeneration Rate Per Second", rules.Base_Hull_Regeneration_Rate_Per_Second);
    Get_Float("Base Armor Regeneration Rate Per Second", rules.Base_Armor_Regeneration_Rate_Per_Second);
    Get_Float("Base Shields Regeneration Rate Per Second", rules.Base_Shields_Regeneration_Rate_Per_Second);
    Get_Float("Base Energy Regeneration Rate Per Second", rules.Base_Energy_Regeneration_Rate_Per_Second);
    Get_Float("Attack Rating - X Per 1 Command Pt", rules.Attack_Rating_Per_Command_Point);
    Get_Float("Defense Rating - X Per 1 Command Pt", rules.Defense_Rating_Per_Command_Point);
    Get_Float("Negotiation - X Per 1 Command Pt", rules.Negotiation_Per_Command_Point);
    Get_Float("Hull Regen - X Per 1 Command Pt", rules.Hull_Regen_Per_Command_Point);
    Get_Float("Armor Regen - X Per 1 Command Pt", rules.Armor_Regen_Per_Command_Point);
    Get_Float("Shields Regen - X Per 1 Command Pt", rules.Shields_Regen_Per_Command_Point);
    Get_Float("Energy Regen - X Per 1 Command Pt", rules.Energy_Regen_Per_Command_Point);
    Get_Integer("Maximum Attack Rating", rules.Maximum_Attack_Rating);
    Get_Integer("Maximum Defense Rating", rules.Maximum_Defense_Rating);
    Get_Integer("Maximum Negotiation", rules.Maximum_Negotiation);
    Get_Float("Maximum Hull Regen", rules.Maximum_Hull_Regen);
    Get_Float("Maximum Armor Regen", rules.Maximum_Armor_Regen);
    Get_Float("Maximum Shields Regen", rules.Maximum_Shields_Regen);
    Get_Float("Maximum Energy Regen", rules.Maximum_Energy_Regen);
    Get_Integer("Experience Added Past Last Level", rules.Experience_Added_Past_Last_Level);
    // A 16-bit word, so at most 65535 levels are asked for.
    std::uint16_t level_count = 0;
    Get_Word("Number Of Experience Levels", level_count);
    // Levels are numbered from 1, and a level whose field fails is skipped. With 5 announced and
    // level 3 missing, the list holds 4 entries and level 4's value sits at entry 3.
    for (int i = 1; i <= level_count; ++i) {
        std::int32_t experience = 0;
        // A list past its largest size raises, which abandons the load.
        if (Get_Integer("Experience For Level " + std::to_string(i), experience))
            rules.Experience_For_Level.Add(experience);
    }
    // Compares the announced count with the entries actually stored, so the example above yields a
    // note on the Number Of Experience Levels field.
    notes_.Check_Count(*this, "Number Of Experience Levels", level_count, rules.Experience_For_Level.Count(),
                       "experience levels");
    // A career without levels cannot grow: the game refuses such a file.
    if (rules.Experience_For_Level.Count() == 0)
        notes_.Add(*this, "Number Of Experience Levels", "no experience levels: the game refuses a character without them",
                   true);
}

bool Load_Character_Class(const std::string& file_name, const std::function<void(const std::string&)>& warning_log) {
    Character_Class_File_Name = file_name;
    // Freed first, so Character_Class stays null if the file yields no record.
    Clear_Character_Class();
    // The loader holds a reference to the global itself, so the object Process_Record creates
    // lands directly in Character_Class.
    TCharacter_Class_Data_File_Loader loader(file_name, Character_Class);
    return Load_And_Report(loader, Error_Headers::Character_Class, warning_log);
}

void Clear_Character_Class() { Character_Class.reset(); }

}  // namespace vantorex

#pragma once
// The character rules: how the player's captain starts and grows (command
// points per level, starting credits, base ratings and regeneration, what one
// command point adds to each, the maxima, and the experience of each level).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/load_notes.h"
#include "foundation/data_file_loader.h"
#include "foundation/value_lists.h"

namespace vantorex {

class TCharacter_Class {
public:
    virtual ~TCharacter_Class() = default;

    std::uint16_t Command_Points_Per_Level = 0;
    std::int32_t Starting_Credits = 0;
    std::int32_t Base_Attack_Rating = 0;
    std::int32_t Base_Defense_Rating = 0;
    std::int32_t Base_Negotiation = 0;
    double Base_Hull_Regeneration_Rate_Per_Second = 0.0;
    double Base_Armor_Regeneration_Rate_Per_Second = 0.0;
    double Base_Shields_Regeneration_Rate_Per_Second = 0.0;
    double Base_Energy_Regeneration_Rate_Per_Second = 0.0;
    double Attack_Rating_Per_Command_Point = 0.0;
    double Defense_Rating_Per_Command_Point = 0.0;
    double Negotiation_Per_Command_Point = 0.0;
    double Hull_Regen_Per_Command_Point = 0.0;
    double Armor_Regen_Per_Command_Point = 0.0;
    double Shields_Regen_Per_Command_Point = 0.0;
    double Energy_Regen_Per_Command_Point = 0.0;
    std::int32_t Maximum_Attack_Rating = 0;
    std::int32_t Maximum_Defense_Rating = 0;
    std::int32_t Maximum_Negotiation = 0;
    double Maximum_Hull_Regen = 0.0;
    double Maximum_Armor_Regen = 0.0;
    double Maximum_Shields_Regen = 0.0;
    double Maximum_Energy_Regen = 0.0;
    std::int32_t Experience_Added_Past_Last_Level = 0;
    // Entry i is the experience of level i, for the levels present: a missing
    // level moves the later ones down one level (read with Get_Item, which
    // checks the position).
    TLongintList Experience_For_Level;
};

// The running campaign's rules; null until loaded.
extern std::unique_ptr<TCharacter_Class> Character_Class;
// The file the rules were last loaded from, whether or not that load succeeded.
extern std::string Character_Class_File_Name;

// Reads the rules file's record (named "Record" in error lines) into a new
// object in `target`.
class TCharacter_Class_Data_File_Loader : public TData_File_Loader {
public:
    TCharacter_Class_Data_File_Loader(std::string file_name, std::unique_ptr<TCharacter_Class>& target)
        : TData_File_Loader(std::move(file_name)), target_(target) {}

    // An experience list that came out shorter than announced.
    const std::vector<TLoad_Note>& Get_Load_Notes() const { return notes_.Items(); }

protected:
    void Begin_Load() override { notes_.Clear(); }
    void Process_Record(int record_number) override;

private:
    std::unique_ptr<TCharacter_Class>& target_;
    TLoad_Notes notes_;
};

// Frees the current rules and loads the file (full path). Errors are shown
// under "Character Class Data File Errors: "; Character_Class then holds what
// was read.
bool Load_Character_Class(const std::string& file_name,
                          const std::function<void(const std::string&)>& warning_log = {});
void Clear_Character_Class();

}  // namespace vantorex

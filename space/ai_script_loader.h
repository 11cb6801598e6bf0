#pragma once
// Reads the AI script data file into a TAI_Script. Record 1 holds the
// movement patterns ("Number Of Patterns", then per pattern p "Pattern p
// Name", "Pattern p Center", "Pattern p XOffset", "Pattern p YOffset"); every
// later record is one AI type ("AI Name", "Number Of Possible States", then
// per state s "State s Name", "... Chance", "... Min Time", "... Max Time",
// "... Min Distance", "... Max Distance", "... Number Of Used Patterns", and
// per used pattern u "State s Pattern u Name" and "... Chance").
//
// Every field is required. Counts and chances are whole numbers 0 .. 65535
// (anything else 0), times whole numbers, distances decimals. An offset is
// a list of whole numbers separated by blanks, each multiplied by the scale
// given to the loader; the x list sets the number of points, y entries past
// it are dropped and missing ones count as 0. A record announcing no states
// ends after its name.
//
// Content the game loads but that cannot work as meant (a state name that
// is no movement type, a pattern centre that is neither centre, a used
// pattern the script lacks, an empty pattern, a short y list) becomes a load
// note for the checker.

#include <string>
#include <vector>

#include "database/load_notes.h"
#include "foundation/data_file_loader.h"
#include "space/ai_script.h"

namespace vantorex {

class TAI_Script_File_Loader : public TData_File_Loader {
public:
    TAI_Script_File_Loader(std::string file_name, TAI_Script& script, double scale)
        : TData_File_Loader(std::move(file_name)), script_(script), scale_(scale) {}

    const std::vector<TLoad_Note>& Get_Load_Notes() const { return notes_.Items(); }

protected:
    void Begin_Load() override;
    void Process_Record(int record_number) override;

private:
    void Read_Patterns();
    void Read_AI_Type();
    void Read_Offsets(const std::string& field_name, std::vector<float>& offsets);

    TAI_Script& script_;
    double scale_;
    TLoad_Notes notes_;
};

}  // namespace vantorex

// check-file kind for character rules files.

#include "app/checker/check_kind_notes.h"
#include "database/character_class.h"

namespace vantorex::tools {
namespace {

// `rules` starts empty and goes to Check_With_Notes together with the loader type to use.
void Check_Character(const std::string& path, Check_Report& report) {
    std::unique_ptr<TCharacter_Class> rules;
    Check_With_Notes<TCharacter_Class_Data_File_Loader>(path, report, rules);
}

// Registers "character" in Check_File_Kinds during static initialisation.
const Check_File_Kind_Registration character_kind{
    {"character", "character rules file (Character Stats Filename)", Check_Character}};

}  // namespace
}  // namespace vantorex::tools

// check-file kinds for asteroid-field and nebula type files.

#include "app/checker/check_kind_notes.h"
#include "database/stellar_obj_types.h"

namespace vantorex::tools {
namespace {

// Asteroid and nebula types are checked by separate functions, each with its own loader type and
// set.
void Check_Asteroids(const std::string& path, Check_Report& report) {
    TDefinition_Set<TStellarObjType_Asteroids> types;
    Check_With_Notes<TStellarObjType_Asteroids_Data_File_Loader>(path, report, types);
}

// Same steps as Check_Asteroids, but with the nebula set and loader.
void Check_Nebulae(const std::string& path, Check_Report& report) {
    TDefinition_Set<TStellarObjType_Nebulae> types;
    Check_With_Notes<TStellarObjType_Nebulae_Data_File_Loader>(path, report, types);
}

// Pairs the name "asteroids" and its help text with Check_Asteroids.
const Check_File_Kind_Registration asteroids_kind{
    {"asteroids", "asteroid-field types (Stellar Object Type Asteroids ... Filename)", Check_Asteroids}};
// Pairs the name "nebulae" and its help text with Check_Nebulae.
const Check_File_Kind_Registration nebulae_kind{
    {"nebulae", "nebula types (Stellar Object Type Nebulae ... Filename)", Check_Nebulae}};

}  // namespace
}  // namespace vantorex::tools

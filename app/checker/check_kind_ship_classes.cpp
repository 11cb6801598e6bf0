// check-file kind for the ship-class files (starting, player purchase and
// enemy purchase hulls share one layout).

#include <string>

#include "app/checker/check_kind_notes.h"
#include "database/ship_classes.h"

namespace vantorex::tools {
namespace {

void Check_Ship_Classes(const std::string& path, Check_Report& report) {
    TShip_Class_Set ships;
    Check_With_Notes<TClass_Starting_Plr_Ship_Data_File_Loader>(path, report, ships);
}

const Check_File_Kind_Registration ships_kind{
    {"ships", "hull classes (starting, player purchase and enemy purchase ships)", Check_Ship_Classes}};

}  // namespace
}  // namespace vantorex::tools

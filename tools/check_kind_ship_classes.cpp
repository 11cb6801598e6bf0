// check-file kind for the ship-class files (starting, player purchase and
// enemy purchase hulls share one layout).

#include <algorithm>
#include <string>
#include <vector>

#include "database/ship_classes.h"
#include "tools/check_file_kinds.h"

namespace vantorex::tools {
namespace {

// The game loader, noting hulls whose starting-slot class names and
// locations differ in number: the game pairs them up only as far as the
// shorter list goes, so a slot goes missing or takes another slot's place.
class Checking_Loader : public TClass_Starting_Plr_Ship_Data_File_Loader {
public:
    struct Uneven_Slots {
        int Line = 0;
        std::string Hull;
        std::size_t Names = 0;
        std::size_t Locations = 0;
    };

    Checking_Loader(std::string file_name, TShip_Class_Set& ships)
        : TClass_Starting_Plr_Ship_Data_File_Loader(std::move(file_name), ships), ships_(ships) {}

    const std::vector<Uneven_Slots>& Uneven() const { return uneven_; }

protected:
    void Process_Record(int record_number) override {
        TClass_Starting_Plr_Ship_Data_File_Loader::Process_Record(record_number);
        const TClass_Starting_Player_Ship* ship = ships_.Get(record_number);
        if (ship == nullptr) return;
        const auto names = ship->Starting_Component_Class_Names.size();
        const auto locations = ship->Starting_Component_Locations.size();
        if (names == locations) return;
        const TData_Field* count = Current_Record().Find("Num Starting Configuration Slots");
        uneven_.push_back({count ? count->Line : Current_Record().First_Line(), ship->Ship_Class_Name, names,
                           locations});
    }

private:
    TShip_Class_Set& ships_;
    std::vector<Uneven_Slots> uneven_;
};

void Check_Ship_Classes(const std::string& path, Check_Report& report) {
    TShip_Class_Set ships;
    Checking_Loader loader(path, ships);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
    for (const auto& uneven : loader.Uneven())
        report.Add_Warning(uneven.Line, "Num Starting Configuration Slots",
                           "warning: hull \"" + uneven.Hull + "\" has " + std::to_string(uneven.Names) +
                               " starting component class names but " + std::to_string(uneven.Locations) +
                               " locations; only the first " + std::to_string(std::min(uneven.Names, uneven.Locations)) +
                               " starting slots are used");
}

const Check_File_Kind_Registration ships_kind{
    {"ships", "hull classes (starting, player purchase and enemy purchase ships)", Check_Ship_Classes}};

}  // namespace
}  // namespace vantorex::tools

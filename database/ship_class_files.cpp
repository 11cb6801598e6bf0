/*
 * Caches one hull set per ship-class path, filling each set from its file the first time that path
 * is asked for.
 */
#include "database/ship_class_files.h"

#include "foundation/data_file_loader.h"
#include "foundation/error_reports.h"

namespace vantorex {

const TShip_Class_Set* TShip_Class_Files::Get(const std::string& file_name) {
    if (const auto found = sets_.find(file_name); found != sets_.end()) return found->second.get();
    auto set = std::make_unique<TShip_Class_Set>();
    TClass_Starting_Plr_Ship_Data_File_Loader loader(file_name, *set);
    if (!Load_And_Report(loader, Error_Headers::Starting_Player_Ships)) return nullptr;
    // Moving the owner into the map keeps the set's address, so the returned pointer stays valid
    // until Clear.
    return sets_.emplace(file_name, std::move(set)).first->second.get();
}

}  // namespace vantorex

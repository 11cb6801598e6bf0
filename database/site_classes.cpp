#include "database/site_classes.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "database/numbered_field_name.h"
#include "foundation/enumerations.h"
#include "foundation/error_reports.h"

namespace vantorex {

TDefinition_Set<TSite_Class> Site_Classes;
std::string Site_Class_File_Name;

void TSite_Class_Data_File_Loader::Process_Record(int record_number) {
    TSite_Class& site = sites_.Place(record_number, std::make_unique<TSite_Class>());
    Get_String("Site Name", site.Site_Name);
    Set_Record_Name(site.Site_Name);
    Get_String("Site Music", site.Site_Music);
    std::uint16_t count = 0;
    Get_Word("Number of Sections Present", count);
    site.Number_Of_Sections = count;

    // Room for the sections the count announces, but never more than the
    // record has fields: a count is only a claim of the file.
    const std::size_t room = std::min<std::size_t>(count, Current_Record().Fields().size());
    site.Section_Names.reserve(room);
    site.Section_Center_IDs.reserve(room);
    TNumbered_Field_Name prefix;
    std::string name, type, center_id;
    for (int section = 1; section <= count; ++section) {
        prefix.Start("Section ", section);
        name.clear();
        type.clear();
        center_id.clear();
        Get_String(prefix(" Name"), name);
        Get_String(prefix(" Type"), type);
        Get_String(prefix(" Center ID"), center_id);
        // Section types are matched exactly: a type in other letter case is
        // a different word to the screens that test for it.
        const auto code = Site_Type_Names.Code_Of(type);
        if (!code) {
            Report_Unknown_Value(type, prefix(" Type"));
            continue;
        }
        site.Section_Names.push_back(std::move(name));
        site.Section_Types.Add(static_cast<std::uint8_t>(*code));
        site.Section_Center_IDs.push_back(std::move(center_id));
    }
}

bool Load_Site_Classes(const std::string& file_name, const std::function<void(const std::string&)>& warning_log) {
    Clear_Site_Classes();
    Site_Class_File_Name = file_name;
    TSite_Class_Data_File_Loader loader(file_name, Site_Classes);
    return Load_And_Report(loader, Error_Headers::Site_Class, warning_log);
}

void Clear_Site_Classes() { Site_Classes.Clear(); }

}  // namespace vantorex

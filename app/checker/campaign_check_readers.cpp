// The sound-list name reader of the campaign checker.

#include "app/checker/campaign_check_readers.h"

#include <cstdint>

namespace vantorex::tools {

// Reads one sound-list record into an entry appended to the vector the reader was built with.
// Distances, instances and the 3D flag are read so that the loader still checks them; only
// instances is kept, and it decides Used together with a non-empty name and file name. Line falls
// back to the record's first line when the record has no name field.
void Sound_List_Name_Reader::Process_Record(int /*record_number*/) {
    Sound_List_Entry entry;
    Get_String("Sound Effect Name", entry.Name);
    Set_Record_Name(entry.Name);
    Get_String("Sound Effect Filename", entry.Filename);
    std::uint16_t minimum = 0, maximum = 0, instances = 0;
    bool is_3d = false;
    Get_Word("Sound Min Distance", minimum);
    Get_Word("Sound Max Distance", maximum);
    Get_Word("Effect Instances", instances);
    Get_Bool("Is 3D Sound Effect", is_3d);
    if (const TData_Field* field = Current_Record().Find("Sound Effect Name"))
        entry.Line = field->Line;
    else
        entry.Line = Current_Record().First_Line();
    entry.Used = !entry.Name.empty() && !entry.Filename.empty() && instances != 0;
    entries_.push_back(std::move(entry));
}

}  // namespace vantorex::tools

#pragma once
// The reader for the sound list, which no definition set of the database
// covers. It reads only what the checker needs (the names other files look
// up), through the common data-file loader, so missing fields and bad numbers
// are reported as the game would. (The AI script is read by the game's own
// reader, space/ai_script_loader.h.)

#include <string>
#include <vector>

#include "foundation/data_file_loader.h"

namespace vantorex::tools {

// One record of the sound list.
struct Sound_List_Entry {
    std::string Name;
    std::string Filename;
    int Line = 0;  // the record's "Sound Effect Name" line
    // The game makes an effect only from a record with a name, a file name
    // and at least one instance.
    bool Used = false;
};

class Sound_List_Name_Reader : public TData_File_Loader {
public:
    Sound_List_Name_Reader(std::string file_name, std::vector<Sound_List_Entry>& entries)
        : TData_File_Loader(std::move(file_name)), entries_(entries) {}

protected:
    void Process_Record(int record_number) override;

private:
    std::vector<Sound_List_Entry>& entries_;
};

}  // namespace vantorex::tools

#pragma once
// Readers for the two campaign files that no definition set of the database
// covers: the sound list and the AI script. They read only what the checker
// needs (the names other files look up), through the common data-file
// loader, so missing fields and bad numbers are reported as the game would.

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

// One AI type of the AI script (record 2 on).
struct AI_Script_Type {
    std::string Name;
    int Line = 0;
};

class AI_Script_Name_Reader : public TData_File_Loader {
public:
    AI_Script_Name_Reader(std::string file_name, std::vector<AI_Script_Type>& types)
        : TData_File_Loader(std::move(file_name)), types_(types) {}

protected:
    void Process_Record(int record_number) override;

private:
    std::vector<AI_Script_Type>& types_;
};

}  // namespace vantorex::tools

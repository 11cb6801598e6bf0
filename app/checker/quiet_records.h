#pragma once
// Every record of a data file, read with the game's own parser while its
// error lines are set aside: the checker looks at what the game would read,
// and the file's loader reports what cannot be read.

#include <string>
#include <vector>

#include "foundation/data_file_parser.h"
#include "foundation/game_error.h"

namespace vantorex::tools {

// Calls visit(record) for each record in turn; false when the file could not
// be read (what was visited before stays visited).
template <typename Visit>
bool Read_Records_Quietly(const std::string& path, Visit&& visit) {
    try {
        TData_File_Parser parser(path);
        std::vector<std::string> ignored;
        parser.Set_Error_List(&ignored);
        parser.Find_Begin();
        TData_Record record;
        while (!parser.End_Of_Data() && parser.Read_Record(record)) visit(static_cast<const TData_Record&>(record));
        return true;
    } catch (const Game_Error&) {
        return false;
    }
}

}  // namespace vantorex::tools

#pragma once
// The debug log switched on for one section while a test runs, written into
// a folder of the test's own; Steps() gives the texts of its lines in order,
// without their date, time and ticks.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/user_folders.h"
#include "support/temp_folder.h"

namespace vantorex::test {

class TScoped_Debug_Trace {
public:
    explicit TScoped_Debug_Trace(std::uint8_t section) {
        Section() = section;
        Set_User_Folders(TUser_Folders(folder_.Path() / "content", folder_.Path() / "data", folder_.Path() / "config"));
        Set_Debug_Log_Switch([] { return true; });
        Set_Debug_Section_Filter([](std::uint8_t asked) { return asked == Section(); });
    }
    ~TScoped_Debug_Trace() {
        Set_Debug_Section_Filter(nullptr);
        Set_Debug_Log_Switch(nullptr);
    }
    TScoped_Debug_Trace(const TScoped_Debug_Trace&) = delete;
    TScoped_Debug_Trace& operator=(const TScoped_Debug_Trace&) = delete;

    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        std::istringstream lines(Temp_Folder::Read_Any(folder_.Path() / "data" / "Log.txt"));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // "yy.mm.dd hh.mm.ss ticks text"
            std::size_t at = 0;
            for (int field = 0; field < 3 && at != std::string::npos; ++field) at = line.find(' ', at) + 1;
            steps.push_back(at == 0 ? line : line.substr(at));
        }
        return steps;
    }

private:
    static std::uint8_t& Section() {
        static std::uint8_t section = 0;
        return section;
    }
    Temp_Folder folder_;
};

}  // namespace vantorex::test

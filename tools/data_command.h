#pragma once
// The subcommand table of vantorex-data. Each subcommand lives in a file of
// its own and registers itself with a Data_Command_Registration object.

#include <string>
#include <vector>

namespace vantorex::tools {

struct Data_Command {
    const char* name;
    const char* usage;    // arguments, e.g. "FILE"
    const char* summary;  // one line for --help
    int (*run)(const std::vector<std::string>& args);
};

std::vector<Data_Command>& Data_Commands();

struct Data_Command_Registration {
    explicit Data_Command_Registration(Data_Command command) { Data_Commands().push_back(command); }
};

}  // namespace vantorex::tools

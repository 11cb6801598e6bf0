// vantorex-data dump FILE: shows what the game's data-file reader reads, record
// by record, so an author can see how a file splits into records and fields.
//
//   record 1 line 4
//     "Class Name" "Pulse Emitter"
//     "//" ""

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data_file_loader.h"
#include "tools/data_command.h"

namespace vantorex::tools {

namespace {

// Wraps the text in double quotes, puts a backslash before each quote or backslash, and writes
// every byte outside 32..126 as \x and two capital hex digits, so a tab becomes \x09 and byte 0xE9
// becomes \xE9; control and non-ASCII bytes in a field stay visible.
void Append_Quoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 32 || byte > 126) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

class Dump_Loader : public TData_File_Loader {
public:
    using TData_File_Loader::TData_File_Loader;

protected:
    // Called once for each record the loader reads; the record's heading line and all its fields
    // are built in one string and written with a single fwrite.
    void Process_Record(int record_number) override {
        const TData_Record& record = Current_Record();
        std::string out = "record " + std::to_string(record_number) + " line " + std::to_string(record.First_Line()) + "\n";
        for (const TData_Field& field : record.Fields()) {
            out += "  ";
            Append_Quoted(out, field.Name);
            out += ' ';
            Append_Quoted(out, field.Value);
            out += '\n';
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
};

int Run_Dump(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "Usage: vantorex-data dump FILE\n");
        return 2;
    }
    Dump_Loader loader(args[0]);
    loader.Load_File();
    // Records are flushed before any error line goes to standard error, so the errors follow them
    // when both streams share a terminal.
    std::fflush(stdout);
    // Any error line means exit 1, even though the records read before it were printed.
    if (loader.Get_Error_List().empty()) return 0;
    for (const auto& line : loader.Get_Error_List()) std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
}

const Data_Command_Registration registration{
    {"dump", "FILE", "print the records and fields the data-file reader reads", Run_Dump}};

}  // namespace

}  // namespace vantorex::tools

// check-file kind for the AI script: its patterns and AI types.

#include <cctype>
#include <map>

#include "app/checker/check_kind_notes.h"
#include "space/ai_script_loader.h"

namespace vantorex::tools {
namespace {

// The "Pattern N Name" fields of record 1, by N. The game reads only as many
// patterns as "Number Of Patterns" says: one past that count is lost.
class Pattern_Name_Reader : public TData_File_Loader {
public:
    using TData_File_Loader::TData_File_Loader;

    struct Named {
        int Line = 0;
        std::string Field, Name;
    };
    std::map<long long, Named> Names;

protected:
    void Process_Record(int record_number) override {
        if (record_number != 1) return;
        for (const TData_Field& field : Current_Record().Fields()) {
            const std::string_view name = field.Name;
            constexpr std::string_view prefix = "pattern ", suffix = " name";
            if (name.size() <= prefix.size() + suffix.size() || !Same(name.substr(0, prefix.size()), prefix) ||
                !Same(name.substr(name.size() - suffix.size()), suffix))
                continue;
            const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            if (digits.empty() || digits.size() > 9) continue;
            long long number = 0;
            bool whole = true;
            for (const char c : digits) {
                if (!std::isdigit(static_cast<unsigned char>(c))) whole = false;
                number = number * 10 + (c - '0');
            }
            if (whole) Names[number] = {field.Line, std::string(name), std::string(field.Value)};
        }
    }

private:
    static bool Same(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        return true;
    }
};

void Check_AI_Script(const std::string& path, Check_Report& report) {
    TAI_Script script;
    // Offsets are scaled by the campaign's map scale in the game; the checks
    // do not depend on it.
    TAI_Script_File_Loader loader(path, script, 1.0);
    loader.Load_File();
    report.Add_Loader_Findings(loader);

    Pattern_Name_Reader patterns(path);
    patterns.Load_File();
    const auto read = static_cast<long long>(script.Patterns.size());
    for (const auto& [number, named] : patterns.Names)
        if (number > read)
            report.Add_Error(named.Line, named.Field,
                             "pattern " + std::to_string(number) + " \"" + named.Name + "\" is past the " +
                                 std::to_string(read) + " patterns read (Number Of Patterns): the game drops it");
    Add_Load_Notes(loader.Get_Load_Notes(), report);
}

const Check_File_Kind_Registration ai_script_kind{
    {"ai-script", "the campaign's AI script (AI Script): movement patterns and AI types", Check_AI_Script}};

}  // namespace
}  // namespace vantorex::tools

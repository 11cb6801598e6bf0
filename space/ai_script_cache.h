#pragma once
// The AI script in use. The game owns one cache and hands it to the
// simulation through TSimulation_Context::AI_Scripts; each map change asks
// it for the campaign's script, and the ships' minds read the script it
// holds. Tests and tools make their own.
//
// A script is kept by its file name in lower case (and the scale it was
// read at), so asking again for the same file reads nothing. Only a clean
// load is remembered: after a load with errors the script read so far is
// still used, but the next request reads the file again and fails again,
// so a broken file is never later reported as loaded.

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "space/ai_script.h"

namespace vantorex {

class TError_Reporter;

class TAI_Script_Cache {
public:
    // Keeps the script when the same file (any letter case) at the same scale
    // was last loaded cleanly, and answers true. Otherwise the script in use
    // is dropped and the file read into a new one; the error lines of that
    // read are shown together under "Ai Script Errors:" and the file name
    // (through `errors`, else the current error reporter) and the answer is
    // false. Conversion warnings go to the log when one is given.
    bool Load_AI_Script_File(std::string_view file_name, double scale, TError_Reporter* errors = nullptr,
                             const std::function<void(const std::string&)>& warning_log = {});

    // Drops the script and forgets the file.
    void Free_AI_Script();

    // Puts a script made in memory (tests, benchmarks) in use; no file is
    // remembered, so the next load reads its file.
    void Use_Script(TAI_Script script);

    // The script in use; an empty one when none was read.
    const TAI_Script& Script() const { return script_; }
    // The lower-cased name of the file last loaded cleanly; empty otherwise.
    const std::string& Cached_Name() const { return cached_name_; }
    // The file the script in use was read from, as it was given.
    const std::string& File_Name() const { return file_name_; }

    // A mind asked for an AI type the script lacks: the first time for each
    // name since the script was read, one line under "Ai Script Errors:" and
    // the file name; later asks are silent. An empty name asks for no type
    // and is never reported.
    void Report_Unknown_AI_Type(std::string_view name, TError_Reporter* errors);

private:
    TAI_Script script_;
    std::string cached_name_;
    double cached_scale_ = 0.0;
    std::string file_name_;
    std::set<std::string, std::less<>> reported_names_;
};

// The line reported for an AI type the script lacks.
std::string Unknown_AI_Type_Text(std::string_view name);

}  // namespace vantorex

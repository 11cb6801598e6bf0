/*
 * Keeps one AI script loaded and skips rereading it when the same file, compared in lower case, is
 * asked for again at the same scale. A load runs the file loader into the held script and passes
 * conversion warnings to an optional log. The name and scale are recorded only when the loader
 * reports no errors. Error lines from a load, and from an AI type a mind cannot find, go through
 * one helper that uses the given reporter or else the shared error list display.
 */
#include "space/ai_script_cache.h"

#include "foundation/error_reports.h"
#include "foundation/text.h"
#include "space/ai_script_loader.h"

namespace vantorex {
namespace {

void Show(TError_Reporter* errors, const std::string& file_name, const std::vector<std::string>& lines) {
    // An empty list shows nothing, so a clean load displays no error block.
    if (lines.empty()) return;
    if (errors)
        errors->Display_Error_List(std::string(Error_Headers::Ai_Script), file_name, lines);
    else
        Display_Error_List(lines, Error_Headers::Ai_Script, file_name);
}

}  // namespace

std::string Unknown_AI_Type_Text(std::string_view name) {
    return "No AI type \"" + std::string(name) + "\" in the AI script (letter case counts).";
}

bool TAI_Script_Cache::Load_AI_Script_File(std::string_view file_name, double scale, TError_Reporter* errors,
                                           const std::function<void(const std::string&)>& warning_log) {
    const std::string lowered = Lower_Case(file_name);
    // cached_name_ is empty until a clean load, so the first request, and any request after a
    // failed or freed load, reads the file. The scale is compared exactly, so any difference in it
    // counts as a different script.
    if (!cached_name_.empty() && lowered == cached_name_ && scale == cached_scale_) return true;

    // Freeing first also clears reported_names_, so unknown AI types are reported again against
    // the new script.
    Free_AI_Script();
    file_name_ = std::string(file_name);
    TAI_Script_File_Loader loader(file_name_, script_, scale);
    loader.Load_File();
    if (warning_log) Log_Conversion_Warnings(loader, warning_log);
    if (!loader.Get_Error_List().empty()) {
        Show(errors, file_name_, loader.Get_Error_List());
        return false;
    }
    // Reached only when the error list is empty. After a failure cached_name_ stays as
    // Free_AI_Script cleared it, which makes the next request reload.
    cached_name_ = lowered;
    cached_scale_ = scale;
    return true;
}

void TAI_Script_Cache::Free_AI_Script() {
    script_ = TAI_Script();
    cached_name_.clear();
    cached_scale_ = 0.0;
    file_name_.clear();
    reported_names_.clear();
}

void TAI_Script_Cache::Use_Script(TAI_Script script) {
    Free_AI_Script();
    script_ = std::move(script);
}

void TAI_Script_Cache::Report_Unknown_AI_Type(std::string_view name, TError_Reporter* errors) {
    // reported_names_ uses std::less<>, so the string_view is looked up without building a string;
    // emplace then stores its own copy.
    if (name.empty() || reported_names_.count(name) != 0) return;
    reported_names_.emplace(name);
    Show(errors, file_name_, {Unknown_AI_Type_Text(name)});
}

}  // namespace vantorex

#pragma once
// A table of the data files a campaign names. Each row holds the member the
// file's name is kept in (and so, through Campaign_Name_Fields, the field of
// the campaign file it is read from and the kind of file it is) and how the
// file is read into what the table fills. The game reads its definitions
// through tables of this shape, and `vantorex-data check` reads the files it
// needs for its cross-references through rows of it, so a file that is read
// in one more place is one more row rather than one more stanza of code.

#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "database/campaign_file_names.h"
#include "foundation/path_settings.h"

namespace vantorex {

// `Context` is what else a reader hands each row's reading (the checker, its
// report); the game's tables have none.
template <typename Into, typename... Context>
struct TCampaign_Data_File {
    using Loader = bool (*)(Into& into, const std::string& path, Context&... context);

    constexpr TCampaign_Data_File() = default;
    // A row names only a field Campaign_Name_Fields declares a data file of a
    // kind, so whatever reads the file, `vantorex-data check` checks it too: a
    // row naming any other field does not compile.
    consteval TCampaign_Data_File(std::string TCampaign_File_Names::*name, Loader load, bool optional = false)
        : Name(name), Load(load), Optional(optional) {
        if (!Names_A_Data_File(name)) throw "the field names no data file of a kind";
    }

    std::string TCampaign_File_Names::*Name = nullptr;
    // Reads the file at `path` into `into`; false when it could not be read.
    Loader Load = nullptr;
    // A file the campaign may leave unnamed: an empty name passes it over.
    bool Optional = false;
};

// The reading most rows need: the file's loader over one set of `into`; false
// when the loader noted an error.
template <typename Loader, auto Set, typename Into, typename... Context>
bool Load_Into(Into& into, const std::string& path, Context&...) {
    Loader loader(path, into.*Set);
    loader.Load_File();
    return loader.Get_Error_List().empty();
}

// What a file that cannot be read does to the files after it.
enum class TData_File_Failure { Ends_The_Reading, Reads_On };

// One file: its name looked up in `names`, found in the campaign's folder. A
// file that cannot be read adds "Cannot load PATH" to `errors` when given.
template <typename Into>
bool Read_Campaign_Data_File(const TCampaign_Data_File<Into>& file, const TCampaign_File_Names& names,
                             const TPath_Settings& paths, Into& into, std::vector<std::string>* errors) {
    const std::string& name = names.*file.Name;
    if (file.Optional && name.empty()) return true;
    const std::string path = paths.Campaign_File_Path(name);
    if (file.Load(into, path)) return true;
    if (errors) errors->push_back("Cannot load " + path);
    return false;
}

// Every file of the table in its order; true when each was read.
template <typename Into>
bool Read_Campaign_Data_Files(std::span<const TCampaign_Data_File<std::type_identity_t<Into>>> files,
                              const TCampaign_File_Names& names, const TPath_Settings& paths, Into& into,
                              TData_File_Failure on_failure, std::vector<std::string>* errors) {
    bool all_read = true;
    for (const auto& file : files) {
        all_read = Read_Campaign_Data_File(file, names, paths, into, errors) && all_read;
        if (!all_read && on_failure == TData_File_Failure::Ends_The_Reading) break;
    }
    return all_read;
}

}  // namespace vantorex

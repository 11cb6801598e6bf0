/*
 * Resolves version names to their places in an ordered list; the game's list is built once on
 * first use, and a stream's version stores a place in it.
 */
#include "foundation/file_versions.h"

#include <stdexcept>
#include <utility>

#include "foundation/game_error.h"

namespace vantorex {

TFile_Versions::TFile_Versions(std::vector<std::string> names) : names_(std::move(names)) {
    // An empty list is rejected because Newest and Newest_Place read the last name.
    if (names_.empty()) throw std::invalid_argument("a list of file versions needs one at least");
}

int TFile_Versions::Place_Of(std::string_view name) const {
    for (std::size_t place = 0; place < names_.size(); ++place)
        if (names_[place] == name) return static_cast<int>(place);
    return -1;
}

const TFile_Versions& Game_File_Versions() {
    static const TFile_Versions versions({"1.00"});
    return versions;
}

void TFile_Version::Set(std::string_view name) {
    const int place = versions_->Place_Of(name);
    // A foreign or damaged file shows here first: its keys no longer match.
    if (place < 0) throw Game_Error("Unknown file version");
    // Assigned only after the lookup succeeds, so an unknown name keeps the old version.
    place_ = place;
}

}  // namespace vantorex

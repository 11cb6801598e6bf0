/*
 * Owns surface entries in a vector whose positions are their indexes. Add appends and stamps the
 * position into the entry; Take moves an entry out and leaves a null hole.
 */
#include "engine/surface_list.h"

#include "foundation/text.h"

namespace vantorex {

int Surface_List::Add(std::unique_ptr<TSurfaceContainer> entry) {
    entry->Index = Count();
    entries_.push_back(std::move(entry));
    return entries_.back()->Index;
}

TSurfaceContainer* Surface_List::Get(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return entries_[index].get();
}

int Surface_List::Index_Of(std::string_view name) const {
    // Searching from the end finds the newest entry of a name and skips holes.
    for (int i = Count() - 1; i >= 0; --i)
        if (entries_[i] && Same_Text(entries_[i]->Name, name)) return i;
    return -1;
}

std::unique_ptr<TSurfaceContainer> Surface_List::Take(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return std::move(entries_[index]);
}

}  // namespace vantorex

/*
 * Holds queued objects as entries spread over six lists of equal length: map names, the byte list
 * of kinds and four parameter lists. Queue_Map_Object appends to all six, while Get and Remove
 * take a 1-based index and first check that the lists are still parallel.
 */
#include "campaign/queued_map_objects.h"

namespace vantorex {

void TQueued_Map_Objects::Queue_Map_Object(std::string map_name, std::uint8_t kind, std::string p1, std::string p2,
                                           std::string p3, std::string p4) {
    // The byte list is the one that can refuse (its size limit): add to it
    // first so a refusal leaves every list as it was.
    Kinds.Add(kind);
    Map_Names.push_back(std::move(map_name));
    Parameters[0].push_back(std::move(p1));
    Parameters[1].push_back(std::move(p2));
    Parameters[2].push_back(std::move(p3));
    Parameters[3].push_back(std::move(p4));
}

bool TQueued_Map_Objects::Get_Queued_Map_Object(int i, TQueued_Map_Object& object) const {
    // With unequal lists every entry reads as missing: a short fourth list makes Get false until
    // Pad_Fourth_Parameters evens it.
    if (i < 1 || i > Count() || !Lists_Parallel()) return false;
    const auto at = static_cast<std::size_t>(i - 1);
    object.Map_Name = Map_Names[at];
    // Kinds takes the 1-based i itself, while the vectors take at.
    object.Kind = Kinds.Get_Item(i);
    for (std::size_t p = 0; p < Parameters.size(); ++p) object.Parameters[p] = Parameters[p][at];
    return true;
}

void TQueued_Map_Objects::Remove_Queued_Map_Object(int i) {
    if (i < 1 || i > Count() || !Lists_Parallel()) return;
    const auto at = static_cast<std::ptrdiff_t>(i - 1);
    Map_Names.erase(Map_Names.begin() + at);
    Kinds.Delete(i);
    for (auto& list : Parameters) list.erase(list.begin() + at);
}

void TQueued_Map_Objects::Clear() {
    Map_Names.clear();
    Kinds.Clear();
    for (auto& list : Parameters) list.clear();
}

void TQueued_Map_Objects::Pad_Fourth_Parameters() {
    // Only lengthens: a third list of 5 and a fourth of 3 gets two empty texts.
    if (Parameters[3].size() < Parameters[2].size()) Parameters[3].resize(Parameters[2].size());
}

bool TQueued_Map_Objects::Lists_Parallel() const {
    const auto count = Map_Names.size();
    if (static_cast<std::size_t>(Kinds.Count()) != count) return false;
    for (const auto& list : Parameters)
        if (list.size() != count) return false;
    return true;
}

}  // namespace vantorex

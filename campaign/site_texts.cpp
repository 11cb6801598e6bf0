/*
 * Keeps each waiting text as one index across four parallel vectors. Add_Site_Text appends to all
 * four together, and Take_Site_Texts hands the matching texts out and packs the rest down in
 * place, so the four lists keep one length.
 */
#include "campaign/site_texts.h"

#include "foundation/text.h"

namespace vantorex {

void TCampaign_Site_Texts::Add_Site_Text(std::string text, std::string site_centre_name, std::string system_name,
                                         std::string site_name) {
    Texts.push_back(std::move(text));
    Site_Centre_Names.push_back(std::move(site_centre_name));
    System_Names.push_back(std::move(system_name));
    Site_Names.push_back(std::move(site_name));
}

void TCampaign_Site_Texts::Take_Site_Texts(std::vector<std::string>& texts, std::string_view site_centre_name,
                                           std::string_view system_name, std::string_view site_name) {
    texts.clear();
    // With lists of unequal length, indexing the name lists by k could run past their ends, so
    // nothing is taken: `texts` stays empty and the lists are left as they are.
    if (!Lists_Parallel()) return;
    // Entries 0 .. kept-1 are the ones that stay. For example, with three texts where only index 1
    // matches, index 2 moves to slot 1 and the lists are cut to 2.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < Texts.size(); ++k) {
        // The centre name must always match; an empty system or site name matches any.
        const bool matches = Same_Text(Site_Centre_Names[k], site_centre_name) &&
                             (System_Names[k].empty() || Same_Text(System_Names[k], system_name)) &&
                             (Site_Names[k].empty() || Same_Text(Site_Names[k], site_name));
        if (matches) {
            // Moving leaves slot k hollow; the slot is later overwritten or cut by the resize
            // below.
            texts.push_back(std::move(Texts[k]));
            continue;
        }
        // Until a text has been taken, kept equals k, and the entry would only be moved onto
        // itself.
        if (kept != k) {
            Texts[kept] = std::move(Texts[k]);
            Site_Centre_Names[kept] = std::move(Site_Centre_Names[k]);
            System_Names[kept] = std::move(System_Names[k]);
            Site_Names[kept] = std::move(Site_Names[k]);
        }
        ++kept;
    }
    // Cuts off the moved-from tail of each list.
    Texts.resize(kept);
    Site_Centre_Names.resize(kept);
    System_Names.resize(kept);
    Site_Names.resize(kept);
}

void TCampaign_Site_Texts::Clear() {
    Texts.clear();
    Site_Centre_Names.clear();
    System_Names.clear();
    Site_Names.clear();
}

bool TCampaign_Site_Texts::Lists_Parallel() const {
    const auto count = Texts.size();
    return Site_Centre_Names.size() == count && System_Names.size() == count && Site_Names.size() == count;
}

}  // namespace vantorex

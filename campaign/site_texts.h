#pragma once
// Texts events leave for the player at a site centre ("the dock master
// hands you a note ..."). Each waits under the centre's name, optionally
// limited to one system and one site, until the player walks in; then it is
// shown once and forgotten.

#include <string>
#include <string_view>
#include <vector>

namespace vantorex {

class TCampaign_Site_Texts {
public:
    // Parallel lists, one entry per waiting text.
    std::vector<std::string> Texts;
    std::vector<std::string> Site_Centre_Names;
    std::vector<std::string> System_Names;  // empty: any system
    std::vector<std::string> Site_Names;    // empty: any site

    int Count() const { return static_cast<int>(Texts.size()); }

    void Add_Site_Text(std::string text, std::string site_centre_name, std::string system_name,
                       std::string site_name);
    // Empties `texts`, then moves into it, in list order, every waiting text
    // of this centre whose system and site (where given) match, and forgets
    // them. Names are compared without letter case.
    void Take_Site_Texts(std::vector<std::string>& texts, std::string_view site_centre_name,
                         std::string_view system_name, std::string_view site_name);
    void Clear();
    bool Lists_Parallel() const;
};

}  // namespace vantorex

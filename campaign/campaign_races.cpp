/*
 * Keeps the campaign's races as parallel lists plus a 21 by 21 allies matrix indexed from 1.
 * Add_Race and Clear leave the matrix as it stands until Rebuild_Race_Allies runs, while
 * Set_Race_Allies rebuilds it itself. Look-ups by name scan from the last race back, so a
 * duplicated name resolves to the later race.
 */
#include "campaign/campaign_races.h"

#include <algorithm>

#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {

bool TCampaign_Races::Add_Race(std::string name, std::string ship_names_file, std::string allies_text,
                               std::string random_speech_file, std::uint32_t speech_color) {
    // The limit keeps every race number inside the matrix; on refusal no list is touched, so the
    // lists stay the same length.
    if (Count() >= kMax_Campaign_Races) return false;
    Names.push_back(std::move(name));
    Ship_Names_Files.push_back(std::move(ship_names_file));
    Allies_Texts.push_back(std::move(allies_text));
    Random_Speech_Files.push_back(std::move(random_speech_file));
    Speech_Colors.Add(speech_color);
    return true;
}

void TCampaign_Races::Clear() {
    Names.clear();
    Ship_Names_Files.clear();
    Allies_Texts.clear();
    Random_Speech_Files.clear();
    Speech_Colors.Clear();
    allies_ = {};
}

void TCampaign_Races::Rebuild_Race_Allies() {
    // Starting from an all-false matrix keeps row and column 0, and every race beyond count,
    // false.
    allies_ = {};
    // The lists are kept parallel, but a damaged state must not index past
    // the matrix or a shorter list.
    const int count = std::min<int>({Count(), kMax_Campaign_Races, static_cast<int>(Allies_Texts.size())});
    for (int i = 1; i <= count; ++i) {
        const std::string allies_text = Lower_Case(Allies_Texts[static_cast<std::size_t>(i - 1)]);
        for (int j = 1; j <= count; ++j) {
            // A race always counts itself an ally, whatever its own text says.
            if (i == j) {
                allies_[i][j] = true;
                continue;
            }
            const std::string name = Lower_Case(Names[static_cast<std::size_t>(j - 1)]);
            // This is a plain substring test. With races "Tor" and "Torak", an allies text of
            // "torak" makes race i allied with both, because "tor" occurs inside it.
            allies_[i][j] = allies_text.find(name) != std::string::npos;
        }
    }
}

void TCampaign_Races::Set_Race_Allies(std::string_view race_name, const std::string& allies_text) {
    const std::size_t count = std::min(Names.size(), Allies_Texts.size());
    for (std::size_t k = 0; k < count; ++k)
        if (Same_Text(Names[k], race_name)) Allies_Texts[k] = allies_text;
    Rebuild_Race_Allies();
}

std::uint16_t TCampaign_Races::Find_Race(std::string_view name) const {
    // Counting down returns the highest number among duplicates; race numbers start at 1, which
    // leaves 0 free to mean none.
    for (int k = Count(); k >= 1; --k)
        if (Same_Text(Names[static_cast<std::size_t>(k - 1)], name)) return static_cast<std::uint16_t>(k);
    return 0;
}

std::string TCampaign_Races::Get_Race_Ship_Names_File(std::string_view name) const {
    const int race = Find_Race(name);
    // The size check guards against a Ship_Names_Files list shorter than Names.
    if (race == 0 || static_cast<std::size_t>(race) > Ship_Names_Files.size()) return {};
    return Ship_Names_Files[static_cast<std::size_t>(race - 1)];
}

void TCampaign_Races::Get_Race_Speech(std::string_view name, std::string& speech_file, std::uint32_t& color) const {
    speech_file.clear();
    // Defaults are set first, so an unknown race or a missing entry still leaves an empty file and
    // white.
    color = kDefault_Speech_Color;
    const int race = Find_Race(name);
    if (race == 0) return;
    if (static_cast<std::size_t>(race) <= Random_Speech_Files.size())
        speech_file = Random_Speech_Files[static_cast<std::size_t>(race - 1)];
    // Speech_Colors is indexed from 1, unlike the vectors above.
    if (race <= Speech_Colors.Count()) color = Speech_Colors.Get_Item(race);
}

bool TCampaign_Races::Races_Are_Allies(int a, int b) const {
    // Numbers out of range read as not allied instead of failing, unlike Allies_Entry, which
    // throws.
    if (!Valid_Race_Number(a) || !Valid_Race_Number(b)) return false;
    return allies_[a][b];
}

bool TCampaign_Races::Allies_Entry(int a, int b) const {
    if (!Valid_Race_Number(a) || !Valid_Race_Number(b)) throw EListError();
    return allies_[a][b];
}

void TCampaign_Races::Set_Allies_Entry(int a, int b, bool allies) {
    if (!Valid_Race_Number(a) || !Valid_Race_Number(b)) throw EListError();
    allies_[a][b] = allies;
}

}  // namespace vantorex

#pragma once
// The races of a campaign and who counts whom as an ally. Each race has a
// name, a file of ship names, a free allies text naming the races it is
// friendly with, a random-speech file and a speech colour. The allies matrix
// is worked out from the allies texts: race i counts race j as an ally when
// j's name occurs anywhere in i's allies text, letters compared without case.
// The relation is one-sided on purpose: each race speaks only for itself.
//
// The matrix holds 20 races; a 21st is refused where races are added, and
// every race number is checked before it indexes the matrix.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/value_lists.h"

namespace vantorex {

inline constexpr int kMax_Campaign_Races = 20;

// A race number that may index the allies matrix or a per-race table.
inline bool Valid_Race_Number(int race) { return race >= 1 && race <= kMax_Campaign_Races; }

// White, the speech colour of a race nobody knows.
inline constexpr std::uint32_t kDefault_Speech_Color = 0x00FFFFFF;

class TCampaign_Races {
public:
    // Parallel lists: race k at entry k - 1 of each.
    std::vector<std::string> Names;
    std::vector<std::string> Ship_Names_Files;
    std::vector<std::string> Allies_Texts;
    std::vector<std::string> Random_Speech_Files;
    TDWordList Speech_Colors;  // Windows colours, item k for race k

    int Count() const { return static_cast<int>(Names.size()); }

    // Appends a race to every list. A 21st race does not fit the matrix: it
    // is refused (false) and nothing changes. The matrix is not rebuilt.
    bool Add_Race(std::string name, std::string ship_names_file, std::string allies_text,
                  std::string random_speech_file, std::uint32_t speech_color);
    // Empties the lists and the matrix.
    void Clear();

    // Works the matrix out again from the names and allies texts.
    void Rebuild_Race_Allies();
    // Every race of that name gets the allies text; then the matrix is rebuilt.
    void Set_Race_Allies(std::string_view race_name, const std::string& allies_text);

    // The last race of that name (letters compared without case); 0 when none.
    std::uint16_t Find_Race(std::string_view name) const;
    // The ship-names file of the last race of that name; empty when none.
    std::string Get_Race_Ship_Names_File(std::string_view name) const;
    // The speech file and colour of the last race of that name; an empty
    // file and white when none.
    void Get_Race_Speech(std::string_view name, std::string& speech_file, std::uint32_t& color) const;

    // Whether race a counts race b as an ally; false unless both are race
    // numbers 1 .. 20.
    bool Races_Are_Allies(int a, int b) const;

    // The stored matrix entry, as the campaign file keeps it (a, b in 1 .. 20;
    // EListError outside).
    bool Allies_Entry(int a, int b) const;
    void Set_Allies_Entry(int a, int b, bool allies);

    // The matrix as the campaign file keeps it: row by row, races 1 .. 20.
    template <class Self, class Io>
    static void Allies_Fields(Self& races, Io& io) {
        for (std::size_t a = 1; a <= kMax_Campaign_Races; ++a)
            for (std::size_t b = 1; b <= kMax_Campaign_Races; ++b) io.Bool(races.allies_[a][b]);
    }

private:
    // [a][b] for a, b in 1 .. 20; row and column 0 stay false.
    std::array<std::array<bool, kMax_Campaign_Races + 1>, kMax_Campaign_Races + 1> allies_{};
};

}  // namespace vantorex

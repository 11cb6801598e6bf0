#pragma once
// The ten best careers, best first, in "Highscores.dat": key header, "1.00",
// then the ten entries (THigh_Score::Fields).
//
// The sixth field is the rank the captain had reached: the death screen
// hands it over and the table shows it under "Rank:". The file keeps it as a
// string, so a table written with any text there still reads.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "foundation/record_fields.h"

namespace vantorex {

struct THigh_Score {
    std::string Captain_Name;
    std::string Ship_Name;
    std::string Campaign_Name;
    std::uint16_t Level = 0;
    std::int32_t Experience = 0;
    std::string Rank;
    friend bool operator==(const THigh_Score&, const THigh_Score&) = default;

    void Save_To_Stream(TValue_Writer& writer) const;
    void Load_From_Stream(TValue_Reader& reader);

    // The saved entry, in file order (foundation/record_fields.h). The last
    // text is the rank the death screen enters.
    template <class Self, class Io>
    static void Fields(Self& entry, Io& io) {
        io.String(entry.Captain_Name, entry.Ship_Name, entry.Campaign_Name);
        io.Word(entry.Level);
        io.Integer(entry.Experience);
        io.String(entry.Rank);
    }
};

inline constexpr int kHigh_Score_Count = 10;

class THigh_Scores_List {
public:
    // True when the career entered the table. It goes above the first entry
    // with a lower level, or the same level and less experience; an equal
    // entry stays ahead of it, and the tenth falls off.
    bool Insert_High_Score(const THigh_Score& score);
    // Positions 1 .. 10; nullptr otherwise.
    const THigh_Score* Get_High_Score(int position) const;
    void Clear() { entries_ = {}; }

    void Save_To_Stream(TValue_Writer& writer) const;
    // Reads all ten into a fresh table and takes it only when all were read;
    // Game_Error otherwise, with this table as it was.
    void Load_From_Stream(TValue_Reader& reader);

    friend bool operator==(const THigh_Scores_List&, const THigh_Scores_List&) = default;

    // The file: its key, the version, every entry in place order, nothing
    // after (campaign/saved_parts.h).
    template <class Self, class Parts>
    static void File_Parts(Self& table, Parts& parts) {
        parts.Key_Header();
        parts.Fields([&](auto& io) {
            io.Version();
            io.Record(table.entries_);
        });
        parts.Nothing_Follows("high-score table");
    }

private:
    std::array<THigh_Score, kHigh_Score_Count> entries_{};
};

// Writes the table atomically; false (and the old file whole) on failure,
// with the reason in `error`.
bool Save_High_Scores(const THigh_Scores_List& list, const std::filesystem::path& file, std::string* error = nullptr);

// Reads the table. A missing file is created holding an empty table. A file
// that cannot be read is moved aside (renamed "<name>.damaged", or
// ".damaged-2" and on when that is taken), so that the next save does not
// overwrite it, and the table starts empty in memory; the answer is then
// false with the finding (naming where the file went) in `finding`.
bool Load_High_Scores(THigh_Scores_List& list, const std::filesystem::path& file, std::string* finding = nullptr);

}  // namespace vantorex

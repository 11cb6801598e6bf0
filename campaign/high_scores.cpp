/*
 * Keeps the ten-place high-score table and loads and saves it on disk. Careers are inserted by
 * level, then experience, and the table is written and read as a parts stream. Loading finds the
 * file whatever its letter case. It creates the file with an empty table when there is none. A
 * file that fails to read is moved to a free ".damaged" name, and the finding tells where it went.
 */
#include "campaign/high_scores.h"

#include <system_error>

#include "campaign/game_folder.h"
#include "campaign/save_file_limits.h"
#include "campaign/saved_parts.h"
#include "foundation/game_error.h"
#include "foundation/path_resolver.h"
#include "foundation/value_stream.h"

namespace vantorex {

namespace fs = std::filesystem;

void THigh_Score::Save_To_Stream(TValue_Writer& writer) const { Write_Record(writer, *this); }

void THigh_Score::Load_From_Stream(TValue_Reader& reader) { Read_Record(reader, *this); }

bool THigh_Scores_List::Insert_High_Score(const THigh_Score& score) {
    int place = -1;
    // Looks for the first place the new career beats. Cleared places hold level 0 and experience
    // 0, so a career at level 0 with experience 1 enters there, while one at level 0 with
    // experience 0 never enters.
    for (int k = 0; k < kHigh_Score_Count; ++k) {
        const THigh_Score& entry = entries_[static_cast<std::size_t>(k)];
        if (entry.Level < score.Level || (entry.Level == score.Level && entry.Experience < score.Experience)) {
            place = k;
            break;
        }
    }
    if (place < 0) return false;
    // Works from the bottom up, so each entry moves one place down and the tenth is overwritten.
    for (int k = kHigh_Score_Count - 1; k > place; --k)
        entries_[static_cast<std::size_t>(k)] = entries_[static_cast<std::size_t>(k - 1)];
    entries_[static_cast<std::size_t>(place)] = score;
    return true;
}

const THigh_Score* THigh_Scores_List::Get_High_Score(int position) const {
    // Position 1 is entries_[0].
    if (position < 1 || position > kHigh_Score_Count) return nullptr;
    return &entries_[static_cast<std::size_t>(position - 1)];
}

void THigh_Scores_List::Save_To_Stream(TValue_Writer& writer) const {
    TParts_Writer parts(writer);
    File_Parts(*this, parts);
}

void THigh_Scores_List::Load_From_Stream(TValue_Reader& reader) {
    THigh_Scores_List read;
    TParts_Reader parts(reader);
    File_Parts(read, parts);
    entries_ = std::move(read.entries_);
}

bool Save_High_Scores(const THigh_Scores_List& list, const fs::path& file, std::string* error) {
    try {
        TValue_Writer writer;
        list.Save_To_Stream(writer);
        writer.Save_To_File(file);
        return true;
    } catch (const Game_Error& failure) {
        // Only Game_Error is caught; its text goes to `error` when one is given.
        if (error) *error = failure.what();
        return false;
    }
}

namespace {

fs::path Free_Damaged_Name(const fs::path& file) {
    fs::path candidate = file.string() + ".damaged";
    std::error_code ignored;
    // An error while testing existence counts as a free name.
    for (int n = 2; fs::exists(candidate, ignored); ++n) candidate = file.string() + ".damaged-" + std::to_string(n);
    return candidate;
}

}  // namespace

bool Load_High_Scores(THigh_Scores_List& list, const fs::path& file, std::string* finding) {
    const fs::path found = Find_Game_File(file.parent_path(), file.filename().string());
    // With no file, the cleared table is written under the requested name, and the answer is that
    // of the save.
    if (found.empty()) {
        list.Clear();
        return Save_High_Scores(list, file, finding);
    }
    try {
        // The size is checked before reading, so an oversized file takes the same path as an
        // unreadable one.
        Check_Save_File_Size(found, High_Score_Limit, "high-score table");
        TValue_Reader reader = TValue_Reader::Load_From_File(found);
        list.Load_From_Stream(reader);
        return true;
    } catch (const Game_Error& failure) {
        list.Clear();
        const fs::path aside = Free_Damaged_Name(found);
        std::error_code error;
        // A failed rename leaves the file where it was; the finding then says it could not be
        // moved aside.
        fs::rename(found, aside, error);
        // Both names are reported to the path resolver so later lookups see the rename.
        Path_Resolver().Note_File_Created(found);
        Path_Resolver().Note_File_Created(aside);
        if (finding) {
            // The player reads this in the game's small message box: the
            // folder is named once, the files by their names.
            std::string reason = failure.what();
            // Replaces each full path in the reason with the file name, e.g.
            // "saves/Highscores.dat" becomes "Highscores.dat", since the finding names the folder
            // separately.
            for (std::size_t at; (at = reason.find(found.string())) != std::string::npos;)
                reason.replace(at, found.string().size(), found.filename().string());
            *finding = "The high-score table " + found.filename().string() + " cannot be read (" + reason + "). ";
            *finding += error ? "It could not be moved aside from " + found.parent_path().string() + " (" +
                                    error.message() + ")."
                              : "It was kept as " + aside.filename().string() + " in " +
                                    found.parent_path().string() + ", and a new table was started.";
        }
        // The table is empty in memory either way; false tells the caller there is a finding to
        // show.
        return false;
    }
}

}  // namespace vantorex

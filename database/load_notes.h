#pragma once
// Suspect content that a definition loader lets through: counted lists that
// came out shorter than their count (a missing entry makes the later ones move
// up), parallel lists of different lengths, fields the loader never reads.
// The game loads on; the check-file tool prints each note as a warning with
// the line and field it is about.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/data_file_loader.h"

namespace vantorex {

struct TLoad_Note {
    int Line = 0;
    std::string Field;
    std::string Message;
    // True for the cause of an abandoned load (the load has failed anyway).
    bool Is_Error = false;
};

class TLoad_Notes {
public:
    // A note about `field_name` of the loader's current record (its line; the
    // record's first line when the record lacks the field).
    void Add(const TData_File_Loader& loader, std::string_view field_name, std::string message, bool is_error = false) {
        const TData_Field* field = loader.Current_Record().Find(field_name);
        notes_.push_back(TLoad_Note{field ? field->Line : loader.Current_Record().First_Line(), std::string(field_name),
                                    std::move(message), is_error});
    }

    // Notes when a list read from `count_field` holds fewer entries than it
    // announced: "<found> of <announced> <what> read; the later ones move up".
    void Check_Count(const TData_File_Loader& loader, std::string_view count_field, int announced, int found,
                     std::string_view what) {
        if (found == announced) return;
        Add(loader, count_field,
            std::to_string(announced) + " " + std::string(what) + " announced but " + std::to_string(found) +
                " read; the entries after a missing one move up");
    }

    const std::vector<TLoad_Note>& Items() const { return notes_; }
    void Clear() { notes_.clear(); }

private:
    std::vector<TLoad_Note> notes_;
};

}  // namespace vantorex

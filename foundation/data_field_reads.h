#pragma once
// Which fields of a data file the loaders asked for. A field no loader asks
// for never reaches the game: a misspelt or unknown name, or an entry past
// the count its record gives. The game itself never needs to know, so the
// reads are noted only while a TField_Reads is open on the thread (the
// content checker opens one for its run); otherwise noting costs one test.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantorex {

class TData_File_Loader;
class TData_Record;
struct TLoad_Error;

// A field of the file no record reader asked for. `Meant` is the name the
// reader asked for and did not find when this one is a near miss of it.
struct TUnread_Field {
    int Line = 0;
    std::string Name;
    std::string Meant;
    bool Entry_Read = false;  // another field of its numbered entry was read
};

// A field asked for only where another value calls for it (the activation
// time of a mine, the arc of a slot with a firing point) is not unread where
// that value does not: a field without a number whose name the loader asked
// for in another record, and a numbered field of an entry (its name up to its
// last number, "Slot 1") of which the record's reader read another field,
// when the field's name with its numbers left out was asked for somewhere in
// the file. An entry none of whose fields was read is past its count.
class TField_Reads {
public:
    TField_Reads();
    ~TField_Reads();
    TField_Reads(const TField_Reads&) = delete;
    TField_Reads& operator=(const TField_Reads&) = delete;

    // The one open on this thread; nullptr when none is.
    static TField_Reads* Active();

    // ---- For the record and the loader ----
    void Start_Load(const TData_File_Loader* loader);
    void Start_Record(const TData_Record* record);
    void Asked(const TData_Record* record, std::size_t field_index);
    // A name the current record was asked for and lacks, with the index of
    // its missing-field error among the load's errors (-1 when optional).
    void Missed(std::string_view name, int error_index);
    // The record's unread fields are noted for the loader. A near miss of a
    // required field that was missing is not: its error is moved to the near
    // miss's line instead, and says so.
    void End_Record(const TData_File_Loader* loader, const TData_Record& record, std::vector<TLoad_Error>& errors);

    // The unread fields the loader's last load left, in file order; taken.
    std::vector<TUnread_Field> Take_Unread(const TData_File_Loader* loader);

private:
    TField_Reads* outer_;
    const TData_Record* record_ = nullptr;
    std::vector<unsigned char> asked_;
    std::vector<std::pair<std::string, int>> missed_;
    std::map<const TData_File_Loader*, std::vector<TUnread_Field>> unread_;
    // The names (lower-cased, and with each number as "#") each loader
    // asked for in any record.
    std::map<const TData_File_Loader*, std::set<std::string>> asked_names_;
};

}  // namespace vantorex

/*
 * Records, per thread, which fields of each record the loaders read, so that a checker can list
 * the fields of a file that nothing read. Opening a TField_Reads makes it the thread's active one,
 * and closing it restores the one before, so they must close in reverse order of opening. For each
 * record the calls come as Start_Record, then Asked and Missed, then End_Record. End_Record turns
 * the record's unasked fields into unread entries kept per loader. Take_Unread then filters those
 * entries against every name that loader asked for across the whole load.
 */
#include "foundation/data_field_reads.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/data_file_loader.h"
#include "foundation/data_file_parser.h"
#include "foundation/text.h"

namespace vantorex {

namespace {

// Top of this thread's stack of open TField_Reads; each one keeps the one below it in outer_.
thread_local TField_Reads* active_reads = nullptr;

// A name one or two letters away from another (any letter case): a slip of
// the keyboard rather than another name.
bool Near_Miss(std::string_view written, std::string_view asked) {
    const std::string a = Lower_Case(written);
    const std::string b = Lower_Case(asked);
    // Both names need at least 6 letters and lengths at most 2 apart, since a short name is easily
    // one or two edits from another. The rest is edit distance in one row: row[j] is the distance
    // from a's first i letters to b's first j, and diagonal holds the old row[j - 1]. Example:
    // "weapon arc" and "weapn arc" are 1 apart.
    if (a.size() < 6 || b.size() < 6) return false;
    if (a.size() > b.size() + 2 || b.size() > a.size() + 2) return false;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()] <= 2;
}

// A numbered field's entry: its name up to its last digit ("slot 1" of
// "slot 1 weapon arc start"); empty for a name without a digit.
std::string_view Entry_Of(std::string_view lower_name) {
    // Example: "comp group 1 comp class 10 name" gives "comp group 1 comp class 10", because the
    // entry ends at the last digit anywhere in the name.
    const std::size_t last_digit = lower_name.find_last_of("0123456789");
    return last_digit == std::string_view::npos ? std::string_view{} : lower_name.substr(0, last_digit + 1);
}

// The name with each run of digits as "#": the field's kind in a numbered list.
std::string Numbers_Out(std::string_view lower_name) {
    std::string pattern;
    for (std::size_t i = 0; i < lower_name.size(); ++i) {
        const bool digit = lower_name[i] >= '0' && lower_name[i] <= '9';
        // Only the first digit of a run becomes '#', so "slot 12 arc" gives "slot # arc", the same
        // as "slot 3 arc" does.
        if (!digit)
            pattern += lower_name[i];
        else if (i == 0 || !(lower_name[i - 1] >= '0' && lower_name[i - 1] <= '9'))
            pattern += '#';
    }
    return pattern;
}

}  // namespace

TField_Reads::TField_Reads() : outer_(active_reads) { active_reads = this; }

TField_Reads::~TField_Reads() { active_reads = outer_; }

TField_Reads* TField_Reads::Active() { return active_reads; }

void TField_Reads::Start_Load(const TData_File_Loader* loader) {
    // Reloading with the same loader starts from nothing, so whatever an earlier load left is
    // dropped.
    unread_.erase(loader);
    asked_names_.erase(loader);
}

void TField_Reads::Start_Record(const TData_Record* record) {
    record_ = record;
    // One flag per field, all clear; missed names are kept per record only.
    asked_.assign(record->Fields().size(), 0);
    missed_.clear();
}

void TField_Reads::Asked(const TData_Record* record, std::size_t field_index) {
    // Calls for another record, or after End_Record has reset record_, are ignored.
    if (record != record_ || field_index >= asked_.size()) return;
    asked_[field_index] = 1;
}

void TField_Reads::Missed(std::string_view name, int error_index) { missed_.emplace_back(std::string(name), error_index); }

void TField_Reads::End_Record(const TData_File_Loader* loader, const TData_Record& record,
                              std::vector<TLoad_Error>& errors) {
    if (&record != record_) return;
    const auto& fields = record.Fields();
    // A repeated name counts as asked when its last line was.
    std::unordered_set<std::string> asked;
    for (std::size_t i = 0; i < fields.size() && i < asked_.size(); ++i)
        if (asked_[i]) asked.insert(Lower_Case(fields[i].Name));
    auto& unread = unread_[loader];
    auto& asked_names = asked_names_[loader];
    for (const std::string& name : asked) {
        asked_names.insert(name);
        asked_names.insert(Numbers_Out(name));
    }
    for (const TData_Field& field : fields) {
        const std::string name = Lower_Case(field.Name);
        if (asked.contains(name)) continue;
        TUnread_Field entry{field.Line, std::string(field.Name), {}};
        if (const std::string_view numbered = Entry_Of(name); !numbered.empty())
            entry.Entry_Read = std::any_of(asked.begin(), asked.end(), [&](const std::string& read) {
                return read.size() > numbered.size() && read.starts_with(numbered) && read[numbered.size()] == ' ';
            });
        const auto meant = std::find_if(missed_.begin(), missed_.end(),
                                        [&](const auto& missed) { return Near_Miss(field.Name, missed.first); });
        if (meant != missed_.end()) {
            // Only a reported miss, one with a valid error index, moves its error here and drops
            // the field from the unread list. An optional miss only names what was meant. A missed
            // name is erased once matched, so it explains at most one field.
            if (meant->second >= 0 && static_cast<std::size_t>(meant->second) < errors.size()) {
                TLoad_Error& error = errors[static_cast<std::size_t>(meant->second)];
                error.Line = field.Line;
                error.Message += " (\"" + entry.Name + "\" on this line is not that name)";
                missed_.erase(meant);
                continue;
            }
            entry.Meant = meant->first;
            missed_.erase(meant);
        }
        unread.push_back(std::move(entry));
    }
    // Later Asked calls are ignored until the next Start_Record.
    record_ = nullptr;
}

std::vector<TUnread_Field> TField_Reads::Take_Unread(const TData_File_Loader* loader) {
    const auto found = unread_.find(loader);
    if (found == unread_.end()) return {};
    std::vector<TUnread_Field> taken;
    const std::set<std::string>& asked = asked_names_[loader];
    for (TUnread_Field& field : found->second) {
        const std::string name = Lower_Case(field.Name);
        const bool numbered = !Entry_Of(name).empty();
        // Decided here rather than in End_Record, because a name asked for only in a later record
        // must still excuse this field.
        if (!numbered && asked.contains(name)) continue;
        if (numbered && field.Entry_Read && asked.contains(Numbers_Out(name))) continue;
        taken.push_back(std::move(field));
    }
    unread_.erase(found);
    asked_names_.erase(loader);
    return taken;
}

}  // namespace vantorex

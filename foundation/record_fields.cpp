/*
 * Raises the errors the record writer and reader give for a list too long to count, a read count
 * above its limit, a read list the stream cannot hold, and a value its member cannot take.
 */
#include "foundation/record_fields.h"

#include <string>

namespace vantorex::record_fields {

void Too_Many_Items(std::size_t count) {
    throw ERange_Error("A list of " + std::to_string(count) + " items is more than a saved record counts");
}

// A count read from a file is a Game_Error, while lists and values that do not fit are
// ERange_Error.
void Count_Above_Most(std::size_t count, std::size_t most) {
    throw Game_Error("A saved count of " + std::to_string(count) + " is more than the " + std::to_string(most) +
                     " the record holds");
}

void List_Does_Not_Fit(std::size_t count) {
    throw Game_Error("A saved list of " + std::to_string(count) + " items does not fit the record");
}

void Value_Does_Not_Fit(long long value) {
    throw ERange_Error("A saved value of " + std::to_string(value) + " does not fit its field");
}

}  // namespace vantorex::record_fields

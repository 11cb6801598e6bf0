#pragma once
// Lines that end a record by mistake. The data-file reader ends a record at
// the first line that is neither a field ("Name := Value") nor a comment, and
// the game keeps that rule; a line meant as a field but written without
// ":=" therefore splits its record in two (or, before a blank line, ends the
// data). The loaders then only see fields missing from the record's first
// line; these findings point at the line that did it.

#include <string>
#include <vector>

#include "app/checker/check_file_kinds.h"

namespace vantorex::tools {

struct Record_Break {
    int Line = 0;
    bool Ends_Data = false;  // it stood where a record should begin: nothing after it is read
    bool Last_Line = false;  // a field on the file's last line, which ends the data unread
};

// The non-blank lines without ":=" that end a record or the data, in file
// order. An unreadable file gives none (its loader reports it).
std::vector<Record_Break> Find_Record_Breaks(const std::string& path);

// One error per such line: "line N has no ':=' and ends the record" (or
// "... and ends the data"); and for a field on the very last line
// of the file, which the game does not read: "line N is the last line of the
// file and is not read: end the file with *END*".
void Add_Record_Break_Findings(const std::string& path, Check_Report& report);

}  // namespace vantorex::tools

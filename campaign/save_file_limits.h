#pragma once
// The largest file of each kind the game writes, worked out from what each
// holds, and the check made before such a file is read: a file far past its
// bound was not written by the game (a copy gone wrong, a disk error, bytes
// appended), and reading it would cost memory and minutes for nothing.
//
// Lists of the value stream hold at most 65535 items (writing more is a range
// error), IDs of objects and components are 16-bit. Strings have no length
// limit in the stream itself: every string the game saves is a name, a file
// name or one line of content text, or a name the player typed, so we take
// Longest_Saved_String as the longest (the sample content's longest line is
// 255 bytes, the length a short string record holds).

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace vantorex {

inline constexpr std::uintmax_t Longest_Saved_String = 1024;
inline constexpr std::uintmax_t Most_List_Items = 65535;

// One value record at its largest: a tag and an 80-bit float.
inline constexpr std::uintmax_t Largest_Plain_Value = 11;
// A string record at its largest: tag, four length bytes, the text.
inline constexpr std::uintmax_t Largest_String_Value = 5 + Longest_Saved_String;
// A list of n items of at most `item` bytes with its count.
constexpr std::uintmax_t List_Bytes(std::uintmax_t item) { return 3 + Most_List_Items * item; }

// game.id: key header, description, version, file names and folder, the
// game options (about sixty values, six of them strings), the camera record,
// and the character: its fixed fields, the experience table (integers), the
// completed jobs (names and counts) and the paid sites (names). The fixed
// part is given room for 32 strings and 512 plain values, twice what it has.
inline constexpr std::uintmax_t Game_Id_Limit = 32 * Largest_String_Value + 512 * Largest_Plain_Value +
                                                List_Bytes(5) + List_Bytes(Largest_String_Value) + List_Bytes(3) +
                                                List_Bytes(Largest_String_Value);

// The high-score table: key header, version, ten rows of three names, a
// level, an experience and a rank title.
inline constexpr std::uintmax_t High_Score_Limit =
    2 * Largest_String_Value + 16 + 10 * (4 * Largest_String_Value + 2 * Largest_Plain_Value);

// A system's map file: at most 65535 objects (16-bit IDs) and as many
// components. An object's record is its fixed fields (under 512 values), a
// few names (under 16) and its lists, which name components, waypoints and
// slots of its hull (under 4096 items in all); a component's record is under
// 64 values and 4 names. Loose, but it refuses a file of gigabytes at once;
// bytes after the map's last value are found by the reader.
inline constexpr std::uintmax_t Largest_Object_Record =
    512 * Largest_Plain_Value + 16 * Largest_String_Value + 4096 * Largest_Plain_Value;
inline constexpr std::uintmax_t Largest_Component_Record = 64 * Largest_Plain_Value + 4 * Largest_String_Value;
inline constexpr std::uintmax_t Map_File_Limit =
    Most_List_Items * Largest_Object_Record + Most_List_Items * Largest_Component_Record;

// The campaign file: the campaign definition's names and values, then its
// lists (systems, missions, events, the galaxy map, presets, speech, queued
// objects, appearances, site texts, accepted jobs), each of at most 65535
// items; under 64 such lists, each item under 64 values and 16 names.
inline constexpr std::uintmax_t Campaign_File_Limit =
    64 * List_Bytes(64 * Largest_Plain_Value + 16 * Largest_String_Value);

// Raises Game_Error naming the file, its size and the bound when the file is
// larger than `limit`; `what` names the kind ("header", "map"). A file that
// cannot be looked at is left for its reader to report.
void Check_Save_File_Size(const std::filesystem::path& file, std::uintmax_t limit, std::string_view what);

// Raises Game_Error when `bytes_left` bytes follow the last value of a file.
void Check_Nothing_Follows(std::size_t bytes_left, std::string_view what);

}  // namespace vantorex

/*
 * Fills a TAI_Script from the records handed over by the data file loader base. Begin_Load resets
 * the script and the notes, then Process_Record routes record 1 to the pattern reader and every
 * later record to the AI type reader. Each reader appends to the script as it goes, reading fields
 * through the base's getters, and turns content that loads but cannot act as meant into load notes
 * tied to the field name. Used patterns are checked against the patterns already in the script, so
 * record 1 must be read before any AI type for those checks to find anything.
 */
#include "space/ai_script_loader.h"

#include <cstdint>

#include "database/numbered_field_name.h"
#include "foundation/data_file_parser.h"
#include "space/ai_movement.h"

namespace vantorex {
namespace {

// Every byte at or below the space character, control characters included, counts as a separator.
// The cast keeps bytes above 127 from turning negative and counting as blanks.
bool Is_Blank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The blank-separated words of a field text.
std::vector<std::string_view> Words(std::string_view text) {
    // The views point into text, so they are valid only while the caller's string lives. For "  10
    // -5\t3 " the words are "10", "-5" and "3"; an empty or all-blank text gives no words.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && Is_Blank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !Is_Blank(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

void TAI_Script_File_Loader::Begin_Load() {
    // Resetting here means a reload replaces, rather than appends to, the patterns and AI types
    // read before.
    script_ = TAI_Script();
    notes_.Clear();
}

void TAI_Script_File_Loader::Process_Record(int record_number) {
    if (record_number == 1)
        Read_Patterns();
    else
        Read_AI_Type();
}

void TAI_Script_File_Loader::Read_Offsets(const std::string& field_name, std::vector<float>& offsets) {
    offsets.clear();
    std::string text;
    // A field that is not found leaves the list empty.
    if (!Get_Field(field_name, text, true)) return;
    for (const std::string_view word : Words(text)) {
        std::int32_t value = 0;
        // A word that is not a whole number adds a warning but still adds a point from whatever
        // value holds, so the point count follows the word count. With scale 2.5 the words "4 -2"
        // give 10.0 and -5.0.
        if (!Try_To_Integer(word, value)) Add_Conversion_Warning(field_name, word, "a whole number");
        offsets.push_back(static_cast<float>(static_cast<double>(value) * scale_));
    }
}

void TAI_Script_File_Loader::Read_Patterns() {
    // The count is a 16-bit word, so the loop runs at most 65535 times; a count of 0 reads no
    // patterns.
    std::uint16_t count = 0;
    Get_Word("Number Of Patterns", count);
    TNumbered_Field_Name field;
    for (int p = 1; p <= count; ++p) {
        field.Start("Pattern ", p);
        // The pattern is appended before its fields are read, so it keeps its slot even when some
        // of its fields fail.
        TAI_Pattern& pattern = script_.Patterns.emplace_back();
        Get_String(field(" Name"), pattern.Name);
        // The centre is compared exactly against the two centre names. When the field is not read,
        // no note is added here.
        if (Get_String(field(" Center"), pattern.Center) && pattern.Center != AI_Pattern_Target_Centre &&
            pattern.Center != AI_Pattern_Source_Centre) {
            const std::string name(field(" Center"));
            notes_.Add(*this, name,
                       Quoted(pattern.Center) + " is neither \"Target Position\" nor \"Source Position\" (letter " +
                           "case counts): the pattern gives no point to fly to");
        }

        const std::string x_field(field(" XOffset"));
        const std::string y_field(field(" YOffset"));
        // Presence is checked before reading, so a field that is absent altogether is not also
        // noted as an empty pattern or a mismatched y list.
        const bool has_x = Current_Record().Find(x_field) != nullptr;
        const bool has_y = Current_Record().Find(y_field) != nullptr;
        Read_Offsets(x_field, pattern.X_Offsets);
        Read_Offsets(y_field, pattern.Y_Offsets);
        const std::size_t points = pattern.X_Offsets.size();
        if (has_x && points == 0)
            notes_.Add(*this, x_field, "the pattern has no points: a ship choosing it flies no pattern");
        // With 3 x offsets and 2 y offsets the note says the missing one counts as 0; with 3 and 5
        // it says the extra ones are dropped.
        if (has_x && has_y && pattern.Y_Offsets.size() != points)
            notes_.Add(*this, y_field,
                       std::to_string(pattern.Y_Offsets.size()) + " y offsets for " + std::to_string(points) +
                           " points: " +
                           (pattern.Y_Offsets.size() < points ? "the missing ones count as 0"
                                                              : "the ones past the last point are dropped"));
        // Runs whether or not a note was made, so the y list always ends the same length as the x
        // list, padded with 0 or cut short.
        pattern.Y_Offsets.resize(points, 0.0f);
    }
}

void TAI_Script_File_Loader::Read_AI_Type() {
    // Appended before any field is read, so a type whose record is broken still takes a place in
    // AI_Types.
    TAI_Type& type = script_.AI_Types.emplace_back();
    Get_String("AI Name", type.Name);
    Set_Record_Name(type.Name);
    std::uint16_t state_count = 0;
    Get_Word("Number Of Possible States", state_count);
    // With no states the record stops here: the type keeps its name and no states, and any state
    // fields in the record are not read.
    if (state_count < 1) return;

    TNumbered_Field_Name field;
    TNumbered_Field_Name used_field;
    for (int s = 1; s <= state_count; ++s) {
        field.Start("State ", s);
        TAI_State& state = type.States.emplace_back();
        // AI_Movement_Type_Code gives 0 for a name that is no movement type; the state is kept
        // anyway.
        if (Get_String(field(" Name"), state.Name) && AI_Movement_Type_Code(state.Name) == 0) {
            const std::string name(field(" Name"));
            notes_.Add(*this, name,
                       Quoted(state.Name) +
                           " is no movement type (Chase, Evade, Random, Pattern, Wait, Parallel, Behind, Group, "
                           "Hide; letter case counts): the state is never chosen");
        }
        // Chances are read as 16-bit words, then stored in the state's own field.
        std::uint16_t chance = 0;
        Get_Word(field(" Chance"), chance);
        state.Chance = chance;
        Get_Integer(field(" Min Time"), state.Min_Time);
        Get_Integer(field(" Max Time"), state.Max_Time);
        // Only the order is noted; both times are kept as read.
        if (state.Min_Time > state.Max_Time) {
            const std::string name(field(" Min Time"));
            notes_.Add(*this, name, "the minimum time is above the maximum: the state always lasts the minimum");
        }
        double minimum = 0.0, maximum = 0.0;
        Get_Float(field(" Min Distance"), minimum);
        Get_Float(field(" Max Distance"), maximum);
        // Distances are narrowed to float before the comparison, so the check sees the values the
        // state stores.
        state.Min_Distance = static_cast<float>(minimum);
        state.Max_Distance = static_cast<float>(maximum);
        if (state.Min_Distance > state.Max_Distance) {
            const std::string name(field(" Min Distance"));
            notes_.Add(*this, name, "the minimum distance is above the maximum: the state is never chosen");
        }

        std::uint16_t used_count = 0;
        Get_Word(field(" Number Of Used Patterns"), used_count);
        for (int u = 1; u <= used_count; ++u) {
            // Builds on the state's field name, giving "State s Pattern u Name" and "State s
            // Pattern u Chance".
            used_field.Start(field, " Pattern ", u);
            TAI_Used_Pattern& used = state.Used_Patterns.emplace_back();
            // Find_Pattern giving 0 means the name matches no pattern from record 1; the used
            // pattern is still kept under that name.
            if (Get_String(used_field(" Name"), used.Name) && script_.Find_Pattern(used.Name) == 0) {
                const std::string name(used_field(" Name"));
                notes_.Add(*this, name,
                           "no pattern " + Quoted(used.Name) +
                               " in record 1 (letter case counts): a ship choosing it flies no pattern");
            }
            std::uint16_t used_chance = 0;
            Get_Word(used_field(" Chance"), used_chance);
            used.Chance = used_chance;
        }
    }
}

}  // namespace vantorex

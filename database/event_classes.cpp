/*
 * Holds the event classes read from the events file and the loader that fills Event_Classes. Each
 * record becomes an event at its record number, and its triggers and results are read by one
 * shared template. A part's type text is turned into a code through the trigger or result name
 * table, and that table's detail for the code says how many of the three parameter fields are
 * read. A parameter field beyond that count is not read, but a load note is added when the file
 * has it. Parameters and parts are reached by 1-based numbers, and a number out of range throws
 * EListError.
 */
#include "database/event_classes.h"

#include <memory>

#include "foundation/enumerations.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"

namespace vantorex {

TDefinition_Set<TEvent_Class> Event_Classes;

// Maps numbers 1, 2 and 3 to the three parameter fields; any other number, 0 included, throws
// EListError.
const std::string& TEvent_Part_Class::Param(int number) const {
    switch (number) {
        case 1:
            return Param_1;
        case 2:
            return Param_2;
        case 3:
            return Param_3;
        default:
            throw EListError();
    }
}

// Goes through the const overload, so both overloads share one switch and one range check.
std::string& TEvent_Part_Class::Param(int number) {
    return const_cast<std::string&>(static_cast<const TEvent_Part_Class&>(*this).Param(number));
}

// The 1-based index is checked against Trigger_Count before it is turned into a vector position,
// so index 1 gives Triggers[0].
const TEvent_Trigger_Class& TEvent_Class::Trigger(int index) const {
    if (index < 1 || index > Trigger_Count()) throw EListError();
    return Triggers[static_cast<std::size_t>(index - 1)];
}

const TEvent_Result_Class& TEvent_Class::Result(int index) const {
    if (index < 1 || index > Result_Count()) throw EListError();
    return Results[static_cast<std::size_t>(index - 1)];
}

template <class Part>
void TEvent_Class_Data_File_Loader::Read_Parts(std::vector<Part>& parts, const char* count_field, const char* prefix,
                                               bool results) {
    // The results flag chooses the name table used both to decode the type and to give the
    // parameter count.
    const Name_Table& names = results ? Event_Result_Type_Names : Event_Trigger_Type_Names;
    std::uint16_t count = 0;
    Get_Word(count_field, count);
    // A part is emplaced for every announced number even when its fields are missing, so part i
    // always sits at [i - 1] and Trigger(i) / Result(i) line up with the file.
    parts.reserve(count);
    for (int i = 1; i <= count; ++i) {
        Part& part = parts.emplace_back();
        const std::string stem = std::string(prefix) + std::to_string(i);
        const std::string type_field = stem + " Type";
        std::string type_text;
        Get_Field(type_field, type_text, true);
        // An unknown type text is reported, and the part gets code 0; its parameter count then
        // comes from that table's detail for 0.
        if (const auto code = names.Code_Of(type_text)) {
            part.Type = static_cast<std::uint8_t>(*code);
        } else {
            part.Type = 0;
            Report_Unknown_Value(type_text, type_field);
        }
        // This count decides the fields read: with 2, Param 1 and Param 2 are read and only Param
        // 3 can produce a note.
        const int param_count = names.Detail(part.Type);
        for (int k = 1; k <= 3; ++k) {
            const std::string param_field = stem + " Param " + std::to_string(k);
            if (k <= param_count) {
                Get_String(param_field, part.Param(k));
            } else if (Current_Record().Find(param_field) != nullptr) {
                notes_.Add(*this, param_field,
                           "not read: a \"" + std::string(names.Text(part.Type)) + "\" " +
                               (results ? "result" : "trigger") + " takes " + std::to_string(param_count) +
                               (param_count == 1 ? " parameter" : " parameters"));
            }
        }
    }
}

void TEvent_Class_Data_File_Loader::Process_Record(int record_number) {
    TEvent_Class& event = events_.Place(record_number, std::make_unique<TEvent_Class>());
    Get_String("Event Name", event.Name);
    Set_Record_Name(event.Name);
    Get_Word("Event Group ID", event.Group_ID);
    Get_Bool("Event Enabled", event.Enabled);
    Get_Bool("Event Permanent", event.Permanent);
    Get_String("Event Triggered Only On Map", event.Triggered_Only_On_Map);
    Get_String("Trigger Conditionals", event.Trigger_Conditionals);
    // Triggers are read before results, each with its own count field and its own name table.
    Read_Parts(event.Triggers, "Number of Triggers", "Trigger ", false);
    Read_Parts(event.Results, "Number of Results", "Result ", true);
}

bool Load_Event_Classes(const std::string& file_name, const std::function<void(const std::string&)>& warning_log) {
    // Event_Classes is emptied before every load, so no event from an earlier file stays.
    Clear_Event_Classes();
    TEvent_Class_Data_File_Loader loader(file_name, Event_Classes);
    return Load_And_Report(loader, Error_Headers::Event_Class, warning_log);
}

void Clear_Event_Classes() { Event_Classes.Clear(); }

}  // namespace vantorex

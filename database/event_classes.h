#pragma once
// The campaign's event definitions: each event names its triggers and the
// results it carries out when they fire (and its conditionals allow). The
// campaign's event engine copies them and reads their texts; parameters stay
// text here, for the engine to interpret by type.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/load_notes.h"
#include "foundation/data_file_loader.h"
#include "foundation/definition_set.h"

namespace vantorex {

// One trigger or result: its type code and up to three parameters.
class TEvent_Part_Class {
public:
    std::uint8_t Type = 0;  // an Event_Trigger_Type or Event_Result_Type code
    std::string Param_1;
    std::string Param_2;
    std::string Param_3;

    // Parameter 1, 2 or 3; raises EListError for any other number.
    const std::string& Param(int number) const;
    std::string& Param(int number);
};

class TEvent_Trigger_Class : public TEvent_Part_Class {};
class TEvent_Result_Class : public TEvent_Part_Class {};

class TEvent_Class {
public:
    std::string Name;
    std::uint16_t Group_ID = 0;
    bool Enabled = false;
    bool Permanent = false;
    std::string Triggered_Only_On_Map;
    std::string Trigger_Conditionals;
    // Triggers and results in file order; the count is the number held.
    std::vector<TEvent_Trigger_Class> Triggers;
    std::vector<TEvent_Result_Class> Results;

    int Trigger_Count() const { return static_cast<int>(Triggers.size()); }
    int Result_Count() const { return static_cast<int>(Results.size()); }
    // Trigger / result 1 .. count; raises EListError outside that.
    const TEvent_Trigger_Class& Trigger(int index) const;
    const TEvent_Result_Class& Result(int index) const;
};

// The events of the running campaign; record n is event n.
extern TDefinition_Set<TEvent_Class> Event_Classes;

// Reads an events file into `events` (which it does not empty first).
class TEvent_Class_Data_File_Loader : public TData_File_Loader {
public:
    TEvent_Class_Data_File_Loader(std::string file_name, TDefinition_Set<TEvent_Class>& events)
        : TData_File_Loader(std::move(file_name)), events_(events) {}

    // Parameter fields the type of their trigger or result does not read.
    const std::vector<TLoad_Note>& Get_Load_Notes() const { return notes_.Items(); }

protected:
    void Begin_Load() override { notes_.Clear(); }
    void Process_Record(int record_number) override;

private:
    template <class Part>
    void Read_Parts(std::vector<Part>& parts, const char* count_field, const char* prefix, bool results);

    TDefinition_Set<TEvent_Class>& events_;
    TLoad_Notes notes_;
};

// Empties Event_Classes and loads the file (full path) into it; a missing file
// is an error like any other. Errors are shown under "Event Class Data File
// Errors: "; the events read stay. True when the load gave no error line.
bool Load_Event_Classes(const std::string& file_name, const std::function<void(const std::string&)>& warning_log = {});
void Clear_Event_Classes();

}  // namespace vantorex

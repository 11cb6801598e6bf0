// check-file kind for events files.

#include "app/checker/check_kind_notes.h"
#include "database/event_classes.h"

namespace vantorex::tools {
namespace {

// Loads into a local event set and reports the loader's findings and its load notes.
void Check_Events(const std::string& path, Check_Report& report) {
    TDefinition_Set<TEvent_Class> events;
    Check_With_Notes<TEvent_Class_Data_File_Loader>(path, report, events);
}

// Pairs the name "events" with Check_Events.
const Check_File_Kind_Registration events_kind{{"events", "events file (Events Filename)", Check_Events}};

}  // namespace
}  // namespace vantorex::tools

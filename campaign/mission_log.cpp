/*
 * Implements the mission log. Missions are owned pointers in a vector addressed 1-based, and every
 * change finds its mission by name through Find_Mission. Effects on the rest of the game go
 * through an optional TEvent_Context, and each of its members is checked for null before use, so a
 * bare flag change works with no context. Missions come either from a missions definition file or
 * from the saved campaign section.
 */
#include "campaign/mission_log.h"

#include "campaign/campaign.h"
#include "campaign/character.h"
#include "campaign/event_context.h"
#include "campaign/event_world_port.h"
#include "campaign/message_port.h"
#include "database/mission_classes.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {

namespace {

void Play(const TEvent_Context* context, const char* sound) {
    // The sound plays only when there is a context with a message port.
    if (context && context->Messages) context->Messages->Play_Interface_Sound(sound);
}

void Announce_New_Mission(const TEvent_Context* context) {
    // The flag and the sound are independent, so a context without a character still plays the
    // sound.
    if (context && context->Character) context->Character->Set_New_Mission_Flag(true);
    Play(context, "New Mission");
}

}  // namespace

std::string TCampaign_Mission::Get_Mission_Description() const {
    // Index 0 and any index past the list give empty text; with three steps, index 1 gives the
    // first step and index 4 gives empty.
    if (Description_Step_Index == 0 || Description_Step_Index > Description_Steps.size()) return {};
    return Description_Steps[Description_Step_Index - 1u];
}

void TCampaign_Mission::Copy_From_Definition(const TMission_Class& d) {
    Name = d.Name;
    Displayed_Name = d.Displayed_Name;
    Visible = d.Visible;
    // Completion and failure are always reset and the step goes back to 1, whatever state the
    // mission had.
    Completed = false;
    Failed = false;
    Experience_For_Completion = d.Experience_For_Completion;
    Game_Over = d.Game_Over;
    Description_Step_Index = 1;
    Description_Steps = d.Description_Steps;
}

TCampaign_Mission* TCampaign_Missions_List::Get_Mission(int index) const {
    if (index < 1 || index > Count()) return nullptr;
    return missions_[static_cast<std::size_t>(index - 1)].get();
}

TCampaign_Mission* TCampaign_Missions_List::Find_Mission(std::string_view name) const {
    // Scans from the end, so a later mission with the same name hides an earlier one.
    for (int i = Count(); i >= 1; --i)
        if (Same_Text(missions_[static_cast<std::size_t>(i - 1)]->Name, name))
            return missions_[static_cast<std::size_t>(i - 1)].get();
    return nullptr;
}

Mission_Status_Code TCampaign_Missions_List::Mission_Status(std::string_view name) const {
    const TCampaign_Mission* mission = Find_Mission(name);
    if (mission == nullptr) return Mission_Status_Code::None;
    if (mission->Completed) return Mission_Status_Code::Completed;
    if (mission->Failed) return Mission_Status_Code::Failed;
    return Mission_Status_Code::In_Progress;
}

void TCampaign_Missions_List::Complete_Mission(std::string_view name, const TEvent_Context* context) {
    TCampaign_Mission* mission = Find_Mission(name);
    if (mission == nullptr) return;
    // Nothing prevents a repeat: completing again fires the event and plays the sound again, and
    // Failed is left as it was.
    mission->Completed = true;
    // Copied before the event fires, so the name and reward used below do not depend on what the
    // event's handlers do to the mission.
    const std::string mission_name = mission->Name;
    const std::int32_t experience = mission->Experience_For_Completion;
    if (context && context->Campaign) context->Campaign->Events.Event_Mission_Completed(mission_name);
    // Experience needs a character and a world in the context and an existing player ship;
    // otherwise the mission still counts as completed, with no reward.
    if (context && context->Character && context->World && context->World->Player_Ship_Exists())
        context->Character->Add_Experience(experience);
    Play(context, "Mission Completed");
}

void TCampaign_Missions_List::Fail_Mission(std::string_view name, const TEvent_Context* context) {
    TCampaign_Mission* mission = Find_Mission(name);
    if (mission == nullptr) return;
    mission->Failed = true;
    const std::string mission_name = mission->Name;
    if (context && context->Campaign) context->Campaign->Events.Event_Mission_Failed(mission_name);
    Play(context, "Mission Failed");
}

void TCampaign_Missions_List::Set_Mission_Visible(std::string_view name, bool flag, const TEvent_Context* context) {
    TCampaign_Mission* mission = Find_Mission(name);
    if (mission == nullptr) return;
    mission->Visible = flag;
    // Hiding a mission announces nothing.
    if (flag) Announce_New_Mission(context);
}

void TCampaign_Missions_List::Set_Mission_Description_Index(std::string_view name, std::uint16_t index) {
    // The index is stored unchecked; one past the steps makes the description empty.
    if (TCampaign_Mission* mission = Find_Mission(name)) mission->Description_Step_Index = index;
}

TCampaign_Mission& TCampaign_Missions_List::Add_Mission_Copy(const TCampaign_Mission& mission,
                                                             const TEvent_Context* context) {
    // Every copy is stored as the writeable subclass, whatever the argument's type; the assignment
    // copies only the base fields.
    auto copy = std::make_unique<TWriteable_Campaign_Mission>();
    static_cast<TCampaign_Mission&>(*copy) = mission;
    missions_.push_back(std::move(copy));
    if (mission.Visible) Announce_New_Mission(context);
    // The reference points into the copy's own heap object, so later push_backs that move the
    // vector do not move the mission.
    return *missions_.back();
}

bool TCampaign_Missions_List::Load_Missions_From_File(const std::string& file_name) {
    // Cleared first, so a failed load leaves an empty log rather than the old missions; the
    // mission counter is not reset here.
    missions_.clear();
    TDefinition_Set<TMission_Class> definitions;
    TMission_Class_Data_File_Loader loader(file_name, definitions);
    // The failure report is left to Load_And_Report, and the function still returns true.
    if (!Load_And_Report(loader, Error_Headers::Mission_Class)) return true;
    for (int i = 1; i <= definitions.Count(); ++i) {
        const TMission_Class* definition = definitions.Get(i);
        if (definition == nullptr) continue;
        auto mission = std::make_unique<TCampaign_Mission>();
        mission->Copy_From_Definition(*definition);
        missions_.push_back(std::move(mission));
    }
    return true;
}

// Saved and Loaded both run the Fields layout, once to write and once to read.
bool TCampaign_Missions_List::Save_To_Stream(TValue_Writer& w) const { return Saved(w, *this); }

bool TCampaign_Missions_List::Load_From_Stream(TValue_Reader& r) { return Loaded(r, *this); }

}  // namespace vantorex

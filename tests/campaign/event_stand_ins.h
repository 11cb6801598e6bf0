/*
 * Three recorders implement the event engine's world, jobs and message ports by appending each
 * call's arguments to public vectors, so a test can read back what the engine asked for. The world
 * recorder also answers queries from public fields a test sets beforehand. Event_World owns a
 * campaign, a character, those recorders, options and an event context that points at all of them.
 * Its constructor attaches that context to the campaign's event list and hands the character the
 * list and the messages recorder. Add_Event and Add_Mission fill in a record and return the
 * reference the campaign's list gives back for further setup.
 */
#pragma once
// Recording stand-ins for what the event engine reaches, and a world wired to
// a campaign and a character, shared by the event, mission and character tests.

#include <map>
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/character.h"
#include "campaign/event_context.h"
#include "campaign/event_world_port.h"
#include "campaign/jobs_port.h"
#include "campaign/message_port.h"
#include "foundation/game_options.h"
#include "space/ship_component.h"

namespace vantorex::test {

class Recording_World : public TEvent_World_Port {
public:
    // Set to false, every per-ship query below reports nothing: no ship, zero event components and
    // zero free slots.
    bool Ship = true;
    // Each successful Put_Into_Player_Cargo takes one slot; at zero or below the hold refuses.
    int Free_Slots = 10;
    std::map<std::int32_t, int> Event_Components;  // event id -> count aboard
    std::vector<std::string> Ships_In_System;      // event names of live ships
    std::vector<std::string> Known_Classes = {"Ore"};
    std::vector<TShip_Component> Cargo;
    std::vector<TShip_Component> Pods;
    std::vector<std::int32_t> Removed_Event_Ids;

    bool Player_Ship_Exists() const override { return Ship; }
    // The count is 0 with no ship or no entry for the id; with {41: 2}, id 41 gives 2 and id 7
    // gives 0.
    int Player_Event_Component_Count(std::int32_t id) const override {
        const auto found = Event_Components.find(id);
        return Ship && found != Event_Components.end() ? found->second : 0;
    }
    int Player_Free_Cargo_Slots() const override { return Ship ? Free_Slots : 0; }
    // Names compare exactly, and an empty list matches nothing.
    bool Ship_With_Event_Name_In_System(const std::string& name) const override {
        for (const auto& n : Ships_In_System)
            if (n == name) return true;
        return false;
    }
    // Only records the id; Cargo, Free_Slots and Event_Components stay as they were.
    void Remove_Player_Cargo(std::int32_t id) override { Removed_Event_Ids.push_back(id); }
    // Succeeds only for a name listed in Known_Classes ("Ore" by default) and then sets just
    // Class_Name; an unknown name leaves the component untouched.
    bool Make_Component(const std::string& class_name, TShip_Component& component) override {
        for (const auto& known : Known_Classes)
            if (known == class_name) {
                component.Class_Name = class_name;
                return true;
            }
        return false;
    }
    bool Put_Into_Player_Cargo(const TShip_Component& component) override {
        // Refusal depends on Free_Slots alone: with 1 slot the first call stores and leaves 0, and
        // the second returns false.
        if (Free_Slots <= 0) return false;
        --Free_Slots;
        Cargo.push_back(component);
        return true;
    }
    // Records every pod, however full the hold is.
    void Drop_Cargo_Pod_Beside_Player(const TShip_Component& component) override { Pods.push_back(component); }
};

class Recording_Jobs : public TJobs_Port {
public:
    std::vector<std::string> Executed;
    std::vector<std::int32_t> Removed;
    void Execute_Job(const std::string& name) override { Executed.push_back(name); }
    void Remove_Player_Job(std::int32_t id) override { Removed.push_back(id); }
};

class Recording_Messages : public TMessage_Port {
public:
    // Both show calls store caption and text joined by "|", so a test checks a whole message with
    // one comparison.
    std::vector<std::string> Shown;  // "caption|text"
    std::vector<std::string> Boxes;
    std::vector<std::string> Next_Campaigns;
    std::vector<std::string> Sounds;
    std::vector<std::string> Log;
    void Show_Game_Message(const std::string& caption, const std::string& text) override {
        Shown.push_back(caption + "|" + text);
    }
    void Show_Message_Box(const std::string& caption, const std::string& text) override {
        Boxes.push_back(caption + "|" + text);
    }
    void Ask_Next_Campaign(const std::string& name) override { Next_Campaigns.push_back(name); }
    void Play_Interface_Sound(const std::string& name) override { Sounds.push_back(name); }
    void Log_Line(const std::string& line) override { Log.push_back(line); }
};

// A campaign, a character with a small experience table, and the recording
// ports, all wired together.
struct Event_World {
    TCampaign Campaign;
    TCharacter Character;
    Recording_World World;
    Recording_Jobs Jobs;
    Recording_Messages Messages;
    TGame_Options Options;
    TEvent_Context Context;

    Event_World() {
        // Every pointer here is to a member of this same object, so the context is valid only
        // while this object lives.
        Context = {&Campaign, &Character, &World, &Jobs, &Messages, &Options};
        // Attaching the context is what lets event results reach the recorders and the character.
        Campaign.Events.Attach(&Context);
        Character.Events = &Campaign.Events;
        Character.Messages = &Messages;
        // Three entries are added in order: 100, 250, 500.
        for (std::int32_t need : {100, 250, 500}) Character.Experience_Table.Add(need);
        Character.Experience_Added_Past_Last_Level = 400;
        Character.Command_Points_Per_Level = 2;
    }
    // A copy's Context and Character would still point at the original's members, so copying and
    // assignment are deleted.
    Event_World(const Event_World&) = delete;
    Event_World& operator=(const Event_World&) = delete;

    TCampaign_Events_List& Events() { return Campaign.Events; }

    // An enabled event with one result; more are added by the caller.
    TCampaign_Event& Add_Event(const std::string& name, const std::string& conditional = "and",
                               bool permanent = false) {
        TCampaign_Event event;
        event.Name = name;
        event.Enabled = true;
        event.Permanent = permanent;
        event.Conditional = conditional;
        return Events().Add_Event_Copy(event);
    }

    TCampaign_Mission& Add_Mission(const std::string& name, std::int32_t experience = 0, bool visible = true) {
        TCampaign_Mission mission;
        mission.Name = name;
        mission.Displayed_Name = name + " shown";
        mission.Visible = visible;
        mission.Experience_For_Completion = experience;
        // Three steps let mission tests move the step index forward more than once.
        mission.Description_Steps = {"First step", "Second step", "Third step"};
        return Campaign.Missions.Add_Mission_Copy(mission, nullptr);
    }
};

}  // namespace vantorex::test

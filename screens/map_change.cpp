#include "screens/map_change.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "campaign/game_folder.h"
#include "campaign/map_file.h"
#include "campaign/save_file_limits.h"
#include "campaign/save_slots.h"
#include "campaign/saved_game.h"
#include "foundation/debug_log.h"
#include "foundation/flush_later.h"
#include "foundation/game_error.h"
#include "foundation/value_lists.h"
#include "foundation/value_stream.h"
#include "screens/game_session_ports.h"
#include "screens/held_component.h"
#include "screens/held_component_rules.h"
#include "space/fighters.h"
#include "space/ship.h"

namespace vantorex {

namespace fs = std::filesystem;

namespace {

// The player's ship and what it takes along, out of the list and the
// registry while the systems change.
struct TCarried {
    std::unique_ptr<TSpace_Object> Object;
    TShip* Ship = nullptr;
    TWordList Old_IDs;
    std::vector<TShip_Component> Components;  // in the order of Old_IDs
    std::optional<TShip_Component> Held;
};

// The trace of a change of system, step by step as each begins (the
// "Change Maps" section of the debug log).
void Trace(std::string_view step) { Write_Debug_Log(Debug_Section_Change_Maps, step); }

TCarried Take_Out(TGame_State& state, TShip& ship, THeld_Component* hand, const std::function<void()>& copied) {
    Trace("comp_in_hand := TShip_Component.create;");
    TCarried carried;
    TInventory_List& inventory = ship.Inventory();
    Trace("Copy players items from maps list");
    // A record whose component is gone would, renumbered, point at whatever
    // component of the next system has its ID.
    for (int i = inventory.Get_Inventory_Count(); i >= 1; --i)
        if (!inventory.Get_Inventory_Component(state.Registry, i)) inventory.Delete_Record(i);
    for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i) {
        const auto id = static_cast<std::uint16_t>(inventory.Get_Inventory_Component_ID(i));
        if (carried.Old_IDs.Index_Of(id) >= 1) continue;
        carried.Old_IDs.Add(id);
        carried.Components.push_back(*state.Registry.Get_Ship_Component(id));
    }
    Trace("DisplayInv_Ptr_Comp_In_Hand <> nil");
    if (hand && hand->Is_Holding()) {
        if (const TShip_Component* held = hand->Held(state.Registry)) carried.Held = *held;
        const std::uint16_t id = hand->Take();
        if (carried.Held) state.Registry.Delete_Ship_Component(id);
    }
    if (copied) copied();
    for (int k = 1; k <= carried.Old_IDs.Count(); ++k) state.Registry.Delete_Ship_Component(carried.Old_IDs.Get_Item(k));
    Trace("Add_Obj_To_Delete");
    carried.Object = state.Objects->Remove_Object(state.Player_Ship_ID);
    carried.Ship = &ship;
    state.Objects->Purge_Deleted();
    return carried;
}

// Into whatever system the state holds now.
void Put_In(TGame_State& state, TCarried& carried, THeld_Component* hand) {
    Trace("Add_Created_Space_Object");
    state.Player_Ship_ID = state.Objects->Add_Object(std::move(carried.Object));
    Trace("Add Players comps to map");
    TWordList new_ids;
    for (const TShip_Component& component : carried.Components) new_ids.Add(state.Registry.Add_Component(component));
    carried.Ship->Inventory().Remap_Component_IDs(carried.Old_IDs, new_ids);
    Trace("DisplayInv_Add_Comp_To_Hand");
    if (carried.Held) {
        const std::uint16_t id = state.Registry.Add_Component(*carried.Held);
        if (hand) hand->Hold(id);
    }
}

void Progress(const TMap_Change_Setup& setup, int percent) {
    if (setup.Screens) setup.Screens->Show_Progress("Loading Map...", percent);
}

// Reads the system into the list in play and a fresh registry, which
// replaces the one in play only when the whole file was read. The object
// section replaces the list only when it was read whole; a failure after it
// leaves the list holding the new system, which the caller puts right.
std::int32_t Read_System(TGame_State& state, const fs::path& game_folder, const std::string& name) {
    const fs::path file = Find_Game_File(game_folder, name);
    const fs::path path = game_folder / name;
    if (file.empty()) throw Game_Error("Unable to load map \"" + path.string() + "\". (there is no such file)");
    TShip_Component_List registry;
    std::int32_t stardate = 0;
    try {
        Check_Save_File_Size(file, Map_File_Limit, "map");
        TValue_Reader reader = TValue_Reader::Load_From_File(file);
        stardate = Read_Map_File(reader, path.string(), *state.Objects, registry);
    } catch (const Game_Error& error) {
        throw Game_Error("Unable to load map \"" + path.string() + "\". (" + error.what() + ")");
    }
    state.Registry = std::move(registry);
    return stardate;
}

}  // namespace

TMap_Change_Result Move_Player_To_New_Map(TGame_State& state, const TMap_Change_Setup& setup,
                                          const TWarp_Destination& destination) {
    TMap_Change_Result result;
    TCampaign& campaign = state.Campaign;
    auto* ship = dynamic_cast<TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID));
    const TCampaign_Map* target = campaign.Get_Campaign_Map(destination.Map_Number);
    if (!ship || !target) {
        result.Error = !ship ? "The player's ship is not in the system." : "There is no system " +
                                                                            std::to_string(destination.Map_Number) +
                                                                            " to go to.";
        return result;
    }
    Trace(Debug_Log_Start_Line("Move_Player_To_New_Map"));
    TSession_Screens_Port* screens = setup.Screens;
    Trace("TDC_Dlg_Progress.create");
    Trace("Progress = 0");
    Progress(setup, 0);
    if (screens) screens->Stop_Music();

    const int old_map = campaign.Current_Location.Map_Number;
    const fs::path old_file = setup.Game_Folder / Map_File_Name(old_map);
    TCarried carried = Take_Out(state, *ship, setup.Hand, [&] { Progress(setup, 10); });
    Progress(setup, 20);

    // The system left goes into the game folder without waiting for the
    // disk: what survives a crash is the autosave's copy of it, which reaches
    // the disk before slot 10 is swapped (after a crash the game folder is
    // never read before a slot or a new career replaces it). This file's own
    // waits come once the autosave is in place, in frames of their own.
    TFlush_Later game_folder_flush(setup.Game_Folder);

    // The system left, then the one entered; either failing stops the change.
    std::string failure;
    bool list_replaced = false;
    std::int32_t stardate = 0;
    try {
        Trace("Save_Map");
        Save_Map_File(old_file, state.Options.Stardate_Counter, *state.Objects, state.Registry,
                      setup.Save_Ports.Before_File_Write);
        Progress(setup, 40);
        list_replaced = true;  // from here the list may hold part of the new system
        Trace("Load_Map");
        stardate = Read_System(state, setup.Game_Folder, Map_File_Name(destination.Map_Number));
        Progress(setup, 60);
    } catch (const Game_Error& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        if (list_replaced) {
            try {
                state.Options.Map_Stardate_Counter = Load_Map_File(old_file, *state.Objects, state.Registry);
            } catch (const Game_Error& error) {
                failure += std::string(" ") + error.what();
            }
        }
        Put_In(state, carried, setup.Hand);
        ship->Start_Warp_Flash(1);
        ship->Fields().Warp_Value = kWarp_Cool_Down_After_Reload;
        if (screens) {
            screens->Follow_Player_Ship(state.Player_Ship_ID);
            screens->Close_Progress();
            screens->Show_Main_Buttons();
            screens->Play_Music(campaign.Get_Current_Map_Music());
            screens->Show_Error("The warp failed and the ship stays in " + campaign.Current_Location.Map_Display_Name +
                                ". " + failure);
        }
        result.Error = failure;
        Trace(Debug_Log_End_Line("Move_Player_To_New_Map"));
        return result;
    }

    state.Options.Map_Stardate_Counter = stardate;
    state.Map_File_Name = Map_File_Name(destination.Map_Number);
    // The campaign is in the system entered before that system is peopled:
    // its queued objects and waiting ships are looked up by the current map.
    Trace("Set_Current_Location");
    campaign.Set_Current_Location(static_cast<std::uint16_t>(destination.Map_Number), target->Name,
                                  target->Display_Name, destination.Arrival.x, destination.Arrival.y,
                                  destination.Arrival.z);
    if (TQuadrant_Map_System* system = campaign.Galaxy_Map.Find_Quadrant_System(target->Name))
        system->Set_System_Visible(true);
    if (setup.Populate) setup.Populate(state.Options.Stardate_Differs_From(stardate));

    Put_In(state, carried, setup.Hand);
    Clear_Fighter_Lists(*ship);
    Trace("Set_Current_Position");
    ship->Set_Position(destination.Arrival.x, destination.Arrival.y, destination.Arrival.z);
    ship->Set_Destination(kNo_Destination, kNo_Destination);
    ship->Set_Target_ID(0);
    if (screens) screens->Follow_Player_Ship(state.Player_Ship_ID);
    // The arrival flash begins before the autosave, so that a game resumed
    // from it shows the ship flashing in; it starts again (level, timer and
    // sound) once the new system's graphics are in.
    ship->Start_Warp_Flash(1);
    ship->Fields().Warp_Value = kWarp_Cool_Down_On_Arrival;
    Progress(setup, 70);
    result.Moved = true;

    try {
        const THeld_In_Hold_For_Save stowed(setup.Hand, ship);
        Save_Game_To_Slot(setup.Game_Folder, setup.Autosave_Folder, state, Autosave_Description(target->Display_Name),
                          setup.Save_Ports);
        result.Autosaved = true;
    } catch (const Game_Error& error) {
        result.Error = std::string("The autosave failed; slot 10 keeps the game it held. ") + error.what();
        if (screens) screens->Show_Error(result.Error);
    }
    const auto again = [screens] {
        if (screens) screens->Show_Progress_Again();
    };
    again();
    if (std::string why; !game_folder_flush.Flush(&why, again, kWaits_Per_Frame)) {
        const std::string text = "Unable to write " + setup.Game_Folder.string() + ": " + why;
        result.Error += (result.Error.empty() ? "" : " ") + text;
        if (screens) screens->Show_Error(text);
    }

    if (screens) {
        screens->Reload_System_Graphics();
        screens->Follow_Player_Ship(state.Player_Ship_ID);
    }
    ship->Fields().Warp_Value = kWarp_Cool_Down_After_Reload;
    Progress(setup, 100);
    Trace("Sound_Start_Music");
    if (screens) screens->Play_Music(campaign.Get_Current_Map_Music());
    ship->Start_Warp_Flash(1);
    if (screens) screens->Set_Announcement(target->Display_Name, kHUD_White);
    Trace("Set_Main_Buttons_Visible");
    if (screens) {
        screens->Close_Progress();
        screens->Show_Main_Buttons();
    }
    Trace("Event_Player_Enters_System");
    campaign.Events.Event_Player_Enters_System(target->Name);
    Trace(Debug_Log_End_Line("Move_Player_To_New_Map"));
    return result;
}

}  // namespace vantorex

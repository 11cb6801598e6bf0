/*
 * Implements the flight command port over the running game: each call resolves the game state
 * through the root controller's session, then the player's ship through the object list, so every
 * getter falls back to a default (0, 1 or none) when there is no state or ship. Ship commands go
 * straight to the ship. Time rate, radar, readout and grid go to the state's options. Pause and
 * the target-cycle index go to the session, and camera and brightness go to the display and the
 * machine options. The free helpers match quick-use items to a kind, drop the held component in
 * space, and keep the career's and the screens' game options in step.
 */
#include "screens/flight_command_adapter.h"

#include <cmath>
#include <cstddef>

#include "campaign/saved_game.h"
#include "foundation/enumerations.h"
#include "foundation/game_options.h"
#include "foundation/machine_options.h"
#include "screens/dc_main.h"
#include "shell/display_object.h"
#include "screens/held_component.h"
#include "screens/held_component_rules.h"
#include "space/fighters.h"
#include "space/ship.h"
#include "space/space_object_list.h"
#include "ui/interface_sounds.h"

namespace vantorex {

namespace {

// Effect types of the repair items (they add to the amount), and the
// fighter unit's.
constexpr int kShield_Repair_Effect = static_cast<int>(Effect_Type::Shields_Amount);
constexpr int kArmor_Repair_Effect = static_cast<int>(Effect_Type::Armor_Amount);
constexpr int kHull_Repair_Effect = static_cast<int>(Effect_Type::Hull_Amount);
constexpr int kFighter_Effect = static_cast<int>(Effect_Type::Is_Unit);
constexpr std::uint8_t kMine_Weapon = static_cast<std::uint8_t>(Weapon_Type::Mine);
// Compared with an object's Get_Kind() in Objects_Near before the object is cast to a ship.
constexpr std::uint8_t kShip_Kind = 4;
// The light of a pod the player's ship lets go.
constexpr int kPlayer_Drop_Mode = 2;

// The kind arrives as an int and is read as a Quick_Use_Kind. The repair kinds match on effect
// type alone. A mine also needs a ship that lays mines. A fighter needs a working unit effect and
// room in the bay: with Fighter_Bay 2 and two fighters out, it is false. Any other kind is false.
bool Item_Of_Kind(const TShip& ship, const TShip_Component& item, int kind) {
    switch (static_cast<Quick_Use_Kind>(kind)) {
        case Quick_Use_Kind::Shield_Repair: return item.Effects.Has_Effect_Type(kShield_Repair_Effect);
        case Quick_Use_Kind::Armor_Repair: return item.Effects.Has_Effect_Type(kArmor_Repair_Effect);
        case Quick_Use_Kind::Hull_Repair: return item.Effects.Has_Effect_Type(kHull_Repair_Effect);
        case Quick_Use_Kind::Mine: return item.Weapon_Type == kMine_Weapon && ship.Fields().Lays_Mines;
        case Quick_Use_Kind::Fighter:
            return item.Has_Working_Effect(kFighter_Effect) &&
                   ship.Fields().Launched_Fighters.size() < ship.Fields().Fighter_Bay;
        default: return false;
    }
}

double Distance(const D3DVECTOR& a, const D3DVECTOR& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// Without an object list, or when the ID names no ship, there is no ship and the result is false.
// The result stays true whether or not the pod could be made.
bool Drop_Held_In_Space(TGame_State& state, THeld_Component& hand) {
    auto* ship = state.Objects ? dynamic_cast<TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID)) : nullptr;
    if (!ship || !hand.Is_Holding()) return false;
    // A pod the system has no room for leaves the component in the hand.
    DisplayInv_Drop_Comp_In_Space(hand, *ship, kPlayer_Drop_Mode);
    return true;
}

// The three screen-owned fields go into the career first, and then the whole career is copied
// back. Swapping the two steps would overwrite the screens' changes before they were saved. When
// both names refer to the same object, there is nothing to share.
void Share_Game_Options(TGame_Options& career, TGame_Options& screens) {
    if (&career == &screens) return;
    career.Show_FPS = screens.Show_FPS;
    career.Show_Background_Grid = screens.Show_Background_Grid;
    career.Pending_Next_Campaign = screens.Pending_Next_Campaign;
    screens = career;
}

TFlight_Command_Adapter::TFlight_Command_Adapter(TDC_Main& main, TDisplay_Object* display)
    : main_(main), display_(display) {}

// This is looked up on every call, so the adapter follows whatever state the session holds at the
// time; it may be null.
TGame_State* TFlight_Command_Adapter::State() const { return main_.Session().Game_State(); }

// With no display given at construction, the global display object is read at each call.
TDisplay_Object* TFlight_Command_Adapter::Display() const {
    return display_ ? display_ : Display_Object.get();
}

// ID 0 means no object. An object that is not a ship also gives null, through the dynamic_cast.
TShip* TFlight_Command_Adapter::Ship_By_ID(std::uint16_t id) const {
    TGame_State* state = State();
    if (!state || !state->Objects || id == 0) return nullptr;
    return dynamic_cast<TShip*>(state->Objects->Find_By_ID(id));
}

TShip* TFlight_Command_Adapter::Ship() const { return Ship_By_ID(Player_Ship_ID()); }

std::uint16_t TFlight_Command_Adapter::Player_Ship_ID() const {
    const TGame_State* state = State();
    return state ? state->Player_Ship_ID : 0;
}

double TFlight_Command_Adapter::Desired_Speed() const {
    const TShip* ship = Ship();
    return ship ? ship->Fields().Desired_Speed : 0.0;
}

double TFlight_Command_Adapter::Maximum_Speed() const {
    const TShip* ship = Ship();
    return ship ? ship->Fields().Max_Speed : 0.0;
}

void TFlight_Command_Adapter::Set_Desired_Speed(double speed) {
    if (TShip* ship = Ship()) ship->Set_Desired_Speed(speed);
}

double TFlight_Command_Adapter::Desired_Heading() const {
    const TShip* ship = Ship();
    return ship ? ship->Fields().Desired_Heading : 0.0;
}

void TFlight_Command_Adapter::Set_Desired_Heading(double heading) {
    if (TShip* ship = Ship()) ship->Set_Desired_Heading(heading);
}

double TFlight_Command_Adapter::Heading() const {
    const TShip* ship = Ship();
    return ship ? ship->Fields().Heading : 0.0;
}

void TFlight_Command_Adapter::Fire_Weapon_Bank(int bank) {
    if (TShip* ship = Ship()) ship->Fire_Weapon_Bank(bank);
}

// The quick-use list is walked in its own order, and the first item of the kind is used. The
// result is Use_Item's, so a failed use of that item still ends the search. The ID and slot lists
// are parallel, and the walk stops at the shorter one.
bool TFlight_Command_Adapter::Use_First_Comp_Of_Kind(int kind) {
    TShip* ship = Ship();
    if (!ship || !ship->Components()) return false;
    std::vector<std::uint16_t> ids;
    std::vector<int> slots;
    ship->Get_Comps_For_Use(ids, slots);
    for (std::size_t i = 0; i < ids.size() && i < slots.size(); ++i) {
        const TShip_Component* item = ship->Components()->Get_Ship_Component(ids[i]);
        if (item && Item_Of_Kind(*ship, *item, kind)) return ship->Use_Item(ids[i], slots[i]);
    }
    return false;
}

// n counts from 1: n = 1 uses ids[0] with slots[0]. An n past either list does nothing.
void TFlight_Command_Adapter::Use_Comp_For_Use(int n) {
    TShip* ship = Ship();
    if (!ship || n < 1) return;
    std::vector<std::uint16_t> ids;
    std::vector<int> slots;
    ship->Get_Comps_For_Use(ids, slots);
    const auto i = static_cast<std::size_t>(n - 1);
    if (i < ids.size() && i < slots.size()) ship->Use_Item(ids[i], slots[i]);
}

std::uint16_t TFlight_Command_Adapter::Target_ID() const {
    const TShip* ship = Ship();
    return ship ? ship->Get_Target_ID() : 0;
}

void TFlight_Command_Adapter::Set_Target_ID(std::uint16_t id) {
    if (TShip* ship = Ship()) ship->Set_Target_ID(id);
}

bool TFlight_Command_Adapter::Object_Exists(std::uint16_t id) const {
    const TGame_State* state = State();
    return state && state->Objects && state->Objects->Find_By_ID(id) != nullptr;
}

// Each candidate carries its distance from the ship. Only real ships get Is_Ship, and the player's
// own ship is never hostile.
std::vector<TTarget_Candidate> TFlight_Command_Adapter::Objects_Near(double range) const {
    std::vector<TTarget_Candidate> near;
    const TShip* ship = Ship();
    const TGame_State* state = State();
    if (!ship || !state) return near;
    TWordList ids;
    state->Objects->Get_Grid_IDs_Near(ship->Position(), ids, range);
    // The grid's ID list counts from 1 up to Count().
    for (int i = 1; i <= ids.Count(); ++i) {
        const std::uint16_t id = ids.Get_Item(i);
        const TSpace_Object* object = state->Objects->Find_By_ID(id);
        if (!object) continue;
        TTarget_Candidate candidate;
        candidate.ID = id;
        candidate.Distance = Distance(ship->Position(), object->Position());
        // The grid hands over whole cells, whose corners lie well past the
        // reach: a rock half again as far would join the cycle and bury the
        // world the captain is looking for under a field of them.
        if (candidate.Distance > range) continue;
        // The kind is checked first, and the cast then guards against a kind that is not a TShip.
        if (object->Get_Kind() == kShip_Kind) {
            if (const auto* other = dynamic_cast<const TShip*>(object)) {
                candidate.Is_Ship = true;
                candidate.Hostile = other != ship && ship->Is_Hostile_To(*other);
            }
        }
        near.push_back(candidate);
    }
    return near;
}

void TFlight_Command_Adapter::Order_All_Fighters(int order) {
    if (TShip* ship = Ship()) vantorex::Order_All_Fighters(*ship, static_cast<std::uint16_t>(order));
}

// The target counts as the player's fighter only when it is a different ship, is linked, and names
// the player's ship as its carrier. Anything else gives no name, so Recover_This_Fighter stays
// silent.
std::optional<std::string> TFlight_Command_Adapter::Own_Fighter_Target_Name() const {
    const TShip* ship = Ship();
    if (!ship) return std::nullopt;
    const TShip* fighter = Ship_By_ID(ship->Get_Target_ID());
    if (!fighter || fighter == ship || !fighter->Fields().Linked || fighter->Fields().Carrier_ID != ship->Get_ID())
        return std::nullopt;
    return fighter->Get_Ship_Name();
}

// The same test runs again here, so an order is never written to a ship the player does not carry.
void TFlight_Command_Adapter::Set_Target_Fighter_Order(int order) {
    if (!Own_Fighter_Target_Name()) return;
    if (TShip* fighter = Ship_By_ID(Target_ID())) fighter->Fields().Order = static_cast<std::uint16_t>(order);
}

// With no state, this reports level 1, as Radar_Mode and Readout_Mode also report 1.
int TFlight_Command_Adapter::Time_Rate() const {
    const TGame_State* state = State();
    return state ? state->Options.Time_Rate : 1;
}

void TFlight_Command_Adapter::Set_Time_Rate(int level) {
    if (TGame_State* state = State()) state->Options.Time_Rate = static_cast<std::uint8_t>(level);
}

int TFlight_Command_Adapter::Radar_Mode() const {
    const TGame_State* state = State();
    return state ? state->Options.Radar_Mode : 1;
}

void TFlight_Command_Adapter::Set_Radar_Mode(int mode) {
    if (TGame_State* state = State()) state->Options.Radar_Mode = static_cast<std::uint8_t>(mode);
}

int TFlight_Command_Adapter::Readout_Mode() const {
    const TGame_State* state = State();
    return state ? state->Options.Ship_Readout_Layout : 1;
}

void TFlight_Command_Adapter::Set_Readout_Mode(int mode) {
    if (TGame_State* state = State()) state->Options.Ship_Readout_Layout = static_cast<std::uint8_t>(mode);
}

// The grid is the screens' setting (the options dialog's box too).
bool TFlight_Command_Adapter::Show_Grid() const {
    // The screens' options take precedence when they exist. Otherwise the state's copy is read,
    // and no state means no grid.
    if (Game_Options) return Game_Options->Show_Background_Grid;
    const TGame_State* state = State();
    return state && state->Options.Show_Background_Grid;
}

// Both copies are written, so the reader above and the game state agree whichever is present.
void TFlight_Command_Adapter::Set_Show_Grid(bool value) {
    if (Game_Options) Game_Options->Show_Background_Grid = value;
    if (TGame_State* state = State()) state->Options.Show_Background_Grid = value;
}

bool TFlight_Command_Adapter::Paused() const { return main_.Session().Paused(); }

void TFlight_Command_Adapter::Set_Paused(bool value) { main_.Session().Set_Paused(value); }

int TFlight_Command_Adapter::Target_Cycle_Index() const {
    return main_.Session().Target_Cycle_Index();
}

void TFlight_Command_Adapter::Set_Target_Cycle_Index(int index) { main_.Session().Set_Target_Cycle_Index(index); }

// Only the sign of step counts. A step of 0 still reapplies the ambient light and saves. A failed
// save is shown as a HUD message with the error text.
void TFlight_Command_Adapter::Change_Brightness(int step) {
    if (!Machine_Options) return;
    if (step > 0) Machine_Options->Increase_Brightness();
    if (step < 0) Machine_Options->Decrease_Brightness();
    if (TDisplay_Object* display = Display()) display->SetRender_Ambient();
    std::string error;
    if (!Machine_Options->Save_Machine_Options(&error)) Message(error);
}

int TFlight_Command_Adapter::Camera_Mode() const {
    const TDisplay_Object* display = Display();
    return display ? display->Camera_Mode : 0;
}

void TFlight_Command_Adapter::Set_Camera_Mode(int mode) {
    if (TDisplay_Object* display = Display()) display->Set_Camera_Mode(static_cast<std::uint16_t>(mode));
}

// The offsets accumulate on every call and are narrowed to float. distance adds to Camera_Tilt,
// not to a distance field.
void TFlight_Command_Adapter::Move_Camera_Offset(double distance, double height) {
    TDisplay_Object* display = Display();
    if (!display) return;
    display->Camera_Tilt += static_cast<float>(distance);
    display->Camera_Height += static_cast<float>(height);
}

void TFlight_Command_Adapter::Launch_Game_Menu() { main_.Launch_Game_Menu(); }
void TFlight_Command_Adapter::Launch_Galaxy_Map() { main_.Launch_Galaxy_Map(false); }
void TFlight_Command_Adapter::Launch_System_Map() { main_.Launch_System_Map(); }
void TFlight_Command_Adapter::Launch_Mission_Status() { main_.Launch_Mission_Status(); }
void TFlight_Command_Adapter::Launch_Inventory() { main_.Launch_Inventory(); }
void TFlight_Command_Adapter::Launch_Ship_Status() { main_.Launch_Ship_Status(); }

// The hotkey works only when the button would accept a click, meaning it is both visible and
// enabled.
bool TFlight_Command_Adapter::Shuttle_Available() const {
    TDC_Text_Button& shuttle = main_.Shuttle_Button();
    return shuttle.Visible && shuttle.Enabled;
}

// The button's click handler runs with the button's own name, as if it had been pressed.
void TFlight_Command_Adapter::Shuttle_Over() { main_.Shuttle_Button_Click(main_.Shuttle_Button().Name); }

void TFlight_Command_Adapter::Message(const std::string& text) {
    main_.Add_HUD_Message(text, kCommand_Message_Colour);
}

// An ID of 0 from the pick, or an ID no longer in the list, gives no object.
std::optional<TPicked_Object> TFlight_Command_Adapter::Object_Under_Mouse() const {
    const TDisplay_Object* display = Display();
    const TGame_State* state = State();
    if (!display || !state) return std::nullopt;
    const std::uint16_t id = display->Pick_Object_Under_Mouse(Player_Ship_ID());
    const TSpace_Object* object = id ? state->Objects->Find_By_ID(id) : nullptr;
    if (!object) return std::nullopt;
    return TPicked_Object{id, object->Get_Kind()};
}

// This is false when there is no state, no inventory hand, or nothing to drop.
bool TFlight_Command_Adapter::Drop_Held_Component() {
    TGame_State* state = State();
    THeld_Component* hand = main_.Session().Inventory_Hand();
    return state && hand && Drop_Held_In_Space(*state, *hand);
}

// The result is none when the mouse does not meet the plane. Otherwise it is the heading from the
// ship's x and y to the point under the mouse.
std::optional<double> TFlight_Command_Adapter::Heading_To_Mouse() const {
    const TDisplay_Object* display = Display();
    const TShip* ship = Ship();
    if (!display || !ship) return std::nullopt;
    double x = 0.0, y = 0.0;
    if (!display->Mouse_To_Plane(x, y, 0.0)) return std::nullopt;
    return TDisplay_Object::Get_Heading_Angle(ship->Position().x, ship->Position().y, x, y);
}

void TFlight_Command_Adapter::Play_Click() { Play_Interface_Sound("Button Click"); }

}  // namespace vantorex

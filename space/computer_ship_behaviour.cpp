/*
 * Drives a computer-controlled ship. Computer_Ship_Tick adds scaled time to a think timer, and
 * every kAI_Think_Ms it runs Choose_Targets and then Plan_Movement, which reads the target just
 * chosen. It also orders any launched fighters to attack or to hold formation, depending on how
 * far the target is. On every step it may then fire, drop a mine or launch a fighter, each gated
 * by its own field in the ship's run fields. Fighters are built by the maker, added to the
 * context's object list and linked to the carrier. Taking a fighter aboard puts its unit back in
 * cargo and queues the fighter ship's deletion.
 */
#include "space/computer_ship_behaviour.h"

#include <cmath>
#include <string>
#include <utility>

#include "foundation/enumerations.h"
#include "foundation/game_error.h"
#include "foundation/general_routines.h"
#include "space/ai_mind_behaviour.h"
#include "space/campaign_port.h"
#include "space/chatter_port.h"
#include "space/fighters.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/player_port.h"
#include "space/simulation_context.h"
#include "space/sound_port.h"
#include "space/space_object_list.h"
#include "space/space_profile.h"

namespace vantorex {

namespace {

// Distance used when there is no target, so a missing target fails every kFighter_Attack_Range
// (120) test.
constexpr double kFar_Away = 999999.0;
// Facing_Of_Point result that mines require, so a mine is dropped only at a target behind the
// ship.
constexpr int kBehind = 3;
// Mines are dropped only while the target is between 20 and 100 units away, both ends included.
constexpr double kMine_Nearest = 20.0;
constexpr double kMine_Farthest = 100.0;
constexpr int kMine_Weapon = static_cast<int>(Weapon_Type::Mine);

// Null when the ship has no context or object list, or when the ID is 0, which every ID field here
// uses for "none".
const TSpace_Object* Find(const TShip& ship, std::uint16_t id) {
    const TSimulation_Context* context = ship.Context();
    if (!context || !context->Objects || id == 0) return nullptr;
    return context->Objects->Find_By_ID(id);
}

// Null as well when the object exists but is not a ship.
TShip* Find_Ship(const TShip& ship, std::uint16_t id) { return dynamic_cast<TShip*>(const_cast<TSpace_Object*>(Find(ship, id))); }

// kFar_Away stands in for the distance when the ship has no target or the target has gone.
double Target_Distance(const TShip& ship) {
    const TSpace_Object* target = Find(ship, ship.Fields().AI_Target_ID);
    return target ? ship.Distance_To_Object(target) : kFar_Away;
}

// Uses the first hold record whose component passes the test (the item
// leaves the hold only when it really went out).
template <typename Test>
void Use_First(TShip& ship, Test test) {
    TShip_Component_List* registry = ship.Components();
    if (!registry) return;
    const TInventory_List& inventory = ship.Fields().Inventory;
    // Inventory records are numbered from 1 through the count inclusive.
    for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i) {
        const TShip_Component* c = inventory.Get_Inventory_Component(*registry, i);
        if (c && test(*c)) {
            // Only the first matching record is used, and the loop ends after that one Use_Item
            // call whatever it achieves.
            ship.Use_Item(static_cast<std::uint16_t>(inventory.Get_Inventory_Component_ID(i)),
                          inventory.Get_Inventory_Slot(i));
            return;
        }
    }
}

}  // namespace

TComputer_Ship_Behaviour::TComputer_Ship_Behaviour(TFighter_Maker maker) : maker_(std::move(maker)) {
    // Every launch goes through maker_, so a pilot without one is refused at construction instead
    // of failing mid-game.
    if (!maker_) throw Game_Error("The computer pilot was made without a way to make fighters");
}

std::vector<TPort_Binding> TComputer_Ship_Behaviour::Ports() const {
    return {Port_Binding("Fighter_Maker", maker_), Port_Binding("Chatter", chatter_, TPort_Need::Game_Not_Tools)};
}

void TComputer_Ship_Behaviour::Computer_Ship_Tick(TShip& ship, int elapsed_ms) {
    // Marks the AI_Think phase for the whole tick, including the per-step checks below.
    const TPhase_Scope phase(Step_Phase::AI_Think);
    TShip_Fields& f = ship.Fields();
    const TSimulation_Context* context = ship.Context();
    // Nothing at all runs without a context; Plan_Movement and Mind_Destination dereference it
    // without checking.
    if (!context) return;
    if (f.Dying) {
        // A fighter lost in space takes its fighter unit with it.
        Detach_From_Carrier(ship);
        return;
    }
    TShip_Run_Fields& run = ship.Run_Fields();
    // The think timer counts scaled time, while the mine and launch timers below count raw
    // elapsed_ms.
    run.AI_Think_Timer += context->Scale_By_Time_Rate(elapsed_ms);
    if (run.AI_Think_Timer >= kAI_Think_Ms) {
        // Reset to 0 rather than reduced by 300, so time beyond the threshold is dropped.
        run.AI_Think_Timer = 0;
        // Order matters: Plan_Movement and the fighter order below both read the AI_Target_ID that
        // Choose_Targets has just written.
        Choose_Targets(ship);
        Plan_Movement(ship);
        // Example: a target 100 away gives Attack, and no target (kFar_Away) gives Formation.
        if (!f.Launched_Fighters.empty())
            Order_All_Fighters(ship, Target_Distance(ship) <= kFighter_Attack_Range ? Fighter_Order_Attack
                                                                                    : Fighter_Order_Formation);
    }
    // These three run on every step, not only on think steps.
    Autofire_By_Chance(ship);
    if (f.Lays_Mines) Mine_Drop_Check(ship, elapsed_ms);
    // Launching is tried only while fewer fighters are out than the bay holds.
    if (f.Launched_Fighters.size() < f.Fighter_Bay) Fighter_Launch_Check(ship, elapsed_ms);
}

void TComputer_Ship_Behaviour::Choose_Targets(TShip& ship) const {
    TShip_Fields& f = ship.Fields();
    ship.Scan_For_Targets(f.AI_Target_ID, f.AI_Friend_ID);
    // A linked fighter under an attack order takes its carrier's ordered target over its own scan,
    // but only while the carrier still exists.
    if (f.Linked && f.Order == Fighter_Order_Attack && Find(ship, f.Carrier_ID)) f.AI_Target_ID = f.Ordered_Target_ID;
}

D3DVECTOR TComputer_Ship_Behaviour::Mind_Destination(TShip& ship, bool attacking) const {
    TShip_Fields& f = ship.Fields();
    const TSimulation_Context& context = *ship.Context();
    const TSpace_Object* target = Find(ship, f.AI_Target_ID);
    const double d = target ? ship.Distance_To_Object(target) : kFar_Away;
    // Picks script 1 when near and script 0 otherwise. Example: Response_Range 200 and a target at
    // 150 give script 1; with no target, only hunting or an attack order picks it.
    const bool near = d <= f.Response_Range || f.Hunt_Tag > 0 || attacking;
    Set_AI_Type(ship.AI_Mind(), f.AI_Script_Names[near ? 1 : 0], context);
    // The mind starts from the current destination, so it may leave it unchanged.
    double x = f.Destination_X, y = f.Destination_Y;
    const D3DVECTOR at = ship.Position();
    const D3DVECTOR aim = target ? target->Position() : D3DVECTOR{};
    Update_Destination(ship.AI_Mind(), context, kAI_Think_Ms, at.x, at.y, aim.x, aim.y, ship.Radius(),
                       target ? target->Radius() : 0.0, x, y);
    // The destination always lies in the play plane, with z set to 0.
    return D3DVECTOR{static_cast<float>(x), static_cast<float>(y), 0.0f};
}

void TComputer_Ship_Behaviour::Plan_Movement(TShip& ship) const {
    TShip_Fields& f = ship.Fields();
    const TSimulation_Context& context = *ship.Context();
    D3DVECTOR p{};
    // The carrier is looked up only for linked ships with a carrier ID; it is null when that ship
    // is gone or is not a ship.
    const TShip* carrier = f.Linked && f.Carrier_ID > 0 ? Find_Ship(ship, f.Carrier_ID) : nullptr;

    // Precedence runs: fighter orders (attack, return, formation), then guard duty, then patrol,
    // then the mind's own choice.
    if (f.Linked && f.Order == Fighter_Order_Attack && f.Carrier_ID > 0) {
        p = Mind_Destination(ship, true);
    } else if (f.Linked && f.Order == Fighter_Order_Return && f.Carrier_ID > 0) {
        // A returning fighter heads for its recovery slot, and falls back to its mind if the
        // carrier has vanished.
        p = carrier ? Recovery_Point(*carrier, Get_Recovery_Position(*carrier, ship.Get_ID()))
                    : Mind_Destination(ship, false);
    } else if (f.Linked && f.Order == Fighter_Order_Formation && f.Carrier_ID > 0) {
        p = carrier ? Formation_Point(*carrier, Get_Launched_Fighter_Count(*carrier),
                                      Get_Formation_Index(*carrier, ship.Get_ID()))
                    : Mind_Destination(ship, false);
    } else if (f.Guard_Object_ID > 0) {
        // A guard never patrols: it keeps near its charge, or lets its mind fly.
        const TSpace_Object* guarded = Find(ship, f.Guard_Object_ID);
        // Flies straight at the guarded object only when farther than Guard_Distance. Inside that
        // distance, or if the object is gone, the mind chooses.
        p = guarded && ship.Distance_To_Object(guarded) > f.Guard_Distance ? guarded->Position()
                                                                           : Mind_Destination(ship, false);
    } else if (!f.Patrol_Type.empty() && f.Hunt_Tag == 0 && Target_Distance(ship) > f.Response_Range) {
        const D3DVECTOR at = ship.Position();
        const bool set = f.Patrol_X != kNo_Patrol_Point || f.Patrol_Y != kNo_Patrol_Point;
        // A patrol point reached within kPatrol_Reach (80) is cleared so that a new one is picked
        // this same think.
        if (set && std::hypot(at.x - f.Patrol_X, at.y - f.Patrol_Y) <= kPatrol_Reach)
            f.Patrol_X = f.Patrol_Y = kNo_Patrol_Point;
        if (f.Patrol_X == kNo_Patrol_Point && f.Patrol_Y == kNo_Patrol_Point) {
            const TSpace_Object* point = nullptr;
            if (f.Patrol_Type == "warp point to warp point" && context.Objects) {
                point = context.Objects->Random_Warp_Point();
            } else if (f.Patrol_Type == "planet to planet" && context.Objects) {
                point = context.Objects->Random_Planet();
            } else if (f.Patrol_Type == "system circuit") {
                // Without a campaign the map is taken as 1000 by 1000.
                const double w = context.Campaign ? context.Campaign->Map_Width() : 1000.0;
                const double h = context.Campaign ? context.Campaign->Map_Height() : 1000.0;
                const int corner = Random_Range(context.Generator(), 1, 4);
                // Corner 1 gives (50, 50), 2 gives (w−50, 50), 3 gives (50, h−50) and 4 gives
                // (w−50, h−50).
                f.Patrol_X = corner % 2 == 1 ? 50.0 : w - 50.0;
                f.Patrol_Y = corner <= 2 ? 50.0 : h - 50.0;
            }
            if (point) f.Patrol_X = point->Position().x, f.Patrol_Y = point->Position().y;
        }
        // An unknown patrol type, or a list with no such point, leaves the point unset, and the
        // mind then chooses.
        if (f.Patrol_X != kNo_Patrol_Point || f.Patrol_Y != kNo_Patrol_Point)
            p = D3DVECTOR{static_cast<float>(f.Patrol_X), static_cast<float>(f.Patrol_Y), 0.0f};
        else
            p = Mind_Destination(ship, false);
    } else {
        p = Mind_Destination(ship, false);
    }
    ship.Set_Destination(p.x, p.y);
}

void TComputer_Ship_Behaviour::Autofire_By_Chance(TShip& ship) const {
    TShip_Fields& f = ship.Fields();
    TShip_Component_List* registry = ship.Components();
    // Nothing fires without a component list, a target or any inventory.
    if (!registry || f.AI_Target_ID == 0 || f.Inventory.Get_Inventory_Count() == 0) return;
    Game_Random& random = ship.Context()->Generator();
    for (int i = 1; i <= f.Inventory.Get_Inventory_Count(); ++i) {
        // A weapon still reloading cannot fire (Can_Fire_At says so too):
        // asked first, it spares the look-ups of most records on most steps.
        if (f.Inventory.Get_Record_Section(i) < 1 || f.Inventory.Get_Record_Reload(i) != 0.0) continue;
        const TShip_Component* c = f.Inventory.Get_Inventory_Component(*registry, i);
        if (!c || c->Weapon_Type == 0 || !ship.Can_Fire_At(c, i, f.AI_Target_ID)) continue;
        // A ready weapon skips this step on any roll at or above kAutofire_Chance_Below.
        if (Random_Range(random, 1, 100) >= kAutofire_Chance_Below) continue;
        ship.Fire_Weapon(*c, f.AI_Target_ID, ship.Get_Slot_Mount(i));
        // Setting the reload makes the reload test above skip this record until the reload is back
        // to 0.
        f.Inventory.Set_Record_Reload(i, c->Get_Reload_Time());
    }
}

void TComputer_Ship_Behaviour::Mine_Drop_Check(TShip& ship, int elapsed_ms) const {
    TShip_Run_Fields& run = ship.Run_Fields();
    // The timer keeps growing while the conditions fail, so once 2000 ms have passed, a mine goes
    // out on the first step when all of them hold.
    run.Mine_Timer += elapsed_ms;
    const TSpace_Object* target = Find(ship, ship.Fields().AI_Target_ID);
    if (run.Mine_Timer <= kMine_Drop_Interval_Ms || !target) return;
    const double d = ship.Distance_To_Object(target);
    if (ship.Facing_Of_Point(target->Position()) != kBehind || d < kMine_Nearest || d > kMine_Farthest) return;
    // Reset before searching the hold, so the wait restarts even if no mine is carried.
    run.Mine_Timer = 0;
    Use_First(ship, [](const TShip_Component& c) { return c.Weapon_Type == kMine_Weapon; });
}

void TComputer_Ship_Behaviour::Fighter_Launch_Check(TShip& ship, int elapsed_ms) const {
    TShip_Run_Fields& run = ship.Run_Fields();
    // Like the mine timer: after 2000 ms, a launch is tried on the first step with a target within
    // 120.
    run.Fighter_Launch_Timer += elapsed_ms;
    if (run.Fighter_Launch_Timer <= kFighter_Launch_Interval_Ms || Target_Distance(ship) > kFighter_Attack_Range)
        return;
    run.Fighter_Launch_Timer = 0;
    Use_First(ship, [](const TShip_Component& c) {
        // The first hold record whose component has a working Is_Unit effect is used.
        return c.Has_Working_Effect(static_cast<int>(Effect_Type::Is_Unit));
    });
}

bool TComputer_Ship_Behaviour::Launch_Fighter(TShip& ship, const TShip_Component& component) {
    TShip_Fields& f = ship.Fields();
    const TSimulation_Context* context = ship.Context();
    // Refuses when there is no object list or when the bay is already full.
    if (!context || !context->Objects || f.Launched_Fighters.size() >= f.Fighter_Bay) return false;
    const std::uint16_t component_id = component.ID;
    if (component_id == 0) return false;
    std::unique_ptr<TShip> fighter =
        maker_(ship, component, "Fighter " + std::to_string(f.Launched_Fighters.size() + 1));
    if (!fighter) return false;
    const D3DVECTOR at = ship.Position();
    fighter->Set_Position(at.x, at.y, at.z);
    // The reference is taken before ownership moves into the list, so that the new ship can still
    // be linked afterwards.
    TShip& made = *fighter;
    const std::uint16_t id = context->Objects->Add_Object(std::move(fighter));
    // An ID of 0 means the list did not take the fighter, and the launch then reports failure.
    if (id == 0) return false;
    f.Launched_Fighters.push_back(id);
    // Linked only after the list has assigned an ID, recording the carrier and the unit's
    // component ID.
    Link_To_Carrier(made, ship.Get_ID(), component_id);
    if (context->Sound) context->Sound->Play_Sound_At_Position("Put Down Item In Space", at);
    return true;
}

void TComputer_Ship_Behaviour::Take_Fighter_Aboard(TShip& carrier, TShip& fighter) {
    TShip_Fields& f = fighter.Fields();
    const TSimulation_Context* context = carrier.Context();
    // Checks run in order: carrier with a bay, fighter in the carrier's formation, fighter linked
    // to this carrier, and cargo accepting the unit. If any fails, the fighter stays in space
    // untouched.
    if (!context || !context->Objects || carrier.Fields().Fighter_Bay == 0) return;
    if (Get_Formation_Index(carrier, fighter.Get_ID()) < 0) return;
    if (!f.Linked || f.Carrier_ID != carrier.Get_ID()) return;
    if (!carrier.Add_To_Cargo(f.Link_Word)) return;
    // The unit is the carrier's again; the ship that flew it goes.
    f.Linked = false;
    f.Link_Word = 0;
    // Deletion is only queued, while the fighter is dropped from the carrier's lists at once.
    context->Objects->Queue_Deletion(fighter.Get_ID());
    Forget_Fighter(carrier, fighter.Get_ID());
    if (context->Sound) context->Sound->Play_Sound_At_Position("Pick Up Item From Space", carrier.Position());
}

// ---- Chatter

double TComputer_Ship_Behaviour::Speech_Range(const TShip& ship) const {
    const TSimulation_Context* context = ship.Context();
    // Example: a campaign range scale of 1.5 gives a speech range of 150; without a campaign the
    // range is 100.
    return 100.0 * (context && context->Campaign ? context->Campaign->Range_Scale() : 1.0);
}

void TComputer_Ship_Behaviour::Chatter_Tick(TShip& ship, int step_ms) {
    if (!chatter_) return;
    TShip_Run_Fields& run = ship.Run_Fields();
    run.Chatter_Timer += step_ms;
    // Say_Chatter resets the shared timer whenever it speaks, so within this tick only the first
    // successful line is heard.
    if (run.Chatter_Timer <= chatter_->Speech_Check_Interval()) return;
    const TShip_Fields& f = ship.Fields();
    // Example: with Max_Hull 1000, a hull of 250 or less counts as almost dead.
    if (!f.Dying && f.Hull <= 0.25 * f.Max_Hull) Say_Chatter(ship, Speech_Situation::Almost_Dead, f.AI_Target_ID);
    if (f.Dying) Say_Chatter(ship, Speech_Situation::Death_Spin, f.AI_Target_ID);
    const double range = Speech_Range(ship);
    // The target is tried before the friend, and each only within speech range.
    for (const std::uint16_t other : {f.AI_Target_ID, f.AI_Friend_ID}) {
        const TSpace_Object* object = Find(ship, other);
        if (object && ship.Distance_To_Object(object) <= range) Say_Chatter(ship, Speech_Situation::Nearby, other);
    }
}

void TComputer_Ship_Behaviour::Say_Chatter(TShip& ship, Speech_Situation situation, std::uint16_t other_id) {
    // Asked on every hit and shot: the cheap tests first.
    TShip_Run_Fields& run = ship.Run_Fields();
    if (!chatter_ || !ship.Fields().AI_Controlled || run.Chatter_Timer <= chatter_->Speech_Check_Interval()) return;
    const TSimulation_Context* context = ship.Context();
    const TSpace_Object* other = Find(ship, other_id);
    if (!context || !other) return;
    // Lines are spoken only when the player's ship exists and is within speech range of the
    // speaker.
    const TSpace_Object* player = context->Player ? Find(ship, context->Player->Player_Ship_ID()) : nullptr;
    if (!player || ship.Distance_To_Object(player) > Speech_Range(ship)) return;
    const std::uint32_t colour = chatter_->Race_Speech_Colour(ship.Fields().Race_Name);
    // An object that cannot be spoken to uses up the turn all the same.
    const TShip* addressed = dynamic_cast<const TShip*>(other);
    // The friendly flag is the reverse of hostility. A non-ship also resets the timer, while a
    // ship resets it only when Speak reports success.
    if (!addressed || chatter_->Speak(situation, ship, colour, !ship.Is_Hostile_To(*addressed), *addressed))
        run.Chatter_Timer = 0;
}

void TComputer_Ship_Behaviour::Queue_For_Recovery(TShip& carrier, TShip& fighter) {
    // Forwards to the free function of the same name, passing only the fighter's ID.
    vantorex::Queue_For_Recovery(carrier, fighter.Get_ID());
}

}  // namespace vantorex

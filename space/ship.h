#pragma once
// The space object of every ship in a star system: the player's ship and every
// computer-controlled ship, base, fighter and satellite. Its saved values live
// in one plain structure (`TShip_Fields`) that the flight, statistics, combat
// and item code work on; the values rebuilt after a load (timers, the engine
// sound, the waypoint) live in `TShip_Run_Fields`.
//
// Units: positions and distances in play-plane units, angles in radians,
// speeds in units per 20 ms step, times in milliseconds of game time. Facings
// are 1 front, 2 right, 3 rear, 4 left; arrays by facing hold facing f at
// index f - 1.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/text.h"
#include "space/ai_mind.h"
#include "space/inventory_list.h"
#include "space/xfile_object.h"

namespace vantorex {

class TShip_Component_List;

// Ship categories (the value of Get_Category).
inline constexpr std::uint8_t Ship_Category_Ship = 1;
inline constexpr std::uint8_t Ship_Category_Base = 2;
inline constexpr std::uint8_t Ship_Category_Fighter = 3;
inline constexpr std::uint8_t Ship_Category_Satellite = 4;

// Stationary platform types.
inline constexpr std::uint8_t Platform_None = 0;
inline constexpr std::uint8_t Platform_Rotating = 1;
inline constexpr std::uint8_t Platform_Tracking = 2;

// Orders a carrier gives its fighters.
inline constexpr std::uint16_t Fighter_Order_Return = 1;
inline constexpr std::uint16_t Fighter_Order_Attack = 2;
inline constexpr std::uint16_t Fighter_Order_Formation = 3;

// -999 in both coordinates: no patrol point.
inline constexpr double kNo_Patrol_Point = -999.0;
// A record holds at most this many smoke points.
inline constexpr int kMost_Smoke_Points = 5;
// The cargo slots that follow the layout's installed slots.
inline constexpr int kCargo_Slot_Count = 108;

// Resistances, in the order of the resistance arrays.
enum class Ship_Resistance : int {
    Shield_Piercing = 0,
    Armor_Piercing = 1,
    Crew_Toxins = 2,
    Energy_Absorption = 3,
    Psychic_Attack = 4,
    Speed_Reduction = 5,
};

struct TSmoke_Point {
    D3DVECTOR Point{};             // a point of the model
    std::uint16_t Effect = 0;      // its smoke bitmap effect
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Vector(self.Point);
        io.Word(self.Effect);
    }
    friend bool operator==(const TSmoke_Point&, const TSmoke_Point&) = default;
};

// Every value of the ship's saved record, with its default.
struct TShip_Fields {
    std::array<std::string, 8> Class_Texts{};  // [0] is the ship's name
    std::uint16_t Level = 0;
    bool AI_Controlled = false;
    std::uint8_t Category = Ship_Category_Ship;
    std::uint8_t Platform_Type = Platform_None;
    std::array<std::int32_t, 2> Class_Values{};  // [0] is the ship's identifying number

    std::int32_t Hull_Tonnage_Capacity = 0;
    std::int32_t Cargo_Tonnage_Capacity = 0;
    std::int32_t Base_Hull_Tonnage = 0;
    std::int32_t Base_Cargo_Tonnage = 0;
    std::int32_t Armor_Tonnage = 0;
    std::int32_t Shield_Tonnage = 0;
    std::int32_t Weapon_Tonnage = 0;
    std::int32_t Engine_Tonnage = 0;
    std::int32_t Other_Tonnage = 0;
    std::int32_t Installed_Tonnage = 0;
    std::int32_t Cargo_Tonnage_Used = 0;
    std::int32_t Total_Structure = 0;
    double Energy_Use = 0.0;     // the installed weapons' energy per second
    double Component_Sum = 0.0;  // no rule reads it

    std::array<std::int32_t, 4> Max_Armor{};
    std::array<double, 4> Armor{};

    std::uint16_t Target_ID = 0;  // the player's selected target
    double Destination_X = kNo_Destination;
    double Destination_Y = kNo_Destination;
    double Speed = 0.0;
    double Max_Speed = 0.5;
    double Desired_Speed = 0.0;
    double Desired_Heading = 0.0;  // [0, 2π)
    double Steering_Heading = 0.0;
    double Heading = 0.0;  // motion direction (-sin h, cos h)
    double Bank_Angle = 0.0;
    double Third_Angle = 0.0;

    std::array<std::string, 2> Sound_Names{};  // [1] the looping engine sound
    // Rotating portrait, side, overhead, above-behind XY, above-behind Z.
    std::array<std::uint16_t, 5> Viewing_Distances{};
    std::string Event_ID;
    std::uint16_t Intelligence_Category = 0;  // 0 .. 255
    std::string Race_Name;
    bool Does_Attack_Player = false;
    std::uint16_t Race = 0;  // 1 .. 20
    std::uint16_t Guard_Object_ID = 0;
    std::uint16_t Guard_Distance = 0;
    std::int32_t Hunt_Tag = 0;
    std::int32_t Own_Tag = 0;
    double Response_Range = 0.0;
    // Outside the response range, within it.
    std::array<std::string, 2> AI_Script_Names{};
    std::string Patrol_Type;  // lower case once read back
    double Patrol_X = kNo_Patrol_Point;
    double Patrol_Y = kNo_Patrol_Point;

    double Crew = 0.0;
    std::int32_t Max_Crew = 0;
    double Hull = 0.0;
    std::int32_t Max_Hull = 0;
    std::array<double, 4> Shields{};
    std::array<std::int32_t, 4> Max_Shields{};
    double Energy = 0.0;
    std::int32_t Max_Energy = 0;

    double Turn_Rate = 0.04;  // radians per step
    double Acceleration = 0.005;
    double Speed_Cap = 0.5;
    double Base_Acceleration = 0.005;
    double Base_Turn_Rate = 0.04;
    std::int32_t Base_Max_Crew = 0;
    std::int32_t Class_Value = 0;
    std::array<std::int32_t, 4> Base_Max_Shields{};
    std::int32_t Base_Max_Energy = 0;

    std::int32_t Attack_Rating = 0;
    std::int32_t Defense_Rating = 0;
    std::int32_t Reduce_Target_Attack = 0;
    std::int32_t Reduce_Target_Defense = 0;
    std::int32_t Negotiation = 0;

    double Scan_Distance = 0.0;
    double Hull_Regeneration = 0.0;
    double Armor_Regeneration = 0.0;
    double Shield_Regeneration = 0.0;
    double Energy_Regeneration = 0.0;
    double Crew_Regeneration = 0.0;
    double Crew_Death_Rate = 0.0;
    double Radar_Map_Range = 0.0;
    double Base_Radar_Map_Range = 0.0;

    bool Allow_System_Map = false;
    bool Allow_Galaxy_Map = false;
    bool Allow_Target_Readout = false;
    bool Allow_Self_Readout = false;
    bool Allow_Radar_Display = false;
    bool Lays_Mines = false;

    std::uint16_t Fighter_Bay = 0;
    std::vector<std::uint16_t> Launched_Fighters;
    std::vector<std::uint16_t> Recovery_Queue;  // in landing order

    double Shield_Regeneration_From_Damage = 0.0;
    double Energy_Regeneration_From_Damage = 0.0;
    double Base_Attack = 0.0;
    double Base_Defense = 0.0;
    double Base_Hull_Regeneration = 0.0;
    double Base_Armor_Regeneration = 0.0;
    double Base_Shield_Regeneration = 0.0;
    double Base_Energy_Regeneration = 0.0;
    double Base_Crew_Regeneration = 0.0;
    double Base_Crew_Death_Rate = 0.0;

    std::array<std::uint8_t, 6> Resistances{};  // percent 0 .. 95, Ship_Resistance order
    std::uint8_t Damage_Resistance = 0;
    std::array<std::uint8_t, 6> Base_Resistances{};

    std::uint16_t Class_Word = 0;
    // The installed slots of the layout: one entry per slot in each list.
    std::vector<std::uint16_t> Slot_Columns;
    std::vector<std::uint16_t> Slot_Rows;
    // [1] holds each slot's kind: "armor", "engine", "shield", "weapon (light)",
    // "weapon (heavy)" or another.
    std::array<std::vector<std::string>, 3> Slot_Lists{};
    std::array<std::vector<std::uint8_t>, 3> Slot_Byte_Lists{};
    std::vector<std::uint16_t> Slot_Mounts;  // firing point of each slot

    TInventory_List Inventory;

    bool Dying = false;
    std::int32_t Death_Countdown = 0;
    std::int32_t Death_Explosion_Timer = 0;
    double Death_Heading = 0.0;
    double Heading_Tumble_Rate = 0.0;
    double Bank_Tumble_Rate = 0.0;
    double Third_Angle_Tumble_Rate = 0.0;
    std::int32_t Regeneration_Timer = 0;

    std::string Store_ID;
    std::string Talk_Group;
    std::array<std::vector<std::uint16_t>, 2> Word_Lists{};
    std::uint16_t Engine_Glow_Effect = 0;

    bool Smoke_Flag = false;
    std::int32_t Smoke_Timer = 0;
    std::uint16_t Smoke_Point_Count = 0;  // 0 .. 5
    std::array<TSmoke_Point, kMost_Smoke_Points> Smoke_Points{};

    std::int32_t Warp_Value = 0;  // warp cool-down, ms
    std::uint8_t Warp_Flash_State = 0;  // 0 none, 1 warping out, 2 warping in
    std::int32_t Warp_Timer = 0;
    std::uint16_t Warp_Flash_Effect = 0;
    double Warp_Flash_Level = 0.0;  // 0 .. 20

    TAI_Mind AI_Mind;
    std::uint16_t AI_Target_ID = 0;
    std::uint16_t AI_Friend_ID = 0;

    bool Speed_Limited = false;
    double Slow_Level = 0.0;  // 0 .. 100

    bool Linked = false;  // a carrier's fighter
    std::uint16_t Carrier_ID = 0;
    std::uint16_t Link_Word = 0;  // the fighter-unit component it was launched from
    std::uint16_t Order = 0;      // Fighter_Order_*
    std::uint16_t Ordered_Target_ID = 0;
    std::int32_t No_Collision_Time = 0;

    // The ship's saved record after the mesh object's, in the record's order;
    // a new field is one line here, where the record keeps it.
    template <class Self, class Io>
    static void Fields(Self& f, Io& io) {
        // The class: its texts, level, control, category and values; the target.
        io.String(f.Class_Texts);
        io.Word(f.Level);
        io.Bool(f.AI_Controlled);
        io.Byte(f.Category, f.Platform_Type);
        io.Integer(f.Class_Values);
        io.Word(f.Target_ID);
        // Tonnages, energy use and armour by facing.
        io.Integer(f.Hull_Tonnage_Capacity, f.Cargo_Tonnage_Capacity, f.Base_Hull_Tonnage, f.Base_Cargo_Tonnage,
                   f.Armor_Tonnage, f.Shield_Tonnage, f.Weapon_Tonnage, f.Engine_Tonnage, f.Other_Tonnage,
                   f.Installed_Tonnage, f.Cargo_Tonnage_Used, f.Total_Structure);
        io.Float(f.Energy_Use, f.Component_Sum);
        for (std::size_t i = 0; i < 4; ++i) {
            io.Integer(f.Max_Armor[i]);
            io.Float(f.Armor[i]);
        }
        // Movement: destination, speeds, turning and attitude.
        io.Float(f.Destination_X, f.Destination_Y, f.Turn_Rate, f.Acceleration, f.Speed, f.Max_Speed, f.Desired_Speed,
                 f.Desired_Heading, f.Speed_Cap, f.Base_Acceleration, f.Base_Turn_Rate, f.Steering_Heading, f.Heading,
                 f.Bank_Angle, f.Third_Angle);
        // Sounds, viewing distances, event, intelligence and race.
        io.String(f.Sound_Names);
        io.Word(f.Viewing_Distances);
        io.String(f.Event_ID);
        io.Byte(f.Intelligence_Category);
        io.String(f.Race_Name);
        io.Bool(f.Does_Attack_Player);
        // Guarding, hunting and patrolling.
        io.Word(f.Race, f.Guard_Object_ID, f.Guard_Distance);
        io.Integer(f.Hunt_Tag, f.Own_Tag);
        io.Float(f.Response_Range);
        io.String(f.AI_Script_Names, f.Patrol_Type);
        io.On_Read(f, [](auto& read) { read.Patrol_Type = Lower_Case(read.Patrol_Type); });
        io.Float(f.Patrol_X, f.Patrol_Y);
        // Crew, hull, shields and energy with their maximums.
        io.Float(f.Crew);
        io.Integer(f.Max_Crew);
        io.Float(f.Hull);
        io.Integer(f.Max_Hull);
        for (std::size_t i = 0; i < 4; ++i) {
            io.Float(f.Shields[i]);
            io.Integer(f.Max_Shields[i]);
        }
        io.Float(f.Energy);
        io.Integer(f.Max_Energy);
        // Base maximums and ratings.
        io.Integer(f.Base_Max_Crew, f.Class_Value, f.Base_Max_Energy, f.Base_Max_Shields);
        io.Integer(f.Attack_Rating, f.Defense_Rating, f.Reduce_Target_Attack, f.Reduce_Target_Defense, f.Negotiation);
        // Scanning and regeneration, what the components allow, fighters.
        io.Float(f.Scan_Distance, f.Hull_Regeneration, f.Armor_Regeneration, f.Shield_Regeneration,
                 f.Energy_Regeneration, f.Crew_Regeneration, f.Crew_Death_Rate, f.Radar_Map_Range,
                 f.Base_Radar_Map_Range);
        io.Bool(f.Allow_System_Map, f.Allow_Galaxy_Map, f.Allow_Target_Readout, f.Allow_Self_Readout,
                f.Allow_Radar_Display, f.Lays_Mines);
        io.Word(f.Fighter_Bay, f.Launched_Fighters, f.Recovery_Queue);
        // Base rates and resistances.
        io.Float(f.Shield_Regeneration_From_Damage, f.Energy_Regeneration_From_Damage, f.Base_Attack, f.Base_Defense,
                 f.Base_Hull_Regeneration, f.Base_Armor_Regeneration, f.Base_Shield_Regeneration,
                 f.Base_Energy_Regeneration, f.Base_Crew_Regeneration, f.Base_Crew_Death_Rate);
        io.Byte(f.Resistances, f.Damage_Resistance, f.Base_Resistances);
        // The slot layout and the inventory. The per-slot lists are read by
        // slot number: each must hold one entry per installed slot, or code
        // that walks the layout would read past its end.
        io.Word(f.Class_Word, f.Slot_Columns, f.Slot_Rows);
        io.String(f.Slot_Lists);
        io.Byte(f.Slot_Byte_Lists);
        io.Word(f.Slot_Mounts);
        io.Check([&] { Check_Slot_Lists(f); });
        io.Record(f.Inventory);
        // Dying, regeneration timer, store, talk group, engine glow.
        io.Bool(f.Dying);
        io.Integer(f.Death_Countdown, f.Death_Explosion_Timer);
        io.Float(f.Death_Heading, f.Heading_Tumble_Rate, f.Bank_Tumble_Rate, f.Third_Angle_Tumble_Rate);
        io.Integer(f.Regeneration_Timer);
        io.String(f.Store_ID, f.Talk_Group);
        io.Word(f.Word_Lists, f.Engine_Glow_Effect);
        // Smoke: never more points than the table holds.
        io.Bool(f.Smoke_Flag);
        io.Integer(f.Smoke_Timer);
        const std::size_t smoke_points = io.Count(f.Smoke_Point_Count, kMost_Smoke_Points);
        for (std::size_t i = 0; i < smoke_points; ++i) io.Record(f.Smoke_Points[i]);
        // Warping, the AI, speed limits, the carrier link and orders.
        io.Integer(f.Warp_Value);
        io.Byte(f.Warp_Flash_State);
        io.Integer(f.Warp_Timer);
        io.Word(f.Warp_Flash_Effect);
        io.Float(f.Warp_Flash_Level);
        io.Record(f.AI_Mind);
        io.Word(f.AI_Target_ID, f.AI_Friend_ID);
        io.Bool(f.Speed_Limited);
        io.Float(f.Slow_Level);
        io.Bool(f.Linked);
        io.Word(f.Carrier_ID, f.Link_Word, f.Order, f.Ordered_Target_ID);
        io.Integer(f.No_Collision_Time);
    }
    // Raises Game_Error when a per-slot list disagrees with the slot count.
    static void Check_Slot_Lists(const TShip_Fields& f);

    friend bool operator==(const TShip_Fields&, const TShip_Fields&) = default;
};

// What a ship keeps only while it flies: rebuilt (timers drawn afresh) when a
// saved system is read.
struct TShip_Run_Fields {
    double Waypoint_X = 0.0;
    double Waypoint_Y = 0.0;
    std::int32_t AI_Think_Timer = 0;         // drawn 1 .. 300
    std::int32_t Proximity_Event_Timer = 0;  // drawn 0 .. 5 seconds
    std::int32_t Path_Timer = 0;             // drawn 0 .. 5 steps
    std::int32_t Engine_Sound_Handle = 0;    // 0 none
    D3DVECTOR Engine_Sound_Position{};
    std::int32_t Autofire_Timer = 0;  // drawn 0 .. 500
    std::int32_t Chatter_Timer = 0;   // drawn 0 .. 1000
    std::int32_t Mine_Timer = 0;
    std::int32_t Fighter_Launch_Timer = 0;
    D3DVECTOR Carrier_Position{};
};

class TShip : public TXFile_Object {
public:
    // With a context: the AI mind takes the campaign's map size (1000 x 1000
    // without a campaign port) and the run timers are drawn from the
    // context's generator. Without one (a ship about to be read from a saved
    // system) the timers are drawn when the list gives it its context.
    explicit TShip(const TSimulation_Context* context = nullptr);
    ~TShip() override;

    // ---- Space-object operations
    std::uint8_t Get_Kind() const override;
    std::uint8_t Get_Category() const override { return fields_.Category; }
    double Get_Heading() const override { return fields_.Heading; }
    double Get_Angle_2() const override { return fields_.Bank_Angle; }
    double Get_Angle_3() const override { return fields_.Third_Angle; }
    double Get_Speed() const override { return fields_.Speed; }
    // A linked fighter passes through everything while its no-collision time
    // lasts.
    bool Can_Collide() const override;
    void Set_Context(const TSimulation_Context* context) override;
    // The parent's Set_Model; with `create`, the engine glow effect is looked
    // up ("Engine Glow Standard"). A missing effect keeps the field, and is
    // reported once per effect name, not once per ship.
    void Set_Model(const std::string& xfile_name, const std::string& texture_name, const std::string& extra_name,
                   bool create) override;
    // Unless dying, the ship flies to (x, y).
    void Set_Destination(double x, double y) override;
    // The AI target for computer-controlled ships, the selected target for
    // the player's.
    std::uint16_t Get_Target_ID() const override;
    // (-sin h, cos h, 0) × the speed scaled by the time rate.
    D3DVECTOR Get_Velocity() const override;
    bool Is_Returning_To(std::uint16_t carrier_id) const override;
    std::int32_t Get_Ship_Number() const override { return fields_.Class_Values[0]; }
    std::string Get_Ship_Name() const override { return fields_.Class_Texts[0]; }
    void Hash_State(TState_Hasher& hasher) const override;

    // ---- Flight and the step (ship_update.cpp)
    // Acts once the age has reached a step: timers, regeneration, smoke, the
    // warp flash, proximity events, the computer pilot and autofire (through
    // the behaviour port), steering, speed, banking, movement, the engine
    // sound, ramming and the death sequence.
    void Update(int elapsed_ms) override;
    // Clamped to 0 .. the maximum speed, then limited for load and slowing.
    void Set_Desired_Speed(double speed);
    // Brought into [0, 2π).
    void Set_Desired_Heading(double heading);
    // 1 warping out (the flash fades from 20), 2 warping in (it grows from 0).
    void Start_Warp_Flash(std::uint8_t state);
    bool Is_Warp_Flash_Finished() const { return fields_.Warp_Flash_State == 0; }
    // Turns by at most the scaled turn rate toward the point (a computer
    // ship) or the desired heading (the player's ship), the short way round.
    void Turn_Toward(double x, double y);
    void Steer();
    void Control_Speed();
    void Bank();
    void Move();
    void Update_Engine_Sound();
    void Stop_Engine_Sound();
    void Regenerate();
    void Update_Damage_Smoke();
    // k smoke points (0 .. 5); 0, or a dying ship, clears the smoke.
    void Set_Smoke_Points(int count);
    void Emit_Smoke();
    void Update_Warp_Flash();
    // Within 100 of the player's ship, every 5 seconds of game time.
    void Proximity_Events(int elapsed_ms);
    // Strikes whatever the ship runs into this step; true when it did.
    bool Check_Ram_Collision();
    void Progress_Death();
    void Death_Explosions();
    void Final_Explosion();
    // The carrier of a returning fighter comes for it when it is close.
    void Land_On_Carrier();

    // ---- Combat (ship_combat.cpp)
    // A hit of a damage type (1 .. 11) at a point: resistances, the shields
    // of the facing hit, armor, the special effects and the internal
    // components, then the statistics again; a hit that leaves no hull or no
    // crew starts the ship's death. A dying ship ignores hits.
    void Take_Hit(std::uint16_t attacker_id, std::uint8_t damage_type, double damage,
                  const D3DVECTOR& point) override;
    bool Has_Shields() const override { return true; }
    // The shields of the facing the point lies on.
    double Shield_Strength_Toward(const D3DVECTOR& point) const override;
    // Friend or foe. Rules that need the player's ship treat a pair as not
    // hostile while the player's ship is not in the system.
    bool Is_Hostile_To(const TShip& other) const;
    // An enemy and a friend within 100 × the campaign's range scale, each
    // drawn at random from the first ten found; 0 for none.
    void Scan_For_Targets(std::uint16_t& enemy_id, std::uint16_t& friend_id) const;
    // The nearest object within range whose category the flags (index 1 ..
    // 19) allow: a ship only when hostile and not dying, a torpedo only when
    // it homes on this ship. 0 when there is none.
    std::uint16_t Find_Nearest_Target(const std::array<bool, 20>& target_flags, double range) const;
    // The firing point of inventory record i: the slot's mount, 1 when the
    // slot has none.
    int Get_Slot_Mount(int record) const;
    bool In_Firing_Arc(const TSpace_Object& target, int mount) const override;
    bool Can_Fire_At(const TShip_Component* component, int record, std::uint16_t target_id) const;
    bool Weapon_Bank_Can_Fire(int bank) const;
    // Fires every ready weapon of the bank that bears on the selected target.
    void Fire_Weapon_Bank(int bank);
    // Hands the shot to Launch_Weapon (weapon_launch.h).
    void Fire_Weapon(const TShip_Component& component, std::uint16_t target_id, int mount);
    // The shots this ship has put into space since it was made or read;
    // neither saved nor part of the game's state (scripted play counts them).
    std::uint32_t Shots_Fired() const { return shots_fired_; }
    // Percent 5 .. 95; 0 when the target is gone.
    int Hit_Chance(std::uint16_t target_id) const;
    void Autofire_Tick(int elapsed_ms);
    // 1 front, 2 right, 3 rear, 4 left.
    int Facing_Of_Point(const D3DVECTOR& point) const;
    // The facing's armor plates take the damage in turn; answers what is left.
    double Armor_Hit(int facing, double damage);
    // The hull components take the damage line by line across the layout from
    // the side hit. Ends when the damage is spent or nothing is left to hit.
    void Internal_Damage(int facing, double damage);
    std::int32_t Kill_Experience(const TShip& attacker) const;

    // ---- Items, repairs and cargo (ship_items.cpp)
    // Uses the carried component in the slot: an amount item (energy, hull,
    // shields, crew, armor) is spent and leaves the hold and the registry; a
    // mine or a fighter unit leaves the hold only when the behaviour port laid
    // or launched it. True when the item was used.
    bool Use_Item(std::uint16_t component_id, int slot);
    // The carried components usable now, with their slots.
    void Get_Comps_For_Use(std::vector<std::uint16_t>& ids, std::vector<int>& slots) const;
    // The first empty of the 108 cargo slots takes the component; false when
    // all are full.
    bool Add_To_Cargo(std::uint16_t component_id) override;
    int Count_Free_Cargo_Slots() const;
    // One radius behind the ship.
    void Get_Drop_Point(D3DVECTOR& point) const;
    bool Has_Event_Components(std::int32_t event_id, int n) const;
    void Remove_Event_Components(std::int32_t event_id);
    void Repair_Ship_Fully();
    // Mode 1 fills crew and energy and repairs armor and hull, mode 2 the
    // cargo, by priority, while the budget lasts.
    void Repair_By_Priority(int mode, std::int32_t budget, double cost_per_damage_point);
    // The whole price of a repair in the mode, or the funds when they fall
    // short (and `affordable` is false then).
    std::int32_t Get_Repair_Cost(int mode, std::int32_t funds, double hull_unit_cost, double energy_unit_cost,
                                 double crew_unit_cost, double cargo_unit_cost, bool& affordable) const;
    void Recharge_Shields() { Fill_Shields(); }
    // Spreads the repair points over the damaged components of the section,
    // priority 1 first, one point each per pass.
    void Repair_Section(std::uint8_t section, double amount);
    // The repair of Repair_Section without the recalculation: true when some
    // component's whole damage changed (the recalculation reads the damage
    // in whole points only, so otherwise it would find what it found last).
    bool Repair_Section_Points(TShip_Component_List& registry, std::uint8_t section, double amount);
    // Spills the hold (and a tenth of the installed components, by chance)
    // into space through the behaviour port; everything else leaves the
    // registry, and the inventory is empty after.
    void Drop_Cargo();

    // ---- Statistics (ship_statistics.cpp)
    // Recomputes every value that follows from the installed components, the
    // base values and, for the player's ship, the character's ratings. Reads
    // the components through the context's registry (none without one). One
    // walk over the inventory serves every sum, so it is cheap enough to run
    // on every hit.
    void Recalculate_Ship_Stats();
    // Asks memory for what the recalculation reads (each component's first
    // two lines, its abilities, its slot's kind) all at once, so the misses
    // overlap instead of coming one after the other in the recalculation's
    // walk. Changes nothing.
    void Prefetch_For_Recalculation() const;
    // Zeroes the tonnages, structure, energy use, hull and armor, and sums
    // them again over the inventory by section and slot kind.
    void Count_Component_Kinds();
    // The summed amount of the effect over the installed components (slot up
    // to the slot count); for one facing (1 .. 4).
    double Sum_Ability(int effect_type) const;
    double Sum_Ability_For_Facing(int effect_type, int facing) const;
    bool Has_Installed_Effect(int effect_type) const;
    // 2 with phased shields alone ("Phased Shields Maximum" above 0 and
    // "Shields Maximum" exactly 0), else 1.
    int Get_Shield_Kind() const;
    // Propulsion base shared by the layout's engine slots; 0 without one.
    double Engine_Propulsion() const;
    // Caps the desired speed for an overloaded hold and for slowing damage,
    // setting the speed-limited flag when either applies.
    void Limit_Desired_Speed();
    // One-line ability getters for the screens.
    std::int32_t Get_Resistance_Bonus(Ship_Resistance resistance) const;
    std::int32_t Get_Facing_Shield_Capacity(int facing) const;
    std::int32_t Get_Energy_Capacity() const;
    std::int32_t Get_Crew_Capacity() const;
    std::int32_t Get_Attack_Bonus() const;
    std::int32_t Get_Defense_Bonus() const;
    std::int32_t Get_Negotiation() const;
    std::int32_t Get_Reduce_Target_Attack() const;
    std::int32_t Get_Reduce_Target_Defense() const;
    double Get_Hull_Regeneration() const;
    double Get_Armor_Regeneration() const;
    double Get_Shield_Regeneration() const;
    double Get_Energy_Regeneration() const;
    double Get_Crew_Regeneration() const;
    double Get_Crew_Death_Rate() const;
    double Get_Propulsion_Bonus() const;
    double Get_Acceleration_Bonus() const;
    double Get_Turn_Rate_Bonus() const;
    std::int32_t Get_Damage_Resistance() const;
    double Get_Radar_Range_Bonus() const;
    std::int32_t Get_Hull_Tonnage_Bonus() const;
    std::int32_t Get_Cargo_Tonnage_Bonus() const;
    double Get_Scan_Distance() const;
    // Whether the ship is the player's (the player port names its ID).
    bool Is_Player_Ship() const;

    // ---- Small operations
    void Set_Target_ID(std::uint16_t id) { fields_.Target_ID = id; }
    // Facing f of 1 .. 4; another f raises EListError. Armor is truncated to
    // whole units.
    std::int32_t Get_Facing_Max_Armor(int facing) const;
    std::int32_t Get_Facing_Armor(int facing) const;
    double Get_Facing_Shield(int facing) const;
    std::int32_t Get_Facing_Max_Shield(int facing) const;
    void Set_Base_Max_Shield(int facing, std::int32_t amount);
    void Fill_Crew() { fields_.Crew = fields_.Max_Crew; }
    void Fill_Energy() { fields_.Energy = fields_.Max_Energy; }
    void Fill_Shields();
    // Each adds and caps at the maximum.
    void Add_Crew(double amount);
    void Add_Energy(double amount);
    void Add_Facing_Shield(int facing, double amount);
    void Set_Race(std::uint16_t race) { fields_.Race = race; }
    void Set_Guard(std::uint16_t object_id, std::uint16_t distance) {
        fields_.Guard_Object_ID = object_id, fields_.Guard_Distance = distance;
    }
    // The number of installed slots of the layout (cargo slots follow them).
    int Slot_Count() const { return static_cast<int>(fields_.Slot_Columns.size()); }
    // The registry the ship's components live in (the context's), or null.
    TShip_Component_List* Components() const;

    // ---- Fields
    bool Load_From_Stream(TValue_Reader& reader) override;
    TShip_Fields& Fields() { return fields_; }
    const TShip_Fields& Fields() const { return fields_; }
    TShip_Run_Fields& Run_Fields() { return run_; }
    const TShip_Run_Fields& Run_Fields() const { return run_; }
    TInventory_List& Inventory() { return fields_.Inventory; }
    const TInventory_List& Inventory() const { return fields_.Inventory; }
    TAI_Mind& AI_Mind() { return fields_.AI_Mind; }
    const TAI_Mind& AI_Mind() const { return fields_.AI_Mind; }

    // The ship's own record alone (after the mesh object's).
    void Save_Ship_Record(TValue_Writer& writer) const;

protected:
    // The mesh object's record, then the ship's fields (TShip_Fields). A
    // damaged ship record (a short stream, a smoke-point count above 5, slot
    // lists of different lengths, a value that does not fit its field) raises
    // Game_Error and leaves the ship as it was.
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;

private:
    void Draw_Run_Timers();
    // The shot of a weapon of types 1 .. 4 made and added to the list, with
    // its own line of chatter when it flies.
    void Launch_Shot(const TShip_Component& component, std::uint16_t target_id, int mount);

    TShip_Fields fields_;
    TShip_Run_Fields run_;
    bool run_timers_drawn_ = false;
    std::uint32_t shots_fired_ = 0;
};

// The class the campaign creator makes; the same ship in every way.
class TWriteable_Ship : public TShip {
public:
    using TShip::TShip;
};

// Registers the ship's maker with the kind factory. The game calls it once at
// start-up, before any system is read.
void Register_Ship_Kind();

// Forgets which missing effects have been reported (a new campaign's content
// may lack them again).
void Forget_Reported_Ship_Effects();

}  // namespace vantorex

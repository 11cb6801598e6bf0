/*
 * Gives every field of a ship's field block a value of its own, drawn mostly from one running
 * count, so a save-and-load round trip shows any field it skips, swaps or truncates. Whole-number
 * fields take the next count and real fields the next count plus a quarter, with some negated.
 * Lists, text, flags, the inventory and the AI mind get fixed contents, with empty entries and
 * range limits among them.
 */
#pragma once
// A ship with every saved value away from its default, so a value the record
// drops or misplaces shows. Shared by the ship tests.

#include <cstdint>
#include <string>

#include "space/ship.h"

namespace vantorex::test {

inline void Fill_Every_Ship_Field(TShip& ship) {
    TShip_Fields& f = ship.Fields();
    // One counter feeds both lambdas, so no two numbered fields share a value. The extra 0.25
    // makes a real saved as a whole number lose its fraction, which then shows.
    int n = 0;
    auto next = [&n]() { return ++n; };
    auto real = [&n]() { return ++n + 0.25; };
    // Each class text carries its own number, so two texts written in swapped order differ.
    for (std::size_t i = 0; i < f.Class_Texts.size(); ++i) f.Class_Texts[i] = "Text " + std::to_string(next());
    f.Level = static_cast<std::uint16_t>(next());
    f.AI_Controlled = true;
    f.Category = Ship_Category_Base;
    f.Platform_Type = Platform_Tracking;
    // A braced list evaluates left to right, so the first value is the lower count and the second
    // is negative, which shows a lost sign.
    f.Class_Values = {next(), -next()};
    // Pointers to the fields let one loop give each field the next count, in the listed order.
    for (std::int32_t* v : {&f.Hull_Tonnage_Capacity, &f.Cargo_Tonnage_Capacity, &f.Base_Hull_Tonnage,
                            &f.Base_Cargo_Tonnage, &f.Armor_Tonnage, &f.Shield_Tonnage, &f.Weapon_Tonnage,
                            &f.Engine_Tonnage, &f.Other_Tonnage, &f.Installed_Tonnage, &f.Cargo_Tonnage_Used,
                            &f.Total_Structure})
        *v = next();
    f.Energy_Use = real();
    f.Component_Sum = real();
    // The four facings are filled interleaved, so each facing's armor, shields and maxima differ
    // from one another and from the other facings.
    for (std::size_t i = 0; i < 4; ++i) {
        f.Max_Armor[i] = next();
        f.Armor[i] = real();
        f.Shields[i] = real();
        f.Max_Shields[i] = next();
        f.Base_Max_Shields[i] = next();
    }
    f.Target_ID = static_cast<std::uint16_t>(next());
    // Every real field here gets a distinct count with a quarter fraction.
    for (double* v : {&f.Destination_X, &f.Destination_Y, &f.Speed, &f.Max_Speed, &f.Desired_Speed,
                      &f.Desired_Heading, &f.Steering_Heading, &f.Heading, &f.Bank_Angle, &f.Third_Angle,
                      &f.Response_Range, &f.Patrol_X, &f.Patrol_Y, &f.Crew, &f.Hull, &f.Energy, &f.Turn_Rate,
                      &f.Acceleration, &f.Speed_Cap, &f.Base_Acceleration, &f.Base_Turn_Rate, &f.Scan_Distance,
                      &f.Hull_Regeneration, &f.Armor_Regeneration, &f.Shield_Regeneration, &f.Energy_Regeneration,
                      &f.Crew_Regeneration, &f.Crew_Death_Rate, &f.Radar_Map_Range, &f.Base_Radar_Map_Range,
                      &f.Shield_Regeneration_From_Damage, &f.Energy_Regeneration_From_Damage, &f.Base_Attack,
                      &f.Base_Defense, &f.Base_Hull_Regeneration, &f.Base_Armor_Regeneration,
                      &f.Base_Shield_Regeneration, &f.Base_Energy_Regeneration, &f.Base_Crew_Regeneration,
                      &f.Base_Crew_Death_Rate, &f.Death_Heading, &f.Heading_Tumble_Rate, &f.Bank_Tumble_Rate,
                      &f.Third_Angle_Tumble_Rate, &f.Warp_Flash_Level, &f.Slow_Level})
        *v = real();
    f.Sound_Names = {"hum.wav", "Engine Loop"};
    for (std::uint16_t& d : f.Viewing_Distances) d = static_cast<std::uint16_t>(next());
    f.Event_ID = "Convoy Leader";
    f.Intelligence_Category = 200;
    f.Race_Name = "Qarth";
    f.Does_Attack_Player = true;
    f.Race = 7;
    f.Guard_Object_ID = static_cast<std::uint16_t>(next());
    f.Guard_Distance = static_cast<std::uint16_t>(next());
    f.Hunt_Tag = next();
    // Negated so that the tag's sign must survive.
    f.Own_Tag = -next();
    f.AI_Script_Names = {"Far Script", "Near Script"};
    f.Patrol_Type = "system circuit";
    f.Max_Crew = next();
    f.Max_Hull = next();
    f.Max_Energy = next();
    f.Base_Max_Crew = next();
    f.Class_Value = next();
    f.Base_Max_Energy = next();
    for (std::int32_t* v :
         {&f.Attack_Rating, &f.Defense_Rating, &f.Reduce_Target_Attack, &f.Reduce_Target_Defense, &f.Negotiation})
        *v = next();
    for (bool* b : {&f.Allow_System_Map, &f.Allow_Galaxy_Map, &f.Allow_Target_Readout, &f.Allow_Self_Readout,
                    &f.Allow_Radar_Display, &f.Lays_Mines})
        *b = true;
    f.Allow_Galaxy_Map = false;  // not all alike, so an order slip shows
    f.Fighter_Bay = 4;
    f.Launched_Fighters = {31, 32, 33};
    // The queue names launched fighters in another order, so its own order must be kept.
    f.Recovery_Queue = {33, 31};
    for (std::size_t i = 0; i < 6; ++i) {
        // Each of the six resistances differs, and the base values sit apart from the current
        // ones.
        f.Resistances[i] = static_cast<std::uint8_t>(10 + i);
        f.Base_Resistances[i] = static_cast<std::uint8_t>(50 + i);
    }
    f.Damage_Resistance = 95;
    f.Class_Word = 0xBEEF;
    f.Slot_Columns = {10, 20, 30};
    f.Slot_Rows = {5, 5, 6};
    // The empty middle entry checks that an empty string keeps its place in a list.
    f.Slot_Lists = {std::vector<std::string>{"Bow", "Port", "Engine Room"},
                    std::vector<std::string>{"weapon (light)", "armor", "engine"},
                    std::vector<std::string>{"a", "", "c"}};
    // 0 and 255 are the two ends of a byte's range.
    f.Slot_Byte_Lists = {std::vector<std::uint8_t>{1, 2, 3}, std::vector<std::uint8_t>{4, 0, 255},
                         std::vector<std::uint8_t>{7, 8, 9}};
    f.Slot_Mounts = {1, 0, 0};
    // Records in hull, armor and cargo sections with differing numbers in each position, so a
    // value moved into another record's field shows.
    f.Inventory.Inventory_Add(11, 1, 2, 750.5, 1, Inventory_Section_Hull);
    f.Inventory.Inventory_Add(12, 2, 0, 0.0, 4, Inventory_Section_Armor);
    f.Inventory.Inventory_Add(13, 3, 0, 0.0, 3, Inventory_Section_Hull);
    f.Inventory.Inventory_Add(14, 4, 0, 0.0, 0, Inventory_Section_Cargo);
    f.Dying = true;
    f.Death_Countdown = next();
    f.Death_Explosion_Timer = next();
    f.Regeneration_Timer = next();
    f.Store_ID = "Dock Store";
    f.Talk_Group = "Traders";
    // 65535 is the largest 16-bit word, and the two lists have different lengths.
    f.Word_Lists = {std::vector<std::uint16_t>{1, 65535}, std::vector<std::uint16_t>{42}};
    f.Engine_Glow_Effect = 9;
    f.Smoke_Flag = true;
    f.Smoke_Timer = next();
    // The count is the most points allowed, and every point is filled with its own index and
    // number.
    f.Smoke_Point_Count = kMost_Smoke_Points;
    for (std::size_t i = 0; i < f.Smoke_Points.size(); ++i)
        f.Smoke_Points[i] = {D3DVECTOR{static_cast<float>(i), -1.5f, 2.0f}, static_cast<std::uint16_t>(next())};
    f.Warp_Value = next();
    f.Warp_Flash_State = 2;
    f.Warp_Timer = next();
    f.Warp_Flash_Effect = static_cast<std::uint16_t>(next());
    TAI_Mind& mind = f.AI_Mind;
    mind.AI_Type_Name = "Raider";
    mind.AI_Type = 3;
    mind.State = 2;
    mind.Width_Bound = 2000;
    mind.Height_Bound = 1500;
    // Pattern movement with a pattern, name and step set, so the pattern fields are all away from
    // their defaults.
    mind.Movement_Type = static_cast<std::uint8_t>(AI_Movement::Pattern);
    mind.Pattern = 4;
    mind.Pattern_Name = "Zigzag";
    mind.Pattern_Step = 5;
    mind.Minimum_Distance = 10.5;
    mind.Maximum_Distance = 400.25;
    mind.Time_Left = 1234;
    mind.Random_Timer = 600;
    mind.Last_Destination_X = 11.5;
    mind.Last_Destination_Y = 12.5;
    mind.Last_Position_X = 13.5;
    mind.Last_Position_Y = 14.5;
    f.AI_Target_ID = static_cast<std::uint16_t>(next());
    f.AI_Friend_ID = static_cast<std::uint16_t>(next());
    f.Speed_Limited = true;
    f.Linked = true;
    f.Carrier_ID = static_cast<std::uint16_t>(next());
    f.Link_Word = static_cast<std::uint16_t>(next());
    f.Order = Fighter_Order_Formation;
    f.Ordered_Target_ID = static_cast<std::uint16_t>(next());
    f.No_Collision_Time = next();
}

}  // namespace vantorex::test

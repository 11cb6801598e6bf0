// The ship's saved record: 35 groups after the mesh object's record, read
// back in the same order. Reading fills a copy of the fields and takes it only
// once the whole record has been read and checked, so a damaged record leaves
// the ship as it was.

#include <string>

#include "foundation/game_error.h"
#include "foundation/text.h"
#include "foundation/value_stream.h"
#include "space/ship.h"

namespace vantorex {
namespace {

constexpr std::size_t kMost_List_Entries = 65535;

[[noreturn]] void Damaged(const std::string& what) { throw Game_Error("Ship record: " + what); }

void Write_Count(TValue_Writer& writer, std::size_t count) {
    if (count > kMost_List_Entries) throw ERange_Error("Ship record: a list of " + std::to_string(count) + " entries");
    Write_Word(writer, static_cast<std::uint16_t>(count));
}

// Reads a list's count, refusing one the bytes left could not hold (every
// entry takes at least `least_bytes`).
std::size_t Read_Count(TValue_Reader& reader, std::size_t least_bytes, const char* list) {
    const std::size_t count = Read_Word(reader);
    if (count * least_bytes > reader.Bytes_Left())
        Damaged(std::to_string(count) + " entries of the " + list + " do not fit the record");
    return count;
}

void Write_Words(TValue_Writer& writer, const std::vector<std::uint16_t>& words) {
    Write_Count(writer, words.size());
    for (const std::uint16_t word : words) Write_Word(writer, word);
}

void Read_Words(TValue_Reader& reader, std::vector<std::uint16_t>& words, const char* list) {
    words.resize(Read_Count(reader, 2, list));
    for (std::uint16_t& word : words) word = Read_Word(reader);
}

void Write_Bytes(TValue_Writer& writer, const std::vector<std::uint8_t>& bytes) {
    Write_Count(writer, bytes.size());
    for (const std::uint8_t byte : bytes) Write_Byte(writer, byte);
}

void Read_Bytes(TValue_Reader& reader, std::vector<std::uint8_t>& bytes, const char* list) {
    bytes.resize(Read_Count(reader, 2, list));
    for (std::uint8_t& byte : bytes) byte = Read_Byte(reader);
}

void Write_Texts(TValue_Writer& writer, const std::vector<std::string>& texts) {
    Write_Count(writer, texts.size());
    for (const std::string& text : texts) Write_String(writer, text);
}

void Read_Texts(TValue_Reader& reader, std::vector<std::string>& texts, const char* list) {
    texts.resize(Read_Count(reader, 1, list));
    for (std::string& text : texts) Read_String(reader, text);
}

// The per-slot lists are read by slot number: each must hold one entry per
// installed slot, or code that walks the layout would read past its end.
void Check_Slot_Lists(const TShip_Fields& f) {
    const std::size_t slots = f.Slot_Columns.size();
    auto check = [slots](std::size_t size, const char* list) {
        if (size != slots)
            Damaged(std::string("the ") + list + " holds " + std::to_string(size) + " entries for " +
                    std::to_string(slots) + " slots");
    };
    check(f.Slot_Rows.size(), "slot rows");
    for (const auto& list : f.Slot_Lists) check(list.size(), "slot texts");
    for (const auto& list : f.Slot_Byte_Lists) check(list.size(), "slot bytes");
    check(f.Slot_Mounts.size(), "slot mounts");
}

}  // namespace

bool TShip::Save_To_Stream(TValue_Writer& writer) const {
    TXFile_Object::Save_To_Stream(writer);
    Save_Ship_Record(writer);
    return true;
}

bool TShip::Load_From_Stream(TValue_Reader& reader) {
    TXFile_Object::Load_From_Stream(reader);
    Load_Ship_Record(reader);
    return true;
}

void TShip::Save_Ship_Record(TValue_Writer& writer) const {
    const TShip_Fields& f = fields_;
    // The class: its texts, level, control, category and values; the target.
    for (const std::string& text : f.Class_Texts) Write_String(writer, text);
    Write_Word(writer, f.Level);
    Write_Bool(writer, f.AI_Controlled);
    Write_Byte(writer, f.Category);
    Write_Byte(writer, f.Platform_Type);
    for (const std::int32_t value : f.Class_Values) Write_Integer(writer, value);
    Write_Word(writer, f.Target_ID);
    // Tonnages, energy use and armour by facing.
    for (const std::int32_t value :
         {f.Hull_Tonnage_Capacity, f.Cargo_Tonnage_Capacity, f.Base_Hull_Tonnage, f.Base_Cargo_Tonnage, f.Armor_Tonnage,
          f.Shield_Tonnage, f.Weapon_Tonnage, f.Engine_Tonnage, f.Other_Tonnage, f.Installed_Tonnage,
          f.Cargo_Tonnage_Used, f.Total_Structure})
        Write_Integer(writer, value);
    Write_Float(writer, f.Energy_Use);
    Write_Float(writer, f.Component_Sum);
    for (std::size_t i = 0; i < 4; ++i) {
        Write_Integer(writer, f.Max_Armor[i]);
        Write_Float(writer, f.Armor[i]);
    }
    // Movement: destination, speeds, turning and attitude.
    for (const double value : {f.Destination_X, f.Destination_Y, f.Turn_Rate, f.Acceleration, f.Speed, f.Max_Speed,
                               f.Desired_Speed, f.Desired_Heading, f.Speed_Cap, f.Base_Acceleration, f.Base_Turn_Rate,
                               f.Steering_Heading, f.Heading, f.Bank_Angle, f.Third_Angle})
        Write_Float(writer, value);
    // Sounds, viewing distances, event, intelligence and race.
    for (const std::string& name : f.Sound_Names) Write_String(writer, name);
    for (const std::uint16_t distance : f.Viewing_Distances) Write_Word(writer, distance);
    Write_String(writer, f.Event_ID);
    Write_Byte(writer, static_cast<std::uint8_t>(f.Intelligence_Category));
    Write_String(writer, f.Race_Name);
    Write_Bool(writer, f.Does_Attack_Player);
    // Guarding, hunting and patrolling.
    Write_Word(writer, f.Race);
    Write_Word(writer, f.Guard_Object_ID);
    Write_Word(writer, f.Guard_Distance);
    Write_Integer(writer, f.Hunt_Tag);
    Write_Integer(writer, f.Own_Tag);
    Write_Float(writer, f.Response_Range);
    for (const std::string& name : f.AI_Script_Names) Write_String(writer, name);
    Write_String(writer, f.Patrol_Type);
    Write_Float(writer, f.Patrol_X);
    Write_Float(writer, f.Patrol_Y);
    // Crew, hull, shields and energy with their maximums.
    Write_Float(writer, f.Crew);
    Write_Integer(writer, f.Max_Crew);
    Write_Float(writer, f.Hull);
    Write_Integer(writer, f.Max_Hull);
    for (std::size_t i = 0; i < 4; ++i) {
        Write_Float(writer, f.Shields[i]);
        Write_Integer(writer, f.Max_Shields[i]);
    }
    Write_Float(writer, f.Energy);
    Write_Integer(writer, f.Max_Energy);
    // Base maximums and ratings.
    Write_Integer(writer, f.Base_Max_Crew);
    Write_Integer(writer, f.Class_Value);
    Write_Integer(writer, f.Base_Max_Energy);
    for (const std::int32_t value : f.Base_Max_Shields) Write_Integer(writer, value);
    for (const std::int32_t value :
         {f.Attack_Rating, f.Defense_Rating, f.Reduce_Target_Attack, f.Reduce_Target_Defense, f.Negotiation})
        Write_Integer(writer, value);
    // Scanning and regeneration, what the components allow, fighters.
    for (const double value : {f.Scan_Distance, f.Hull_Regeneration, f.Armor_Regeneration, f.Shield_Regeneration,
                               f.Energy_Regeneration, f.Crew_Regeneration, f.Crew_Death_Rate, f.Radar_Map_Range,
                               f.Base_Radar_Map_Range})
        Write_Float(writer, value);
    for (const bool flag : {f.Allow_System_Map, f.Allow_Galaxy_Map, f.Allow_Target_Readout, f.Allow_Self_Readout,
                            f.Allow_Radar_Display, f.Lays_Mines})
        Write_Bool(writer, flag);
    Write_Word(writer, f.Fighter_Bay);
    Write_Words(writer, f.Launched_Fighters);
    Write_Words(writer, f.Recovery_Queue);
    // Base rates and resistances.
    for (const double value : {f.Shield_Regeneration_From_Damage, f.Energy_Regeneration_From_Damage, f.Base_Attack,
                               f.Base_Defense, f.Base_Hull_Regeneration, f.Base_Armor_Regeneration,
                               f.Base_Shield_Regeneration, f.Base_Energy_Regeneration, f.Base_Crew_Regeneration,
                               f.Base_Crew_Death_Rate})
        Write_Float(writer, value);
    for (const std::uint8_t value : f.Resistances) Write_Byte(writer, value);
    Write_Byte(writer, f.Damage_Resistance);
    for (const std::uint8_t value : f.Base_Resistances) Write_Byte(writer, value);
    // The slot layout and the inventory.
    Write_Word(writer, f.Class_Word);
    Write_Words(writer, f.Slot_Columns);
    Write_Words(writer, f.Slot_Rows);
    for (const auto& list : f.Slot_Lists) Write_Texts(writer, list);
    for (const auto& list : f.Slot_Byte_Lists) Write_Bytes(writer, list);
    Write_Words(writer, f.Slot_Mounts);
    f.Inventory.Save_Inventory(writer);
    // Dying, regeneration timer, store, talk group, engine glow.
    Write_Bool(writer, f.Dying);
    Write_Integer(writer, f.Death_Countdown);
    Write_Integer(writer, f.Death_Explosion_Timer);
    for (const double value : {f.Death_Heading, f.Heading_Tumble_Rate, f.Bank_Tumble_Rate, f.Third_Angle_Tumble_Rate})
        Write_Float(writer, value);
    Write_Integer(writer, f.Regeneration_Timer);
    Write_String(writer, f.Store_ID);
    Write_String(writer, f.Talk_Group);
    for (const auto& list : f.Word_Lists) Write_Words(writer, list);
    Write_Word(writer, f.Engine_Glow_Effect);
    // Smoke: never more points than the table holds.
    Write_Bool(writer, f.Smoke_Flag);
    Write_Integer(writer, f.Smoke_Timer);
    const std::uint16_t smoke_count =
        f.Smoke_Point_Count > kMost_Smoke_Points ? std::uint16_t{kMost_Smoke_Points} : f.Smoke_Point_Count;
    Write_Word(writer, smoke_count);
    for (std::size_t i = 0; i < smoke_count; ++i) {
        Write_Vector(writer, f.Smoke_Points[i].Point);
        Write_Word(writer, f.Smoke_Points[i].Effect);
    }
    // Warping, the AI, speed limits, the carrier link and orders.
    Write_Integer(writer, f.Warp_Value);
    Write_Byte(writer, f.Warp_Flash_State);
    Write_Integer(writer, f.Warp_Timer);
    Write_Word(writer, f.Warp_Flash_Effect);
    Write_Float(writer, f.Warp_Flash_Level);
    f.AI_Mind.Save_AI_Mind(writer);
    Write_Word(writer, f.AI_Target_ID);
    Write_Word(writer, f.AI_Friend_ID);
    Write_Bool(writer, f.Speed_Limited);
    Write_Float(writer, f.Slow_Level);
    Write_Bool(writer, f.Linked);
    Write_Word(writer, f.Carrier_ID);
    Write_Word(writer, f.Link_Word);
    Write_Word(writer, f.Order);
    Write_Word(writer, f.Ordered_Target_ID);
    Write_Integer(writer, f.No_Collision_Time);
}

void TShip::Load_Ship_Record(TValue_Reader& reader) {
    TShip_Fields f;
    // The class: its texts, level, control, category and values; the target.
    for (std::string& text : f.Class_Texts) Read_String(reader, text);
    f.Level = Read_Word(reader);
    f.AI_Controlled = Read_Bool(reader);
    f.Category = Read_Byte(reader);
    f.Platform_Type = Read_Byte(reader);
    for (std::int32_t& value : f.Class_Values) value = Read_Integer(reader);
    f.Target_ID = Read_Word(reader);
    // Tonnages, energy use and armour by facing.
    for (std::int32_t* value :
         {&f.Hull_Tonnage_Capacity, &f.Cargo_Tonnage_Capacity, &f.Base_Hull_Tonnage, &f.Base_Cargo_Tonnage,
          &f.Armor_Tonnage, &f.Shield_Tonnage, &f.Weapon_Tonnage, &f.Engine_Tonnage, &f.Other_Tonnage,
          &f.Installed_Tonnage, &f.Cargo_Tonnage_Used, &f.Total_Structure})
        *value = Read_Integer(reader);
    f.Energy_Use = Read_Float(reader);
    f.Component_Sum = Read_Float(reader);
    for (std::size_t i = 0; i < 4; ++i) {
        f.Max_Armor[i] = Read_Integer(reader);
        f.Armor[i] = Read_Float(reader);
    }
    // Movement: destination, speeds, turning and attitude.
    for (double* value : {&f.Destination_X, &f.Destination_Y, &f.Turn_Rate, &f.Acceleration, &f.Speed, &f.Max_Speed,
                          &f.Desired_Speed, &f.Desired_Heading, &f.Speed_Cap, &f.Base_Acceleration,
                          &f.Base_Turn_Rate, &f.Steering_Heading, &f.Heading, &f.Bank_Angle, &f.Third_Angle})
        *value = Read_Float(reader);
    // Sounds, viewing distances, event, intelligence and race.
    for (std::string& name : f.Sound_Names) Read_String(reader, name);
    for (std::uint16_t& distance : f.Viewing_Distances) distance = Read_Word(reader);
    Read_String(reader, f.Event_ID);
    f.Intelligence_Category = Read_Byte(reader);
    Read_String(reader, f.Race_Name);
    f.Does_Attack_Player = Read_Bool(reader);
    // Guarding, hunting and patrolling.
    f.Race = Read_Word(reader);
    f.Guard_Object_ID = Read_Word(reader);
    f.Guard_Distance = Read_Word(reader);
    f.Hunt_Tag = Read_Integer(reader);
    f.Own_Tag = Read_Integer(reader);
    f.Response_Range = Read_Float(reader);
    for (std::string& name : f.AI_Script_Names) Read_String(reader, name);
    f.Patrol_Type = Lower_Case(Read_String(reader));
    f.Patrol_X = Read_Float(reader);
    f.Patrol_Y = Read_Float(reader);
    // Crew, hull, shields and energy with their maximums.
    f.Crew = Read_Float(reader);
    f.Max_Crew = Read_Integer(reader);
    f.Hull = Read_Float(reader);
    f.Max_Hull = Read_Integer(reader);
    for (std::size_t i = 0; i < 4; ++i) {
        f.Shields[i] = Read_Float(reader);
        f.Max_Shields[i] = Read_Integer(reader);
    }
    f.Energy = Read_Float(reader);
    f.Max_Energy = Read_Integer(reader);
    // Base maximums and ratings.
    f.Base_Max_Crew = Read_Integer(reader);
    f.Class_Value = Read_Integer(reader);
    f.Base_Max_Energy = Read_Integer(reader);
    for (std::int32_t& value : f.Base_Max_Shields) value = Read_Integer(reader);
    for (std::int32_t* value :
         {&f.Attack_Rating, &f.Defense_Rating, &f.Reduce_Target_Attack, &f.Reduce_Target_Defense, &f.Negotiation})
        *value = Read_Integer(reader);
    // Scanning and regeneration, what the components allow, fighters.
    for (double* value : {&f.Scan_Distance, &f.Hull_Regeneration, &f.Armor_Regeneration, &f.Shield_Regeneration,
                          &f.Energy_Regeneration, &f.Crew_Regeneration, &f.Crew_Death_Rate, &f.Radar_Map_Range,
                          &f.Base_Radar_Map_Range})
        *value = Read_Float(reader);
    for (bool* flag : {&f.Allow_System_Map, &f.Allow_Galaxy_Map, &f.Allow_Target_Readout, &f.Allow_Self_Readout,
                       &f.Allow_Radar_Display, &f.Lays_Mines})
        *flag = Read_Bool(reader);
    f.Fighter_Bay = Read_Word(reader);
    Read_Words(reader, f.Launched_Fighters, "launched fighters");
    Read_Words(reader, f.Recovery_Queue, "recovery queue");
    // Base rates and resistances.
    for (double* value : {&f.Shield_Regeneration_From_Damage, &f.Energy_Regeneration_From_Damage, &f.Base_Attack,
                          &f.Base_Defense, &f.Base_Hull_Regeneration, &f.Base_Armor_Regeneration,
                          &f.Base_Shield_Regeneration, &f.Base_Energy_Regeneration, &f.Base_Crew_Regeneration,
                          &f.Base_Crew_Death_Rate})
        *value = Read_Float(reader);
    for (std::uint8_t& value : f.Resistances) value = Read_Byte(reader);
    f.Damage_Resistance = Read_Byte(reader);
    for (std::uint8_t& value : f.Base_Resistances) value = Read_Byte(reader);
    // The slot layout and the inventory.
    f.Class_Word = Read_Word(reader);
    Read_Words(reader, f.Slot_Columns, "slot columns");
    Read_Words(reader, f.Slot_Rows, "slot rows");
    for (auto& list : f.Slot_Lists) Read_Texts(reader, list, "slot texts");
    for (auto& list : f.Slot_Byte_Lists) Read_Bytes(reader, list, "slot bytes");
    Read_Words(reader, f.Slot_Mounts, "slot mounts");
    Check_Slot_Lists(f);
    f.Inventory.Load_Inventory(reader);
    // Dying, regeneration timer, store, talk group, engine glow.
    f.Dying = Read_Bool(reader);
    f.Death_Countdown = Read_Integer(reader);
    f.Death_Explosion_Timer = Read_Integer(reader);
    for (double* value : {&f.Death_Heading, &f.Heading_Tumble_Rate, &f.Bank_Tumble_Rate, &f.Third_Angle_Tumble_Rate})
        *value = Read_Float(reader);
    f.Regeneration_Timer = Read_Integer(reader);
    Read_String(reader, f.Store_ID);
    Read_String(reader, f.Talk_Group);
    for (auto& list : f.Word_Lists) Read_Words(reader, list, "word list");
    f.Engine_Glow_Effect = Read_Word(reader);
    // Smoke: the table holds five points; a count above that is a damaged record.
    f.Smoke_Flag = Read_Bool(reader);
    f.Smoke_Timer = Read_Integer(reader);
    f.Smoke_Point_Count = Read_Word(reader);
    if (f.Smoke_Point_Count > kMost_Smoke_Points)
        Damaged(std::to_string(f.Smoke_Point_Count) + " smoke points, at most " + std::to_string(kMost_Smoke_Points) +
                " fit");
    for (std::size_t i = 0; i < f.Smoke_Point_Count; ++i) {
        f.Smoke_Points[i].Point = Read_Vector(reader);
        f.Smoke_Points[i].Effect = Read_Word(reader);
    }
    // Warping, the AI, speed limits, the carrier link and orders.
    f.Warp_Value = Read_Integer(reader);
    f.Warp_Flash_State = Read_Byte(reader);
    f.Warp_Timer = Read_Integer(reader);
    f.Warp_Flash_Effect = Read_Word(reader);
    f.Warp_Flash_Level = Read_Float(reader);
    f.AI_Mind.Load_AI_Mind(reader);
    f.AI_Target_ID = Read_Word(reader);
    f.AI_Friend_ID = Read_Word(reader);
    f.Speed_Limited = Read_Bool(reader);
    f.Slow_Level = Read_Float(reader);
    f.Linked = Read_Bool(reader);
    f.Carrier_ID = Read_Word(reader);
    f.Link_Word = Read_Word(reader);
    f.Order = Read_Word(reader);
    f.Ordered_Target_ID = Read_Word(reader);
    f.No_Collision_Time = Read_Integer(reader);
    fields_ = std::move(f);
}

}  // namespace vantorex

#pragma once
// One concrete component: a weapon, an engine, a shield generator, an armor
// plate, a cargo item. It is made from a component class at a level, lives in
// the component registry under its ID, and changes only through damage and
// repair while it is in play. Ships, cargo pods and stores know it by its ID.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "database/requirements.h"
#include "foundation/d3d_types.h"
#include "foundation/effect_list.h"
#include "foundation/general_routines.h"

namespace vantorex {

class TValue_Reader;
class TValue_Writer;

// The object categories a weapon may target run from 1 to this.
inline constexpr int Last_Target_Category = 19;

// The reload time a destroyed weapon reports: long enough never to fire.
inline constexpr std::int32_t Destroyed_Reload_Time = 100000;

class TShip_Component {
public:
    // The saved record's order is that of Fields() below. Here the numbers a
    // step reads (damage, reload, range, effects) come first and share two
    // cache lines; the texts, read only by screens and files, come after.
    std::uint16_t ID = 0;               // its registry cell
    std::uint8_t Repair_Priority = 9;   // 1 first .. 9 last
    std::uint8_t Weapon_Type = 0;       // Weapon_Type 1 .. 5; 0 not a weapon
    std::uint8_t Damage_Type = 0;       // Damage_Type 1 .. 11
    bool Store_Item = false;            // part of a store's stock
    bool Illegal = false;
    bool Autofires = false;
    std::uint16_t Tonnage_Space = 0;
    std::uint16_t Tonnage_Structure = 0;  // damage points it absorbs
    std::uint16_t Level = 0;
    std::uint16_t Picture_Index = 0;  // cell of the components picture sheet
    double Damage = 0.0;              // damage points taken
    std::int32_t Energy = 0;          // energy used per reload
    std::int32_t Reload_Time = 0;     // milliseconds, undamaged
    std::int32_t Event_ID = 0;        // ties it to campaign events and missions; 0 none
    std::int32_t Value = 0;           // credits, scaled by level when made
    D3DCOLOR Beam_Colour = 0;         // device colour; the saved record keeps red, green and blue
    // Target_Flags[c]: may the weapon target object category c (1 .. 19); [0] unused.
    std::array<bool, Last_Target_Category + 1> Target_Flags{};
    double Damage_Point_Blank = 0.0;
    double Damage_Decrease_Per_10 = 0.0;  // lost per 10 units of distance
    double Maximum_Range = 0.0;
    double Mine_Activation_Time = 0.0;  // seconds
    TEffect_List Effects;               // its abilities, each with a base amount and an amount per level
    std::string Class_Name;
    std::string Name;
    std::string Description;
    std::string Allowed_Vehicle_Types;  // a string of vehicle-type letters
    std::string Model_File;             // the mesh it shows in space
    std::string Placement_Locations;
    std::string Sound;
    std::string Display_Effect_Name;
    std::string Explosion_Effect_Name;
    TRequirements Requirements;

    // Saved record. A damaged record raises Game_Error and leaves the
    // component as it was. Both answer true.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.ID);
        io.String(self.Class_Name, self.Name, self.Description, self.Allowed_Vehicle_Types, self.Model_File);
        io.Word(self.Picture_Index);
        io.String(self.Placement_Locations);
        io.Byte(self.Repair_Priority);
        io.Word(self.Tonnage_Space, self.Tonnage_Structure);
        io.Float(self.Damage);
        io.Bool(self.Store_Item);
        io.Word(self.Level);
        io.Integer(self.Event_ID, self.Value);
        io.Bool(self.Illegal);
        // Two strings the record keeps room for; nothing uses them.
        io.Spare_String();
        io.Spare_String();
        io.String(self.Sound);
        io.Integer(self.Energy);
        io.Byte(self.Weapon_Type);
        for (int category = 1; category <= Last_Target_Category; ++category)
            io.Bool(self.Target_Flags[static_cast<std::size_t>(category)]);
        io.Float(self.Damage_Point_Blank, self.Damage_Decrease_Per_10, self.Maximum_Range);
        io.Byte(self.Damage_Type);
        io.Integer(self.Reload_Time);
        io.String(self.Display_Effect_Name, self.Explosion_Effect_Name);
        io.D3D_Color(self.Beam_Colour);
        io.Bool(self.Autofires);
        io.Float(self.Mine_Activation_Time);
        io.Record(self.Requirements, self.Effects);
    }
    bool Save_Ship_Component(TValue_Writer& writer) const;
    bool Load_Ship_Component(TValue_Reader& reader);

    // Every field, the requirements, the effects and the ID included.
    void Copy_Ship_Component(const TShip_Component& other);

    void Set_Component_Event_ID(std::int32_t event_id) { Event_ID = event_id; }
    void Set_Store_Item(bool flag) { Store_Item = flag; }
    void Set_Repair_Priority(std::uint8_t priority) { Repair_Priority = priority; }
    // Categories outside 1 .. 19 are ignored, and can never be targeted.
    void Set_Target_Flag(int category, bool flag);
    bool Can_Target_Category(int category) const;

    // The whole damage points taken; damage that is below 1, negative or not
    // a number counts as none.
    std::int32_t Whole_Damage() const { return Damage > 0.0 ? Trunc_To_Int32(Damage) : 0; }
    // The whole damage has reached the structure (a structure of 0 always has).
    bool Is_Destroyed() const { return Whole_Damage() >= Tonnage_Structure; }
    // 0 undamaged, 100 destroyed or without structure, else the whole percent
    // of the structure taken (worked exactly: 9 of 10 is 90).
    int Get_Damage_Percent() const { return Damage_Percent_Of(Whole_Damage()); }
    std::string Get_Damage_Text() const;  // "90%"
    std::int32_t Get_Remaining_Structure() const;

    // Takes as much of the damage as the structure has left; answers the rest.
    double Apply_Component_Damage(double amount);
    // Spends as much of the repair as the damage needs; answers the rest.
    double Repair_Component(double amount);
    void Repair_Fully() { Damage = 0.0; }

    // The reload time grown by the damage percent (double at 100 %);
    // Destroyed_Reload_Time when destroyed.
    std::int32_t Get_Reload_Time() const {
        const std::int32_t damage = Whole_Damage();
        if (damage >= Tonnage_Structure) return Destroyed_Reload_Time;
        return Clamp_To_Int32((static_cast<std::int64_t>(Damage_Percent_Of(damage)) + 100) * Reload_Time / 100);
    }
    // Energy per second while reloading; 0 without a positive reload time.
    double Get_Energy_Per_Second() const {
        const std::int32_t reload_time = Get_Reload_Time();
        if (reload_time <= 0) return 0.0;
        return 1000.0 / reload_time * Energy;
    }
    // The damage a hit does at that distance: the point-blank damage less the
    // fall-off per 10 units, never below 0, reduced by the damage percent; 0
    // beyond the maximum range (at exactly the range it still hits).
    std::int32_t Get_Damage_At_Range(double distance) const;
    // What a buyer pays: the value less half the damage percent, raised by an
    // "Increase Value" ability.
    std::int32_t Get_Sale_Value() const;

    // The amount of an ability at the component's level, reduced by its
    // damage percent; 0 when it has none of that type.
    double Get_Effect_Amount(int effect_type) const;
    // Has the ability and is not destroyed.
    bool Has_Working_Effect(int effect_type) const;

    // Whether the vehicle-type letter occurs in the allowed types, in any
    // letter case; an empty letter is never allowed.
    bool Allows_Vehicle_Type(std::string_view letter) const;

    friend bool operator==(const TShip_Component&, const TShip_Component&) = default;

private:
    // The damage checks above run for every component of every ship at each
    // step, so they are worked here, where the callers can see them whole.
    int Damage_Percent_Of(std::int32_t damage) const {
        if (damage == 0) return 0;
        if (damage >= Tonnage_Structure) return 100;
        return static_cast<int>(static_cast<std::int64_t>(damage) * 100 / Tonnage_Structure);
    }
};

}  // namespace vantorex

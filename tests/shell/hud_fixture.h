/*
 * Hand-filled implementations of the object, ship and object-list view interfaces, so HUD code can
 * be driven by tests without a running star system. Almost every override returns a public field
 * unchanged: a test sets the fields and then passes the object to the code under test. Hud_Ship is
 * also a Hud_Object and returns itself from As_Ship, so code reaching ships through the object
 * view finds the same fields. Hud_List holds plain pointers, so the objects it lists must outlive
 * it. Every object reports distance to camera 0, in view and opaque, and drawing does nothing.
 */
#pragma once
// Stand-ins for what the HUD reads of the star system: a ship with every
// instrument filled in by hand (the sample campaign's Wayfarer Scout, as it
// leaves the yard), other objects, and their list.

#include <map>
#include <string>
#include <vector>

#include "shell/space_object_view.h"

namespace vantorex::test {

struct Hud_Object : TSpace_Object_View {
    std::uint16_t Id = 0;
    int Kind = kKind_Planet;
    D3DVECTOR Where{};
    double Size = 1;
    std::string Name, Text, Colony, Population;

    std::uint16_t ID() const override { return Id; }
    D3DVECTOR Position() const override { return Where; }
    double Radius() const override { return Size; }
    int Get_Kind() const override { return Kind; }
    double Distance_To_Camera() const override { return 0; }
    void Draw() override {}
    bool Is_Transparent() const override { return false; }
    bool Is_In_View() const override { return true; }
    std::string Display_Name() const override { return Name; }
    std::string Description() const override { return Text; }
    std::string Colony_Type() const override { return Colony; }
    std::string Population_Text() const override { return Population; }
};

// Inherits both views, so one instance serves wherever an object or a ship is wanted.
struct Hud_Ship : Hud_Object, TShip_View {
    double Facing = 0;
    std::uint16_t Target = 0;
    int Category = 1;
    std::string Called = "Wayfarer", Captain;
    bool Hostile = false, AI = false;
    bool Radar = true, Self_Readout = true, Target_Readout = true;
    double Radar_Range = 250;
    std::string Layout_Picture = "shields_light.bmp";
    // Indexed directly by the facing number passed in. Slot 0 holds 0 and facings 1 to 4 start at
    // 20, equal to Max_Shields; Armour follows the same layout.
    double Shields[5] = {0, 20, 20, 20, 20};
    double Armour[5] = {0, 20, 20, 20, 20};
    std::int32_t Max_Shields = 20, Max_Armour = 20;
    double Hull_Now = 120;
    std::int32_t Hull_Max = 120;
    // Current speed is half the maximum, and the desired speed equals the maximum.
    double Energy_Now = 120, Crew_Now = 12, Speed_Now = 0.45, Desired = 0.9;
    std::int32_t Energy_Max = 120, Crew_Max = 12;
    double Speed_Max = 0.9;
    bool Limited = false;
    // Keyed by bank number. A bank with no entry reads as a default-constructed reload record.
    std::map<int, TWeapon_Bank_Reload> Banks;
    int Fighters_Out = 0;
    std::vector<int> Usable;
    std::vector<TInventory_Record_View> Inventory;

    // The base default is a planet, so the ship kind is set here.
    Hud_Ship() { Kind = kKind_Ship; }
    const TShip_View* As_Ship() const override { return this; }
    double Heading() const override { return Facing; }
    std::uint16_t Get_Target_ID() const override { return Target; }
    int Ship_Category() const override { return Category; }
    std::string Ship_Name() const override { return Called; }
    std::string Captain_Name() const override { return Captain; }
    // The answer ignores which object is asked about.
    bool Is_Hostile_To(const TSpace_Object_View&) const override { return Hostile; }
    bool Is_AI_Controlled() const override { return AI; }
    bool Allow_Radar_Display() const override { return Radar; }
    double Radar_Map_Range() const override { return Radar_Range; }
    bool Allow_Self_Readout() const override { return Self_Readout; }
    bool Allow_Target_Readout() const override { return Target_Readout; }
    std::string Shield_Layout_Bitmap() const override { return Layout_Picture; }
    // The maximum below is the same for every facing, whatever is stored per facing here.
    double Get_Facing_Shield(int f) const override { return Shields[f]; }
    std::int32_t Get_Facing_Max_Shield(int) const override { return Max_Shields; }
    double Get_Facing_Armor(int f) const override { return Armour[f]; }
    std::int32_t Get_Facing_Max_Armor(int) const override { return Max_Armour; }
    double Hull() const override { return Hull_Now; }
    std::int32_t Max_Hull() const override { return Hull_Max; }
    double Energy() const override { return Energy_Now; }
    std::int32_t Max_Energy() const override { return Energy_Max; }
    double Crew() const override { return Crew_Now; }
    std::int32_t Max_Crew() const override { return Crew_Max; }
    double Speed() const override { return Speed_Now; }
    double Max_Speed() const override { return Speed_Max; }
    double Desired_Speed() const override { return Desired; }
    bool Speed_Limited() const override { return Limited; }
    TWeapon_Bank_Reload Get_Weapon_Bank_Reload(int bank) const override {
        const auto found = Banks.find(bank);
        return found == Banks.end() ? TWeapon_Bank_Reload{} : found->second;
    }
    bool Weapon_Bank_Can_Fire(int) const override { return true; }
    int Get_Launched_Fighter_Count() const override { return Fighters_Out; }
    std::vector<int> Comps_For_Use_Pictures() const override { return Usable; }
    int Get_Inventory_Count() const override { return static_cast<int>(Inventory.size()); }
    // Records are numbered from 1, so record i is Inventory[i - 1]; at() throws std::out_of_range
    // for 0 or past the count.
    TInventory_Record_View Get_Inventory_Record(int i) const override {
        return Inventory.at(static_cast<std::size_t>(i - 1));
    }
};

// Positions 1..n in the order given (kept sorted by ID by the tests).
struct Hud_List : TSpace_Object_List_View {
    // Not owned.
    std::vector<TSpace_Object_View*> Objects;
    std::uint16_t Player = 0;
    int Count() const override { return static_cast<int>(Objects.size()); }
    // Outside 1..Count the lookup gives null rather than throwing, unlike the ship's inventory.
    TSpace_Object_View* Get_Object_At(int index) const override {
        if (index < 1 || index > Count()) return nullptr;
        return Objects[static_cast<std::size_t>(index - 1)];
    }
    std::uint16_t Player_Ship_ID() const override { return Player; }
};

}  // namespace vantorex::test

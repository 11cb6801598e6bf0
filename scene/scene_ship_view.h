#pragma once
// What the HUD reads of a ship, read live from the simulation's ship on every
// call: nothing is copied, so a hit, a reload or a fighter launched shows on
// the next frame without anyone keeping the two in step.
//
// The ship keeps no captain's name, so Captain_Name is always empty.

#include "shell/space_object_view.h"

namespace vantorex {

class TShip;

class TScene_Ship_View : public TShip_View {
public:
    // The ship outlives the view.
    explicit TScene_Ship_View(const TShip& ship) : ship_(ship) {}

    const TShip& Ship() const { return ship_; }

    double Heading() const override;
    // The AI target of a computer ship, the selected target of the player's.
    std::uint16_t Get_Target_ID() const override;
    int Ship_Category() const override;
    // Its own name (the first class text), not the displayed name.
    std::string Ship_Name() const override;
    std::string Captain_Name() const override { return {}; }
    // False when other is not a ship of this ship's system.
    bool Is_Hostile_To(const TSpace_Object_View& other) const override;
    bool Is_AI_Controlled() const override;

    bool Allow_Radar_Display() const override;
    double Radar_Map_Range() const override;
    bool Allow_Self_Readout() const override;
    bool Allow_Target_Readout() const override;

    std::string Shield_Layout_Bitmap() const override;
    // 0 outside facings 1 .. 4, where the ship itself would raise.
    double Get_Facing_Shield(int facing) const override;
    std::int32_t Get_Facing_Max_Shield(int facing) const override;
    double Get_Facing_Armor(int facing) const override;
    std::int32_t Get_Facing_Max_Armor(int facing) const override;
    double Hull() const override;
    std::int32_t Max_Hull() const override;

    double Energy() const override;
    std::int32_t Max_Energy() const override;
    double Crew() const override;
    std::int32_t Max_Crew() const override;
    double Speed() const override;
    double Max_Speed() const override;
    double Desired_Speed() const override;
    bool Speed_Limited() const override;

    // From the inventory's reload countdowns over the bank's working weapons;
    // no weapons without a component registry.
    TWeapon_Bank_Reload Get_Weapon_Bank_Reload(int bank) const override;
    bool Weapon_Bank_Can_Fire(int bank) const override;

    int Get_Launched_Fighter_Count() const override;
    std::vector<int> Comps_For_Use_Pictures() const override;

    int Get_Inventory_Count() const override;
    // Installed: its slot is one of the layout's; the slot's layout position
    // only then. An index outside 1 .. count is an empty record.
    TInventory_Record_View Get_Inventory_Record(int index) const override;

private:
    const TShip& ship_;
};

}  // namespace vantorex

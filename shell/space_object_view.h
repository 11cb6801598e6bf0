#pragma once
// What the display needs of the space simulation and of the running
// campaign. The render pass, picking and the camera see the current star
// system only through these interfaces. The drawing layer (scene/)
// implements them over the simulation's objects and the running campaign;
// the simulation itself knows nothing of them.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"

namespace vantorex {

// Kind codes of space objects (Get_Kind).
inline constexpr int kKind_Planet = 1;
inline constexpr int kKind_Asteroid_Field = 2;
inline constexpr int kKind_Nebula = 3;
inline constexpr int kKind_Ship = 4;
inline constexpr int kKind_Torpedo = 5;
inline constexpr int kKind_Directed_Torpedo = 6;
inline constexpr int kKind_Explosion = 7;
inline constexpr int kKind_Ring_Explosion = 8;
inline constexpr int kKind_Beam = 9;
inline constexpr int kKind_Bolt = 10;
inline constexpr int kKind_Cargo = 11;
inline constexpr int kKind_Smoke = 12;
inline constexpr int kKind_Warp_Point = 13;
inline constexpr int kKind_Star = 14;

class TShip_View;

// One dot of an object's picture on the system map (a planet's moons, the
// rocks of a field): where it lies, how large, in which colour.
struct TMap_Blob {
    D3DVECTOR Position{};
    double Radius = 0;
    std::uint8_t R = 0, G = 0, B = 0;
};

// One object of the current star system, as drawn and picked.
class TSpace_Object_View {
public:
    virtual ~TSpace_Object_View() = default;

    virtual std::uint16_t ID() const = 0;
    // The position (the play plane is x/y) and the bounding-sphere radius.
    virtual D3DVECTOR Position() const = 0;
    virtual double Radius() const = 0;
    // Kind code 1 to 17.
    virtual int Get_Kind() const = 0;
    // Usually the distance from the display's camera eye to Position.
    virtual double Distance_To_Camera() const = 0;
    // The whole object (part 0 of one drawn through the sorted list).
    virtual void Draw() = 0;
    // Drawn after the opaque objects, far to near.
    virtual bool Is_Transparent() const = 0;
    virtual bool Is_In_View() const = 0;
    // Parts sorted on their own among the transparent entries, 1 to count.
    virtual bool Has_Sorted_Parts() const { return false; }
    virtual int Sorted_Part_Count() const { return 0; }
    virtual double Sorted_Part_Distance(int /*part*/) const { return 0.0; }
    virtual void Draw_Sorted_Part(int /*part*/) {}
    virtual void Prepare_Frame() {}
    // A ship's sight range; 0 for everything else.
    virtual double Sight_Range() const { return 0.0; }

    // ---- What the HUD reads of every object
    // The ship behind this object; none for every other kind.
    virtual const TShip_View* As_Ship() const { return nullptr; }
    virtual std::string Display_Name() const { return {}; }
    virtual std::string Description() const { return {}; }
    // A planet's colony type (empty: none) and its population text.
    virtual std::string Colony_Type() const { return {}; }
    virtual std::string Population_Text() const { return {}; }
    // The dots of its map picture, 1 to count; none: the object is one dot.
    virtual int Map_Blob_Count() const { return 0; }
    virtual TMap_Blob Get_Map_Blob(int /*index*/) const { return {}; }
    // A nebula's colour on the system map.
    virtual void Map_Colour(std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) const { r = g = b = 0; }
};

// The ship categories that matter to the display.
inline constexpr int kShip_Category_Base = 2;

// Facings of a ship's shields and armour.
inline constexpr int kFacing_Front = 1;
inline constexpr int kFacing_Right = 2;
inline constexpr int kFacing_Back = 3;
inline constexpr int kFacing_Left = 4;

// A weapon bank's state over its working weapons: the smallest time still
// to reload and the longest full reload time.
struct TWeapon_Bank_Reload {
    bool Has_Weapons = false;
    double Remaining = 0;
    double Full = 0;
};

// One record of a ship's inventory as the HUD's damage markers read it.
struct TInventory_Record_View {
    bool Has_Component = false;
    // In a slot of the ship's layout (installed), not in the cargo hold.
    bool Installed = false;
    // The slot's place in the layout picture.
    int Slot_X = 0, Slot_Y = 0;
    double Damage_Percent = 0;
};

// What the HUD reads of a ship: its instruments and its abilities.
class TShip_View {
public:
    virtual ~TShip_View() = default;

    // Radians; 0 points up the map, growing anticlockwise.
    virtual double Heading() const = 0;
    // 0 for none.
    virtual std::uint16_t Get_Target_ID() const = 0;
    virtual int Ship_Category() const = 0;
    virtual std::string Ship_Name() const = 0;
    virtual std::string Captain_Name() const = 0;
    // The ship treats other as an enemy.
    virtual bool Is_Hostile_To(const TSpace_Object_View& other) const = 0;
    virtual bool Is_AI_Controlled() const = 0;

    // Abilities given by installed components.
    virtual bool Allow_Radar_Display() const = 0;
    virtual double Radar_Map_Range() const = 0;
    virtual bool Allow_Self_Readout() const = 0;
    virtual bool Allow_Target_Readout() const = 0;

    // File name of its shield-layout picture (in the portraits folder).
    virtual std::string Shield_Layout_Bitmap() const = 0;
    // Facing 1 front, 2 right, 3 back, 4 left.
    virtual double Get_Facing_Shield(int facing) const = 0;
    virtual std::int32_t Get_Facing_Max_Shield(int facing) const = 0;
    virtual double Get_Facing_Armor(int facing) const = 0;
    virtual std::int32_t Get_Facing_Max_Armor(int facing) const = 0;
    virtual double Hull() const = 0;
    virtual std::int32_t Max_Hull() const = 0;

    virtual double Energy() const = 0;
    virtual std::int32_t Max_Energy() const = 0;
    virtual double Crew() const = 0;
    virtual std::int32_t Max_Crew() const = 0;
    virtual double Speed() const = 0;
    virtual double Max_Speed() const = 0;
    virtual double Desired_Speed() const = 0;
    // Held below its maximum speed (overloaded engines, a slowing hit).
    virtual bool Speed_Limited() const = 0;

    // Bank 1 to 4.
    virtual TWeapon_Bank_Reload Get_Weapon_Bank_Reload(int bank) const = 0;
    virtual bool Weapon_Bank_Can_Fire(int bank) const = 0;

    virtual int Get_Launched_Fighter_Count() const = 0;
    // The component pictures (from 1 in the components sheet) of the
    // components it can use now, in order; 0 where a component is unknown.
    virtual std::vector<int> Comps_For_Use_Pictures() const = 0;

    // Inventory records 1 to count.
    virtual int Get_Inventory_Count() const = 0;
    virtual TInventory_Record_View Get_Inventory_Record(int index) const = 0;
};

// The current system's object list: positions 1 to Count, kept sorted by ID.
class TSpace_Object_List_View {
public:
    virtual ~TSpace_Object_List_View() = default;

    virtual int Count() const = 0;
    // None outside 1..Count or for an empty position.
    virtual TSpace_Object_View* Get_Object_At(int index) const = 0;
    // None when no object has the ID.
    virtual TSpace_Object_View* Find_By_ID(std::uint16_t id) const;
    // The player's ship in this system; 0 for none.
    virtual std::uint16_t Player_Ship_ID() const = 0;

    // Every object plus every object's sorted parts.
    virtual int Count_Draw_Entries() const;
    // Prepare_Frame on every object, in list order.
    virtual void Prepare_Frame_All();
    // Planets, asteroid fields, nebulae, warp points and stars are always in
    // sight; a ship when it is the player's or lies within range of position;
    // nothing else.
    virtual bool Is_In_Sight_Range(const TSpace_Object_View& object, const D3DVECTOR& position, double range) const;
    // Planets, asteroid fields, nebulae, warp points and stars always; the
    // player's ship and bases always; other ships, torpedoes, bolts and
    // cargo within range of position; nothing else.
    virtual bool Is_On_Radar(const TSpace_Object_View& object, const D3DVECTOR& position, double range) const;
};

// Centre to centre.
double Distance_Between(const TSpace_Object_View& a, const TSpace_Object_View& b);

// What the display needs of the running campaign.
class TCampaign_View {
public:
    virtual ~TCampaign_View() = default;
    // The current system's size in space units and its grid square.
    virtual std::int32_t Map_Width() const = 0;
    virtual std::int32_t Map_Height() const = 0;
    virtual std::int32_t Map_Square_Size() const = 0;
    // Percent, 0 to 100.
    virtual std::uint16_t Ambient_Light_Level() const = 0;

    // Whole squares across and down; 0 for a square size of 0 or less.
    std::int32_t Squares_Across() const;
    std::int32_t Squares_Down() const;
};

// A map's size while no campaign runs.
inline constexpr std::int32_t kDefault_Map_Size = 1000;
inline constexpr std::int32_t kDefault_Map_Square_Size = 10;

}  // namespace vantorex

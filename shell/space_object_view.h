#pragma once
// What the display needs of the space simulation and of the running
// campaign. The render pass, picking and the camera see the current star
// system only through these interfaces. The drawing layer (scene/)
// implements them over the simulation's objects and the running campaign;
// the simulation itself knows nothing of them.

#include <cstdint>

#include "foundation/d3d_types.h"

namespace vantorex {

// Kind codes of space objects (Get_Kind).
inline constexpr int kKind_Planet = 1;
inline constexpr int kKind_Asteroid_Field = 2;
inline constexpr int kKind_Nebula = 3;
inline constexpr int kKind_Ship = 4;
inline constexpr int kKind_Cargo = 11;
inline constexpr int kKind_Warp_Point = 13;
inline constexpr int kKind_Star = 14;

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
};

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

#pragma once
// What the hand may do with a ship's slots: pick a component up, put it
// down (swapping with what the slot held), use a carried item, and let a
// component go into space as a cargo pod. Installed slots change only at a
// spacedock; the hold may be reordered anywhere. A refused move leaves the
// component where it was, and says why when the player can do something
// about it.
//
// Slots are numbered as the ship's inventory numbers them: 1 .. S for the
// S installed slots of its layout, then S + 1 .. S + 108 for its hold.

#include <cstdint>

namespace vantorex {

class TShip;
class TShip_Component;
class THeld_Component;

// Why a move was refused. The outfitting screen shows 1 and 2 as its fading
// message; 0 is a silent refusal (or none at all).
inline constexpr int kHand_Reason_None = 0;
inline constexpr int kHand_Reason_Spacedock_Only = 1;
inline constexpr int kHand_Reason_Vehicle_Type = 2;

// The press that reached a slot.
enum class THand_Press { Left, Right };

// A hold slot can always be emptied; an installed one only at a spacedock.
bool DisplayInv_Can_Pick_Up(int slot, const TShip& ship, bool at_spacedock, int& reason);

// Whether the component may go into the slot: an installed slot only at a
// spacedock, only for a component made for the ship's kind of vehicle, and
// only where its placement locations name the slot's kind; any slot only
// when the ship meets the component's requirements at its level (the
// captain's level is the character's).
bool DisplayInv_Can_Place(const TShip_Component& component, int slot, const TShip& ship, int& reason,
                          bool at_spacedock);

// The held component goes into the slot; what the slot held comes into the
// hand (a swap). Refused, the component stays in the hand ("Cannot Place
// Component" sounds for a silent refusal). True when it was put down.
bool DisplayInv_Put_Down(THeld_Component& hand, int slot, TShip& ship, bool at_spacedock, int& reason);

// A press on a slot: the left button picks up (empty hand) or puts down
// (full hand); the right button uses the carried item in the slot.
void DisplayInv_Slot_Click(THeld_Component& hand, THand_Press press, int slot, int& reason, bool at_spacedock,
                           TShip* ship);

// The held component floats out in a cargo pod at the ship's drop point,
// its light of the colour (2 for what the player lets go). True when it
// left the hand; a system with no room for the pod leaves it in the hand.
bool DisplayInv_Drop_Comp_In_Space(THeld_Component& hand, TShip& ship, int light_colour);

// A component in a cargo pod next to the ship, by ID (the jettison cells'
// contents and a dying ship's hold): true when a pod holds it now.
bool Drop_Component_Behind_Ship(std::uint16_t component_id, TShip& ship, int light_colour);

// A saved game keeps no hand. While one is written, a held component rides
// in the ship's hold (its first free cargo slot), so the file keeps it and a
// load finds it there rather than nowhere; when the writing is over it is
// back in the hand and the hold as it was. A full hold keeps it in the hand
// only.
class THeld_In_Hold_For_Save {
public:
    THeld_In_Hold_For_Save(const THeld_Component* hand, TShip* ship);
    ~THeld_In_Hold_For_Save();
    THeld_In_Hold_For_Save(const THeld_In_Hold_For_Save&) = delete;
    THeld_In_Hold_For_Save& operator=(const THeld_In_Hold_For_Save&) = delete;

private:
    TShip* ship_ = nullptr;
    std::uint16_t id_ = 0;
};

}  // namespace vantorex

#pragma once
// The 48 key commands of flight and the operations they share with the HUD
// clicks, over a small port to the player's ship, the camera, the game
// options and the root controller's dialogs. The real game stands behind
// the port in flight_command_adapter.h; tests use a fake ship and session.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantorex {

// The colour of every command message (yellow).
inline constexpr std::uint32_t kCommand_Message_Colour = 65535;
// Targets are cycled among the objects this near the player's ship.
inline constexpr double kTarget_Cycle_Range = 400.0;

// An object near the player's ship, as targeting sees it.
struct TTarget_Candidate {
    std::uint16_t ID = 0;
    bool Is_Ship = false;
    // Hostile to the player's ship (ships only).
    bool Hostile = false;
    // Centre to centre, from the player's ship.
    double Distance = 0.0;
};

// An object under the mouse pointer.
struct TPicked_Object {
    std::uint16_t ID = 0;
    int Kind = 0;  // the space-object kind (4 ship, 1 planet ...)
};

class TFlight_Command_Port {
public:
    virtual ~TFlight_Command_Port() = default;

    // ---- The player's ship (every call below does nothing without it)
    virtual std::uint16_t Player_Ship_ID() const = 0;
    virtual bool Has_Player_Ship() const = 0;
    virtual double Desired_Speed() const = 0;
    virtual double Maximum_Speed() const = 0;
    // The ship holds it to 0 .. its maximum.
    virtual void Set_Desired_Speed(double speed) = 0;
    virtual double Desired_Heading() const = 0;
    virtual void Set_Desired_Heading(double heading) = 0;
    // Where the ship points now (radians).
    virtual double Heading() const = 0;
    virtual void Fire_Weapon_Bank(int bank) = 0;
    // Kind 1 shield repair, 2 armor repair, 3 hull repair, 4 mine (while the
    // ship lays mines), 5 fighter (while the bay has room): the first usable
    // item of the kind is used; true when one was.
    virtual bool Use_First_Comp_Of_Kind(int kind) = 0;
    // The n-th usable item (1-based); nothing past the last.
    virtual void Use_Comp_For_Use(int n) = 0;
    virtual std::uint16_t Target_ID() const = 0;
    virtual void Set_Target_ID(std::uint16_t id) = 0;
    // An object of that ID is in the system.
    virtual bool Object_Exists(std::uint16_t id) const = 0;
    // The objects of the collision grid near the ship, in grid order; the
    // ship itself is among them.
    virtual std::vector<TTarget_Candidate> Objects_Near(double range) const = 0;
    // Every launched fighter gets the order (0 break and attack, 1 return,
    // 2 attack the carrier's target, 3 form up).
    virtual void Order_All_Fighters(int order) = 0;
    // The target's ship name when the target is a fighter launched by the
    // player's ship; nothing otherwise.
    virtual std::optional<std::string> Own_Fighter_Target_Name() const = 0;
    virtual void Set_Target_Fighter_Order(int order) = 0;

    // ---- Game options and the session
    virtual int Time_Rate() const = 0;  // 1 .. 4
    virtual void Set_Time_Rate(int level) = 0;
    virtual int Radar_Mode() const = 0;  // 1 .. 4
    virtual void Set_Radar_Mode(int mode) = 0;
    virtual int Readout_Mode() const = 0;  // 1 vertical, 2 horizontal
    virtual void Set_Readout_Mode(int mode) = 0;
    virtual bool Show_Grid() const = 0;
    virtual void Set_Show_Grid(bool value) = 0;
    virtual bool Paused() const = 0;
    virtual void Set_Paused(bool value) = 0;
    virtual int Target_Cycle_Index() const = 0;
    virtual void Set_Target_Cycle_Index(int index) = 0;
    // +1 brighter, -1 darker: the brightness offset, the scene's ambient
    // light with it, and the machine options saved.
    virtual void Change_Brightness(int step) = 0;

    // ---- Camera
    virtual int Camera_Mode() const = 0;
    virtual void Set_Camera_Mode(int mode) = 0;
    // The free camera's offset from the ship.
    virtual void Move_Camera_Offset(double distance, double height) = 0;

    // ---- The root controller
    virtual void Launch_Game_Menu() = 0;
    virtual void Launch_Galaxy_Map() = 0;
    virtual void Launch_System_Map() = 0;
    virtual void Launch_Mission_Status() = 0;
    virtual void Launch_Inventory() = 0;
    virtual void Launch_Ship_Status() = 0;
    // The "Shuttle" button is visible and enabled.
    virtual bool Shuttle_Available() const = 0;
    virtual void Shuttle_Over() = 0;
    virtual void Message(const std::string& text) = 0;

    // ---- The mouse in space
    // The pickable object under the pointer other than the player's ship.
    virtual std::optional<TPicked_Object> Object_Under_Mouse() const = 0;
    // A component held in the inventory hand is dropped into space behind
    // the ship; false when the hand is empty.
    virtual bool Drop_Held_Component() = 0;
    // The heading from the ship to the point of the play plane under the
    // pointer; nothing when the pointer does not meet the plane.
    virtual std::optional<double> Heading_To_Mouse() const = 0;
    virtual void Play_Click() = 0;
};

// Runs command n (1 .. 48); other numbers do nothing.
void Execute_Command(TFlight_Command_Port& port, int n);
// Mode 1 next of any, 2 next ally, 3 next enemy, 4 nearest enemy, 5 none.
// A target that is no longer in the system is let go first.
void Select_Player_Target(TFlight_Command_Port& port, int mode);
// The ship lets go of a target that is no longer in the system (destroyed,
// scooped up, gone through a link): its number would otherwise stay on the
// read-out and pass to whatever object is next given it. Each frame.
void Forget_Vanished_Target(TFlight_Command_Port& port);
// Rows 0 .. 4 of the fighter panel: recover all, recover this one, attack
// my target, form up, break and attack.
void Fighter_Control_Click(TFlight_Command_Port& port, int row);

}  // namespace vantorex

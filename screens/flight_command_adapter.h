#pragma once
// The flight commands over the running game: the player's ship of the game
// state in play, its game options, the display object's camera, the machine
// options' brightness, and the root controller's launchers, HUD messages
// and "Shuttle" button. The state in play, the pause, the target-cycle index
// and the inventory hand belong to the game session, reached through the
// root controller's session port.

#include <cstdint>

#include "screens/flight_commands.h"

namespace vantorex {

class TDC_Main;
class TGame_Options;
class THeld_Component;
class TDisplay_Object;
class TShip;
struct TGame_State;

// The component in the hand floats out in a pod behind the player's ship.
// False when the hand is empty or there is no ship; a component that cannot
// be dropped stays in the hand (and the press is still spent).
bool Drop_Held_In_Space(TGame_State& state, THeld_Component& hand);

// The game's options as the screens show them (the HUD's stardate, time
// rate, radar and readout, the career the death screen enters) follow the
// career's own, which the game saves; the settings the screens change
// themselves (frame rate and grid shown, the next campaign offered) go the
// other way, so that the game saves them too.
void Share_Game_Options(TGame_Options& career, TGame_Options& screens);

class TFlight_Command_Adapter final : public TFlight_Command_Port {
public:
    // The display is the game's display object when none is given.
    explicit TFlight_Command_Adapter(TDC_Main& main, TDisplay_Object* display = nullptr);

    std::uint16_t Player_Ship_ID() const override;
    bool Has_Player_Ship() const override { return Ship() != nullptr; }
    double Desired_Speed() const override;
    double Maximum_Speed() const override;
    void Set_Desired_Speed(double speed) override;
    double Desired_Heading() const override;
    void Set_Desired_Heading(double heading) override;
    double Heading() const override;
    void Fire_Weapon_Bank(int bank) override;
    bool Use_First_Comp_Of_Kind(int kind) override;
    void Use_Comp_For_Use(int n) override;
    std::uint16_t Target_ID() const override;
    void Set_Target_ID(std::uint16_t id) override;
    bool Object_Exists(std::uint16_t id) const override;
    std::vector<TTarget_Candidate> Objects_Near(double range) const override;
    void Order_All_Fighters(int order) override;
    std::optional<std::string> Own_Fighter_Target_Name() const override;
    void Set_Target_Fighter_Order(int order) override;

    int Time_Rate() const override;
    void Set_Time_Rate(int level) override;
    int Radar_Mode() const override;
    void Set_Radar_Mode(int mode) override;
    int Readout_Mode() const override;
    void Set_Readout_Mode(int mode) override;
    bool Show_Grid() const override;
    void Set_Show_Grid(bool value) override;
    bool Paused() const override;
    void Set_Paused(bool value) override;
    int Target_Cycle_Index() const override;
    void Set_Target_Cycle_Index(int index) override;
    void Change_Brightness(int step) override;

    int Camera_Mode() const override;
    void Set_Camera_Mode(int mode) override;
    void Move_Camera_Offset(double distance, double height) override;

    void Launch_Game_Menu() override;
    void Launch_Galaxy_Map() override;
    void Launch_System_Map() override;
    void Launch_Mission_Status() override;
    void Launch_Inventory() override;
    void Launch_Ship_Status() override;
    bool Shuttle_Available() const override;
    void Shuttle_Over() override;
    void Message(const std::string& text) override;

    std::optional<TPicked_Object> Object_Under_Mouse() const override;
    bool Drop_Held_Component() override;
    std::optional<double> Heading_To_Mouse() const override;
    void Play_Click() override;

private:
    TGame_State* State() const;
    TShip* Ship() const;
    TShip* Ship_By_ID(std::uint16_t id) const;
    TDisplay_Object* Display() const;

    TDC_Main& main_;
    TDisplay_Object* display_;
};

}  // namespace vantorex

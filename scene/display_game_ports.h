#pragma once
// The simulation's and the saved game's ports over the running display and
// sound: the view (the display's camera and its sphere test, the scene
// light), the sounds of the system (the engine's positioned sounds) and the
// camera block a save keeps and a load or a new game puts back.

#include "campaign/save_ports.h"
#include "space/sound_port.h"
#include "space/view_port.h"

namespace vantorex {

class TDisplay_Object;

class TDisplay_View_Port : public TView_Port {
public:
    // The display outlives the port.
    explicit TDisplay_View_Port(TDisplay_Object& display) : display_(display) {}
    D3DVECTOR Camera_Position() const override;
    bool Is_Sphere_Visible(const D3DVECTOR& centre, double radius) const override;
    // The main window's scene light, when there is a window.
    void Set_Light_Direction(double x, double y, double z) override;

private:
    TDisplay_Object& display_;
};

class TEngine_Sound_Port : public TSound_Port {
public:
    int Play_Sound_At_Position(const std::string& sound_name, const D3DVECTOR& position) override;
    int Loop_Sound_At_Position(const std::string& sound_name, const D3DVECTOR& position) override;
    void Move_Sound(int handle, const D3DVECTOR& position) override;
    void Stop_Sound(int handle) override;
    void Play_UI_Sound(const std::string& sound_name) override;
};

// The record's five numbers are the camera's height, pan across and along,
// tilt and zoom. A record of five zeros (a new game's) leaves them as they
// are: a zero zoom or height would put the camera inside the ship.
class TDisplay_Camera_Port : public TDisplay_State_Port {
public:
    explicit TDisplay_Camera_Port(TDisplay_Object& display) : display_(display) {}
    TCamera_Record Capture_Display_State() const override;
    void Apply_Display_State(const TCamera_Record& record) override;

private:
    TDisplay_Object& display_;
};

}  // namespace vantorex

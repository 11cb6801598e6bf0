/*
 * Adapts the running display object and the engine's sound functions to the port interfaces the
 * simulation and the saved game call. Those layers reach the camera, its visibility test, the
 * scene light and positioned sounds only through these short forwarding methods.
 */
#include "scene/display_game_ports.h"

#include <algorithm>

#include "engine/sound.h"
#include "shell/display_object.h"
#include "shell/frm_main.h"

namespace vantorex {

D3DVECTOR TDisplay_View_Port::Camera_Position() const { return display_.Camera_Eye; }

bool TDisplay_View_Port::Is_Sphere_Visible(const D3DVECTOR& centre, double radius) const {
    // The radius is narrowed to float for the display's own test.
    return display_.Is_Sphere_Visible(centre, static_cast<float>(radius));
}

void TDisplay_View_Port::Set_Light_Direction(double x, double y, double z) {
    // Without a main form the light request is dropped.
    if (TFrm_Main* form = Main_Form()) form->Set_Light_Position(x, y, z);
}

int TEngine_Sound_Port::Play_Sound_At_Position(const std::string& sound_name, const D3DVECTOR& p) {
    return vantorex::Play_Sound_At_Position(sound_name, 0, p.x, p.y, p.z, 0, 0, 0);
}

int TEngine_Sound_Port::Loop_Sound_At_Position(const std::string& sound_name, const D3DVECTOR& p) {
    return Play_Looping_Sound(sound_name, 0, p.x, p.y, p.z, 0, 0, 0);
}

void TEngine_Sound_Port::Move_Sound(int handle, const D3DVECTOR& p) {
    // Handle 0 stands for no sound, so it never reaches the engine's move or stop calls.
    if (handle != 0) Move_Looping_Sound(handle, p.x, p.y, p.z);
}

void TEngine_Sound_Port::Stop_Sound(int handle) {
    if (handle != 0) vantorex::Stop_Sound(handle);
}

void TEngine_Sound_Port::Play_UI_Sound(const std::string& sound_name) { vantorex::Play_UI_Sound(sound_name); }

TCamera_Record TDisplay_Camera_Port::Capture_Display_State() const { return display_.Camera_State(); }

void TDisplay_Camera_Port::Apply_Display_State(const TCamera_Record& record) {
    const auto& c = record.Camera;
    // A single nonzero number applies all five, including any zeros among them.
    if (std::any_of(c.begin(), c.end(), [](double v) { return v != 0; })) {
        display_.Camera_Height = static_cast<float>(c[0]);
        display_.Camera_Pan_X = static_cast<float>(c[1]);
        display_.Camera_Pan_Y = static_cast<float>(c[2]);
        display_.Camera_Tilt = static_cast<float>(c[3]);
        display_.Set_Camera_Zoom(static_cast<float>(c[4]));
    }
    // The followed object is always taken from the record, even when it is 0; a Camera_Mode of 0
    // keeps the current mode.
    display_.Camera_Object = record.Followed_Object_ID;
    if (record.Camera_Mode != 0) display_.Camera_Mode = record.Camera_Mode;
    // The camera always follows its object after a load.
    display_.Camera_Follow = true;
}

}  // namespace vantorex

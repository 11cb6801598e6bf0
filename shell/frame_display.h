#pragma once
// What the main window asks of the display object each frame: the camera
// fields and the view matrix, the scene switches, the initial device states
// and ambient light, the mouse position and the game's cursor, and the
// backdrop (drawn by the window itself while no game screens exist).

#include "foundation/d3d_types.h"
#include "shell/camera_setup.h"

namespace vantorex {

class TFrame_Display {
public:
    virtual ~TFrame_Display() = default;

    virtual TCamera_State Camera() const = 0;
    // Keeps the pan the camera update worked out.
    virtual void Set_Camera_Pan(double pan_x, double pan_y) = 0;
    // Builds the view matrix and camera basis; gives back Camera_Direction
    // and Camera_Up as it has just set them.
    virtual void Build_View_Matrix(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up,
                                   D3DVECTOR& direction, D3DVECTOR& camera_up) = 0;

    virtual bool Scene_Enabled() const = 0;
    virtual bool Galaxy_Map_Open() const = 0;
    virtual bool Cursor_Visible() const = 0;
    virtual void Set_Cursor_Visible(bool visible) = 0;

    // The initial device states, and the ambient light of the campaign.
    virtual void App_InitDeviceObjects() = 0;
    virtual void SetRender_Ambient() = 0;

    // The mouse in client pixels (negative or beyond the screen outside it).
    virtual void Get_Mouse_Pos(int& x, int& y) = 0;
    virtual int Screen_Width() const = 0;
    virtual int Screen_Height() const = 0;
    virtual void Draw_Mouse_Cursor(int x, int y) = 0;

    // The backdrop of the current system (skybox, stars) in the 3D pass.
    virtual void Draw_Backdrop() = 0;
};

}  // namespace vantorex

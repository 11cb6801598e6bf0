#pragma once
// The display layer's part of the game: the texture list and the display
// object that the game start-up makes once the device runs (and frees at
// shutdown), and the display object as the main window's frame display:
// its camera, the scene switches, the mouse and the game's cursor, and the
// backdrop of empty space shown while no star system is loaded.

#include "shell/frame_display.h"
#include "shell/frm_main.h"

namespace vantorex {

class TDisplay_Object;
class TTexture_List;

// Puts the texture list and the display object into the main window's
// game objects and its Display.
void Add_Display_Services(TMain_Window_Services& services);

// The game's texture list while it exists.
TTexture_List* Game_Texture_List();

class TDisplay_Object_Frame : public TFrame_Display {
public:
    explicit TDisplay_Object_Frame(TDisplay_Object& display);
    ~TDisplay_Object_Frame() override;

    TCamera_State Camera() const override;
    void Set_Camera_Pan(double pan_x, double pan_y) override;
    void Build_View_Matrix(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up, D3DVECTOR& direction,
                           D3DVECTOR& camera_up) override;
    bool Scene_Enabled() const override;
    bool Galaxy_Map_Open() const override;
    bool Cursor_Visible() const override;
    void Set_Cursor_Visible(bool visible) override;
    void App_InitDeviceObjects() override;
    void SetRender_Ambient() override;
    void Get_Mouse_Pos(int& x, int& y) override;
    int Screen_Width() const override;
    int Screen_Height() const override;
    void Draw_Mouse_Cursor(int x, int y) override;
    // Empty space: the default skybox on every face, the star field and the
    // background stars (built on first use).
    void Draw_Backdrop() override;

private:
    TDisplay_Object& display_;
    bool backdrop_built_ = false;
};

}  // namespace vantorex

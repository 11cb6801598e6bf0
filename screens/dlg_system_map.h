#pragma once
// "Dlg System Map": the current system seen from above through the
// display's map camera, moved in grid cells by the arrows, the arrow keys,
// numeric + and - and clicks, with name labels under what the player's ship
// can see and the control panel at the bottom. Close, Escape and the map's
// own key close it with result 1. The view and the three label options are
// kept in the game options for the next opening; the ship's position wins
// over the stored view whenever there is a ship.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/d3d_math.h"
#include "screens/dlg_screen_dialog.h"
#include "screens/map_panel.h"
#include "screens/system_map_camera.h"
#include "screens/system_map_view_guard.h"

namespace vantorex {

struct TGame_State;

class TDC_Dlg_System_Map : public TDC_Screen_Dialog {
public:
    // The state must outlive the dialog (the game stands still meanwhile).
    TDC_Dlg_System_Map(TWDirectX* direct_x, TComponent* owner_form, TGame_State& state,
                       TSystem_Map_View_Port view_port);
    ~TDC_Dlg_System_Map() override;

    int Get_Width() override;
    int Get_Height() override;
    void Child_Killed(const std::string&) override {}
    void On_Mouse_Down(TMouseButton button, TShiftState shift, int x, int y) override;
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    // The key bound to "Display System Map" closes the map as well.
    // As the machine options keep it: Ctrl adds its offset; unbound (below
    // 1) closes nothing.
    std::int32_t Map_Key_Binding = 67;

    const TSystem_Map_Camera& Camera() const { return camera_; }
    TDC_Button_Toggle& Option(int i) { return *options_.at(i - 1); }
    TDC_Button& Arrow(int i) { return *arrows_.at(i - 1); }
    // Where a click on the screen falls on the play plane; false off it.
    std::function<bool(int x, int y, double& px, double& py)> Screen_To_Map_Plane;

private:
    void Button_Click(const std::string& name);
    void Apply_Map_Camera();
    void Draw_Labels(TCanvas& canvas);

    TGame_State& state_;
    TSystem_Map_View_Guard view_;
    TSystem_Map_Camera camera_;
    D3DVECTOR target_point_{};
    double sight_range_ = 0;
    double square_size_ = 1;
    TMap_Panel panel_;
    std::unique_ptr<TDC_Text_Button> close_;
    std::array<std::unique_ptr<TDC_Button>, 6> arrows_;
    std::array<std::unique_ptr<TDC_Button_Toggle>, 3> options_;
};

}  // namespace vantorex

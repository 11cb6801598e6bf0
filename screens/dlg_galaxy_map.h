#pragma once
// "Dlg Galaxy Map": the campaign's galaxy as a full-screen chart of 20-pixel
// cells, the systems the player knows drawn as icons joined by coloured
// link lines, the current system framed, and a legend on the panel at the
// bottom. The arrows, the arrow keys and clicks scroll it; Close, Escape
// and the map's own key close it with result 1. Opened from the job centre
// it is marked to return there.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "screens/dlg_screen_dialog.h"
#include "screens/map_panel.h"
#include "screens/galaxy_map_view.h"

namespace vantorex {

class TQuadrant_Map_System_List;

class TDC_Dlg_Galaxy_Map : public TDC_Screen_Dialog {
public:
    // The map is read while the dialog is open (the game stands still
    // meanwhile); it must outlive the dialog.
    TDC_Dlg_Galaxy_Map(TWDirectX* direct_x, TComponent* owner_form, const TQuadrant_Map_System_List& systems,
                       const std::string& current_map_name);
    ~TDC_Dlg_Galaxy_Map() override;

    int Get_Width() override;
    int Get_Height() override;
    void Child_Killed(const std::string&) override {}
    void On_Mouse_Down(TMouseButton button, TShiftState shift, int x, int y) override;
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    void Set_Return_To_Jobs() { returns_to_jobs_ = true; }
    bool Returns_To_Jobs() const { return returns_to_jobs_; }

    // The key bound to "Display Quadrant Map" closes the map as well.
    // As the machine options keep it: Ctrl adds its offset; unbound (below
    // 1) closes nothing.
    std::int32_t Map_Key_Binding = 88;

    const TGalaxy_Map_View& View() const { return view_; }
    TDC_Button& Arrow(int i) { return *arrows_.at(i - 1); }
    TDC_Text_Button& Close_Button() { return *close_; }

private:
    void Button_Click(const std::string& name);
    void Draw_Grid(TWDirectDrawBasicSurface& back);
    void Draw_Icons();
    void Draw_Links(TWDirectDrawBasicSurface& back);
    void Draw_Current_Frame();
    void Draw_Names(TWDirectDrawBasicSurface& back);
    void Draw_Legend(TWDirectDrawBasicSurface& back);

    const TQuadrant_Map_System_List& systems_;
    TGalaxy_Map_View view_;
    TMap_Panel panel_;
    bool returns_to_jobs_ = false;
    std::unique_ptr<TDC_Text_Button> close_;
    std::array<std::unique_ptr<TDC_Button>, 4> arrows_;
};

// A one-pixel line between two points of the surface, clipped to it.
void Draw_Surface_Line(TWDirectDrawBasicSurface& surface, TMap_Point a, TMap_Point b, std::uint32_t colour);

}  // namespace vantorex

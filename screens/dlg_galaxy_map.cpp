/*
 * Shows a full-screen galaxy map drawn through a TGalaxy_Map_View. The constructor loads the panel
 * picture, makes Close and four scroll arrows, and builds the view from the systems and the
 * current map name. Buttons, keys and clicks change the view only through Scroll and Click. Draw
 * repaints in a fixed order: grid, system icons, links, current-system frame and names, then the
 * panel picture over them, then the legend on top of the panel.
 */
#include "screens/dlg_galaxy_map.h"

#include <algorithm>
#include <cstdlib>

#include "campaign/galaxy_map_state.h"
#include "engine/basic_surface.h"
#include "screens/key_commands.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "shell/display_object.h"
#include "ui/display_fonts.h"
#include "ui/interface_sounds.h"
#include "ui/interface_surfaces.h"
#include "ui/screen_query.h"

namespace vantorex {

namespace {
// kCell is the pixel size of one map cell. Link end markers are kMarker pixels square, and the
// current-system frame's corner pieces are kCorner pixels square.
constexpr int kCell = TGalaxy_Map_View::kCell_Pixels;
constexpr int kMarker = 12;
constexpr int kCorner = 14;
}  // namespace

// Steps one pixel at a time with a single error term for both axes, where dy is negative. A start
// equal to the end draws one pixel. Pixels off the surface are skipped, so a line may run off
// screen. From (0,0) to (3,1) it plots (0,0), (1,0), (2,1), (3,1).
void Draw_Surface_Line(TWDirectDrawBasicSurface& surface, TMap_Point a, TMap_Point b, std::uint32_t colour) {
    const int dx = std::abs(b.X - a.X), sx = a.X < b.X ? 1 : -1;
    const int dy = -std::abs(b.Y - a.Y), sy = a.Y < b.Y ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        if (a.X >= 0 && a.Y >= 0 && a.X < surface.Width() && a.Y < surface.Height())
            surface.ColorFillRect({a.X, a.Y, a.X + 1, a.Y + 1}, colour);
        if (a.X == b.X && a.Y == b.Y) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            a.X += sx;
        }
        if (twice <= dx) {
            error += dx;
            a.Y += sy;
        }
    }
}

TDC_Dlg_Galaxy_Map::TDC_Dlg_Galaxy_Map(TWDirectX* direct_x, TComponent* owner_form,
                                       const TQuadrant_Map_System_List& systems, const std::string& current_map_name)
    : TDC_Screen_Dialog(direct_x, owner_form),
      systems_(systems),
      view_(UI_Screen_Width(direct_x), UI_Screen_Height(direct_x)) {
    Play_Interface_Sound("Window Opened");
    panel_.Load(Path_Settings ? Path_Settings->Dlg_Galaxy_Map_Bitmap_Path() : std::string(), direct_x, owner_form);

    close_ = std::make_unique<TDC_Text_Button>(direct_x, owner_form);
    close_->Name = "Button 1";
    close_->Set_Style(1);
    close_->Set_Frame(0);
    close_->Set_Caption("Close");
    // Arrows 1..4 use frames 5, 6, 0 and 1, and Button_Click makes them scroll left, right, up and
    // down.
    static constexpr int kArrow_Frames[4] = {5, 6, 0, 1};
    for (int i = 1; i <= 4; ++i) {
        arrows_[i - 1] = std::make_unique<TDC_Button>(direct_x, owner_form);
        arrows_[i - 1]->Name = "Arrow " + std::to_string(i);
        arrows_[i - 1]->Set_Style(3);
        arrows_[i - 1]->Set_Frame(kArrow_Frames[i - 1]);
    }
    TDC_Button* controls[] = {close_.get(), arrows_[0].get(), arrows_[1].get(), arrows_[2].get(), arrows_[3].get()};
    for (TDC_Button* control : controls) {
        control->OnClick = [this](const std::string& name) { Button_Click(name); };
        control->Set_Visible(true);
        Add_Child_Control(control);
    }
    view_.Build(systems_, current_map_name);
}

TDC_Dlg_Galaxy_Map::~TDC_Dlg_Galaxy_Map() {
    Play_Interface_Sound("Window Closed");
    close_.reset();
    for (auto& arrow : arrows_) arrow.reset();
    // Stops the panel picture after the child controls are released.
    panel_.Picture->Stopped();
}

int TDC_Dlg_Galaxy_Map::Get_Width() { return UI_Screen_Width(DirectX); }
int TDC_Dlg_Galaxy_Map::Get_Height() { return UI_Screen_Height(DirectX); }

void TDC_Dlg_Galaxy_Map::Button_Click(const std::string& name) {
    if (name == "Button 1")
        Close_With(TClosed_Result::Closed);
    else if (name == "Arrow 1")
        view_.Scroll(-1, 0);
    else if (name == "Arrow 2")
        view_.Scroll(1, 0);
    else if (name == "Arrow 3")
        view_.Scroll(0, -1);
    else if (name == "Arrow 4")
        view_.Scroll(0, 1);
}

bool TDC_Dlg_Galaxy_Map::On_Key_Down(std::uint16_t& key, TShiftState shift) {
    // Escape closes the map, and so does the key bound to the map when that binding is positive;
    // comparing through Key_Binding_Value lets a Ctrl binding match. Arrow keys scroll, but false
    // is still returned.
    if (key == VK_ESCAPE || (Map_Key_Binding > 0 && Key_Binding_Value(key, shift) == Map_Key_Binding)) {
        Close_With(TClosed_Result::Closed);
        return true;
    }
    if (key == VK_LEFT) view_.Scroll(-1, 0);
    if (key == VK_RIGHT) view_.Scroll(1, 0);
    if (key == VK_UP) view_.Scroll(0, -1);
    if (key == VK_DOWN) view_.Scroll(0, 1);
    return false;
}

void TDC_Dlg_Galaxy_Map::On_Mouse_Down(TMouseButton button, TShiftState shift, int x, int y) {
    // The base handler runs first so the child buttons get the click. The position, made relative
    // to the dialog, is then passed to the view, so a click on a button also reaches the view.
    TDC_Screen_Dialog::On_Mouse_Down(button, shift, x, y);
    const int mx = x - Left, my = y - Top;
    if (mx >= 0 && my >= 0 && mx < Get_Width() && my < Get_Height()) view_.Click(mx, my);
}

void TDC_Dlg_Galaxy_Map::On_Reposition() {
    const int x = Left + panel_.X, y = Top + panel_.Y;
    // Buttons are placed relative to the panel's X and Y; the arrows sit in one row, 31 pixels
    // apart.
    close_->Setup_Button("Button 1", x + 873, y + 97);
    for (int i = 1; i <= 4; ++i) arrows_[i - 1]->Setup_Button("Arrow " + std::to_string(i), x + 878 + (i - 1) * 31, y + 19);
}

void TDC_Dlg_Galaxy_Map::Draw_Grid(TWDirectDrawBasicSurface& back) {
    const std::uint32_t blue = Display_Object ? Display_Object->Surface_Color_Blue() : 0;
    // Only cells inside the kCells grid are drawn. Even columns draw their left edge and even rows
    // their top edge, so the lines frame blocks of 2 by 2 cells.
    for (int c = 0; c < view_.Visible_Columns(); ++c)
        for (int r = 0; r < view_.Visible_Rows(); ++r) {
            const int column = view_.View_Column + c, row = view_.View_Row + r;
            if (column < 0 || row < 0 || column >= TGalaxy_Map_View::kCells || row >= TGalaxy_Map_View::kCells) continue;
            const int x = Left + kCell * c, y = Top + kCell * r;
            if (column % 2 == 0) back.ColorFillRect({x, y, x + 1, y + kCell}, blue);
            if (row % 2 == 0) back.ColorFillRect({x, y, x + kCell, y + 1}, blue);
        }
}

void TDC_Dlg_Galaxy_Map::Draw_Icons() {
    if (!Display_Object) return;
    for (int c = 0; c < view_.Visible_Columns(); ++c)
        for (int r = 0; r < view_.Visible_Rows(); ++r) {
            const int column = view_.View_Column + c, row = view_.View_Row + r;
            // Each visible cell draws one quarter of its system's icon, picked by the parity of
            // its column and row, so an icon covers a 2 by 2 block.
            const TQuadrant_Map_System* system = systems_.Get_Quadrant_System(view_.Cell(column, row));
            if (!system || !system->Visible) continue;
            const TMap_Point icon = Type_Icon_Position(system->System_Type);
            Display_Object->Draw_Misc_Background_Rect(Left + kCell * c, Top + kCell * r, icon.X + kCell * (column % 2),
                                                      icon.Y + kCell * (row % 2), kCell, kCell);
        }
}

void TDC_Dlg_Galaxy_Map::Draw_Links(TWDirectDrawBasicSurface& back) {
    for (int i = 1; i <= systems_.Count(); ++i) {
        const TQuadrant_Map_System* from = systems_.Get_Quadrant_System(i);
        if (!from->Visible || !TGalaxy_Map_View::Position_On_Grid(from->X, from->Y)) continue;
        // Only as many links are drawn as both lists hold.
        const int links = std::min<int>(from->Linked_System_Ids.Count(), from->Link_Types.Count());
        for (int k = 0; k < links; ++k) {
            // Each pair once: from the system of the lower index.
            int j = 0;
            // Linear search by System_Id. An id that is not found leaves j at 0, and the null or
            // visibility checks below skip it.
            for (int s = 1; s <= systems_.Count() && j == 0; ++s)
                if (systems_.Get_Quadrant_System(s)->System_Id == from->Linked_System_Ids.Get_Item(k + 1)) j = s;
            const TQuadrant_Map_System* to = systems_.Get_Quadrant_System(j);
            if (!to || j <= i || !to->Visible || !TGalaxy_Map_View::Position_On_Grid(to->X, to->Y)) continue;
            TMap_Point a = view_.Block_Centre(*from), b = view_.Block_Centre(*to);
            // The line is shortened before drawing so it stops short of both systems' centres. A
            // marker is drawn at each end that lies in the shown area.
            Shorten_Line(a, b, TGalaxy_Map_View::kLink_Shortening);
            const TGalaxy_Link_Style style = Galaxy_Link_Style(from->Link_Types.Get_Item(k + 1));
            const std::uint32_t colour =
                Display_Object ? Display_Object->Make_Surface_Color(style.Red, style.Green, style.Blue) : 0;
            Draw_Surface_Line(back, {Left + a.X, Top + a.Y}, {Left + b.X, Top + b.Y}, colour);
            if (!Display_Object) continue;
            for (const TMap_Point& end : {a, b})
                if (view_.In_Shown_Area(end))
                    Display_Object->Draw_Misc_Background_Rect(Left + end.X - kMarker / 2, Top + end.Y - kMarker / 2,
                                                              style.Marker.X, style.Marker.Y, kMarker, kMarker);
        }
    }
}

void TDC_Dlg_Galaxy_Map::Draw_Current_Frame() {
    const TQuadrant_Map_System* current = systems_.Get_Quadrant_System(view_.Current_System);
    if (!current || !Display_Object) return;
    // Four corner pieces, taken from fixed places in the misc background, frame a 2 * kCell square
    // centred on the current system.
    const TMap_Point centre = view_.Block_Centre(*current);
    const int left = Left + centre.X - kCell, top = Top + centre.Y - kCell, right = left + 2 * kCell,
              bottom = top + 2 * kCell;
    Display_Object->Draw_Misc_Background_Rect(left, top, 161, 92, kCorner, kCorner);
    Display_Object->Draw_Misc_Background_Rect(right - kCorner, top, 175, 92, kCorner, kCorner);
    Display_Object->Draw_Misc_Background_Rect(left, bottom - kCorner, 161, 106, kCorner, kCorner);
    Display_Object->Draw_Misc_Background_Rect(right - kCorner, bottom - kCorner, 175, 106, kCorner, kCorner);
}

void TDC_Dlg_Galaxy_Map::Draw_Names(TWDirectDrawBasicSurface& back) {
    TCanvas& canvas = back.Canvas();
    // Black text is drawn first and white text one pixel up and to the left, giving a drop shadow.
    const auto shadowed = [&](int x, int y, const std::string& text) {
        Set_Font_Color(canvas, 0);
        Draw_Text(canvas, x, y, text);
        Set_Font_Color(canvas, Make_TColor(255, 255, 255));
        Draw_Text(canvas, x - 1, y - 1, text);
    };
    for (int i = 1; i <= systems_.Count(); ++i) {
        const TQuadrant_Map_System* system = systems_.Get_Quadrant_System(i);
        if (!system->Visible || !TGalaxy_Map_View::Position_On_Grid(system->X, system->Y)) continue;
        const TMap_Point centre = view_.Block_Centre(*system);
        if (!view_.In_Shown_Area(centre)) continue;
        const int cx = Left + centre.X, cy = Top + centre.Y;
        Set_Font(canvas, 7);
        // The name is centred 14 pixels below the block's centre. Each further text line follows
        // 12 pixels lower, from cy + 28, centred on cx + 14.
        shadowed(cx - Get_Text_Width(canvas, system->Name) / 2, cy + 14, system->Name);
        Set_Font(canvas, 6);
        int y = cy + 16;
        for (const std::string& line : system->Text_Lines) {
            y += 12;
            shadowed(cx + 14 - Get_Text_Width(canvas, line) / 2, y, line);
        }
    }
    back.ReleaseCanvasDC();
}

void TDC_Dlg_Galaxy_Map::Draw_Legend(TWDirectDrawBasicSurface& back) {
    const int count = std::min<int>(systems_.Legend_System_Types.Count(),
                                    static_cast<int>(systems_.Legend_Descriptions.size()));
    TCanvas& canvas = back.Canvas();
    Set_Font(canvas, 1);
    for (int i = 1; i <= count; ++i) {
        // Four entries per row, 218 pixels apart, with rows 42 apart. Entry 6 gives k = 1 and w =
        // 1, at offsets 17 + 218 = 235 and 47 + 42 = 89. The 40-pixel icon is followed by its text
        // 50 pixels to the right.
        const int k = (i - 1) % 4, w = (i - 1) / 4;
        const int x = Left + panel_.X + 17 + 218 * k, y = Top + panel_.Y + 47 + 42 * w;
        const TMap_Point icon = Type_Icon_Position(systems_.Legend_System_Types.Get_Item(i));
        if (Display_Object) Display_Object->Draw_Misc_Background_Rect(x, y, icon.X, icon.Y, 40, 40);
        Draw_Text(canvas, x + 50, y + 4, systems_.Legend_Descriptions[i - 1]);
    }
    back.ReleaseCanvasDC();
}

void TDC_Dlg_Galaxy_Map::Draw() {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    Draw_Grid(*back);
    Draw_Icons();
    Draw_Links(*back);
    Draw_Current_Frame();
    Draw_Names(*back);
    // The panel picture is drawn over the map, hiding whatever lies beneath it, and the legend is
    // drawn after it so it stays visible.
    if (const TWDirectDrawBasicSurface* picture = panel_.Picture->DDBS())
        back->DrawSurface(Left + panel_.X, Top + panel_.Y, *picture);
    Draw_Legend(*back);
}

}  // namespace vantorex

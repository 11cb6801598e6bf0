// The flight view and the HUD of the main window: the scene and the space
// objects in the 3D pass, the HUD panels and the HUD text in the 2D pass.

#include <algorithm>

#include "campaign/saved_game.h"
#include "engine/canvas.h"
#include "screens/dc_main.h"
#include "screens/off_screen_marker.h"
#include "space/ship.h"
#include "shell/display_object.h"
#include "shell/master_render.h"
#include "shell/space_object_view.h"
#include "ui/display_fonts.h"
#include "ui/interface_blits.h"

namespace vantorex {

namespace {

// The player's target when the view does not show it: its name at the edge
// of the view with an arrow pointing the way to it.
void Draw_Off_Screen_Target(const TDisplay_Object& display, TWDirectDrawBasicSurface& back, int width, int height) {
    // Draws the in-flight picture in two passes. Draw_3D renders the scene. Draw then uses the
    // back buffer: it draws the off-screen target marker, records where the HUD message lines
    // fall, and draws the display object's HUD and the HUD text. The passes are skipped outside
    // the game, while the view is covered, or while any open dialog's screen-table row carries the
    // matching cover bit, which Covered checks. Update_HUD_Buttons works out the button frames and
    // the Shuttle Over and LRS buttons from the player's target and its distance.
    const TSpace_Object_List_View* objects = display.Space_Objects();
    // An ID of 0 means there is no player ship. A target ID of 0 likewise means no target.
    if (!objects || objects->Player_Ship_ID() == 0) return;
    const TSpace_Object_View* player = objects->Find_By_ID(objects->Player_Ship_ID());
    if (!player || !player->As_Ship()) return;
    const std::uint16_t target_id = player->As_Ship()->Get_Target_ID();
    const TSpace_Object_View* target = target_id ? objects->Find_By_ID(target_id) : nullptr;
    if (!target) return;
    TView_Frame view;
    view.Eye = display.Camera_Eye;
    view.At = display.Camera_At;
    view.Up = display.Camera_Up;
    view.Width = width;
    view.Screen_Height = height;
    view.View_Height = Interface_Blits ? Interface_Blits->Get_HUD_Top() : height;
    const auto marker = Off_Screen_Marker(view, target->Position(), target->Radius());
    if (!marker) return;
    TCanvas& canvas = back.Canvas();
    Set_Font(canvas, 6);
    Set_Font_Color(canvas, TInterface_Blits::Make_Canvas_Color(255, 70, 60));
    const std::string name = target->Display_Name();
    // The arrow picks the side: '<' and '^' go before the name, '>' goes after it, and any other
    // value is drawn as 'v' before the name.
    const std::string text = marker->Arrow == '<'   ? "< " + name
                             : marker->Arrow == '>' ? name + " >"
                             : marker->Arrow == '^' ? "^ " + name
                                                    : "v " + name;
    const int text_width = Get_Text_Width(canvas, text), line = 12;
    // Text is centred on the marker by default. Left-arrow text starts at the marker and
    // right-arrow text ends at it. Example: with marker X 400 and text 80 wide, x is 360 when
    // centred, 400 for '<' and 320 for '>'.
    int x = marker->X - text_width / 2, y = marker->Y - line / 2;
    if (marker->Arrow == '<') x = marker->X;
    if (marker->Arrow == '>') x = marker->X - text_width;
    // The text is kept 2 pixels from the edges. The max keeps the upper bound at or above the
    // lower one, as std::clamp requires: with width 50 and text 60, the bound becomes 2 and x is
    // 2.
    x = std::clamp(x, 2, std::max(2, width - text_width - 2));
    Draw_Text(canvas, x, y, text);
    back.ReleaseCanvasDC();
}

}  // namespace

void TDC_Main::Draw_3D() {
    if (!In_Game || View_Covered || Covered(Covers_Scene)) return;
    if (!Display_Object) return;
    Display_Object->Draw_Scene();
    Master_Render();
}

void TDC_Main::Draw() {
    if (!In_Game || View_Covered || Covered(Covers_HUD) || (From_Title && Covered(Covers_HUD_From_Title))) return;
    if (Display_Object) {
        // Cleared each frame so that an old area is not kept when the back buffer is inactive.
        Display_Object->HUD_Lines_Area = {};
        if (TWDirectDrawBasicSurface* back = Back_Buffer(); back && back->Active()) {
            Draw_Off_Screen_Target(*Display_Object, *back, Get_Width(), Get_Height());
            // The message lines are written after the target's texts: those
            // keep out of their way.
            Display_Object->HUD_Lines_Area = hud_.Lines_Area(back->Canvas(), Get_Height());
            back->ReleaseCanvasDC();
        }
        Display_Object->Draw_HUD(Is_Dialog_Open());
    }
    Draw_HUD_Text();
}

void TDC_Main::Update_HUD_Buttons() {
    // Both buttons return to their default frames on every call, so a flag that has gone away
    // stops showing.
    Main_Button(4).Set_Frame(3);
    Main_Button(6).Set_Frame(5);
    bool shuttle_shown = false, shuttle_enabled = false, lrs_shown = false;
    TGame_State* state = session_.In_Game() ? session_.Game_State() : nullptr;
    const TShip* ship = state && state->Objects ? dynamic_cast<const TShip*>(state->Objects->Find_By_ID(state->Player_Ship_ID))
                                                : nullptr;
    // With no ship, a dying ship or a dead player, only the defaults apply and both site buttons
    // stay hidden.
    if (ship && !ship->Fields().Dying && !session_.Player_Dead()) {
        if (state->Character.New_Mission_Flag) Main_Button(4).Set_Frame(6);
        if (state->Character.Unspent_Command_Points > 0) Main_Button(6).Set_Frame(7);
        const std::uint16_t target_id = ship->Get_Target_ID();
        if (const TSpace_Object* target = target_id ? state->Objects->Find_By_ID(target_id) : nullptr) {
            const double distance = ship->Distance_To_Object(target);
            if (!target->Landing_Site_Name().empty()) {
                shuttle_->Set_Caption("Shuttle Over");
                shuttle_shown = true;
                // The shuttle is shown for any target with a landing site name, but enabled only
                // within its landing distance.
                shuttle_enabled = distance <= target->Landing_Distance();
            }
            // LRS is shown when the target is within the ship's scan distance.
            lrs_shown = distance <= ship->Get_Scan_Distance();
        }
    }
    const bool covered = View_Covered || Covered(Covers_Site_Buttons);
    shuttle_->Set_Visible(!covered && shuttle_shown);
    shuttle_->Enabled = shuttle_enabled;
    lrs_->Set_Visible(!covered && lrs_shown);
}

bool TDC_Main::Covered(unsigned covers) const {
    for (const TScreen_Entry& entry : Screen_Table())
        if ((entry.Covers & covers) != 0 && Dialog(entry.Name)) return true;
    return false;
}

void TDC_Main::Draw_HUD_Text() {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    hud_.Draw(back->Canvas(), Get_Width(), Get_Height(), session_.Paused(), session_.Blink_Phase());
    back->ReleaseCanvasDC();
}

}  // namespace vantorex

// The flight view and the HUD of the main window: the scene and the space
// objects in the 3D pass, the HUD panels and the HUD text in the 2D pass.

#include "screens/dc_main.h"
#include "shell/display_object.h"
#include "shell/master_render.h"

namespace vantorex {

void TDC_Main::Draw_3D() {
    if (!In_Game || View_Covered || progress_ || Dialog("Dlg Load Save")) return;
    if (!Display_Object) return;
    Display_Object->Draw_Scene();
    Master_Render();
}

void TDC_Main::Draw() {
    if (View_Covered) return;
    for (const char* title_chain :
         {"Dlg Start Menu", "Dlg Select Campaign", "Dlg Game Difficulty", "Dlg Select Starting Ship", "Dlg Load Save"})
        if (Dialog(title_chain)) return;
    if (From_Title && Dialog("Dlg Highscores")) return;
    if (progress_ || Dialog("Dlg Galaxy Map") || Dialog("Dlg System Map") || !In_Game) return;
    if (Display_Object) Display_Object->Draw_HUD(Is_Dialog_Open());
    Draw_HUD_Text();
}

void TDC_Main::Draw_HUD_Text() {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    hud_.Draw(back->Canvas(), Get_Width(), Get_Height(), Paused, Blink_Phase);
    back->ReleaseCanvasDC();
}

}  // namespace vantorex

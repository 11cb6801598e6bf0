/*
 * Shows the high-score table that is loaded when the dialog is built. Draw turns each filled
 * position into two lines of text plus rank and experience columns. Close and Escape both close
 * the dialog with TClosed_Result::Closed.
 */
#include "screens/dlg_highscores.h"

#include "foundation/general_routines.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "ui/display_fonts.h"

namespace vantorex {

THigh_Score_Row High_Score_Row(const THigh_Score& score) {
    THigh_Score_Row row;
    // The trailing comma here and the full stop on the ship line make the two lines read as one
    // sentence.
    row.Captain = "Captain " + score.Captain_Name + ",";
    row.Ship = "of the Terran Alliance " + score.Ship_Name + " " + score.Campaign_Name + ".";
    row.Rank = score.Rank;
    row.Experience = Format_Thousands(score.Experience);
    return row;
}

bool High_Score_Shown(const THigh_Scores_List& list, int position) {
    const THigh_Score* score = list.Get_High_Score(position);
    // A position the list cannot give, or one with a level of 0 or less, counts as unfilled and is
    // skipped when drawing.
    return score && score->Level > 0;
}

TDC_Dlg_Highscores::TDC_Dlg_Highscores(TWDirectX* direct_x, TComponent* owner_form)
    : TDC_Pictured_Dialog(direct_x, owner_form,
                          Path_Settings ? Path_Settings->Dlg_Highscores_Bitmap_Path() : std::string()) {
    // A table that cannot be read is set aside by the reader and shows
    // empty; the notice says where the old one went.
    if (Path_Settings) Load_High_Scores(table_, Path_Settings->Highscores_File_Path(), &damage_notice_);
    close_ = Make_Button("Button 1", 1, "Close");
}

TDC_Dlg_Highscores::~TDC_Dlg_Highscores() { close_.reset(); }

void TDC_Dlg_Highscores::Button_Click(const std::string& name) {
    if (name == "Button 1") Close_With(TClosed_Result::Closed);
}

bool TDC_Dlg_Highscores::On_Key_Down(std::uint16_t& key, TShiftState) {
    if (key != VK_ESCAPE) return false;
    // Escape goes through the same path as a click on Close.
    Button_Click("Button 1");
    return true;
}

void TDC_Dlg_Highscores::On_Reposition() { close_->Setup_Button("Button 1", Left + 433, Top + 454); }

void TDC_Dlg_Highscores::Draw() {
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 6);
    for (int i = 1; i <= kHigh_Score_Count; ++i) {
        if (!High_Score_Shown(table_, i)) continue;
        const THigh_Score_Row row = High_Score_Row(*table_.Get_High_Score(i));
        // Each position takes 38 pixels and its two lines are 14 apart: position 1 sits at Top +
        // 73 and Top + 87, position 2 at Top + 111 and Top + 125.
        const int y1 = Top + 73 + (i - 1) * 38, y2 = Top + 87 + (i - 1) * 38;
        Draw_Text(canvas, Left + 81, y1, row.Captain);
        Draw_Text(canvas, Left + 81, y2, row.Ship);
        Draw_Text(canvas, Left + 370, y1, "Rank: ");
        Draw_Text(canvas, Left + 440, y1, row.Rank);
        Draw_Text(canvas, Left + 370, y2, "Experience: ");
        Draw_Text(canvas, Left + 440, y2, row.Experience);
    }
    back->ReleaseCanvasDC();
}

}  // namespace vantorex

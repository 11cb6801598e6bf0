/*
 * Shows the campaign's missions as an owner-drawn list with 80-pixel rows, filtered by two toggles
 * for completed and failed missions. Refill rebuilds rows_ from Mission_Status_Rows on every
 * toggle click. The list holds one empty item per row, so Draw_Row draws each mission from rows_
 * by its index. Opening the dialog clears the character's new-mission flag. Closing it writes both
 * toggles back into the options before the result is set.
 */
#include "screens/dlg_mission_status.h"

#include "campaign/saved_game.h"
#include "foundation/enumerations.h"
#include "screens/key_commands.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/mission_status_rows.h"
#include "screens/screen_names.h"
#include "ui/display_fonts.h"

namespace vantorex {

TDC_Dlg_Mission_Status::TDC_Dlg_Mission_Status(TWDirectX* direct_x, TComponent* owner_form, TGame_State* state)
    : TDC_Pictured_Dialog(direct_x, owner_form,
                          Path_Settings ? Path_Settings->Dlg_Mission_Status_Bitmap_Path() : std::string()),
      state_(state) {
    close_ = Make_Button("Button 1", 1, "Close");
    // Without a game state both filters start switched on.
    completed_ = Make_Toggle("Opt Completed Button", !state_ || state_->Options.Missions_Show_Completed);
    failed_ = Make_Toggle("Opt Failed Button", !state_ || state_->Options.Missions_Show_Failed);
    list_ = std::make_unique<TDC_List>(direct_x, owner_form);
    list_->Set_Item_Height(80);
    list_->Show_Selection = false;
    list_->OnDrawItem = [this](const std::string&, int index, int left, int top, int width, int, bool,
                                const std::string&, bool) { Draw_Row(index, left, top, width); };
    list_->Set_Visible(true);
    Add_Child_Control(list_.get());
    // Refill reads completed_ and failed_, so it must run after both toggles are made.
    Refill();
    if (state_) state_->Character.Set_New_Mission_Flag(false);
}

TDC_Dlg_Mission_Status::~TDC_Dlg_Mission_Status() {
    list_.reset();
    failed_.reset();
    completed_.reset();
    close_.reset();
}

std::unique_ptr<TDC_Button_Toggle> TDC_Dlg_Mission_Status::Make_Toggle(const std::string& name, bool checked) {
    auto toggle = std::make_unique<TDC_Button_Toggle>(DirectX, Owner_Form);
    toggle->Name = name;
    toggle->Set_Style(3);
    toggle->Set_Toggle_Frames(2, 4);
    toggle->Set_Checked(checked);
    // Every click on either toggle rebuilds the list with the current filters.
    toggle->OnClick = [this](const std::string&) { Refill(); };
    toggle->Set_Visible(true);
    Add_Child_Control(toggle.get());
    return toggle;
}

void TDC_Dlg_Mission_Status::Refill() {
    // rows_ and the list are both cleared first, so they still match when there is no state.
    rows_.clear();
    list_->Clear_Items();
    if (!state_) return;
    // Each entry of rows_ is what Get_Mission takes for one row, in the list's order.
    rows_ = Mission_Status_Rows(state_->Campaign.Missions, completed_->Get_Checked(), failed_->Get_Checked());
    for (std::size_t i = 0; i < rows_.size(); ++i) list_->Add_Item("");
}

void TDC_Dlg_Mission_Status::Button_Click(const std::string& name) {
    // The filters reach the options only through here. Both the Close button and the keys in
    // On_Key_Down end up in this method, so both keep them.
    if (name != "Button 1") return;
    if (state_) {
        state_->Options.Missions_Show_Completed = completed_->Get_Checked();
        state_->Options.Missions_Show_Failed = failed_->Get_Checked();
    }
    Closed = true;
    Close_With(TClosed_Result::Closed);
}

bool TDC_Dlg_Mission_Status::On_Key_Down(std::uint16_t& key, TShiftState shift) {
    // The key that opened the screen closes it again.
    if (key != VK_ESCAPE && !Is_Command_Key(static_cast<int>(Key_Command::Display_Missions), key, shift)) return false;
    Button_Click("Button 1");
    return true;
}

void TDC_Dlg_Mission_Status::On_Reposition() {
    list_->Setup_List("Mission List", Left + 37, Top + 68, 325, 353);
    close_->Setup_Button("Button 1", Left + 233, Top + 452);
    completed_->Setup_Button("Opt Completed Button", Left + 36, Top + 424);
    failed_->Setup_Button("Opt Failed Button", Left + 36, Top + 455);
}

void TDC_Dlg_Mission_Status::Draw_Row(int index, int left, int top, int width) {
    // index is the list's 1-based item number; an index out of range, or a mission that is not
    // found, draws nothing.
    if (!state_ || index < 1 || index > static_cast<int>(rows_.size())) return;
    const TCampaign_Mission* mission = state_->Campaign.Missions.Get_Mission(rows_[static_cast<std::size_t>(index - 1)]);
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!mission || !back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    // Mission_Row_State gives the status label and its colour from the mission's completed and
    // failed flags.
    const TMission_Row_State row = Mission_Row_State(mission->Completed, mission->Failed);
    Set_Font(canvas, 7);
    Set_Font_Color(canvas, Make_TColor(row.Red, row.Green, row.Blue));
    Draw_Text(canvas, left + 4, top, row.Text);
    Set_Font(canvas, 6);
    const bool in_progress = !mission->Completed && !mission->Failed;
    // Descriptions of completed or failed missions are drawn grey; only missions still in progress
    // are drawn white.
    Set_Font_Color(canvas, in_progress ? Make_TColor(255, 255, 255) : Make_TColor(100, 100, 100));
    // The description starts 70 pixels into the row, past the status label, and wraps at the row
    // width minus 90; a 325-pixel row leaves 235.
    Draw_Wrapped_Text(canvas, left + 70, top, width - 90, 80, mission->Get_Mission_Description(), 14, false);
    back->ReleaseCanvasDC();
}

void TDC_Dlg_Mission_Status::Draw() {
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 6);
    if (state_) Draw_Text(canvas, Left + 272, Top + 46, "Stardate: " + state_->Options.Current_Stardate_Text());
    // Each label sits 35 pixels right of its toggle, so it follows wherever On_Reposition places
    // the toggles.
    Draw_Text(canvas, completed_->Left + 35, completed_->Top + 4, "Show Completed");
    Draw_Text(canvas, failed_->Left + 35, failed_->Top + 4, "Show Failed");
    back->ReleaseCanvasDC();
}

}  // namespace vantorex

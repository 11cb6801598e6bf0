/*
 * Runs the campaign selection dialog. The constructor fills the list from Find_Campaign_Folders.
 * Selecting a row switches the search paths to that campaign and loads its description into
 * Details, which Draw wraps beside the list. OK stores the chosen folder and closes with OK, while
 * Cancel or Escape closes with Cancel.
 */
#include "screens/dlg_select_campaign.h"

#include <algorithm>
#include <filesystem>

#include "database/class_campaign.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "ui/display_fonts.h"

namespace vantorex {

std::vector<std::string> Find_Campaign_Folders(const std::string& campaigns_folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code code;
    // Errors come back through code instead of exceptions: an unreadable folder gives an empty
    // list, and a failure partway keeps the names found so far.
    fs::directory_iterator it(campaigns_folder, code), end;
    for (; !code && it != end; it.increment(code)) {
        if (!it->is_directory(code)) continue;
        if (!fs::is_regular_file(it->path() / "CampaignData.txt", code)) continue;
        names.push_back(it->path().filename().string());
    }
    // Sorting by name keeps the list order independent of how the filesystem enumerates entries.
    std::sort(names.begin(), names.end());
    return names;
}

TDC_Dlg_Select_Campaign::TDC_Dlg_Select_Campaign(TWDirectX* direct_x, TComponent* owner_form)
    : TDC_Pictured_Dialog(direct_x, owner_form,
                          Path_Settings ? Path_Settings->Dlg_Select_Campaign_Bitmap_Path() : std::string()) {
    ok_ = Make_Button("Button 1", 1, "OK");
    cancel_ = Make_Button("Button 2", 1, "Cancel");
    list_ = std::make_unique<TDC_List>(direct_x, owner_form);
    list_->Name = "Campaign List";
    list_->Text_Offset_Y = kLarge_Row_Text_Offset_Y;
    list_->Set_Visible(true);
    list_->OnSelect = [this](const std::string&, int index) { Select(index); };
    Add_Child_Control(list_.get());
    if (Path_Settings)
        for (const std::string& name : Find_Campaign_Folders(Path_Settings->Campaigns_Folder_Path()))
            list_->Add_Item(name);
}

// Frees the three children in a fixed order, before the string members and the base dialog are
// torn down.
TDC_Dlg_Select_Campaign::~TDC_Dlg_Select_Campaign() {
    ok_.reset();
    cancel_.reset();
    list_.reset();
}

void TDC_Dlg_Select_Campaign::Select(int index) {
    // List rows are 1-based, so row 1 is Items[0]. Index 0 or one past the end returns before
    // touching the paths or Details.
    if (index < 1 || index > list_->Get_Item_Count()) return;
    const std::string folder = list_->Items[index - 1];
    // The paths change on selection so that Campaign_Data_File_Path below resolves inside the
    // chosen folder.
    Set_Campaign_Search_Paths(DirectX, folder);
    Details.clear();
    if (!Path_Settings) return;
    TClass_Campaign campaign;
    // If the load fails, Details stays empty and Draw shows no description.
    if (Load_Campaign_Data_File(campaign, Path_Settings->Campaign_Data_File_Path())) Details = campaign.Description;
}

void TDC_Dlg_Select_Campaign::Button_Click(const std::string& name) {
    if (name == "Button 1") {
        const std::string selected = list_->Get_Selected_Text();
        // OK with no row selected does nothing, and the dialog stays open.
        if (selected.empty()) return;
        Folder_Name = selected;
        // The paths are set again from the confirmed row, so they match Folder_Name when the
        // dialog closes.
        Set_Campaign_Search_Paths(DirectX, selected);
        Close_With(TChoice_Result::OK);
    } else if (name == "Button 2") {
        Close_With(TChoice_Result::Cancel);
    }
}

bool TDC_Dlg_Select_Campaign::On_Key_Down(std::uint16_t& key, TShiftState) {
    if (key != VK_ESCAPE) return false;
    Button_Click("Button 2");
    return true;
}

// Positions are offsets from Left and Top, so this must run again whenever the dialog moves.
void TDC_Dlg_Select_Campaign::On_Reposition() {
    ok_->Setup_Button("Button 1", Left + 371, Top + 344);
    cancel_->Setup_Button("Button 2", Left + 371 + 141, Top + 344);
    list_->Setup_List("Campaign List", Left + 45, Top + 63, 260, 264);
}

void TDC_Dlg_Select_Campaign::Draw() {
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 2);
    Draw_Text(canvas, Left + 44, Top + 41, "Available Campaigns");
    Draw_Text(canvas, Left + 330, Top + 41, "Campaign Details");
    if (!Details.empty()) {
        Set_Font(canvas, 4);
        Draw_Wrapped_Text(canvas, Left + 335, Top + 67, 309, 253, Details, 0, false);
    }
    // Every path that took the canvas releases its DC here.
    back->ReleaseCanvasDC();
}

}  // namespace vantorex

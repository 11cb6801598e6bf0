/*
 * Implements the pictured dialog base. The constructor plays the opening sound and loads the
 * background picture into a surface the dialog owns. Draw_Background blits that picture at the
 * dialog's corner, and Make_Button builds text buttons that report clicks to the virtual
 * Button_Click. Set_Campaign_Search_Paths points the path settings and the DirectX mesh and image
 * folders at one campaign.
 */
#include "screens/dlg_screen_dialog.h"

#include "engine/direct_x.h"
#include "foundation/path_settings.h"
#include "ui/interface_sounds.h"
#include "ui/interface_surfaces.h"

namespace vantorex {

TDC_Pictured_Dialog::TDC_Pictured_Dialog(TWDirectX* direct_x, TComponent* owner_form, const std::string& picture_path)
    : TDC_Screen_Dialog(direct_x, owner_form) {
    Play_Interface_Sound("Window Opened");
    background_ = std::make_unique<TWDirectDrawSurface>(owner_form);
    background_->AutoStart = false;
    Load_Interface_Picture(*background_, picture_path, direct_x);
}

TDC_Pictured_Dialog::~TDC_Pictured_Dialog() {
    Play_Interface_Sound("Window Closed");
    background_->Stopped();
}

void TDC_Pictured_Dialog::Draw_Background() {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    // A missing or inactive back buffer skips the frame rather than drawing onto it.
    if (!back || !back->Active()) return;
    if (const TWDirectDrawBasicSurface* picture = background_->DDBS()) back->DrawSurface(Left, Top, *picture);
}

std::unique_ptr<TDC_Text_Button> TDC_Pictured_Dialog::Make_Button(const std::string& name, std::uint8_t style,
                                                                  const std::string& caption) {
    auto button = std::make_unique<TDC_Text_Button>(DirectX, Owner_Form);
    button->Name = name;
    button->Set_Style(style);
    button->Set_Frame(0);
    button->Set_Caption(caption);
    // The lambda captures this, so the returned button must not outlive the dialog.
    button->OnClick = [this](const std::string& clicked) { Button_Click(clicked); };
    button->Set_Visible(true);
    // The dialog is handed only the raw pointer; the caller owns the button through the returned
    // unique_ptr.
    Add_Child_Control(button.get());
    return button;
}

void Set_Campaign_Search_Paths(TWDirectX* direct_x, const std::string& campaign_folder) {
    if (!Path_Settings) return;
    Path_Settings->Set_Campaign_Folder(campaign_folder);
    // A null direct_x still updates the path settings; only the DirectX folders are skipped.
    if (!direct_x) return;
    const std::string folder = Path_Settings->Campaign_Folder_Path();
    direct_x->Path3DxFiles = direct_x->AltPath3DxFiles = folder + "xfiles\\";
    direct_x->PathImages = direct_x->AltImagePath = folder + "images\\";
}

}  // namespace vantorex

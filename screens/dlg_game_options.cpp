/*
 * Builds the options dialog: four check boxes, two pairs of volume arrows and a Close button. The
 * arrows change the machine's volume levels at once, while the boxes are read only when the dialog
 * closes. Close_Options copies the boxes into the machine and game options and applies the
 * volumes. It then starts or stops the music through the replaceable callbacks, saves the settings
 * and marks the dialog to be killed.
 */
#include "screens/dlg_game_options.h"

#include "engine/sound.h"
#include "foundation/game_options.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {
// Rows stand 36 pixels apart from y 70. The four boxes take rows 0 to 3 and the sound and music
// arrows take rows 4 and 5.
constexpr int kRow_Step = 36;
constexpr int kFirst_Row = 70;

std::string Box_Name(int k) { return "Check Box " + std::to_string(k); }
std::string Arrow_Name(int row, int k) { return "Arrow Button " + std::to_string(row) + " " + std::to_string(k); }

// Row 1 is the sound level and any other row is the music level. Machine_Options is dereferenced
// unchecked here, so both callers test it first.
std::uint8_t& Volume(int row) {
    return row == 1 ? Machine_Options->Sound_Volume_Level : Machine_Options->Music_Volume_Level;
}
}  // namespace

TDC_Dlg_Game_Options::TDC_Dlg_Game_Options(TWDirectX* direct_x, TComponent* owner_form)
    : TDC_Pictured_Dialog(direct_x, owner_form,
                          Path_Settings ? Path_Settings->Dlg_Game_Options_Bitmap_Path() : std::string()) {
    close_ = Make_Button("Button 1", 1, "Close");
    // Without the matching options object, each box starts unchecked.
    const bool values[4] = {Machine_Options && Machine_Options->Play_Sounds,
                            Machine_Options && Machine_Options->Play_Music,
                            Game_Options && Game_Options->Show_FPS,
                            Game_Options && Game_Options->Show_Background_Grid};
    for (int k = 1; k <= 4; ++k) {
        auto box = std::make_unique<TDC_Button_Toggle>(DirectX, Owner_Form);
        box->Name = Box_Name(k);
        box->Set_Style(3);
        box->Set_Toggle_Frames(2, 4);
        box->Set_Checked(values[k - 1]);
        box->Set_Visible(true);
        Add_Child_Control(box.get());
        boxes_[k - 1] = std::move(box);
    }
    for (int row = 1; row <= 2; ++row)
        for (int k = 1; k <= 2; ++k) {
            auto arrow = std::make_unique<TDC_Button>(DirectX, Owner_Form);
            arrow->Name = Arrow_Name(row, k);
            arrow->Set_Style(3);
            arrow->Set_Frame(k == 1 ? 5 : 6);
            arrow->OnClick = [this](const std::string& clicked) { Button_Click(clicked); };
            arrow->Set_Visible(true);
            Add_Child_Control(arrow.get());
            // Arrows are stored row by row at (row - 1) * 2 + (k - 1): sound down is 0, sound up
            // 1, music down 2 and music up 3, the same order Arrow() reads.
            arrows_[(row - 1) * 2 + (k - 1)] = std::move(arrow);
        }
    // By default, turning music on at Close does nothing here, while turning it off calls the
    // engine's Stop_Music.
    Start_Music = [] {};
    Stop_Music = [] { vantorex::Stop_Music(); };
    Save_Settings = [] {
        if (Machine_Options) Machine_Options->Save_Machine_Options();
    };
}

TDC_Dlg_Game_Options::~TDC_Dlg_Game_Options() {
    close_.reset();
    for (auto& box : boxes_) box.reset();
    for (auto& arrow : arrows_) arrow.reset();
}

std::string TDC_Dlg_Game_Options::Volume_Text(int row, int level) {
    // The level is shown times ten as a percentage: level 6 gives "Music Volume - 60%" on row 2.
    return std::string(row == 1 ? "Sound Volume - " : "Music Volume - ") + std::to_string(level * 10) + "%";
}

void TDC_Dlg_Game_Options::Button_Click(const std::string& name) {
    if (name == "Button 1") {
        Close_Options();
        return;
    }
    if (!Machine_Options) return;
    for (int row = 1; row <= 2; ++row) {
        std::uint8_t& level = Volume(row);
        // Levels stay within 0 .. 10: a down press at 0 or an up press at 10 changes nothing.
        if (name == Arrow_Name(row, 1) && level > 0) --level;
        if (name == Arrow_Name(row, 2) && level < 10) ++level;
    }
}

void TDC_Dlg_Game_Options::Close_Options() {
    Result = static_cast<int>(TClosed_Result::Closed);
    if (Machine_Options) {
        // Taken before Play_Music is overwritten, so the music is started or stopped only when the
        // music box differs from the stored setting.
        const bool music_changed = Check_Box(2).Get_Checked() != Machine_Options->Play_Music;
        Machine_Options->Play_Sounds = Check_Box(1).Get_Checked();
        Machine_Options->Play_Music = Check_Box(2).Get_Checked();
        if (Game_Options) {
            Game_Options->Show_FPS = Check_Box(3).Get_Checked();
            Game_Options->Show_Background_Grid = Check_Box(4).Get_Checked();
        }
        Apply_Volume_Options();
        if (music_changed) {
            if (Machine_Options->Play_Music) {
                if (Start_Music) Start_Music();
            } else if (Stop_Music) {
                Stop_Music();
            }
        }
        if (Save_Settings) Save_Settings();
    }
    // The dialog is marked to be killed even when Machine_Options is missing, in which case no
    // setting is kept.
    Set_Kill_Object(true);
}

bool TDC_Dlg_Game_Options::On_Key_Down(std::uint16_t& key, TShiftState) {
    if (key != VK_ESCAPE) return false;
    Close_Options();
    return true;
}

void TDC_Dlg_Game_Options::On_Reposition() {
    close_->Setup_Button("Button 1", Left + 233, Top + 452);
    for (int k = 1; k <= 4; ++k)
        boxes_[k - 1]->Setup_Button(Box_Name(k), Left + 40, Top + kFirst_Row + (k - 1) * kRow_Step);
    for (int row = 1; row <= 2; ++row) {
        // Adding 3 to the row puts sound on row 4 and music on row 5: for sound, y = Top + 70 + 4
        // * 36 = Top + 214.
        const int y = Top + kFirst_Row + (row + 3) * kRow_Step;
        Arrow(row, 1).Setup_Button(Arrow_Name(row, 1), Left + 40, y);
        Arrow(row, 2).Setup_Button(Arrow_Name(row, 2), Left + 220, y);
    }
}

void TDC_Dlg_Game_Options::Draw() {
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 7);
    for (int k = 1; k <= 4; ++k) {
        const TDC_Button_Toggle& box = *boxes_[k - 1];
        // Each label is drawn 40 pixels right of its box and 6 pixels down.
        Draw_Text(canvas, box.Left + 40, box.Top + 6, kLabels[k - 1]);
    }
    if (Machine_Options)
        for (int row = 1; row <= 2; ++row) {
            const TDC_Button& arrow = Arrow(row, 1);
            // The volume text starts 40 pixels right of the down arrow, which places it between
            // the two arrows (at 40 and 220).
            Draw_Text(canvas, arrow.Left + 40, arrow.Top + 6, Volume_Text(row, Volume(row)));
        }
    back->ReleaseCanvasDC();
}

}  // namespace vantorex

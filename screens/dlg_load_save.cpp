/*
 * Runs the load or save dialog over ten slots. The constructor reads each slot's description and
 * whether it holds an unnamed save, and builds a toggle and a disabled edit box for each slot.
 * Choose_Slot makes the toggles act as radio buttons and enables the chosen edit box only in save
 * mode. OK passes the chosen slot to Perform_Load_Save, which hides the controls and sets busy_
 * while the session works. It then closes on success, or restores the controls and reports the
 * error. The mode must be set before a slot is chosen, because Choose_Slot reads save_mode_.
 */
#include "screens/dlg_load_save.h"

#include <algorithm>
#include <cctype>

#include "campaign/game_folder.h"
#include "campaign/save_slots.h"
#include "campaign/saved_game.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {
// Rows are 38 pixels apart, starting 72 below the top, so slot 3 sits at Top + 72 + 2 * 38 = Top +
// 148.
constexpr int kRow_Step = 38;
constexpr int kFirst_Row = 72;
// The field sits a little lower than the option, centred on its row.
constexpr int kEdit_Offset = 1;

std::string Option_Name(int k) { return "Opt " + std::to_string(k); }
std::string Edit_Name(int k) { return "Edit Box " + std::to_string(k); }

// A text made only of whitespace counts as blank; any other character makes it a description.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

TDC_Dlg_Load_Save::TDC_Dlg_Load_Save(TWDirectX* direct_x, TComponent* owner_form, TGame_Session_Port& session)
    : TDC_Pictured_Dialog(direct_x, owner_form,
                          Path_Settings ? Path_Settings->Dlg_Load_Save_Bitmap_Path() : std::string()),
      session_(session) {
    // The settings are read again from their file: the last used slot and
    // the rest are then what the file holds, whatever changed them since.
    if (Machine_Options) Machine_Options->Load_Machine_Options();
    ok_ = Make_Button("OK Button", 1, "OK");
    cancel_ = Make_Button("Cancel Button", 1, "Cancel");
    // Slots are numbered from 1 in names and calls, and from 0 in the arrays.
    for (int k = 1; k <= kSlots; ++k) {
        if (Path_Settings) {
            try {
                const auto folder = Listed_Slot_Folder(*Path_Settings, k);
                descriptions_[k - 1] = Read_Game_Id_Description(folder);
                // A slot counts as unnamed only when its description is blank and its folder holds
                // the game id file; a blank slot without that file still shows as free.
                unnamed_[k - 1] =
                    Blank(descriptions_[k - 1]) && !Find_Game_File(folder, Game_Id_File_Name).empty();
            } catch (...) {
                descriptions_[k - 1].clear();
                unnamed_[k - 1] = false;
            }
        }
        auto option = std::make_unique<TDC_Button_Toggle>(DirectX, Owner_Form);
        option->Name = Option_Name(k);
        option->Set_Style(3);
        option->Set_Toggle_Frames(2, 4);
        // k is captured by value, so each option chooses its own slot.
        option->OnClick = [this, k](const std::string&) { Choose_Slot(k); };
        option->Set_Visible(true);
        Add_Child_Control(option.get());
        options_[k - 1] = std::move(option);

        auto edit = std::make_unique<TDC_EditText>(DirectX, Owner_Form);
        edit->Name = Edit_Name(k);
        edit->Text = unnamed_[k - 1] ? std::string(kUnnamed_Save) : descriptions_[k - 1];
        edit->Set_Text_Color(150, 150, 150);
        // Every edit box starts disabled; Choose_Slot enables only the chosen one, and only in
        // save mode.
        edit->Enabled = false;
        edit->Set_Visible(true);
        Add_Child_Control(edit.get());
        edits_[k - 1] = std::move(edit);
    }
    // The default writes the settings through Machine_Options; since the member is public, a
    // caller can replace it.
    Save_Settings = [] {
        if (Machine_Options) Machine_Options->Save_Machine_Options();
    };
}

TDC_Dlg_Load_Save::~TDC_Dlg_Load_Save() {
    ok_.reset();
    cancel_.reset();
    for (auto& option : options_) option.reset();
    for (auto& edit : edits_) edit.reset();
}

void TDC_Dlg_Load_Save::Choose_Slot(int k) {
    for (int j = 1; j <= kSlots; ++j) {
        const bool chosen = j == k;
        // Exactly one option ends up checked: Choose_Slot(3) checks slot 3 and unchecks the other
        // nine. A k outside 1 to 10 unchecks them all.
        Option(j).Set_Checked(chosen);
        TDC_EditText& edit = Edit_Box(j);
        // A name is typed afresh over a game saved without one.
        if (chosen && save_mode_ && unnamed_[j - 1] && edit.Text == kUnnamed_Save) edit.Text.clear();
        if (chosen)
            edit.Set_Text_Color(255, 255, 255);
        else
            edit.Set_Text_Color(150, 150, 150);
        // In load mode every edit box stays disabled, so descriptions cannot be typed.
        edit.Enabled = chosen && save_mode_;
    }
}

int TDC_Dlg_Load_Save::Chosen_Slot() const {
    for (int k = 1; k <= kSlots; ++k)
        if (options_[k - 1]->Get_Checked()) return k;
    return 0;
}

void TDC_Dlg_Load_Save::Show_Controls(bool visible) {
    ok_->Set_Visible(visible);
    cancel_->Set_Visible(visible);
    for (auto& option : options_) option->Set_Visible(visible);
    for (auto& edit : edits_) edit->Set_Visible(visible);
}

bool TDC_Dlg_Load_Save::Perform_Load_Save(int k) {
    // An invalid slot, or neither mode set, fails at once without touching the controls or busy_.
    if (k < 1 || k > kSlots || (!load_mode_ && !save_mode_)) return false;
    // busy_ makes Draw and Button_Click do nothing while the controls are hidden.
    busy_ = true;
    Show_Controls(false);
    std::string error;
    bool ok = false;
    if (save_mode_) {
        if (Show_Progress) Show_Progress("Preparing to Save Game...", 0);
        ok = session_.Save_To_Slot(k, Edit_Box(k).Text, error);
        if (ok) {
            if (Show_Progress) Show_Progress("Preparing to Save Game...", 100);
            // Only now does "Resume Game" point here: a failed save leaves
            // it at the slot that still holds a game.
            if (Machine_Options) {
                Machine_Options->Last_Saved_Game_Slot = static_cast<std::uint8_t>(k);
                if (Save_Settings) Save_Settings();
            }
            // The stored description follows the typed text only after a save that worked, and
            // unnamed_ is worked out again from it.
            descriptions_[k - 1] = Edit_Box(k).Text;
            unnamed_[k - 1] = Blank(descriptions_[k - 1]);
        }
        // The progress box is closed whether the save worked or not.
        if (Close_Progress) Close_Progress();
    } else {
        // The session shows its own progress and looks after the music.
        ok = session_.Load_From_Slot(k, error);
    }
    busy_ = false;
    if (!ok) {
        Show_Controls(true);
        if (Show_Error)
            Show_Error(error.empty() ? std::string(save_mode_ ? "Unable to save the game." : "Unable to load the game.")
                                     : error);
    }
    return ok;
}

void TDC_Dlg_Load_Save::Button_Click(const std::string& name) {
    if (busy_) return;
    if (name == "Cancel Button") {
        Close_With(TLoad_Save_Result::Cancelled);
    } else if (name == "OK Button") {
        const int k = Chosen_Slot();
        // OK with no slot checked does nothing.
        if (k == 0) return;
        // The dialog closes only when the save or load worked; after a failure it stays open with
        // its controls shown again.
        if (Perform_Load_Save(k)) Close_With(TLoad_Save_Result::Done);
    }
}

bool TDC_Dlg_Load_Save::On_Key_Down(std::uint16_t& key, TShiftState) {
    if (key != VK_ESCAPE) return false;
    Button_Click("Cancel Button");
    return true;
}

void TDC_Dlg_Load_Save::On_Reposition() {
    ok_->Setup_Button("OK Button", Left + 90, Top + 452);
    cancel_->Setup_Button("Cancel Button", Left + 231, Top + 452);
    for (int k = 1; k <= kSlots; ++k) {
        const int y = Top + kFirst_Row + (k - 1) * kRow_Step;
        Option(k).Setup_Button(Option_Name(k), Left + 38, y);
        // Each edit box sits 41 pixels right of its option and kEdit_Offset lower.
        Edit_Box(k).Setup_Edit_Text(Edit_Name(k), Left + 79, y + kEdit_Offset, 283, 28);
    }
}

void TDC_Dlg_Load_Save::Draw() {
    // Nothing is drawn while a save or load runs; the controls are hidden during that time as
    // well.
    if (busy_) return;
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 2);
    Draw_Text(canvas, Left + 43, Top + 40, save_mode_ ? "Save Game" : "Load Game");
    back->ReleaseCanvasDC();
}

}  // namespace vantorex

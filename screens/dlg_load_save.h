#pragma once
// "Dlg Load Save": the ten save slots, each a radio option and its
// description. In save mode the chosen slot's description can be typed;
// "OK" saves the game in play into it, and only a save that worked makes it
// the slot "Resume Game" loads. In load mode "OK" loads the chosen slot.
// A save or load that fails leaves the dialog open with every slot as it
// was; the player is told why. "Cancel" and Escape close it with 2.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "screens/dlg_screen_dialog.h"
#include "ui/edit_text.h"

namespace vantorex {

class TDC_Dlg_Load_Save : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 542;
    static constexpr int kSlots = 10;
    // What the row of a slot shows when it holds a game saved without a
    // name: a blank row would look like a free slot.
    static constexpr const char* kUnnamed_Save = "(saved game without a name)";
    // The line the flight view shows once a save from the game menu worked.
    static constexpr const char* kGame_Saved = "Game saved";

    TDC_Dlg_Load_Save(TWDirectX* direct_x, TComponent* owner_form, TGame_Session_Port& session);
    ~TDC_Dlg_Load_Save() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    void Set_Load_Mode() { load_mode_ = true, save_mode_ = false; }
    void Set_Save_Mode() { load_mode_ = false, save_mode_ = true; }
    bool Load_Mode() const { return load_mode_; }
    bool Save_Mode() const { return save_mode_; }

    // Makes slot k (1 .. 10) the chosen one, as a click on its option does.
    void Choose_Slot(int k);
    // The checked slot; 0 none.
    int Chosen_Slot() const;
    // Saves or loads slot k; true when it worked.
    bool Perform_Load_Save(int k);

    TDC_Button_Toggle& Option(int k) { return *options_.at(k - 1); }
    TDC_EditText& Edit_Box(int k) { return *edits_.at(k - 1); }
    TDC_Text_Button& OK_Button() { return *ok_; }
    TDC_Text_Button& Cancel_Button() { return *cancel_; }
    const std::string& Description(int k) const { return descriptions_.at(k - 1); }

    // The progress box of the root controller while a save runs.
    std::function<void(const std::string& text, int percent)> Show_Progress;
    std::function<void()> Close_Progress;
    // Tells the player why a save or load failed.
    std::function<void(const std::string& text)> Show_Error;
    // Writes the machine's settings (the last used slot).
    std::function<void()> Save_Settings;

protected:
    void Button_Click(const std::string& name) override;

private:
    void Show_Controls(bool visible);

    TGame_Session_Port& session_;
    std::unique_ptr<TDC_Text_Button> ok_;
    std::unique_ptr<TDC_Text_Button> cancel_;
    std::array<std::unique_ptr<TDC_Button_Toggle>, kSlots> options_;
    std::array<std::unique_ptr<TDC_EditText>, kSlots> edits_;
    std::array<std::string, kSlots> descriptions_;
    // The slot holds a game saved without a name: its row shows kUnnamed_Save.
    std::array<bool, kSlots> unnamed_{};
    bool load_mode_ = true;
    bool save_mode_ = false;
    bool busy_ = false;
};

}  // namespace vantorex

#pragma once
// "Dlg Controls": the key-binding editor. The eight groups of key commands
// are listed on the left; the chosen group's commands show eight rows at a
// time, each with the name of its key. A click on a row's key box makes the
// row wait for a key; the next key press (Ctrl and Shift alone do not
// count, Escape closes) binds it, taking it away from any command that had
// it. "Default" gives every command its default key and leaves a waiting
// row waiting; "Close" saves the machine's settings.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/dlg_screen_dialog.h"
#include "ui/scrolling_list.h"

namespace vantorex {

// The name of the key a binding value stands for: "Ctrl + " and the key's
// name for 1000 and above, "" for no key (0, unbound, or a value the
// keyboard cannot give).
std::string Key_Value_Name(std::int32_t value);
// The name of the key bound to key command 1 .. 48 ("" for any other).
std::string Key_Name(int command);
// The binding value of a key press in the editor: the key's code for the
// keys that can be bound, 0 for any other, plus 1000 with Ctrl.
std::int32_t Key_Binding_Value(std::uint16_t key, bool ctrl);

class TDC_Dlg_Controls : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 594;
    static constexpr int kRows = 8;
    static constexpr int kRow_Step = 38;
    static constexpr const char* kGroups[8] = {"Navigation",     "Ship Control", "Weapons",      "Targeting",
                                               "Window Display", "Views",        "Game Options", "Fighter Control"};

    TDC_Dlg_Controls(TWDirectX* direct_x, TComponent* owner_form);
    ~TDC_Dlg_Controls() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void On_Mouse_Down(TMouseButton button, TShiftState shift, int x, int y) override;
    void Draw() override;
    void On_Reposition() override;
    void On_Timer() override;

    // Group 1 .. 8: its commands, from the first row.
    void Choose_Group(int group);
    int Group() const { return group_; }
    const std::vector<int>& Commands() const { return commands_; }
    int First_Row() const { return first_row_; }
    // The row of the page waiting for a key; 0 none. A click on the boxes'
    // bottom edge makes the ninth row wait, which names no command.
    int Waiting_Row() const { return waiting_row_; }
    // The command of a row of the page; 0 when the row is empty.
    int Command_Of_Row(int row) const;
    // Where row 1 .. 8's key box is drawn for a key name that wide: from
    // the box's place at x 579, or further left when the name needs it.
    TRect Key_Box(int row, int name_width) const;

    TDC_List& Category_List() { return *list_; }
    TDC_Text_Button& Close_Button() { return *close_; }
    TDC_Text_Button& Default_Button() { return *default_; }
    TDC_Button& Up_Button() { return *up_; }
    TDC_Button& Down_Button() { return *down_; }

    std::function<void()> Save_Settings;

protected:
    void Button_Click(const std::string& name) override;

private:
    void Update_Arrows();
    void Bind(std::int32_t value);

    std::unique_ptr<TDC_Text_Button> close_;
    std::unique_ptr<TDC_Text_Button> default_;
    std::unique_ptr<TDC_List> list_;
    std::unique_ptr<TDC_Button> up_;
    std::unique_ptr<TDC_Button> down_;
    int group_ = 0;
    std::vector<int> commands_;
    int first_row_ = 1;
    int waiting_row_ = 0;
    bool blink_on_ = true;
    int blink_ticks_ = 0;
};

}  // namespace vantorex

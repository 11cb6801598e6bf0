#pragma once
// The pick list of the display settings: a one-column list of texts with a
// caption, OK and Cancel, and two arrows that scroll it. The opener shows it
// modally and then reads the chosen index and text.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/pixel_surface.h"
#include "shell/modal_form.h"

namespace vantorex {

class TPath_Settings;

class TDlg_List : public TModal_Form {
public:
    // The list's place and its rows.
    static constexpr int kGrid_Left = 33, kGrid_Top = 61, kGrid_Width = 386, kGrid_Height = 262;
    static constexpr int kRow_Height = 18;
    static constexpr int kVisible_Rows = kGrid_Height / kRow_Height;
    enum Button { btOK = 1, btCancel = 2, btUp = 3, btDown = 4 };

    // Loads the pictures; raises Game_Error when one is missing.
    explicit TDlg_List(const TPath_Settings& paths);

    int Width() const override { return background_->Width(); }
    int Height() const override { return background_->Height(); }
    std::string Caption() const override { return caption_; }

    // Caption, a copy of the items and the row to select (none when below 0).
    void Set_List_Items(const std::vector<std::string>& items, const std::string& caption, int selected);

    // After closing: the chosen row and its text; -1 and "" when cancelled.
    int Selected_Index() const { return selected_index_; }
    const std::string& Selected_Text() const { return selected_text_; }

    int Button_State(int button) const { return states_.at(button - 1); }
    // Button n's left, top, width and height.
    static void List_Button(int button, int& x, int& y, int& w, int& h);
    void List_Action(int button);
    void Update_Arrows();

    const std::vector<std::string>& Items() const { return items_; }
    int Row_Count() const { return static_cast<int>(items_.size()); }
    int Top_Row() const { return top_row_; }
    int Current_Row() const { return current_row_; }

    void Paint(platform::Pixel_Surface& picture) override;
    void Mouse_Down(platform::Mouse_Button button, int x, int y) override;
    void Mouse_Move(int x, int y) override;
    void Mouse_Up(platform::Mouse_Button button, int x, int y) override;
    void Mouse_Wheel(int notches) override;
    void Key_Down(int key, std::uint32_t shift) override;
    // Closed by the window system: as Cancel.
    void Close_Requested() override { List_Action(btCancel); }

private:
    int Button_At(int x, int y) const;
    void Select_Row(int row);
    void Set_State(int button, int state);

    std::shared_ptr<platform::Pixel_Surface> background_;
    std::shared_ptr<platform::Pixel_Surface> metal_;
    std::shared_ptr<platform::Pixel_Surface> arrows_;
    std::vector<std::string> items_;
    std::string caption_;
    int top_row_ = 0;
    int current_row_ = 0;
    int selected_index_ = -1;
    std::string selected_text_;
    std::array<int, 4> states_{};
};

}  // namespace vantorex

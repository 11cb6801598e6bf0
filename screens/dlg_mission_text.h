#pragma once
// "Dlg Mission Text" and "Dlg Planet Mission Text": display texts paged as
// one sequence, a picture per page, the placeholders filled in, a text
// column that scrolls, and page arrows. A planet section's texts are taken
// from the campaign as they are shown, so each shows once.

#include <memory>
#include <string>
#include <vector>

#include "screens/dlg_screen_dialog.h"
#include "screens/mission_pages.h"

namespace vantorex {

struct TGame_State;

class TDC_Dlg_Mission_Text : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 594;
    // The text column: it ends before the scroll arrows at x 623.
    static constexpr int kColumn_Left = 344;
    static constexpr int kColumn_Top = 80;
    static constexpr int kColumn_Width = 275;
    static constexpr int kColumn_Height = 273;

    // Loads the campaign's display texts (none without a game).
    TDC_Dlg_Mission_Text(TWDirectX* direct_x, TComponent* owner_form, TGame_State* state);
    ~TDC_Dlg_Mission_Text() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void Draw_Upkeep() override;
    void Enable_Scroll_Arrows();
    void On_Reposition() override;

    void Show_Mission_Text(const std::string& title, const std::string& text_name);
    void Show_Site_Text(std::uint16_t planet_id, const std::string& section_name, const std::string& section_key);

    const TMission_Pages& Pages() const { return pages_; }
    const std::vector<std::string>& Paragraphs() const { return paragraphs_; }
    const std::string& Title() const { return title_; }
    std::string Picture_File() const { return picture_file_; }
    int Scroll_Line() const { return scroll_; }
    TDC_Button& Arrow(int k) { return *arrows_.at(static_cast<std::size_t>(k - 1)); }

protected:
    void Button_Click(const std::string& name) override;

private:
    void Show_Text_Pages(const std::string& title, const std::vector<std::string>& names);
    void Show_Page();
    std::unique_ptr<TDC_Button> Make_Arrow(const std::string& name, int frame);

    TGame_State* state_;
    TMission_Pages pages_;
    std::string title_;
    std::vector<std::string> paragraphs_;
    std::string picture_file_;
    std::unique_ptr<TWDirectDrawSurface> picture_;
    int scroll_ = 0;
    bool at_end_ = false;
    std::unique_ptr<TDC_Text_Button> close_;
    std::vector<std::unique_ptr<TDC_Button>> arrows_;  // Arrow 1, Arrow 2, Up Arrow, Down Arrow
};

}  // namespace vantorex

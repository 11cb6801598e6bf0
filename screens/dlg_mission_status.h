#pragma once
// "Dlg Mission Status": the campaign's visible missions with their state,
// completed and failed ones behind two filters kept in the game options.
// Opening it clears the captain's new-mission notice.

#include <memory>
#include <vector>

#include "screens/dlg_screen_dialog.h"
#include "ui/scrolling_list.h"

namespace vantorex {

struct TGame_State;

class TDC_Dlg_Mission_Status : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 542;

    // `state` may be null (no game): an empty list.
    TDC_Dlg_Mission_Status(TWDirectX* direct_x, TComponent* owner_form, TGame_State* state);
    ~TDC_Dlg_Mission_Status() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    void Refill();
    const std::vector<int>& Row_Missions() const { return rows_; }
    TDC_Button_Toggle& Completed_Toggle() { return *completed_; }
    TDC_Button_Toggle& Failed_Toggle() { return *failed_; }
    bool Closed = false;

protected:
    void Button_Click(const std::string& name) override;

private:
    void Draw_Row(int index, int left, int top, int width);
    std::unique_ptr<TDC_Button_Toggle> Make_Toggle(const std::string& name, bool checked);

    TGame_State* state_;
    std::unique_ptr<TDC_Text_Button> close_;
    std::unique_ptr<TDC_Button_Toggle> completed_;
    std::unique_ptr<TDC_Button_Toggle> failed_;
    std::unique_ptr<TDC_List> list_;
    std::vector<int> rows_;
};

}  // namespace vantorex

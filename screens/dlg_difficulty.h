#pragma once
// "Dlg Game Difficulty": four buttons "Easy", "Average", "Advanced",
// "Expert" close it with results 1 to 4, "Cancel" (and Escape) with 5.

#include <array>
#include <memory>

#include "screens/dlg_screen_dialog.h"

namespace vantorex {

class TDC_Dlg_Difficulty : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 246;
    static constexpr int kHeight = 309;

    TDC_Dlg_Difficulty(TWDirectX* direct_x, TComponent* owner_form);
    ~TDC_Dlg_Difficulty() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    int Get_Difficulty_Result() const { return Result; }
    TDC_Text_Button& Button(int k) { return *buttons_.at(k - 1); }

protected:
    void Button_Click(const std::string& name) override;

private:
    std::array<std::unique_ptr<TDC_Text_Button>, 5> buttons_;
};

}  // namespace vantorex

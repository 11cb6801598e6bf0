#pragma once
// "Dlg Ship Status": the captain's career and the player's ship's figures,
// and seven plus buttons that spend unspent command points on the
// captain's ratings. The labels are in the picture; only values are drawn.

#include <array>
#include <memory>

#include "foundation/enumerations.h"
#include "screens/dlg_screen_dialog.h"

namespace vantorex {

struct TGame_State;

class TDC_Dlg_Ship_Status : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 594;
    // The key command that opens (and closes) the screen.
    static constexpr int kShip_Status_Key_Command = static_cast<int>(Key_Command::Display_Ship_Status);

    // `state` may be null (no game): only the picture and "Close" then.
    TDC_Dlg_Ship_Status(TWDirectX* direct_x, TComponent* owner_form, TGame_State* state);
    ~TDC_Dlg_Ship_Status() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    TDC_Button& Plus_Button(int k) { return *plus_.at(static_cast<std::size_t>(k - 1)); }
    void Update_Plus_Buttons();
    bool Closed = false;

protected:
    void Button_Click(const std::string& name) override;

private:
    void Plus_Button_Click(const std::string& name);

    TGame_State* state_;
    std::unique_ptr<TDC_Text_Button> close_;
    std::array<std::unique_ptr<TDC_Button>, 7> plus_;
};

}  // namespace vantorex

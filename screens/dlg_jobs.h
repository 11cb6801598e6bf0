#pragma once
// "Dlg Jobs": the job centre of a planet section. It lists the jobs on
// offer there with a tick box each, accepts the ticked ones (the board
// keeps to three jobs at a time) and shows what became of each in its own
// message box, one after the other. "Map" hands over to the galaxy map,
// which comes back to this same centre.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "screens/dlg_screen_dialog.h"
#include "screens/job_centre_rows.h"
#include "ui/dlg_message.h"
#include "ui/scrolling_list.h"

namespace vantorex {

struct TGame_State;
class TJob_Board;

class TDC_Dlg_Jobs : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 594;
    // The tick box of a row, from the row's top-left corner.
    static constexpr int kTick_Left = 520;
    static constexpr int kTick_Right = 549;
    static constexpr int kTick_Top = 10;
    static constexpr int kTick_Bottom = 40;
    // From a row's left edge: where the objective summary ends and where
    // the payment and the time limit figures start.
    static constexpr int kSummary_Right = 450;
    static constexpr int kFigures_Left = 130;

    // Result: 1 closed, 2 Accept pressed (the centre stays open), 3 map.
    TDC_Dlg_Jobs(TWDirectX* direct_x, TComponent* owner_form, TGame_State* state, TJob_Board* jobs);
    ~TDC_Dlg_Jobs() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    void Child_Killed(const std::string& name) override;
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    // Entering the centre counts as the player entering the site's centre;
    // then the list is filled.
    void Open_Job_Centre(std::uint16_t planet_id, const std::string& section_name, const std::string& section_key,
                         std::uint8_t section_type);

    const TJob_Centre_Rows& Rows() const { return rows_; }
    TDC_List& List() { return *list_; }
    TDC_Dlg_Message* Message_Box() const { return message_.get(); }
    // The row whose tick box is under the point (0 for none).
    int Tick_Box_At(int x, int y) const;

protected:
    void Button_Click(const std::string& name) override;

private:
    void Refresh_Job_List();
    void Accept_Ticked_Jobs();
    void Show_Next_Job_Message();
    void Fire_Enters_Site();
    void Draw_Row(int index, int left, int top, int width);
    TWDirectDrawSurface* Portrait(const std::string& name);

    TGame_State* state_;
    TJob_Board* jobs_;
    TJob_Centre_Rows rows_;
    std::uint16_t planet_id_ = 0;
    std::string section_name_;
    std::string section_key_;
    std::uint8_t section_type_ = 0;
    std::unique_ptr<TDC_Text_Button> close_;
    std::unique_ptr<TDC_Text_Button> accept_;
    std::unique_ptr<TDC_Text_Button> map_;
    std::unique_ptr<TDC_List> list_;
    std::unique_ptr<TDC_Dlg_Message> message_;
    std::map<std::string, std::unique_ptr<TWDirectDrawSurface>> portraits_;
};

}  // namespace vantorex

#pragma once
// "Dlg Highscores": the ten best careers, two lines each, best first; rows
// the table has not filled yet are not shown. "Close" and Escape close it.

#include <memory>
#include <string>

#include "campaign/high_scores.h"
#include "screens/dlg_screen_dialog.h"

namespace vantorex {

// The two lines and the two columns of one row of the table.
struct THigh_Score_Row {
    std::string Captain;     // "Captain Ada Vell,"
    std::string Ship;        // "of the Terran Alliance Kestrel Veyra Reach."
    std::string Rank;        // the rank text
    std::string Experience;  // "12,500"
};

THigh_Score_Row High_Score_Row(const THigh_Score& score);
// Whether a position of the table is shown: it exists and has a level.
bool High_Score_Shown(const THigh_Scores_List& list, int position);

class TDC_Dlg_Highscores : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 520;

    TDC_Dlg_Highscores(TWDirectX* direct_x, TComponent* owner_form);
    ~TDC_Dlg_Highscores() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;

    const THigh_Scores_List& Table() const { return table_; }
    // What the player is told when the table could not be read (it was set
    // aside under a name the text gives) or not written; empty when fine.
    const std::string& Damage_Notice() const { return damage_notice_; }
    TDC_Text_Button& Close_Button() { return *close_; }

protected:
    void Button_Click(const std::string& name) override;

private:
    THigh_Scores_List table_;
    std::string damage_notice_;
    std::unique_ptr<TDC_Text_Button> close_;
};

}  // namespace vantorex

#pragma once
// "Dlg Select Campaign": the campaigns found in the campaigns folder (every
// sub-folder holding a "CampaignData.txt", by name), the chosen one's
// description, "OK" (result 1, only with a campaign chosen) and "Cancel"
// (result 2, also Escape). Choosing a campaign makes its folder the current
// one at once, so that its pictures and meshes are found.

#include <memory>
#include <string>
#include <vector>

#include "screens/dlg_screen_dialog.h"
#include "ui/scrolling_list.h"

namespace vantorex {

// The folders under campaigns_folder that hold a "CampaignData.txt", sorted.
std::vector<std::string> Find_Campaign_Folders(const std::string& campaigns_folder);

class TDC_Dlg_Select_Campaign : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 400;

    TDC_Dlg_Select_Campaign(TWDirectX* direct_x, TComponent* owner_form);
    ~TDC_Dlg_Select_Campaign() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;
    void Read_Choice(TNew_Game_Choice& choice) const override { choice.Campaign_Folder = Folder_Name; }

    int Get_Select_Campaign_Result() const { return Result; }
    const std::string& Get_Selected_Campaign_Folder() const { return Folder_Name; }
    TDC_List& Campaign_List() { return *list_; }
    void Select(int index);

    std::string Folder_Name;
    std::string Details;

protected:
    void Button_Click(const std::string& name) override;

private:
    std::unique_ptr<TDC_Text_Button> ok_, cancel_;
    std::unique_ptr<TDC_List> list_;
};

}  // namespace vantorex

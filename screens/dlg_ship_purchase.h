#pragma once
// "Dlg Ship Purchase": the shipyard of a planet section. It lists the hulls
// on offer there (kept between visits to the same shipyard), shows the
// chosen hull's portrait, slot layout, weapon arcs and figures, and trades
// the player's ship in for a new one of that hull: the old ship's
// components go into the new ship's hold, to be fitted at a spacedock. The
// labels of the figures are in the picture; only values are drawn.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/comp_config_class.h"
#include "database/ship_classes.h"
#include "screens/dlg_screen_dialog.h"
#include "ui/dlg_message.h"
#include "ui/scrolling_list.h"

namespace vantorex {

class TPath_Settings;
class TShip;
class TShip_Purchase_Info;
struct TGame_State;

class TDC_Dlg_Ship_Purchase : public TDC_Pictured_Dialog {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr int kPortrait_Left = 256;
    static constexpr int kPortrait_Top = 34;

    // Loads the campaign's hulls for sale, its starting hulls (for the sell
    // value of a ship built from one) and its player slot layouts. Without
    // a game (null state) or paths nothing is for sale.
    TDC_Dlg_Ship_Purchase(TWDirectX* direct_x, TComponent* owner_form, TGame_State* state,
                          const TPath_Settings* paths, TShip_Purchase_Info& info);
    ~TDC_Dlg_Ship_Purchase() override;

    int Get_Width() override { return kWidth; }
    int Get_Height() override { return kHeight; }
    void Child_Killed(const std::string& name) override;
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;
    void On_Timer() override;

    // Puts other definitions in place of the campaign's (before
    // Open_Shipyard).
    void Use_Definitions(TShip_Class_Set sold_hulls, TShip_Class_Set starting_hulls,
                         TDefinition_Set<TComp_Config_Class> layouts);

    // Enters the shipyard of the planet's section: fires "Player Enters
    // Site Center", keeps or rolls the offer, lists it and shows the first
    // hull.
    void Open_Shipyard(std::uint16_t planet_id, const std::string& section_name, const std::string& section_key,
                       std::uint8_t section_type);
    // Shows the hull of the list's selected row.
    void Show_Selected_Hull();
    // "Purchase": asks to confirm, or says why the ship cannot be bought.
    void Purchase_Check();

    // The hull shown (null for none), its position in the hulls for sale,
    // and its slot layout (null for none).
    const TClass_Starting_Player_Ship* Selected_Hull() const;
    int Selected_Hull_Index() const { return selected_hull_; }
    const TComp_Config_Class* Selected_Layout() const;
    std::vector<std::string> Rows() const { return list_->Items; }
    // What the player's ship is worth here.
    std::int32_t Current_Sell_Value() const;
    bool Purchase_Pending() const { return purchase_pending_; }
    // The new ship's ID once the purchase ran; 0 before, or when it failed.
    std::uint16_t New_Ship_ID() const { return new_ship_id_; }

    TDC_List& Hull_List() { return *list_; }
    TDC_Button_Toggle& Option(int k) { return k == 2 ? *option_2_ : *option_1_; }
    TDC_Text_Button& Purchase_Button() { return *purchase_; }
    TDC_Dlg_Message* Message() const { return message_.get(); }
    bool Portrait_Loaded() const { return portrait_ != nullptr; }

    // Builds the new ship of the hull; the campaign's mesh classes and
    // Build_Player_Ship unless a test gives its own.
    std::function<std::uint16_t(const TClass_Starting_Player_Ship& hull, const std::string& ship_name, double x,
                                double y, double z, std::vector<std::string>& errors)>
        Build_Ship;
    // The camera follows the new ship and its textures are loaded.
    std::function<void(std::uint16_t ship_id)> Ship_Replaced;
    // Shows the reasons a new ship could not be made: the error list
    // "Errors creating ship:" unless a test gives its own.
    std::function<void(const std::vector<std::string>& errors)> Show_Errors;

protected:
    void Button_Click(const std::string& name) override;

private:
    void Option_Click();
    void Show_Message(const std::string& name, const std::string& text, int buttons);
    void Replace_Ship();
    const TShip* Player_Ship() const;
    std::uint16_t Build_From_Campaign(const TClass_Starting_Player_Ship& hull, const std::string& ship_name, double x,
                                      double y, double z, std::vector<std::string>& errors);

    TGame_State* state_;
    const TPath_Settings* paths_;
    TShip_Purchase_Info& info_;
    TShip_Class_Set sold_hulls_;
    TShip_Class_Set starting_hulls_;
    TDefinition_Set<TComp_Config_Class> layouts_;
    std::unique_ptr<TWDirectDrawSurface> portrait_;
    std::unique_ptr<TDC_Text_Button> close_;
    std::unique_ptr<TDC_Text_Button> purchase_;
    std::unique_ptr<TDC_Button_Toggle> option_1_;
    std::unique_ptr<TDC_Button_Toggle> option_2_;
    std::unique_ptr<TDC_List> list_;
    std::unique_ptr<TDC_Dlg_Message> message_;
    std::string section_name_;
    int selected_hull_ = 0;
    int layout_ = 0;
    bool purchase_pending_ = false;
    bool replaced_ = false;
    std::uint16_t new_ship_id_ = 0;
};

}  // namespace vantorex

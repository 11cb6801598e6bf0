#pragma once
// The report box about one component: its name, description, figures,
// weapon range table, requirements and abilities, with the store's price
// while a store is open. The outfitting screen names the component under
// the mouse every frame; the frame draws the box last, over everything,
// next to that cell (below it, or above it near the bottom of the screen,
// and kept whole at the screen's sides).

#include <cstdint>

namespace vantorex {

class TCanvas;
class TShip_Component;
class TShip_Component_List;
class TInterface_Blits;

inline constexpr int kPopup_Width = 256;
inline constexpr int kPopup_Base_Height = 256;
// Taller boxes repeat the bottom strip of the window picture.
inline constexpr int kPopup_Height_Step = 34;
inline constexpr int kPopup_Strip_Height = 36;

struct TPopup_Box {
    int X = 0, Y = 0, Height = kPopup_Base_Height;
};

// The box for a cell whose top-left corner is (cell_x, cell_y) and a text
// that needs text_height pixels.
TPopup_Box Popup_Box_For(int cell_x, int cell_y, int text_height, int screen_width, int screen_height);

// The distance between the columns of the range table for a weapon of that
// maximum range: 10, 20, 30, 40 or 50.
int Range_Table_Step(double maximum_range);

// Credits for a sale value at a percentage: halves go to the even number.
std::int32_t Price_At_Percent(std::int32_t sale_value, int percent);

class TComponent_Popup {
public:
    void Set_Report_Component(std::uint16_t id, int x, int y) { Set_Report_Store_Component(id, x, y, false); }
    void Set_Report_Store_Component(std::uint16_t id, int x, int y, bool store_item);
    void Clear_Report();

    void Set_Store_Prices(int buy_percent, int sell_percent, bool buys_illegal);
    void Clear_Store_Prices();

    // What the component fetches in the open store: the buy percentage for
    // store stock (or the reported store cell), else the sell percentage;
    // nothing for illegal cargo unless the store deals in it, nor for an ID
    // without a component.
    std::int32_t Trade_Value(const TShip_Component_List& registry, std::uint16_t id) const;

    // The registry the reported component lives in (the game's in play).
    void Set_Registry(const TShip_Component_List* registry) { registry_ = registry; }

    // Draws the box (nothing without a reported component).
    void Component_Report(TInterface_Blits& blits, TCanvas& canvas, int screen_width, int screen_height) const;
    // Lays out the lines from (x, y) in a box of that width and answers the
    // height they need; draws them unless measure_only. bar_y is where the
    // range table's bars go (weapons only; 0 otherwise).
    int Draw_Report_Text(TCanvas& canvas, int x, int y, int& bar_y, bool measure_only,
                         const TShip_Component& component, int box_height, int box_width) const;

    std::uint16_t Report_ID() const { return report_id_; }
    bool Store_Open() const { return store_open_; }

private:
    std::uint16_t report_id_ = 0;
    int report_x_ = 0, report_y_ = 0;
    bool store_item_ = false;
    bool store_open_ = false;
    int buy_percent_ = 0, sell_percent_ = 0;
    bool buys_illegal_ = false;
    const TShip_Component_List* registry_ = nullptr;
};

// The one popup of the game's screens.
TComponent_Popup& Component_Popup();

}  // namespace vantorex

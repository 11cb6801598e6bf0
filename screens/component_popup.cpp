/*
 * Builds and draws the component report box. Popup_Box_For places the box beside the hovered cell
 * and grows its height in fixed steps. Draw_Report_Text walks the same line layout whether
 * measuring or drawing, so one pass finds the height and the range table's bar row and another
 * paints the text. Component_Report chains them: it measures at the origin, places the box, draws
 * the window picture and its repeated bottom strips, measures again at the box for the bars, draws
 * the bars, then draws the text over them. The report and store fields are set by the screens and
 * read while drawing; Trade_Value turns them into a price.
 */
#include "screens/component_popup.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/canvas.h"
#include "foundation/enumerations.h"
#include "foundation/general_routines.h"
#include "screens/store_info.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "ui/display_fonts.h"
#include "ui/interface_blits.h"

namespace vantorex {

namespace {

// Vertical distance between report lines; every line step and the final height use it.
constexpr int kLine = 12;

// Fixed-point text with the given number of decimals, e.g. (1.5, 2) gives "1.50".
std::string Decimals(double value, int places) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

// One centred line of the box, drawn or only counted.
struct TLines {
    // Both drawing calls return early when Measure_Only, but the caller's line arithmetic still
    // runs, so a measuring pass reaches the same final line as a drawing pass.
    TCanvas& Canvas;
    int X, Width;
    bool Measure_Only;
    void Centred(int y, const std::string& text) const {
        if (Measure_Only) return;
        Draw_Text(Canvas, X + Width / 2 - Get_Text_Width(Canvas, text) / 2, y, text);
    }
    void Centred_At(int centre, int y, const std::string& text) const {
        if (Measure_Only) return;
        Draw_Text(Canvas, centre - Get_Text_Width(Canvas, text) / 2, y, text);
    }
};

}  // namespace

// Example: cell (300, 400), text 300 high, screen 800 x 600. X = 192 and Y = 444; the height grows
// 256, 290, 324 and stops. 444 + 324 passes 600, so the box moves above the cell: Y = 400 - 324 -
// 4 = 72. X needs no clamping.
TPopup_Box Popup_Box_For(int cell_x, int cell_y, int text_height, int screen_width, int screen_height) {
    TPopup_Box box;
    box.X = cell_x - 108;
    box.Y = cell_y + 44;
    while (box.Height < text_height) box.Height += kPopup_Height_Step;
    if (box.Y + box.Height > screen_height) box.Y = cell_y - box.Height - 4;
    // The left clamp comes first, so on a screen narrower than the box the right clamp wins.
    if (box.X < 1) box.X = 1;
    if (box.X + kPopup_Width > screen_width) box.X = screen_width - kPopup_Width - 1;
    return box;
}

// Ten columns are shown (0 to 9 steps), so the step keeps the last column near the maximum: a
// range of 300 gives 40, columns 0 to 360.
int Range_Table_Step(double maximum_range) {
    if (maximum_range >= 360) return 50;
    if (maximum_range >= 270) return 40;
    if (maximum_range >= 180) return 30;
    if (maximum_range >= 90) return 20;
    return 10;
}

// Example: 5 at 50 percent is 2.5 and gives 2; 250 at 30 percent is exactly 75.
std::int32_t Price_At_Percent(std::int32_t sale_value, int percent) {
    // The product is whole, so a half in hundredths is exactly a half here.
    return Round_Half_Even(static_cast<double>(sale_value) * percent / 100.0);
}

void TComponent_Popup::Set_Report_Store_Component(std::uint16_t id, int x, int y, bool store_item) {
    // An ID of 0 means no report; Component_Report draws nothing then.
    report_id_ = id;
    report_x_ = x;
    report_y_ = y;
    store_item_ = store_item;
}

void TComponent_Popup::Clear_Report() {
    report_id_ = 0;
    report_x_ = report_y_ = 0;
    store_item_ = false;
}

void TComponent_Popup::Set_Store_Prices(int buy_percent, int sell_percent, bool buys_illegal) {
    // While store_open_ is set, the report adds a price line, using these percentages through
    // Trade_Value.
    store_open_ = true;
    buy_percent_ = buy_percent;
    sell_percent_ = sell_percent;
    buys_illegal_ = buys_illegal;
}

void TComponent_Popup::Clear_Store_Prices() {
    store_open_ = false;
    buy_percent_ = sell_percent_ = 0;
    buys_illegal_ = false;
}

std::int32_t TComponent_Popup::Trade_Value(const TShip_Component_List& registry, std::uint16_t id) const {
    const TShip_Component* component = registry.Get_Ship_Component(id);
    if (!component) return 0;
    if (component->Illegal && !buys_illegal_) return 0;
    // A component counts as stock either by its own Store_Item flag or because it is the cell
    // being reported with store_item set; stock takes the buy percentage.
    const bool stock = (store_item_ && id == report_id_) || component->Store_Item;
    return Price_At_Percent(component->Get_Sale_Value(), stock ? buy_percent_ : sell_percent_);
}

int TComponent_Popup::Draw_Report_Text(TCanvas& canvas, int x, int y, int& bar_y, bool measure_only,
                                       const TShip_Component& c, int, int box_width) const {
    // Reset first, so non-weapons leave 0 and Component_Report draws no bars.
    bar_y = 0;
    const TLines lines{canvas, x, box_width, measure_only};
    Set_Font(canvas, 7);
    lines.Centred(y + 10, c.Name);
    Set_Font(canvas, 6);
    // This call's result is the wrapped description's height, which places every line below it;
    // the second call, with false, runs only when drawing.
    const int wrapped =
        Draw_Wrapped_Text(canvas, x + 10, y + 30, box_width - 20, 30 + kLine, c.Description, kLine, true);
    if (!measure_only) Draw_Wrapped_Text(canvas, x + 10, y + 30, box_width - 20, 30 + kLine, c.Description, kLine, false);
    // Lines step by kLine before each draw, so line always holds the y of the last line written.
    int line = y + 30 + wrapped + 24;
    lines.Centred(line, "Level: " + std::to_string(c.Level));
    if (c.Get_Damage_Percent() > 0) lines.Centred(line += kLine, "Damage: " + c.Get_Damage_Text());
    lines.Centred(line += kLine, "Vehicle Types: " + c.Allowed_Vehicle_Types);
    lines.Centred(line += kLine, "Placement Locations: " + c.Placement_Locations);
    lines.Centred(line += kLine, "Size: " + std::to_string(c.Tonnage_Space) + "kT");
    lines.Centred(line += kLine, "Damage Resistance: " + std::to_string(c.Tonnage_Structure) + "kT");
    if (c.Illegal) {
        Set_Font(canvas, 7);
        Set_Font_Color(canvas, Make_TColor(255, 0, 0));
        lines.Centred(line += kLine, "(Illegal Cargo)");
    }
    if (store_open_ && registry_) {
        Set_Font(canvas, 7);
        Set_Font_Color(canvas, Make_TColor(255, 255, 0));
        const std::string label = store_item_ ? "Cost: " : "Sell Value: ";
        lines.Centred(line += kLine, label + Format_Thousands(Trade_Value(*registry_, c.ID)));
    }
    Set_Font(canvas, 6);
    if (c.Weapon_Type > 0) {
        lines.Centred(line += 2 * kLine, "Weapon Type: " + std::string(Weapon_Type_Names.Text(c.Weapon_Type)));
        std::string targets;
        for (int category = 1; category <= Last_Target_Category; ++category)
            if (c.Can_Target_Category(category))
                targets += std::string(Space_Object_Category_Names.Text(category)) + ", ";
        // Drops the trailing ", " of the last category; with no categories the string stays empty.
        if (targets.size() >= 2) targets.resize(targets.size() - 2);
        lines.Centred(line += kLine, "Targets: " + targets);
        lines.Centred(line += kLine, "Damage Type: " + std::string(Damage_Type_Names.Text(c.Damage_Type)));
        lines.Centred(line += kLine, "Reload Rate: " + std::to_string(c.Get_Reload_Time()) + " ms");
        lines.Centred(line += kLine, "Energy Consumption (MJ/s): " + Decimals(c.Get_Energy_Per_Second(), 2));
        lines.Centred(line += kLine, "Range / Damage");
        const int step = Range_Table_Step(c.Maximum_Range);
        // Columns sit 24 pixels apart from x + 20; distances go on line + 15 and damages on line +
        // 26.
        for (int i = 0; i <= 9; ++i) {
            const int distance = i * step;
            lines.Centred_At(x + 20 + 24 * i, line + 15, std::to_string(distance));
            lines.Centred_At(x + 20 + 24 * i, line + 26, std::to_string(c.Get_Damage_At_Range(distance)));
        }
        // bar_y sits two pixels below the distance row. line then moves so that the next += kLine
        // lands at line + 27, under the table.
        bar_y = line + 17;
        line += 27 - kLine;
    }
    const int requirements = c.Requirements.Get_Requirement_Count();
    if (requirements > 0) {
        Set_Font_Color(canvas, Make_TColor(0, 255, 0));
        // Both the requirements and the effects blocks open with one blank line.
        line += kLine;
        for (int i = 1; i <= requirements; ++i)
            lines.Centred(line += kLine, c.Requirements.Describe_Requirement(i, c.Level));
    }
    const int effects = c.Effects.Get_Effect_Count();
    if (effects > 0) {
        Set_Font_Color(canvas, Make_TColor(255, 0, 0));
        line += kLine;
        for (int i = 1; i <= effects; ++i)
            lines.Centred(line += kLine, c.Effects.Get_Effect_Text(i, c.Level, c.Get_Damage_Percent()));
    }
    // The bottom of the last line plus one line height: the height Popup_Box_For must fit.
    return line - y + kLine;
}

void TComponent_Popup::Component_Report(TInterface_Blits& blits, TCanvas& canvas, int screen_width,
                                        int screen_height) const {
    // Nothing is drawn without a reported ID or a registry, or when the ID names no component.
    if (report_id_ == 0 || !registry_) return;
    const TShip_Component* component = registry_->Get_Ship_Component(report_id_);
    if (!component) return;
    int bar_y = 0;
    // Measured at the origin, since only the height matters here.
    const int needed = Draw_Report_Text(canvas, 0, 0, bar_y, true, *component, kPopup_Base_Height, kPopup_Width);
    const TPopup_Box box = Popup_Box_For(report_x_, report_y_, needed, screen_width, screen_height);
    blits.Draw_Report_Window(box.X, box.Y);
    // With the example height 324, strips go at box.Y + 254 and box.Y + 288, each copying 36 rows
    // from 220 down in the window picture, which reaches 324.
    for (int reached = kPopup_Base_Height; reached < box.Height; reached += kPopup_Height_Step)
        blits.Draw_Report_Window_Rect(box.X, box.Y + reached - 2, 0, kPopup_Base_Height - kPopup_Strip_Height,
                                      kPopup_Width, kPopup_Strip_Height);
    // The bars sit behind the range table, so they go first: a measuring
    // pass finds them.
    Draw_Report_Text(canvas, box.X, box.Y, bar_y, true, *component, box.Height, kPopup_Width);
    // The bars are drawn at two fixed x offsets inside the box, only for weapons.
    if (bar_y > 0) {
        blits.Draw_Report_Bar(box.X + 7, bar_y);
        blits.Draw_Report_Bar(box.X + 127, bar_y);
    }
    Draw_Report_Text(canvas, box.X, box.Y, bar_y, false, *component, box.Height, kPopup_Width);
}

TComponent_Popup& Component_Popup() {
    // A function-local static: made on first call, the same object after.
    static TComponent_Popup popup;
    return popup;
}

}  // namespace vantorex

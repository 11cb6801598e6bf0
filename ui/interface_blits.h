#pragma once
// The small drawing operations of the in-game interface: each cuts a cell
// out of one of the interface bitmaps and puts it on the back buffer (or on
// the 256 x 256 work surface where the radar and compass are composed),
// always keyed by the bitmap's colour key (magenta) so that the key colour
// stays transparent. Buttons in four states, component pictures and their
// boxes, the cursor, radar symbols, the weapon-arc diagram, the static
// picture, a few panel pieces, the HUD origin and the colour conversions.
//
// The display object is an interface of this kind: it owns the bitmaps as
// surface components and installs itself as the interface the controls
// draw with. A bitmap that is missing or inactive draws nothing. Rectangles
// are left, top, right, bottom with right and bottom exclusive. Nothing here
// allocates.

#include <array>
#include <cstdint>

#include "engine/basic_surface.h"
#include "engine/pixel_packers.h"
#include "engine/surface_components.h"

namespace vantorex {

class TWDirectX;

// The interface bitmaps, in the display object's order.
enum class TUI_Bitmap {
    Overlay,               // f_src_ui_overlay, "ControlWin.bmp"
    Display_Static,        // f_srf_display_static, "DisplayStatic.bmp"
    Report_Win,            // f_srf_report_win, "ReportWin.bmp"
    Buttons_Metal,         // f_srf_buttons_metal, "ButtonsMetal.bmp"
    Buttons_Metal_Long,    // f_srf_buttons_metal_long, "ButtonsMetalLong.bmp"
    Buttons_Metal_Arrows,  // f_srf_buttons_metal_arrows, "ButtonsArrow.bmp"
    Buttons_Metal_Icons,   // f_srf_buttons_metal_icons, "ButtonsBigIcon.bmp"
    Misc_Backgrounds,      // f_srf_misc_backgrounds, "MiscBackgrounds.bmp"
    Components,            // f_srf_components, "Components.bmp"
    Comp_Inv_Boxes,        // f_srf_comp_inv_boxes, "ComponentBoxes.bmp"
    Fighter_Control,       // f_srf_fighter_control, "FighterControl.bmp"
};
inline constexpr int kUI_Bitmap_Count = 11;

// Button states, one row of a button bitmap each.
inline constexpr int kButton_Row_Normal = 0;
inline constexpr int kButton_Row_Hover = 1;
inline constexpr int kButton_Row_Pressed = 2;
inline constexpr int kButton_Row_Disabled = 3;

// The row of a state: disabled wins over pressed, pressed over hover.
int Button_State_Row(bool hover, bool pressed, bool disabled);

// The sectors of a firing arc, by their start in tenths of a degree, in
// drawing order.
struct TWeapon_Arc_Sectors {
    std::array<int, 16> Start{};
    int Count = 0;
};
// Sectors of 22.5 degrees from the one holding arc_start round to the one
// holding arc_end, through 0 when the end lies below the start. Ends of
// 3600 and more count as 3599; never more than the 16 sectors of a circle.
TWeapon_Arc_Sectors Weapon_Arc_Sectors(std::uint16_t arc_start, std::uint16_t arc_end);

// The direction cell (0..7) of the radar arrow for a heading in radians.
int Radar_Arrow_Cell(double heading);
// The same for an angle in degrees: the first of the ranges 22.5..67.5,
// 67.5..112.5, ... 292.5..337.5 (both ends included) that holds it gives
// the cell 4, 3, 7, 2, 6, 1, 5; anything else the cell 0 (straight up).
int Radar_Arrow_Cell_Degrees(double degrees);

// The column (0..7) of the radar's ship symbol for a relative heading in
// radians. The ranges of the ship symbol are half open, so a heading on a
// boundary takes the column after it: 0 for up to 22.5 degrees and from
// 337.5 on; 4 above 22.5 and below 67.5; then 3, 7, 2, 6, 1, 5 for the
// ranges 67.5 <= h < 112.5, ... 292.5 <= h < 337.5.
int Radar_Ship_Cell(double heading);
int Radar_Ship_Cell_Degrees(double degrees);

class TInterface_Blits {
public:
    explicit TInterface_Blits(TWDirectX* direct_x = nullptr) : direct_x_(direct_x) {}
    virtual ~TInterface_Blits() = default;
    TInterface_Blits(const TInterface_Blits&) = delete;
    TInterface_Blits& operator=(const TInterface_Blits&) = delete;

    TWDirectX* DirectX() const { return direct_x_; }

    // The bitmaps (not owned; null for none).
    void Set_Bitmap(TUI_Bitmap which, TWDirectDrawBasicSurface* surface) {
        bitmaps_[static_cast<int>(which)] = surface;
    }
    // A bitmap as a surface component (not owned): its surface is looked up
    // at each blit, so a component that is stopped draws nothing and one
    // started again draws its new surface. Wins over Set_Bitmap.
    void Set_Bitmap_Component(TUI_Bitmap which, const TWDirectDrawSurface* component) {
        components_[static_cast<int>(which)] = component;
    }
    TWDirectDrawBasicSurface* Bitmap(TUI_Bitmap which) const {
        const int i = static_cast<int>(which);
        return components_[i] ? components_[i]->DDBS() : bitmaps_[i];
    }
    void Set_Work_Surface(TWDirectDrawBasicSurface* surface) { work_surface_ = surface; }
    void Set_Work_Surface_Component(const TWDirectDrawSurface* component) { work_component_ = component; }
    TWDirectDrawBasicSurface* Work_Surface() const {
        return work_component_ ? work_component_->DDBS() : work_surface_;
    }
    // Where the interface draws: the DirectX component's back buffer unless
    // another surface is set (a CPU picture in tools and tests).
    void Set_Back_Buffer(TWDirectDrawBasicSurface* surface) { back_buffer_ = surface; }
    TWDirectDrawBasicSurface* Back_Buffer() const;

    // ---- Screen and HUD
    int Get_Screen_Width() const;
    int Get_Screen_Height() const;
    // The HUD overlay sits bottom-centre; every HUD position is an offset
    // from (Get_HUD_Left, Get_HUD_Top). All four are 0 without the overlay.
    int Get_HUD_Left() const;
    int Get_HUD_Top() const;
    int Get_HUD_Width() const;
    int Get_HUD_Height() const;

    // ---- Colours
    // A pixel value of the back buffer's format, for fills.
    std::uint32_t Make_Surface_Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) const;
    // R + G * 256 + B * 65536, for text.
    static constexpr TColor Make_Canvas_Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return Make_TColor(r, g, b);
    }
    std::uint32_t Surface_Color_Blue() const { return Make_Surface_Color(0, 0, 255); }
    std::uint32_t Surface_Color_Black() const { return Make_Surface_Color(0, 0, 0); }
    static constexpr TColor Canvas_Color_White = Make_TColor(255, 255, 255);
    static constexpr TColor Canvas_Color_Green = Make_TColor(0, 255, 0);

    // ---- Buttons
    // The cell size of a style 1..5; other styles leave both untouched.
    static void Get_Button_Style_Size(std::uint8_t style, int& width, int& height);
    void Draw_Button_Image(int x, int y, int frame, std::uint8_t style, bool hover, bool pressed, bool disabled);

    // ---- Cells and pictures
    void Draw_Comp_Inv_Box(int x, int y, int cell);
    // Picture n (from 1) of the 40 x 40 component pictures, 10 to a row;
    // on its box it lands one pixel right and down of the box's corner.
    void Draw_Component_Picture(int picture, int x, int y, bool on_box, std::uint8_t box_cell);
    void Draw_Fighter_Control_Panel(int x, int y);
    void Draw_Report_Window(int x, int y);
    void Draw_Report_Window_Rect(int x, int y, int src_left, int src_top, int width, int height);
    void Draw_Misc_Background_Rect(int x, int y, int src_left, int src_top, int width, int height);
    // A part of the 256 x 256 static picture, at new random offsets or at
    // the last ones.
    void Draw_Static(int x, int y, int width, int height, bool new_noise);
    void Draw_Weapon_Arc(int x, int y, std::uint16_t arc_start, std::uint16_t arc_end);
    // Into the work surface.
    void Draw_Radar_Arrow(int x, int y, double heading, int row);
    // The radar's ship symbol: the arrow's cell of colour row `row` in the
    // column Radar_Ship_Cell gives for the relative heading.
    void Draw_Radar_Ship(int x, int y, double heading, int row);
    void Draw_Radar_Blip(int x, int y, int width, int height, int row);

    void Draw_Mouse_Cursor(int x, int y);
    void Draw_Report_Bar(int x, int y);
    void Draw_Speed_Marker_Upper(int x, int y);
    void Draw_Speed_Marker_Lower(int x, int y);
    void Draw_Speed_Bar_Frame(int x, int y);
    void Draw_Compass_Frame(int x, int y);  // into the work surface
    void Draw_Tab_Highlight(int x, int y);

    int Static_Offset_X = 0;
    int Static_Offset_Y = 0;

private:
    // Draws source_rect of a bitmap at its own size.
    void Draw_Cell(TWDirectDrawBasicSurface* dest, TUI_Bitmap which, int x, int y, const TRect& source_rect);

    TWDirectX* direct_x_;
    std::array<TWDirectDrawBasicSurface*, kUI_Bitmap_Count> bitmaps_{};
    std::array<const TWDirectDrawSurface*, kUI_Bitmap_Count> components_{};
    TWDirectDrawBasicSurface* work_surface_ = nullptr;
    const TWDirectDrawSurface* work_component_ = nullptr;
    TWDirectDrawBasicSurface* back_buffer_ = nullptr;
};

// The interface the controls draw with: the display object while it exists
// (it installs itself), or a test's own; null while there is none, and
// then the controls draw nothing.
extern TInterface_Blits* Interface_Blits;

}  // namespace vantorex

// The HUD on a real display: the sample content's overlay and pictures, a
// ship of the sample campaign with a target, and the pixels read back from
// the render target where each piece must be.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>

#include "engine/direct_x.h"
#include "foundation/d3d_math.h"
#include "foundation/game_options.h"
#include "foundation/hud_settings.h"
#include "hud_display_fixture.h"
#include "hud_fixture.h"
#include "platform/bmp_reader.h"
#include "platform/png_writer.h"
#include "shell/display_object.h"
#include "shell_fixture.h"
#include "support/display_window.h"
#include "ui/screen_query.h"

namespace vantorex {
namespace {

platform::Bitmap_Image Load_Picture(const std::string& folder, const std::string& name) {
    std::ifstream in(test::kContent / "Images" / folder / name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return platform::Read_Bmp(bytes);
}

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kYellow = 0xFFFF00, kGrey = 0x505050,
                        kBank_Blue = 0x0000C8, kWhite = 0xFFFFFF, kDark_Red = 0x960000;

class HUD_Drawing_Test : public test::HUD_Display_Test {
protected:
    void SetUp() override {
        test::HUD_Display_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(display_->f_src_ui_overlay->Active());

        // The player's Wayfarer Scout in the middle of the map, heading up,
        // and a hostile Wayfarer as its target 75 ls to its right.
        own_.Id = 1;
        own_.Where = {500, 500, 0};
        target_.Id = 2;
        target_.Where = {575, 500, 0};
        target_.Hostile = true;
        own_.Target = 2;
        list_.Player = 1;
        list_.Objects = {&own_, &target_};
        display_->Set_Space_Objects(&list_);
        display_->Set_Camera_Object(1);
        overlay_ = Load_Picture("UI", "ControlWin.bmp");
        misc_ = Load_Picture("UI", "MiscBackgrounds.bmp");
        L = display_->Get_HUD_Left();
        T = display_->Get_HUD_Top();
    }
    std::uint32_t Overlay(int x, int y) const { return overlay_.Pixel(x, y) & 0xFFFFFF; }
    // The camera 100 units in front of the map's middle, looking straight
    // at it: a target just above the own ship shows above the console.
    void Look_At_The_Map_From_The_Front() {
        dx_->SetProjectionTransform(1.0471976f, 1.0f, 1000.0f);
        const D3DVECTOR eye{500, 500, -100}, at{500, 500, 0}, up{0, 1, 0};
        dx_->SetViewTransform(eye, at, up);
        dx_->SetWorldTransform(IdentityMatrix);
        display_->Build_View_Matrix(eye, at, up);
    }
    // How many pixels in `box` (clipped to the screen) are the target
    // texts' white, or with `rim` their rim's dark.
    static int Text_Pixels_In(const platform::Pixel_Surface& shown, const TRect& box, bool rim = false) {
        int n = 0;
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, 768); ++y)
            for (int x = std::max(box.left, 0); x < std::min(box.right, 1024); ++x) {
                const std::uint32_t p = shown.Pixel(x, y);
                const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                n += rim ? (std::max({r, g, b}) < 80) : (std::min({r, g, b}) > 215);
            }
        return n;
    }

    // Whether the radar's ship symbol of colour row `row` and column
    // `column` is drawn with its point at (x, y): every opaque pixel of the
    // cell where it must be.
    bool Symbol_Drawn(const std::shared_ptr<platform::Pixel_Surface>& shown, int x, int y, int row,
                      int column) const {
        int drawn = 0, matching = 0;
        for (int dy = 0; dy < 10; ++dy)
            for (int dx = 0; dx < 9; ++dx) {
                const std::uint32_t source = misc_.Pixel(170 + 9 * column + dx, 180 + 10 * row + dy) & 0xFFFFFF;
                if (source == 0xFF00FF) continue;
                ++drawn;
                matching += Near(shown->Pixel(x - 4 + dx, y - 6 + dy), source);
            }
        return drawn > 0 && matching == drawn;
    }

    test::Hud_Ship own_, target_;
    test::Hud_List list_;
    platform::Bitmap_Image overlay_, misc_;
    int L = 0, T = 0;
};

TEST_F(HUD_Drawing_Test, OverlaySitsBottomCentreUnderTheInstruments) {
    EXPECT_EQ(L, 1024 / 2 - 1024 / 2);
    EXPECT_EQ(T, 768 - 200);
    const auto shown = Frame();
    // A plain stretch of the console between the instruments, and the keyed
    // corner above the console's edge where the scene shows through.
    for (const auto& [x, y] : {std::pair{300, 180}, std::pair{700, 60}, std::pair{5, 190}})
        EXPECT_TRUE(Near(shown->Pixel(L + x, T + y), Overlay(x, y))) << x << "," << y;
    EXPECT_EQ(Overlay(100, 5), 0xFF00FFu);
    EXPECT_TRUE(Near(shown->Pixel(L + 100, T + 5), 0x000000));
}

TEST_F(HUD_Drawing_Test, ZoomedRadarPlacesBlipsWhereTheirObjectsAre) {
    Game_Options->Radar_Mode = 3;  // 150 ls
    test::Hud_Object planet;       // small: a single pixel, 75 ls ahead
    planet.Id = 3;
    planet.Where = {500, 575, 0};
    planet.Size = 1;
    test::Hud_Object torpedo;  // 75 ls behind
    torpedo.Id = 4;
    torpedo.Kind = kKind_Torpedo;
    torpedo.Where = {500, 425, 0};
    list_.Objects = {&own_, &target_, &planet, &torpedo};
    const auto shown = Frame();
    const int X = L + HUD_Settings->Radar_Map.X, Y = T + HUD_Settings->Radar_Map.Y;
    // 75 ls of 150 over 63 pixels: 31 pixels from the centre.
    EXPECT_TRUE(Near(shown->Pixel(X + 63, Y + 63 - 31), kGreen));
    EXPECT_TRUE(Near(shown->Pixel(X + 63, Y + 63 + 31), kYellow));
    EXPECT_TRUE(Symbol_Drawn(shown, X + 63 + 31, Y + 63, 1, 0)) << "the hostile target";
}

// Each ship on the zoomed radar in the colour row of its standing and the
// column of its heading against the own ship's: the hostile target to the
// right (row 1, same heading: column 0), a ship that is not hostile to the
// left (row 2, turned a quarter to the right of the own ship: column 3), a
// hostile ship behind (row 3, turned about: column 2), and the own ship in
// the middle (row 0, column 0).
TEST_F(HUD_Drawing_Test, ZoomedRadarShowsEachShipInTheRowOfItsStanding) {
    Game_Options->Radar_Mode = 3;  // 150 ls: 75 ls is 31 pixels, 60 ls 25
    test::Hud_Ship trader;
    trader.Id = 3;
    trader.Where = {425, 500, 0};
    trader.Facing = -std::numbers::pi / 2;
    test::Hud_Ship raider;
    raider.Id = 4;
    raider.Where = {500, 440, 0};
    raider.Facing = std::numbers::pi;
    raider.Hostile = true;
    list_.Objects = {&own_, &target_, &trader, &raider};
    const auto shown = Frame();
    const int X = L + HUD_Settings->Radar_Map.X, Y = T + HUD_Settings->Radar_Map.Y;
    EXPECT_TRUE(Symbol_Drawn(shown, X + 63 + 31, Y + 63, 1, 0)) << "the hostile target";
    EXPECT_TRUE(Symbol_Drawn(shown, X + 63 - 31, Y + 63, 2, 3)) << "the ship that is not hostile";
    EXPECT_TRUE(Symbol_Drawn(shown, X + 63, Y + 63 + 25, 3, 2)) << "the hostile ship";
    EXPECT_TRUE(Symbol_Drawn(shown, X + 63, Y + 63, 0, 0)) << "the own ship";
}

TEST_F(HUD_Drawing_Test, SystemRadarDrawsTheOwnShipWhiteAboveOtherDots) {
    Game_Options->Radar_Mode = 1;
    test::Hud_Ship escort;  // at the own ship's place
    escort.Id = 3;
    escort.Where = own_.Where;
    test::Hud_Object torpedo;
    torpedo.Id = 4;
    torpedo.Kind = kKind_Torpedo;
    torpedo.Where = {600, 500, 0};
    list_.Objects = {&own_, &target_, &escort, &torpedo};
    const auto shown = Frame();
    const int X = L + HUD_Settings->Radar_Map.X, Y = T + HUD_Settings->Radar_Map.Y;
    // (500, 500) of 1000 x 1000 is the panel's middle, y growing upward.
    EXPECT_TRUE(Near(shown->Pixel(X + 62, Y + 62), kWhite));
    EXPECT_TRUE(Near(shown->Pixel(X + 63, Y + 63), kWhite));
    // The torpedo 100 units east: 12.7 pixels right, dark red.
    EXPECT_TRUE(Near(shown->Pixel(X + 75, Y + 62), kDark_Red));
}

TEST_F(HUD_Drawing_Test, RadarWithoutTheAbilityShowsStaticThatStandsStillUnderADialog) {
    own_.Radar = false;
    const auto noise = Load_Picture("UI", "DisplayStatic.bmp");
    const int X = L + HUD_Settings->Radar_Map.X, Y = T + HUD_Settings->Radar_Map.Y;
    auto shown = Frame();
    const int ox = display_->Static_Offset_X, oy = display_->Static_Offset_Y;
    EXPECT_TRUE(Near(shown->Pixel(X + 10, Y + 20), noise.Pixel(ox + 12, oy + 22) & 0xFFFFFF));
    for (int i = 0; i < 3; ++i) Frame(true);
    // Both read-outs show static too; with a dialog open no offset moves.
    EXPECT_EQ(display_->Static_Offset_X, ox);
    EXPECT_EQ(display_->Static_Offset_Y, oy);
}

TEST_F(HUD_Drawing_Test, WeaponBanksFrameTheReadyAndBarTheReloading) {
    own_.Banks[1] = {true, 5, 10};  // half reloaded
    own_.Banks[2] = {true, 0, 0};   // reloads in no time: ready
    const auto shown = Frame();
    const auto bank = [&](int b) { return std::pair{L + HUD_Settings->Weapon_Bank[b - 1].X, T + HUD_Settings->Weapon_Bank[b - 1].Y}; };
    auto [x1, y1] = bank(1);
    // The bar fills the box from the top: 15 of its 30 rows.
    EXPECT_TRUE(Near(shown->Pixel(x1 + 3, y1 + 2), kBank_Blue));
    EXPECT_TRUE(Near(shown->Pixel(x1 + 3, y1 + 15), kBank_Blue));
    EXPECT_FALSE(Near(shown->Pixel(x1 + 3, y1 + 17), kBank_Blue));
    EXPECT_FALSE(Near(shown->Pixel(x1, y1 + 20), kGreen));  // not ready: no frame
    auto [x2, y2] = bank(2);
    EXPECT_TRUE(Near(shown->Pixel(x2, y2 + 20), kGreen));
    EXPECT_TRUE(Near(shown->Pixel(x2 + 31, y2 + 5), kGreen));
    EXPECT_FALSE(Near(shown->Pixel(x2 + 3, y2 + 2), kBank_Blue));
    auto [x3, y3] = bank(3);  // no weapons: neither
    EXPECT_FALSE(Near(shown->Pixel(x3, y3 + 20), kGreen));
    EXPECT_FALSE(Near(shown->Pixel(x3 + 3, y3 + 2), kBank_Blue));
}

TEST_F(HUD_Drawing_Test, StatusBarsStopAtTheirMaxima) {
    own_.Energy_Now = 500;  // above its maximum of 120
    own_.Crew_Now = 1;      // one of 12
    const auto shown = Frame();
    const int ex = L + HUD_Settings->Energy_Bar.X, ey = T + HUD_Settings->Energy_Bar.Y;
    EXPECT_TRUE(Near(shown->Pixel(ex + 4 + 4 * 34, ey + 8), 0x4040FF));
    EXPECT_FALSE(Near(shown->Pixel(ex + 4 + 4 * 35, ey + 8), 0x4040FF));
    const int cx = L + HUD_Settings->Crew_Bar.X, cy = T + HUD_Settings->Crew_Bar.Y;
    // One of 12 is three of 35 segments.
    EXPECT_TRUE(Near(shown->Pixel(cx + 4 + 4 * 2 + 1, cy + 8), 0xFF40FF));
    EXPECT_FALSE(Near(shown->Pixel(cx + 4 + 4 * 3 + 1, cy + 8), 0xFF40FF));
}

TEST_F(HUD_Drawing_Test, ReadoutsShowFacingsAndDamagedComponents) {
    own_.Shields[kFacing_Left] = 10;  // half of 20: 6 of 11 segments a half
    own_.Armour[kFacing_Front] = 2;   // less 12/20: 1 of 19, one segment
    own_.Inventory = {{true, true, 100, 200, 51}, {true, true, 300, 500, 50}, {true, false, 300, 200, 90}};
    const auto shown = Frame();
    const int SX = L + HUD_Settings->Self_Readout_Display.X, SY = T + HUD_Settings->Self_Readout_Display.Y;
    // Left shield, upper half growing up from (2, 47) in rows 3 apart.
    EXPECT_TRUE(Near(shown->Pixel(SX + 4, SY + 47 - 3 * 5), kGreen));
    EXPECT_TRUE(Near(shown->Pixel(SX + 4, SY + 47 - 3 * 6), kGrey));
    // Lower half mirrored downward from (2, 86).
    EXPECT_TRUE(Near(shown->Pixel(SX + 4, SY + 86 + 3 * 5), kGreen));
    EXPECT_TRUE(Near(shown->Pixel(SX + 4, SY + 86 + 3 * 6), kGrey));
    // Front armour: one lit segment each way.
    EXPECT_TRUE(Near(shown->Pixel(SX + 83, SY + 13), kYellow));
    EXPECT_TRUE(Near(shown->Pixel(SX + 83 + 3, SY + 13), kGrey));
    EXPECT_TRUE(Near(shown->Pixel(SX + 56, SY + 13), kYellow));
    // The shield picture at (32, 16) with a red marker above half damage,
    // a yellow one at half; cargo shows none.
    EXPECT_TRUE(Near(shown->Pixel(SX + 32 + 14 + 2, SY + 16 + 29 + 2), kRed));
    EXPECT_TRUE(Near(shown->Pixel(SX + 32 + 43 + 2, SY + 16 + 72 + 2), kYellow));
    EXPECT_FALSE(Near(shown->Pixel(SX + 32 + 43 + 2, SY + 16 + 29 + 2), kRed));
    // The target's read-out has its bars as well.
    const int TX = L + HUD_Settings->Target_Readout_Display.X, TY = T + HUD_Settings->Target_Readout_Display.Y;
    EXPECT_TRUE(Near(shown->Pixel(TX + 4, TY + 47 - 3 * 10), kGreen));
}

TEST_F(HUD_Drawing_Test, ReadoutBarsLoseTwelveOverTheirMaximum) {
    const int SX = L + HUD_Settings->Self_Readout_Display.X, SY = T + HUD_Settings->Self_Readout_Display.Y;
    const struct {
        const char* why;
        int armour, maximum;
        bool lit, drawn;
    } cases[] = {
        {"1 of 20 is cut to nothing lit", 1, 20, false, true},
        {"2 of 20 keeps one segment", 2, 20, true, true},
        {"a maximum of 3 leaves no bar at all", 1, 3, false, false},
        {"nothing of 3 is not cut: an unlit bar", 0, 3, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        own_.Armour[kFacing_Front] = c.armour;
        own_.Max_Armour = c.maximum;
        const auto shown = Frame();
        const std::uint32_t pixel = shown->Pixel(SX + 83, SY + 13);
        EXPECT_EQ(Near(pixel, kYellow), c.lit);
        EXPECT_EQ(Near(pixel, kYellow) || Near(pixel, kGrey), c.drawn);
    }
}

TEST_F(HUD_Drawing_Test, HullBarFollowsTheReadoutLayout) {
    own_.Hull_Now = 60;  // half of 120
    const int SX = L + HUD_Settings->Self_Readout_Display.X, SY = T + HUD_Settings->Self_Readout_Display.Y;
    // Vertical: one bar of 21 growing up from (117, 77); 11 lit.
    auto shown = Frame();
    EXPECT_TRUE(Near(shown->Pixel(SX + 120, SY + 77 - 3 * 10), kRed));
    EXPECT_TRUE(Near(shown->Pixel(SX + 120, SY + 77 - 3 * 11), kGrey));
    // Horizontal: two halves of 11 from (117, 47) up and (117, 86) down.
    Game_Options->Ship_Readout_Layout = 2;
    shown = Frame();
    EXPECT_TRUE(Near(shown->Pixel(SX + 120, SY + 47 - 3 * 5), kRed));
    EXPECT_TRUE(Near(shown->Pixel(SX + 120, SY + 47 - 3 * 6), kGrey));
    EXPECT_TRUE(Near(shown->Pixel(SX + 120, SY + 86 + 3 * 5), kRed));
    EXPECT_TRUE(Near(shown->Pixel(SX + 120, SY + 86 + 3 * 6), kGrey));
}

TEST_F(HUD_Drawing_Test, ReadoutWithoutTheAbilityShowsStaticAndNoValues) {
    own_.Self_Readout = false;
    const auto shown = Frame();
    const int SX = L + HUD_Settings->Self_Readout_Display.X, SY = T + HUD_Settings->Self_Readout_Display.Y;
    EXPECT_FALSE(Near(shown->Pixel(SX + 4, SY + 47), kGreen));
    EXPECT_FALSE(Near(shown->Pixel(SX + 4, SY + 47), kGrey));
    const auto noise = Load_Picture("UI", "DisplayStatic.bmp");
    const int ox = display_->Static_Offset_X, oy = display_->Static_Offset_Y;
    EXPECT_TRUE(Near(shown->Pixel(SX + 2 + 40, SY + 2 + 40), noise.Pixel(ox + 40, oy + 40) & 0xFFFFFF));
}

TEST_F(HUD_Drawing_Test, FighterPanelOnlyWithFightersOut) {
    const int PX = L + HUD_Settings->Fighter_Control.X, PY = T + HUD_Settings->Fighter_Control.Y;
    const auto panel = Load_Picture("UI", "FighterControl.bmp");
    auto shown = Frame();
    EXPECT_FALSE(display_->Fighter_Panel_Shown);
    EXPECT_TRUE(Near(shown->Pixel(PX + 3, PY + 40), Overlay(PX - L + 3, PY - T + 40)))
        << std::hex << shown->Pixel(PX + 3, PY + 40) << " " << Overlay(PX - L + 3, PY - T + 40);

    own_.Fighters_Out = 1;
    // The mouse on the second line's right edge (x0 + 138) lights it.
    screen_.Set_Mouse_Pos(PX + 7 + 138, PY + 7 + 15 + 8);
    shown = Frame();
    EXPECT_TRUE(display_->Fighter_Panel_Shown);
    EXPECT_TRUE(Near(shown->Pixel(PX + 3, PY + 40), panel.Pixel(3, 40) & 0xFFFFFF));
    EXPECT_TRUE(Near(shown->Pixel(PX + 7 + 136, PY + 7 + 15 + 13), 0x432C88));
    EXPECT_FALSE(Near(shown->Pixel(PX + 7 + 136, PY + 7 + 13), 0x432C88));
    // One pixel further it does not; nor while a dialog is open.
    screen_.Set_Mouse_Pos(PX + 7 + 139, PY + 7 + 15 + 8);
    shown = Frame();
    EXPECT_FALSE(Near(shown->Pixel(PX + 7 + 136, PY + 7 + 15 + 13), 0x432C88));
    screen_.Set_Mouse_Pos(PX + 7 + 100, PY + 7 + 15 + 8);
    shown = Frame(true);
    EXPECT_TRUE(display_->Fighter_Panel_Shown);
    EXPECT_FALSE(Near(shown->Pixel(PX + 7 + 136, PY + 7 + 15 + 13), 0x432C88));
}

TEST_F(HUD_Drawing_Test, TargetMarkerFramesTheTargetOnScreen) {
    // The target above the console, seen from straight in front.
    target_.Where = {500, 530, 0};
    target_.Size = 5;
    Look_At_The_Map_From_The_Front();
    TRect rect;
    ASSERT_TRUE(display_->Get_Object_Screen_Rect(2, rect));
    ASSERT_LT(rect.bottom, T);
    const auto shown = Frame();
    EXPECT_TRUE(Near(shown->Pixel(rect.left, (rect.top + rect.bottom) / 2), kRed));
    EXPECT_TRUE(Near(shown->Pixel((rect.left + rect.right) / 2, rect.top), kRed));
    EXPECT_TRUE(Near(shown->Pixel(rect.right - 1, rect.bottom - 1), kRed));
    EXPECT_FALSE(Near(shown->Pixel(rect.left + 2, rect.top + 2), kRed));

    // Half off the left edge: the frame's left side runs down column 0.
    target_.Where = {420, 530, 0};
    ASSERT_TRUE(display_->Get_Object_Screen_Rect(2, rect));
    ASSERT_LE(rect.left, 0);
    ASSERT_GT(rect.right, 0);
    const auto edge = Frame();
    EXPECT_TRUE(Near(edge->Pixel(0, (rect.top + rect.bottom) / 2), kRed));
}

// A target's texts are read over whatever is behind them, a star's pale
// disc too, and never run off the side of the screen.
TEST_F(HUD_Drawing_Test, TargetTextsReadOverABrightStarAndStayOnTheScreen) {
    target_.Name = "Warp Point to Cinder Gate";
    target_.Size = 5;
    Look_At_The_Map_From_The_Front();
    // The rows of the first text line under the frame, and how many of their
    // pixels are the text's white and how many its dark rim.
    const auto count = [&](const platform::Pixel_Surface& shown, int left, int right, int top, bool white) {
        return Text_Pixels_In(shown, {left, top, right, top + 12}, !white);
    };

    // In the middle of the view, over a sky as pale as the star's disc.
    target_.Where = {500, 530, 0};
    TRect rect;
    ASSERT_TRUE(display_->Get_Object_Screen_Rect(2, rect));
    const auto star = Frame(false, 0xFFFFF0C0);
    EXPECT_GT(count(*star, rect.left - 100, rect.right + 100, rect.bottom + 1, true), 20) << "the name";
    EXPECT_GT(count(*star, rect.left - 100, rect.right + 100, rect.bottom + 1, false), 40) << "its rim";

    // At the right edge of the view: the name, wider than the target, is
    // centred on it as far as the screen lets it, and ends inside it.
    target_.Where = {572, 530, 0};
    ASSERT_TRUE(display_->Get_Object_Screen_Rect(2, rect));
    ASSERT_GT(rect.right, 1000);
    const auto edge = Frame();
    EXPECT_GT(count(*edge, 800, 1024, rect.bottom + 1, true), 20) << "the name";
    EXPECT_EQ(count(*edge, 1021, 1024, rect.bottom + 1, true), 0) << "the name runs off the screen";
}

// The flight's message lines are written over the view after the target's
// texts: texts that would fall among them go above the target's frame, or,
// with no room there, to the right of the lines.
TEST_F(HUD_Drawing_Test, TargetTextsKeepOutOfTheMessageLines) {
    target_.Name = "Skarn Scout";
    target_.Size = 5;
    Look_At_The_Map_From_The_Front();
    const auto frame_with_lines = [&](const TRect& lines) {
        display_->HUD_Lines_Area = lines;
        return Frame();
    };

    target_.Where = {500, 530, 0};
    TRect rect;
    ASSERT_TRUE(display_->Get_Object_Screen_Rect(2, rect));
    const TRect under{rect.left - 60, rect.bottom, rect.right + 60, rect.bottom + 36};
    const TRect above{rect.left - 60, rect.top - 36, rect.right + 60, rect.top};
    const auto free_view = frame_with_lines({});
    ASSERT_GT(Text_Pixels_In(*free_view, under), 20) << "the name under the frame";
    EXPECT_EQ(Text_Pixels_In(*free_view, above), 0);

    // Message lines where the texts would go: the texts go above the frame.
    const TRect lines{5, rect.bottom - 10, rect.right + 20, rect.bottom + 30};
    const auto moved_up = frame_with_lines(lines);
    EXPECT_EQ(Text_Pixels_In(*moved_up, lines), 0) << "nothing written among the lines";
    EXPECT_GT(Text_Pixels_In(*moved_up, above), 20) << "the name above the frame";

    // No room above a frame at the top of the view: right of the lines.
    const TRect tall{5, 0, rect.right + 20, rect.bottom + 30};
    const auto moved_right = frame_with_lines(tall);
    EXPECT_EQ(Text_Pixels_In(*moved_right, tall), 0) << "nothing written among the lines";
    EXPECT_GT(Text_Pixels_In(*moved_right, {tall.right, rect.bottom, tall.right + 200, rect.bottom + 36}), 20)
        << "the name right of the lines";
}

TEST_F(HUD_Drawing_Test, CompassTapeIsCentredOnTheCourse) {
    const int X = L + HUD_Settings->Compass.X, Y = T + HUD_Settings->Compass.Y;
    // The label pixels near the tape's middle (bright grey to white, not the
    // yellow centre mark): their leftmost and rightmost columns.
    const auto label_span = [&](const platform::Pixel_Surface& shown) {
        int left = 1000, right = -1;
        for (int x = 64 - 14; x <= 64 + 14; ++x)
            for (int y = 3; y < 18; ++y)
                if (const std::uint32_t p = shown.Pixel(X + x, Y + y);
                    std::min({(p >> 16) & 255, (p >> 8) & 255, p & 255}) > 150) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair{left, right};
    };
    own_.Facing = 0;  // reads "0"
    const auto [zero_left, zero_right] = label_span(*Frame());
    ASSERT_LE(zero_left, zero_right);
    EXPECT_NEAR((zero_left + zero_right) / 2.0, 64, 2.5);
    EXPECT_LT(zero_right - zero_left, 9);
    own_.Facing = 3.14159265358979 / 2;  // a quarter turn anticlockwise reads "270"
    const auto [turn_left, turn_right] = label_span(*Frame());
    EXPECT_NEAR((turn_left + turn_right) / 2.0, 64, 2.5);
    // Three digits: at least three times as wide as the single one (a
    // course read the wrong way round, "90", is not).
    EXPECT_GE(turn_right - turn_left, 3 * (zero_right - zero_left));
}

TEST_F(HUD_Drawing_Test, UsableComponentsRowShowsTheFirstTen) {
    own_.Usable = {1, 2, 3, 0, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto shown = Frame();
    const auto sheet = Load_Picture("Components", "Components.bmp");
    const int X = L + HUD_Settings->Comps_For_Use_Start.X, Y = T + HUD_Settings->Comps_For_Use_Start.Y;
    const auto picture_shown = [&](int place, int picture) {
        int drawn = 0, matching = 0;
        const int c = picture - 1;
        for (int dy = 0; dy < 40; dy += 3)
            for (int dx = 0; dx < 40; dx += 3) {
                const std::uint32_t source = sheet.Pixel(40 * (c % 10) + dx, 40 * (c / 10) + dy) & 0xFFFFFF;
                if (source == 0xFF00FF) continue;
                ++drawn;
                matching += Near(shown->Pixel(X + 41 * place + dx, Y + dy), source);
            }
        return drawn > 0 && matching == drawn;
    };
    EXPECT_TRUE(picture_shown(0, 1));
    EXPECT_TRUE(picture_shown(9, 10));
    EXPECT_FALSE(picture_shown(3, 4));  // unknown: the place stays empty
    EXPECT_TRUE(Near(shown->Pixel(X + 41 * 10 + 20, Y + 20), Overlay(X - L + 410 + 20, Y - T + 20)));
}

}  // namespace
}  // namespace vantorex

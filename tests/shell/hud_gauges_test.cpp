// The HUD's gauge arithmetic and what the radar shows, without a display.

#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "shell/display_object.h"
#include "shell/hud_gauges.h"

namespace vantorex {
namespace {

TEST(HUD_Gauges, WeaponBankReloadState) {
    struct Case {
        TWeapon_Bank_Reload reload;
        bool ready;
        double fraction;
        int bar;
    } cases[] = {
        {{false, 0, 0}, false, 0, 0},    // no working weapons: neither framed nor barred
        {{true, 0, 10}, true, 0, 0},     // reloaded
        {{true, 5, 10}, false, 0.5, 15},  // half way
        {{true, 10, 10}, false, 1, 30},  // just fired
        {{true, 0.01, 10}, false, 0.001, 1},  // any reload still due shows
        // A bank whose weapons take no time to reload is ready, never a
        // division by zero.
        {{true, 0, 0}, true, 0, 0},
        {{true, 3, 0}, true, 0, 0},
        // More left than the full time: the bar stops at the box.
        {{true, 25, 10}, false, 1, 30},
    };
    for (const Case& c : cases) {
        const TBank_State state = Bank_State(c.reload);
        EXPECT_EQ(state.Ready, c.ready) << c.reload.Remaining << "/" << c.reload.Full;
        EXPECT_DOUBLE_EQ(state.Fraction, c.fraction) << c.reload.Remaining << "/" << c.reload.Full;
        EXPECT_EQ(Bank_Bar_Height(state.Fraction), c.bar) << c.reload.Remaining << "/" << c.reload.Full;
    }
}

TEST(HUD_Gauges, BarsLightAtLeastOneSegmentAndNeverMoreThanTheyHave) {
    struct Case {
        double value, maximum;
        int segments, lit;
    } cases[] = {
        {1, 1000, 35, 1},      {1000, 1000, 35, 35}, {2000, 1000, 35, 35},  // energy above its maximum
        {0, 1000, 35, 0},      {5, 0, 35, 0},        {-3, 100, 35, 0},
        {100, 100, 11, 11},    {50, 100, 11, 6},     {1, 100, 11, 1},       // a scratch still shows
        {2, 3, 11, 8},         {1, 1, 11, 11},                             // small maxima show
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lit_Segments(c.value, c.maximum, c.segments), c.lit) << c.value << "/" << c.maximum;

    EXPECT_EQ(Speed_Bar_Pixels(0.45, 0.9), 71);
    EXPECT_EQ(Speed_Bar_Pixels(2.0, 0.9), kSpeed_Bar_Length);
    EXPECT_EQ(Speed_Bar_Pixels(1.0, 0.0), 0);
    EXPECT_EQ(Speed_Marker_Offset(0.9, 0.9), kSpeed_Marker_Travel);
    EXPECT_EQ(Speed_Marker_Offset(5.0, 0.9), kSpeed_Marker_Travel);
    EXPECT_EQ(Speed_Marker_Offset(-1.0, 0.9), 0);
}

TEST(HUD_Gauges, ReadoutNumbersHoldFourDigits) {
    EXPECT_EQ(Readout_Digits(Readout_Number(1234.9)), (std::vector<int>{1, 2, 3, 4}));
    // Larger values show as the largest four-digit number, not their tail.
    EXPECT_EQ(Readout_Digits(Readout_Number(12345)), (std::vector<int>{9, 9, 9, 9}));
    EXPECT_EQ(Readout_Digits(Readout_Number(7)), (std::vector<int>{7}));
    EXPECT_EQ(Readout_Number(-5), 0);
    EXPECT_EQ(Readout_Number(1e300), 9999);
    // Written as one text the number is whole.
    EXPECT_EQ(Readout_Text_Number(12345.7), 12345);
    EXPECT_EQ(Readout_Text_Number(-5), 0);
}

TEST(HUD_Gauges, ReadoutBarsLoseTwelveOverTheMaximum) {
    struct Case {
        double value, maximum;
        double shown_value, shown_maximum;
        int lit_of_11;
    } cases[] = {
        {100, 100, 99, 99, 11},  // full: all lit
        {50, 100, 49, 99, 6},    // 49 * 11 / 99 + 0.999
        {1, 3, -3, -1, 0},       // a maximum under 4: no bar
        {0, 3, 0, 3, 0},         // nothing to cut without a value
        {1, 20, 0, 19, 0},       // a scratch is cut away
        {5, 0, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.maximum);
        const TReadout_Bar bar = Adjusted_Readout_Bar(c.value, c.maximum);
        EXPECT_EQ(bar.Value, c.shown_value);
        EXPECT_EQ(bar.Maximum, c.shown_maximum);
        EXPECT_EQ(Lit_Segments(bar.Value, bar.Maximum, 11), c.lit_of_11);
    }
}

TEST(HUD_Gauges, DistanceTextHasThousandsSeparators) {
    EXPECT_EQ(Distance_Text(0), "0 ls");
    EXPECT_EQ(Distance_Text(999.4), "999 ls");
    EXPECT_EQ(Distance_Text(1234.6), "1,235 ls");
    EXPECT_EQ(Distance_Text(1234567), "1,234,567 ls");
}

TEST(HUD_Gauges, TargetTextsByKind) {
    test::Hud_Ship player;
    player.Id = 1;
    player.Where = {0, 0, 0};
    test::Hud_Object planet;
    planet.Kind = kKind_Planet;
    planet.Name = "  Tessary\t";
    planet.Where = {1200, 0, 0};
    planet.Text = "A cold world.";
    auto text = TDisplay_Object::Draw_Target_Text(player, planet);
    EXPECT_EQ(text, (std::array<std::string, 5>{"Tessary", "1,200 ls", "Uninhabited", "", "A cold world."}));

    test::Hud_Object field;
    field.Kind = kKind_Asteroid_Field;
    field.Name = "Rubble";
    field.Text = "Loose rock.";
    text = TDisplay_Object::Draw_Target_Text(player, field);
    EXPECT_EQ(text[2], "Loose rock.");  // the description moves up
    EXPECT_EQ(text[4], "");

    test::Hud_Ship ship;
    ship.Called = "Dawn";
    ship.Captain = "Ilse Marr";
    text = TDisplay_Object::Draw_Target_Text(player, ship);
    EXPECT_EQ(text[2], "\"Dawn\"");
    EXPECT_EQ(text[3], "Captain: Ilse Marr");
    ship.Called.clear();
    ship.Captain.clear();
    ship.Text = "A patrol cutter.";
    text = TDisplay_Object::Draw_Target_Text(player, ship);
    EXPECT_EQ(text[2], "A patrol cutter.");
}

TEST(HUD_Gauges, WhatTheRadarShows) {
    test::Hud_List list;
    list.Player = 1;
    const D3DVECTOR centre{500, 500, 0};
    struct Case {
        int kind, category;
        std::uint16_t id;
        float distance;
        bool shown;
    } cases[] = {
        {kKind_Planet, 0, 9, 5000, true},          {kKind_Star, 0, 9, 5000, true},
        {kKind_Ship, 1, 1, 5000, true},            // the player's ship
        {kKind_Ship, kShip_Category_Base, 9, 5000, true},  // an enemy base far outside range
        {kKind_Ship, 1, 9, 5000, false},           {kKind_Ship, 1, 9, 100, true},
        {kKind_Torpedo, 0, 9, 100, true},          {kKind_Bolt, 0, 9, 300, false},
        {kKind_Explosion, 0, 9, 10, false},        {15, 0, 9, 10, false},  // mines, embers, shield hits
    };
    for (const Case& c : cases) {
        test::Hud_Ship ship;
        ship.Kind = c.kind;
        ship.Category = c.category;
        ship.Id = c.id;
        ship.Where = {500 + c.distance, 500, 0};
        test::Hud_Object plain;
        plain.Kind = c.kind;
        plain.Where = ship.Where;
        const TSpace_Object_View& object = c.kind == kKind_Ship ? static_cast<TSpace_Object_View&>(ship) : plain;
        EXPECT_EQ(list.Is_On_Radar(object, centre, 250), c.shown) << "kind " << c.kind << " at " << c.distance;
    }
}

}  // namespace
}  // namespace vantorex

// The game's lists with the game's own fonts: wherever a row's letters are
// drawn, a click on any of their pixels selects that row and the hover bar
// under the mouse lies over the same row. The small lists (the store's
// categories and the shipyard's hulls, 12-pixel rows in the small font) and
// the large ones (campaigns and starting ships, 22-pixel rows) are built by
// their own screens over the sample campaign.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "database/store_classes.h"
#include "engine/canvas.h"
#include "platform/canvas_target.h"
#include "screens/dlg_controls.h"
#include "screens/dlg_inventory.h"
#include "screens/dlg_select_campaign.h"
#include "screens/dlg_ship_purchase.h"
#include "screens/dlg_starting_ship.h"
#include "screens/ship_purchase_info.h"
#include "screens/store_info.h"
#include "session_fixture.h"
#include "space/space_object.h"
#include "ui/display_fonts.h"
#include "ui/scrolling_list.h"
#include "ui/ui_fixture.h"

namespace vantorex::test {
namespace {

// The first and last pixel rows a text's letters cover, from the y it is
// drawn at.
struct TInk {
    int Top = 0, Bottom = -1;
};

TInk Ink_Rows(int font, const std::string& text, int least = 1) {
    constexpr int kAbove = 12;  // room for letters drawn above their cell
    platform::Pixel_Surface surface(600, 64);
    surface.Fill(0);
    platform::Surface_Canvas target(surface);
    TCanvas canvas(&target);
    Set_Font(canvas, font);
    Set_Font_Color(canvas, 0xFFFFFF);
    Draw_Text(canvas, 0, kAbove, text);
    TInk ink{64, -1};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 600; ++x)
            if (static_cast<int>(surface.Pixel(x, y) & 0xFF) >= least) {
                ink.Top = std::min(ink.Top, y - kAbove);
                ink.Bottom = std::max(ink.Bottom, y - kAbove);
            }
    return ink;
}

struct List_Rows : TLive_Sample_Session {
    Recorded_Interface ui;
    void SetUp() override {
        Install_Game_Fonts(
            [](std::string_view name) { return VANTOREX_SOURCE_DIR "/content/Fonts/" + std::string(name); },
            [](const std::string&) {});
        // The screens find the campaign's files through the global paths.
        Path_Settings = std::make_unique<TPath_Settings>(Paths);
        Path_Settings->Set_Campaign_Folder("VeyraReach");
    }
    void TearDown() override {
        // The store read the sample's store definitions into the shared
        // table; the next test starts without them.
        Store_Info().Clear_Store();
        Clear_Store_Classes();
        Path_Settings.reset();
        Remove_Game_Fonts();
    }

    // Every shown row of the list: its letters down to the baseline lie
    // inside the row, and a release or a move on any pixel row of them
    // picks that row.
    void Expect_Text_Picks_Its_Row(TDC_List& list, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_GT(list.Get_Item_Count(), 0);
        ui.target.Clear();
        list.Draw();
        std::vector<Drawn_Text> rows;
        for (const Drawn_Text& t : ui.target.texts)
            if (t.x == list.Left + 4) rows.push_back(t);
        ASSERT_EQ(static_cast<int>(rows.size()), std::min(list.Get_Item_Count(), list.Get_Visible_Rows()));
        for (int n = 0; n < static_cast<int>(rows.size()); ++n) {
            const int index = list.Top_Index + n;
            const Drawn_Text& row = rows[n];
            SCOPED_TRACE(row.text);
            // The letters from the capitals' tops to the baseline; the
            // tails of g, p and y hang below it.
            const TInk ink = Ink_Rows(list.List_Font, row.text), body = Ink_Rows(list.List_Font, "Hx");
            ASSERT_LE(body.Top, body.Bottom) << "the font draws";
            ASSERT_LE(ink.Top, body.Top);
            ASSERT_GE(ink.Bottom, body.Bottom);
            int left, top, right, bottom;
            ASSERT_TRUE(list.Get_Item_Rect(index, left, top, right, bottom));
            EXPECT_GE(row.y + ink.Top, top) << "nothing of the text above its row";
            EXPECT_LE(row.y + body.Bottom, bottom) << "the letters down to the baseline inside the row";
            for (int y = row.y + ink.Top; y <= row.y + body.Bottom; ++y) {
                list.Set_Item_Index(0);
                list.On_Mouse_Up(TMouseButton::Left, 0, row.x + 3, y, false);
                EXPECT_EQ(list.Get_Item_Index(), index) << "a click at y " << y;
                list.On_Mouse_Move(0, row.x + 3, y);
                EXPECT_EQ(list.Hover_Index, index) << "the hover bar at y " << y;
            }
        }
    }

    std::uint16_t Planet_Of_Site(const std::string& site) {
        TGame_State& state = *Live.State();
        for (int i = 1; i <= state.Objects->Count(); ++i)
            if (const TSpace_Object* object = state.Objects->Get_Object_At(i); object->Landing_Site_Name() == site)
                return object->Get_ID();
        return 0;
    }
};

TEST_F(List_Rows, TheHaldenportShipyardsHullsAndStoreCategoriesArePickedByTheirText) {
    Start_Career();
    if (HasFatalFailure()) return;
    TGame_State& state = *Live.State();
    const std::uint16_t planet = Planet_Of_Site("haldenport");
    ASSERT_NE(planet, 0);

    TShip_Purchase_Info info;
    TDC_Dlg_Ship_Purchase yard(nullptr, nullptr, &state, &Paths, info);
    yard.Setup_At("Dlg Ship Purchase", 0, 0, true);
    yard.Open_Shipyard(planet, "Haldenport Shipyard", "haldenport yard", 1);
    ASSERT_GE(yard.Hull_List().Get_Item_Count(), 2);
    Expect_Text_Picks_Its_Row(yard.Hull_List(), "shipyard");

    TDC_Dlg_Inventory dock(nullptr, nullptr, true, &state, &Session->Hand());
    dock.Setup_At("Dlg Inventory", 0, 0, true);
    dock.Setup_Inventory_Mode(kInventory_Mode_Spacedock);
    dock.Load_Store(&Store_Info(), planet, "Haldenport Spacedock", "haldenport dock", 2);
    ASSERT_NE(dock.Category_List(), nullptr);
    ASSERT_GE(dock.Category_List()->Get_Item_Count(), 2);
    Expect_Text_Picks_Its_Row(*dock.Category_List(), "store categories");
}

// The lists of the new-game chain and the key editor, in the large font and
// in the small one on 22-pixel rows.
TEST_F(List_Rows, TheCampaignStartingShipAndKeyGroupListsArePickedByTheirText) {
    TDC_Dlg_Select_Campaign campaigns(nullptr, nullptr);
    campaigns.Setup_At("Dlg Select Campaign", 0, 0, true);
    Expect_Text_Picks_Its_Row(campaigns.Campaign_List(), "campaigns");

    TDC_Dlg_Starting_Ship ships(nullptr, nullptr);
    ships.Setup_At("Dlg Select Starting Ship", 0, 0, true);
    Expect_Text_Picks_Its_Row(ships.Ship_List(), "starting ships");

    TDC_Dlg_Controls keys(nullptr, nullptr);
    keys.Setup_At("Dlg Controls", 0, 0, true);
    Expect_Text_Picks_Its_Row(keys.Category_List(), "key groups");
}

}  // namespace
}  // namespace vantorex::test

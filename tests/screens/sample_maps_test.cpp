// The sample campaign's galaxy map as the game draws it: opened on any of
// its systems, with every system revealed, no name or text line is cut by
// the screen's edge or by the panel at the bottom.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "campaign/galaxy_map_state.h"
#include "platform/bmp_reader.h"
#include "screens/dlg_galaxy_map.h"
#include "ui/display_fonts.h"
#include "ui/ui_fixture.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

const fs::path Content = fs::path(VANTOREX_SOURCE_DIR) / "content";

TEST(Sample_Galaxy_Map, NoSystemsTextIsCutAtTheEdgesFromAnySystemsView) {
    test::Recorded_Interface ui;
    Install_Game_Fonts([](std::string_view name) { return (Content / "Fonts" / std::string(name)).string(); },
                       [](const std::string&) {});
    struct Fonts_Gone {
        ~Fonts_Gone() { Remove_Game_Fonts(); }
    } fonts_gone;
    std::ifstream in(Content / "Images" / "UI" / "Dlg_GalaxyMap.bmp", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int panel_top = 768 - platform::Read_Bmp(bytes).Height;
    ASSERT_LT(panel_top, 700);

    TQuadrant_Map_System_List systems;
    ASSERT_TRUE(systems.Build_From_Quadrant_Map((Content / "Campaigns" / "VeyraReach" / "QuadrantMap.txt").string()));
    ASSERT_EQ(systems.Count(), 9);
    for (int i = 1; i <= systems.Count(); ++i) systems.Get_Quadrant_System(i)->Set_System_Visible(true);

    TCanvas measure;
    for (int i = 1; i <= systems.Count(); ++i) {
        const std::string current = systems.Get_Quadrant_System(i)->Name;
        SCOPED_TRACE("opened on " + current);
        TDC_Dlg_Galaxy_Map map(nullptr, nullptr, systems, current);
        map.Setup_At("Dlg Galaxy Map", 0, 0, true);
        ui.target.Clear();
        map.Draw();
        int names = 0;
        for (const test::Drawn_Text& t : ui.target.texts) {
            if (t.rgb != 0xFFFFFFu) continue;  // the shadow goes with its text
            bool is_name = false;
            for (int k = 1; k <= systems.Count(); ++k) is_name |= systems.Get_Quadrant_System(k)->Name == t.text;
            Set_Font(measure, is_name ? 7 : 6);
            names += is_name;
            const int right = t.x + measure.TextWidth(t.text), bottom = t.y + measure.TextHeight(t.text);
            if (t.y >= panel_top) continue;  // the legend on the panel
            EXPECT_GE(t.x, 0) << t.text;
            EXPECT_LE(right, 1024) << t.text;
            EXPECT_LE(bottom, panel_top) << t.text;
        }
        EXPECT_GT(names, 0);
    }
}

}  // namespace
}  // namespace vantorex

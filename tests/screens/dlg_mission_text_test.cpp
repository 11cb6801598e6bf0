// The mission text dialog over a running game: a planet section's texts
// are shown once, paged as one sequence with the names filled in, and the
// text column stays clear of the scroll arrows.

#include <gtest/gtest.h>

#include "database/display_texts.h"
#include "platform/key_codes.h"
#include "screens/dlg_mission_text.h"
#include "session_fixture.h"

namespace vantorex::test {
namespace {

// Builds one display text with a page per given string, each page holding that string as its only
// paragraph and the picture name "none", then adds it to the shared Display_Texts list;
// Number_Of_Pages is taken from the string count so it agrees with Pages.
void Add_Text(const std::string& name, const std::vector<std::string>& pages) {
    auto text = std::make_unique<TDisplay_Text_Class>();
    text->Text_Name = name;
    text->Number_Of_Pages = static_cast<std::uint16_t>(pages.size());
    for (const std::string& paragraph : pages) {
        TDisplay_Text_Page_Class page;
        page.Bitmap_Filename = "none";
        page.Paragraphs = {paragraph};
        text->Pages.push_back(page);
    }
    Display_Texts.Add(std::move(text));
}

TEST_F(TSession_Fixture, SiteTextsArePagedTogetherAndShownOnce) {
    Start_Career();
    TGame_State& state = State();
    state.Character.Name = "Ada";
    state.Campaign.Display_Text_Filename.clear();  // the texts below stand in for the file
    TDC_Dlg_Mission_Text dialog(nullptr, nullptr, Session->Game_State());
    Add_Text("Note A", {"[%Captain Name%] of the [%Ship Name%]", "A two"});
    Add_Text("Note B", {"B one"});
    dialog.Setup_At("Dlg Mission Text", 0, 0, true);
    const std::string system = state.Campaign.Current_Location.Map_Name;
    state.Campaign.Add_Site_Text("note b", "bar", "", "");
    state.Campaign.Add_Site_Text("note a", "bar", system, "");
    state.Campaign.Add_Site_Text("note a", "dock", "", "");

    dialog.Show_Site_Text(1, "The Bar", "bar");
    EXPECT_EQ(dialog.Title(), "The Bar");
    // Three pages are the two of Note A followed by the one of Note B, paged as one sequence; on
    // page 1 the back arrow is off and the forward arrow on.
    EXPECT_EQ(dialog.Pages().Total_Pages(), 3);
    ASSERT_EQ(dialog.Paragraphs().size(), 1u);
    EXPECT_EQ(dialog.Paragraphs()[0], "Ada of the Kestrel");
    EXPECT_FALSE(dialog.Arrow(1).Enabled);
    EXPECT_TRUE(dialog.Arrow(2).Enabled);
    dialog.Arrow(2).OnClick("Arrow 2");
    // Two forward clicks move from page 1 to page 3, the last, where the forward arrow turns off.
    dialog.Arrow(2).OnClick("Arrow 2");
    EXPECT_EQ(dialog.Paragraphs()[0], "B one");
    EXPECT_FALSE(dialog.Arrow(2).Enabled);
    EXPECT_EQ(dialog.Picture_File(), "") << "\"none\" shows no picture";

    dialog.Show_Site_Text(1, "The Bar", "bar");
    // Showing the bar again finds nothing, because each text was removed from the campaign's site
    // texts when it was first shown.
    EXPECT_EQ(dialog.Pages().Total_Pages(), 0) << "each text is shown once";
    EXPECT_TRUE(dialog.Paragraphs().empty());
    EXPECT_EQ(state.Campaign.Site_Texts.Count(), 1) << "another centre's text waits";

    EXPECT_LE(TDC_Dlg_Mission_Text::kColumn_Left + TDC_Dlg_Mission_Text::kColumn_Width, 619);
    std::uint16_t key = VK_ESCAPE;
    EXPECT_TRUE(dialog.On_Key_Down(key, {}));
    // Escape closes the dialog with result 1.
    EXPECT_EQ(dialog.Get_Result(), 1);
}

}  // namespace
}  // namespace vantorex::test

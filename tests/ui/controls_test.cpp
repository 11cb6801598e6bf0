// Buttons, the scrolling list, the text field and the message and progress
// boxes on a recording back buffer, driven through the control tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "ui/button.h"
#include "ui/display_fonts.h"
#include "ui/dlg_message.h"
#include "ui/dlg_progress.h"
#include "ui/edit_text.h"
#include "ui/scrolling_list.h"
#include "ui_fixture.h"

namespace vantorex {
namespace {

using test::Drawn_Blit;
using test::Drawn_Fill;
using test::Drawn_Text;

// The root of the tree: frees a dead message box after reading its result.
struct Root : TDisplay_Class {
    // Names passed to Child_Killed, in the order they arrive. Tests compare it with the expected
    // sequence, and one frame hook copies it to see whether a kill had been reported yet inside
    // that frame.
    std::vector<std::string> killed;
    // Owns the message box under test. Child_Killed reads its result and then resets it, so
    // `EXPECT_FALSE(root.message)` shows the box was freed once it closed.
    std::unique_ptr<TDC_Dlg_Message> message;
    // Stays -1 until a box named "Dlg Message" dies while `message` is set; after that it holds
    // that box's Get_Message_Result.
    int result = -1;
    Root() : TDisplay_Class(nullptr, nullptr) {
        // A 1024×768 root: message boxes are centred against this size, so a 246×309 box lands at
        // Left (1024-246)/2 = 389 and Top (768-309)/2 = 229.
        Setup("Root", 0, 0, 1024, 768, false);
        Set_Visible(true);
    }
    void Child_Killed(const std::string& name) override {
        killed.push_back(name);
        // Only a dead "Dlg Message" with a live `message` is freed. Any other name, such as
        // "Dialog", is only recorded, and its owner frees it.
        if (message && name == "Dlg Message") {
            // The result is read before reset() because reset() destroys the box that holds it.
            result = message->Get_Message_Result();
            message.reset();
        }
    }
};

struct Controls : testing::Test {
    // Declared before `root`, so it is built first and destroyed after `root`.
    test::Recorded_Interface ui;
    Root root;

    void SetUp() override {
        // The first callback resolves a font name to its file under content/Fonts; the second is
        // given a string and does nothing here. TearDown removes the fonts again, so each test
        // installs its own.
        Install_Game_Fonts([](std::string_view name) { return VANTOREX_SOURCE_DIR "/content/Fonts/" + std::string(name); },
                           [](const std::string&) {});
    }
    void TearDown() override { Remove_Game_Fonts(); }

    void Click(int x, int y, TMouseButton button = TMouseButton::Left) {
        // The move comes first so the control under the pointer is hovered before the press, as
        // with a real pointer. The release passes false as its last argument, which the list tests
        // use as "released outside".
        root.MouseMove(0, x, y);
        root.MouseDown(button, 0, x, y);
        root.MouseUp(button, 0, x, y, false);
    }
    // Goes through the root, so the key reaches whichever child handles it; returns whether any
    // control handled it.
    bool Key(std::uint16_t key, TShiftState shift = 0) { return root.KeyDown(key, shift); }
    template <typename T>
    std::unique_ptr<T> Make() {
        // Every control in these tests is built with two null arguments.
        return std::make_unique<T>(nullptr, nullptr);
    }
    int Count_Sounds(const std::string& name) const {
        // Needed where one click plays the same sound more than once.
        return static_cast<int>(std::count(ui.sounds.begin(), ui.sounds.end(), name));
    }
};

// ---- Buttons

TEST_F(Controls, AButtonClicksOnTheReleaseWhereverThePressBegan) {
    std::vector<std::string> clicks;
    auto a = Make<TDC_Button>(), b = Make<TDC_Button>();
    int x = 100;
    // A is placed at x 100 and B at x 300, both at y 100. With the 133×39 size of style 1, A
    // covers x 100..232 and B covers x 300..432.
    for (TDC_Button* button : {a.get(), b.get()}) {
        button->OnClick = [&](const std::string& name) { clicks.push_back(name); };
        button->Set_Style(1);
        button->Setup_Button(button == a.get() ? "A" : "B", x, 100);
        button->Set_Visible(true);
        root.Add_Child_Control(button);
        x += 200;
    }
    EXPECT_EQ(a->Width, 133);
    EXPECT_EQ(a->Height, 39);
    // The press starts inside A and the release at (310, 110) lies inside B. Only B clicks,
    // because the click belongs to the button under the release.
    root.MouseDown(TMouseButton::Left, 0, 110, 110);
    EXPECT_TRUE(a->Mouse_Pressed);
    root.MouseUp(TMouseButton::Left, 0, 310, 110, false);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
    EXPECT_EQ(ui.sounds, (std::vector<std::string>{"Button Click"}));
    // A release over no button adds neither a click nor a sound.
    root.MouseUp(TMouseButton::Left, 0, 600, 600, false);  // nowhere near
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Controls, AButtonDrawsItsStateRowAndADisabledOneNeverClicks) {
    int clicks = 0;
    auto button = Make<TDC_Button>();
    button->OnClick = [&](const std::string&) { ++clicks; };
    button->Set_Style(3);
    button->Set_Frame(1);
    button->Setup_Button("Arrow", 10, 10);
    button->Set_Visible(true);
    root.Add_Child_Control(button.get());
    // Style 3 draws from the metal arrow sheet; frame 1 picks the picture, and the button's state
    // picks the 30-pixel row.
    const auto* arrows = ui.Source(TUI_Bitmap::Buttons_Metal_Arrows);
    const auto row_drawn = [&]() {
        ui.target.Clear();
        root.Draw_Tree();
        EXPECT_EQ(ui.target.blits.size(), 1u);
        EXPECT_EQ(ui.target.blits[0].source, arrows);
        // The row index is taken from the blit's source top: 0 normal, 1 hovered, 2 pressed, 3
        // disabled.
        return ui.target.blits[0].source_rect.top / 30;
    };
    EXPECT_EQ(row_drawn(), 0);
    root.MouseMove(0, 20, 20);
    EXPECT_EQ(row_drawn(), 1);
    root.MouseDown(TMouseButton::Left, 0, 20, 20);
    EXPECT_EQ(row_drawn(), 2);
    root.MouseUp(TMouseButton::Left, 0, 20, 20, false);
    EXPECT_EQ(clicks, 1);
    // A disabled button still draws its row 3 when pressed, but its release does not click.
    button->Enabled = false;
    root.MouseMove(0, 20, 20);
    root.MouseDown(TMouseButton::Left, 0, 20, 20);
    EXPECT_EQ(row_drawn(), 3);
    root.MouseUp(TMouseButton::Left, 0, 20, 20, false);
    EXPECT_EQ(clicks, 1);
    button->Set_Visible(false);
    ui.target.Clear();
    // Draw is called directly, not through the tree, to show that a hidden button draws nothing
    // even when asked.
    button->Draw();
    EXPECT_TRUE(ui.target.blits.empty());
}

TEST_F(Controls, ATextButtonsCaptionIsBlackOverAWhiteShadowAndMovesWhenPressed) {
    auto button = Make<TDC_Text_Button>();
    button->Set_Style(2);
    button->Set_Caption("Close");
    button->Setup_Button("Button 1", 100, 200);
    button->Set_Visible(true);
    root.Add_Child_Control(button.get());
    root.Draw_Tree();
    ASSERT_EQ(ui.target.texts.size(), 2u);
    // The white shadow is drawn first and the black caption over it, one pixel up and to the left.
    const Drawn_Text white = ui.target.texts[0], black = ui.target.texts[1];
    EXPECT_EQ(white.rgb, 0xFFFFFFu);
    EXPECT_EQ(black.rgb, 0u);
    EXPECT_EQ(black.x, white.x - 1);
    EXPECT_EQ(black.y, white.y - 1);
    EXPECT_EQ(white.text, "Close");
    EXPECT_NEAR(white.x, 100 + 98, 30);  // about the middle
    // Exactly centred both ways (halves rounded down), one pixel right and down.
    TCanvas canvas;  // measures only
    Set_Font(canvas, 3);
    // Worked case: the white text's x is Left + Width/2 - text width/2 + 1. Font 3 is the one the
    // caption is measured in, and the halves are rounded down by integer division.
    EXPECT_EQ(white.x, button->Left + button->Width / 2 - Get_Text_Width(canvas, "Close") / 2 + 1);
    EXPECT_EQ(white.y, button->Top + button->Height / 2 - Get_Text_Height(canvas, "Close") / 2 + 1);
    // The press at (150, 210) lies inside the button at (100, 200) and is never released, so the
    // next draw shows the pressed state, which moves both texts by one pixel.
    root.MouseDown(TMouseButton::Left, 0, 150, 210);
    ui.target.Clear();
    root.Draw_Tree();
    ASSERT_EQ(ui.target.texts.size(), 2u);
    EXPECT_EQ(ui.target.texts[0].x, white.x + 1);
    EXPECT_EQ(ui.target.texts[0].y, white.y + 1);
}

// The flip sounds a click; the button's own click, when the owner listens,
// sounds a second one.
TEST_F(Controls, AToggleFlipsWithItsClickAndTheOwnersClickSoundsAgain) {
    std::vector<std::string> clicks;
    auto toggle = Make<TDC_Button_Toggle>();
    toggle->Set_Style(5);
    // With frames 1 and 0 the toggle starts unchecked; the checks below trace each flip.
    toggle->Set_Toggle_Frames(1, 0);
    toggle->Setup_Button("Sound On", 50, 50);
    toggle->Set_Visible(true);
    root.Add_Child_Control(toggle.get());
    EXPECT_FALSE(toggle->Get_Checked());
    // With no OnClick set, only the flip sounds: one "Button Click".
    Click(55, 55);  // without an owner's event
    EXPECT_TRUE(toggle->Get_Checked());
    EXPECT_EQ(Count_Sounds("Button Click"), 1);
    toggle->OnClick = [&](const std::string& name) { clicks.push_back(name); };
    // With OnClick set, the flip and the owner's click each sound once, so the total goes from 1
    // to 3.
    Click(55, 55);
    EXPECT_FALSE(toggle->Get_Checked());
    EXPECT_EQ(Count_Sounds("Button Click"), 3);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Sound On"}));
    // With both frames the same, the toggle reads as checked, and Set_Checked(false) does not
    // change that.
    toggle->Set_Toggle_Frames(2, 2);
    EXPECT_TRUE(toggle->Get_Checked());
    toggle->Set_Checked(false);
    EXPECT_TRUE(toggle->Get_Checked());
}

// ---- Scrolling list

struct List : Controls {
    std::unique_ptr<TDC_List> list;
    std::vector<int> selected;
    void Make_List(int items, int height = 220) {
        // Placed at (100, 100), 300 wide. Rows are 22 pixels high, so the default height of 220
        // holds exactly ten rows.
        list = Make<TDC_List>();
        list->Setup_List("Jobs", 100, 100, 300, height);
        list->Set_Visible(true);
        // Records the 1-based index of each selection. No selection is made until a row is
        // clicked, and Get_Item_Index is 0 until then.
        list->OnSelect = [&](const std::string&, int index) { selected.push_back(index); };
        for (int i = 1; i <= items; ++i) list->Add_Item("Item " + std::to_string(i));
        root.Add_Child_Control(list.get());
    }
    // The first and last items shown.
    std::pair<int, int> Page() const {
        // Items are numbered from 1. The last item shown is the top item plus the visible rows
        // minus one, capped at the item count.
        return {list->Top_Index, std::min(list->Get_Item_Count(), list->Top_Index + list->Get_Visible_Rows() - 1)};
    }
    // x 380 lies in the arrow column that starts at 368. y = 100 + Height - 20 lies below the down
    // arrow's top (288 for a height of 220).
    void Click_Down() { Click(100 + 300 - 20, 100 + list->Height - 20); }
    // y 110 lies on the up arrow at the top of the same column.
    void Click_Up() { Click(100 + 300 - 20, 110); }
};

TEST_F(List, PagesOfTwentyFiveItemsInTenRows) {
    Make_List(25);
    EXPECT_EQ(list->Get_Visible_Rows(), 10);
    EXPECT_EQ(list->Button_Up().Left, 368);
    EXPECT_EQ(list->Button_Down().Top, 288);
    const struct {
        bool down;
        std::pair<int, int> page;
        bool up_enabled, down_enabled;
    } steps[] = {{true, {11, 20}, true, true},
                 {true, {16, 25}, true, false},
                 {false, {6, 15}, true, true},
                 {false, {1, 10}, false, true}};
    EXPECT_FALSE(list->Button_Up().Enabled);
    EXPECT_TRUE(list->Button_Down().Enabled);
    for (const auto& s : steps) {
        s.down ? Click_Down() : Click_Up();
        EXPECT_EQ(Page(), s.page);
        EXPECT_EQ(list->Button_Up().Enabled, s.up_enabled);
        EXPECT_EQ(list->Button_Down().Enabled, s.down_enabled);
    }
    EXPECT_TRUE(selected.empty());  // the arrows lie over rows but never select
    EXPECT_EQ(list->Get_Item_Index(), 0);
}

// One item more than the rows: a page down shows items 2-11, and the up
// arrow is enabled from the second item on.
TEST_F(List, OneItemMoreThanTheRowsScrollsByOne) {
    Make_List(11);
    // Worked case for eleven items: paging down from 1 is clamped to 11 - 10 + 1 = 2.
    Click_Down();
    EXPECT_EQ(Page(), (std::pair{2, 11}));
    EXPECT_TRUE(list->Button_Up().Enabled);
    EXPECT_FALSE(list->Button_Down().Enabled);
    Click_Up();
    EXPECT_EQ(Page(), (std::pair{1, 10}));
    EXPECT_FALSE(list->Button_Up().Enabled);
    EXPECT_TRUE(list->Button_Down().Enabled);
}

TEST_F(List, AShortListHasBothArrowsDisabledAndScrollingStaysAtTheTop) {
    Make_List(3);
    EXPECT_FALSE(list->Button_Up().Enabled);
    EXPECT_FALSE(list->Button_Down().Enabled);
    // With fewer items than rows there is nothing to scroll, so the top stays at 1.
    list->Scroll_Down();
    EXPECT_EQ(list->Top_Index, 1);
}

TEST_F(List, ALeftReleaseOnAWholeRowSelectsIt) {
    Make_List(25, 230);  // ten whole rows and a strip of 10 pixels
    // y = 149 lies in row (149 - 100) / 22 = 2 counted from 0, which is item 3.
    Click(150, 100 + 22 * 2 + 5);
    EXPECT_EQ(selected, (std::vector<int>{3}));
    EXPECT_EQ(list->Get_Selected_Text(), "Item 3");
    EXPECT_EQ(ui.sounds, (std::vector<std::string>{"Select Item"}));
    const struct {
        const char* what;
        int x, y;
        TMouseButton button;
        bool outside, enabled;
    } misses[] = {
        {"right button", 150, 130, TMouseButton::Right, false, true},
        {"strip below the last whole row", 150, 100 + 225, TMouseButton::Left, false, true},
        {"bottom edge", 150, 100 + 230, TMouseButton::Left, false, true},
        {"released outside", 150, 130, TMouseButton::Left, true, true},
        {"disabled", 150, 130, TMouseButton::Left, false, false},
    };
    for (const auto& m : misses) {
        selected.clear();
        list->Enabled = m.enabled;
        // Each miss is released twice: once straight on the list's handler and once through the
        // root. Neither path may change the selection.
        list->On_Mouse_Up(m.button, 0, m.x, m.y, m.outside);
        root.MouseUp(m.button, 0, m.x, m.y, m.outside);
        EXPECT_TRUE(selected.empty()) << m.what;
        EXPECT_EQ(list->Get_Item_Index(), 3) << m.what;
    }
}

TEST_F(List, ClearingKeepsTheNumberButForgetsTheText) {
    Make_List(25);
    // Selects item 1 before the list is cleared.
    Click(150, 105);
    Click_Down();  // a list scrolled down is back at its top once cleared
    ASSERT_EQ(list->Top_Index, 11);
    list->Clear_Items();
    EXPECT_EQ(list->Get_Item_Index(), 1);
    EXPECT_EQ(list->Get_Selected_Text(), "");
    EXPECT_EQ(list->Top_Index, 1);
    EXPECT_FALSE(list->Button_Up().Enabled);
    EXPECT_FALSE(list->Button_Down().Enabled);
    int l, t, r, b;
    // With no items there is no rectangle, and the call still writes its outputs, here to values
    // that sum to zero.
    EXPECT_FALSE(list->Get_Item_Rect(1, l, t, r, b));
    EXPECT_EQ(l + t + r + b, 0);
}

TEST_F(List, ItemRectanglesAndTheDrawnRows) {
    Make_List(25, 230);
    int l, t, r, b;
    ASSERT_TRUE(list->Get_Item_Rect(2, l, t, r, b));
    // Right and bottom are the last pixels inside the row: 100 + 300 - 1 = 399, and 122 + 22 - 1 =
    // 143.
    EXPECT_EQ((TRect{l, t, r, b}), (TRect{100, 122, 399, 143}));
    EXPECT_TRUE(list->Get_Item_Rect(10, l, t, r, b));
    // Only whole rows count: a height of 230 holds ten whole rows, so item 11 on the 10-pixel
    // strip has no rectangle.
    EXPECT_FALSE(list->Get_Item_Rect(11, l, t, r, b));
    list->Set_Item_Index(2);
    // y = 167 is row 3 counted from 0, so item 4 is hovered. Hovering leaves the selection at item
    // 2.
    root.MouseMove(0, 150, 100 + 22 * 3 + 1);
    EXPECT_EQ(list->Hover_Index, 4);
    ui.target.Clear();
    list->Draw();
    // First the whole list background (bottom 100 + 230 - 1 = 329), then the hover strip of item 4
    // (top 100 + 3 × 22 = 166). The selected row gets no fill.
    EXPECT_EQ(ui.target.fills, (std::vector<Drawn_Fill>{{{100, 100, 399, 329}, 0}, {{100, 166, 399, 187}, 0x0000FF}}));
    ASSERT_EQ(ui.target.texts.size(), 10u);
    // Texts are inset 4 pixels into their row. The selected item 2 is drawn green and the others
    // white.
    EXPECT_EQ(ui.target.texts[0], (Drawn_Text{104, 104, "Item 1", 0xFFFFFF}));
    EXPECT_EQ(ui.target.texts[1], (Drawn_Text{104, 126, "Item 2", 0x00FF00}));
    std::vector<int> drawn_rows;
    list->OnDrawItem = [&](const std::string&, int index, int left, int top, int width, int height, bool selected_row,
                           const std::string&, bool) {
        drawn_rows.push_back(index);
        if (index == 2) {
            EXPECT_TRUE(selected_row);
            // Here the TRect holds a width and a height, not right and bottom: the handler gets
            // the row 292 wide and 22 high.
            EXPECT_EQ((TRect{left, top, width, height}), (TRect{100, 122, 292, 22}));
        }
    };
    list->Draw();
    // Once OnDrawItem is set, it is called once for each of the ten visible rows.
    EXPECT_EQ(drawn_rows.size(), 10u);
}

// ---- Text entry

struct Edit : Controls {
    std::unique_ptr<TDC_EditText> edit;
    std::uint64_t now = 0;
    void SetUp() override {
        Controls::SetUp();
        edit = Make<TDC_EditText>();
        // The field reads time only through Clock, so `now` decides the blink. Caret_Tick is set
        // to 0 so the blink starts from the test's clock.
        edit->Clock = [this] { return now; };
        edit->Caret_Tick = 0;
        edit->Setup_Edit_Text("Name", 100, 100, 300, 24);
        edit->Set_Visible(true);
        root.Add_Child_Control(edit.get());
    }
};

TEST_F(Edit, KeysTypeLettersDigitsAndTheUsShiftedSymbols) {
    using namespace platform;
    const struct {
        std::uint16_t key;
        TShiftState shift;
        // Shifted digits give the US symbols (1 → "!", 9 → "(", 0 → ")"), and unshifted letters
        // come out in lower case. Each entry's text is appended in table order to what earlier
        // entries left.
        const char* adds;  // null: not handled
    } keys[] = {
        {'A', ssShift, "A"}, {'A', 0, "a"},         {'1', ssShift, "!"},       {'0', ssShift, ")"},
        {'9', ssShift, "("}, {'7', 0, "7"},         {VK_SPACE, ssShift, " "},  {VK_OEM_COMMA, 0, ","},
        {VK_OEM_PERIOD, ssShift, "."},              {VK_NUMPAD0 + 1, 0, nullptr}, {VK_OEM_MINUS, 0, nullptr},
        {VK_OEM_PLUS, 0, nullptr},                  {VK_OEM_2, 0, nullptr},    {VK_RETURN, 0, nullptr},
        // The field has no caret to move: text is added and taken off at
        // its end only.
        {VK_HOME, 0, nullptr},                      {VK_END, 0, nullptr},      {VK_DELETE, 0, nullptr},
    };
    std::string expected;
    for (const auto& k : keys) {
        std::uint16_t key = k.key;
        // The return value says whether the key was handled, and it must match whether the entry
        // adds text.
        EXPECT_EQ(edit->On_Key_Down(key, k.shift), k.adds != nullptr) << k.key;
        if (k.adds) expected += k.adds;
        EXPECT_EQ(edit->Text, expected) << k.key;
    }
    // Through the tree: the field is one of the root's children.
    EXPECT_TRUE(Key('B', ssShift));
    EXPECT_EQ(edit->Text, expected + "B");
}

TEST_F(Edit, BackspaceAndAFieldThatIgnoresKeys) {
    // Backspace takes one character off the end. On an empty field it is still reported as
    // handled.
    std::uint16_t back = VK_BACK;
    edit->Text = "ab";
    EXPECT_TRUE(edit->On_Key_Down(back, 0));
    EXPECT_EQ(edit->Text, "a");
    EXPECT_TRUE(edit->On_Key_Down(back, 0));
    EXPECT_TRUE(edit->On_Key_Down(back, 0));
    EXPECT_EQ(edit->Text, "");
    edit->Enabled = false;
    std::uint16_t a = 'A';
    // A disabled field, or one with Accept_Keys off, reports the key as not handled and leaves the
    // text as it is.
    EXPECT_FALSE(edit->On_Key_Down(a, 0));
    edit->Enabled = true;
    edit->Accept_Keys = false;
    EXPECT_FALSE(edit->On_Key_Down(a, 0));
    EXPECT_EQ(edit->Text, "");
}

// A name has no length limit: it runs on past the field's edge.
TEST_F(Edit, TheTextHasNoLengthLimit) {
    edit->Width = 80;
    std::uint16_t w = 'W';
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(edit->On_Key_Down(w, ssShift));
    EXPECT_EQ(edit->Text, std::string(40, 'W'));
    // The width is measured in font 5 on a canvas over the recording target.
    TCanvas measure(&ui.target);
    Set_Font(measure, 5);
    // The 3 is the text's left inset; the caret test sees the text drawn at Left + 3 = 103.
    EXPECT_GT(3 + Get_Text_Width(measure, edit->Text), 80);
}

TEST_F(Edit, TheCaretBlinksEveryHalfSecondWhileDrawnAndOnlyWhenEnabled) {
    edit->Text = "ab";
    const auto caret_drawn = [&] {
        ui.target.Clear();
        edit->Draw();
        // Each draw records a caret fill only while the caret shows, so one fill means the caret
        // was drawn.
        return ui.target.fills.size() == 1;
    };
    const struct {
        std::uint64_t at;
        bool drawn;
    } frames[] = {{0, false}, {500, false}, {501, false}, {600, true}, {1001, true}, {1002, true}, {1003, false}, {1600, false}};
    for (const auto& f : frames) {
        now = f.at;
        EXPECT_EQ(caret_drawn(), f.drawn) << f.at;
    }
    ASSERT_TRUE(edit->Caret_On);
    // Caret_On is still true here, yet a disabled field draws no caret.
    edit->Enabled = false;
    EXPECT_FALSE(caret_drawn());
    edit->Enabled = true;
    now = 1700;
    ASSERT_TRUE(caret_drawn());
    const TRect caret = ui.target.fills[0].rect;
    // The caret is 2 pixels wide and runs from y 102 to 121 inside the 24-pixel field at y 100.
    EXPECT_EQ(caret.top, 102);
    EXPECT_EQ(caret.bottom, 121);
    EXPECT_EQ(caret.right - caret.left, 2);
    ASSERT_EQ(ui.target.texts.size(), 1u);
    EXPECT_EQ(ui.target.texts[0].x, 103);
}

// ---- Message box

TEST_F(Controls, AOneButtonMessageShowsCloseAtTheBottomAndEscapeCancels) {
    root.message = Make<TDC_Dlg_Message>();
    TDC_Dlg_Message& box = *root.message;
    // Building the box is enough to play "Window Opened", before it is set up or shown.
    EXPECT_EQ(ui.sounds, (std::vector<std::string>{"Window Opened"}));
    // Caption "Notice", no text, one button. Of the last two numbers, OK returns 7 and Close,
    // Cancel or Escape return 3; the tests below trace both.
    box.Set_Message("Notice", "", 1, 7, 3);
    box.Setup_Centered("Dlg Message", true);
    box.Set_Visible(true);
    root.Add_Child_Control(&box);
    EXPECT_EQ(box.Left, (1024 - 246) / 2);
    EXPECT_EQ(box.Top, (768 - 309) / 2);
    // The button's left lies 98 pixels left of the box's middle (half of the 246 width is 123).
    EXPECT_EQ(box.Button(1).Left, box.Left + 123 - 98);
    EXPECT_EQ(box.Button(1).Top, box.Top + 237);
    EXPECT_FALSE(box.Button(2).Visible);
    ui.target.Clear();
    root.Draw_Tree();
    std::vector<std::string> texts;
    for (const auto& t : ui.target.texts) texts.push_back(t.text);
    // "Close" appears twice because a text button draws a white shadow and then its black caption.
    EXPECT_EQ(texts, (std::vector<std::string>{"Notice", "Close", "Close"}));  // no text: only the caption
    EXPECT_FALSE(Key('X'));
    // Escape closes the box. Root::Child_Killed then stores its result 3 and frees it, and the
    // root is left with no children.
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(root.killed, (std::vector<std::string>{"Dlg Message"}));
    EXPECT_EQ(root.result, 3);
    EXPECT_EQ(root.Child_Count(), 0);
    EXPECT_EQ(ui.sounds.back(), "Window Closed");
}

TEST_F(Controls, ATwoButtonMessageShowsOkAboveCancel) {
    const struct {
        bool ok;
        int result;
    } presses[] = {{true, 7}, {false, 3}};
    for (const auto& p : presses) {
        root.message = Make<TDC_Dlg_Message>();
        TDC_Dlg_Message& box = *root.message;
        box.Set_Message("Leave the system?", "The jump drive is charged.", 2, 7, 3);
        box.Setup_Centered("Dlg Message", true);
        box.Set_Visible(true);
        root.Add_Child_Control(&box);
        EXPECT_EQ(box.Button(1).Caption, "Cancel");
        EXPECT_EQ(box.Button(2).Caption, "OK");
        // The single button sits at the bottom; with two, OK is placed 43 pixels above Cancel.
        EXPECT_EQ(box.Button(2).Top, box.Button(1).Top - 43);
        TDC_Button& target = box.Button(p.ok ? 2 : 1);
        // Each loop builds a new box in root.message, and the click frees it again through
        // Child_Killed.
        Click(target.Left + 20, target.Top + 10);
        EXPECT_EQ(root.result, p.result);
        EXPECT_FALSE(root.message);
    }
}

// The caption is centred across the box near its top in preset 2; the text
// is wrapped in preset 6 into its own box below, and what does not fit in
// that box is not drawn.
TEST_F(Controls, AMessageDrawsItsCaptionAndItsTextInTheirBoxes) {
    std::string text;
    for (int i = 0; i < 12; ++i) text += "The jump drive of the freighter Meridian is charged and waiting. ";
    root.message = Make<TDC_Dlg_Message>();
    TDC_Dlg_Message& box = *root.message;
    box.Set_Message("Leave the system?", text, 2, 7, 3);
    box.Setup_Centered("Dlg Message", true);
    box.Set_Visible(true);
    root.Add_Child_Control(&box);
    ui.target.Clear();
    root.Draw_Tree();

    // A second target redraws the expected layout by hand in the same fonts and boxes, and its
    // texts must be the first ones the box drew.
    test::Recording_Target expected_target(1024, 768);
    TCanvas expected(&expected_target);
    Set_Font(expected, 2);
    Draw_Text(expected, box.Left + box.Width / 2 - Get_Text_Width(expected, "Leave the system?") / 2, box.Top + 25,
              "Leave the system?");
    Set_Font(expected, 6);
    Draw_Wrapped_Text(expected, box.Left + 18, box.Top + 63, 210, 181, text, 0, false);
    // The text overflows its box: the last lines are left out.
    EXPECT_GT(Draw_Wrapped_Text(expected, box.Left + 18, box.Top + 63, 210, 181, text, 0, true), 181);
    ASSERT_GE(ui.target.texts.size(), expected_target.texts.size());
    EXPECT_EQ(std::vector<Drawn_Text>(ui.target.texts.begin(), ui.target.texts.begin() + expected_target.texts.size()),
              expected_target.texts);
    // Then the two buttons' captions, nothing more.
    EXPECT_EQ(ui.target.texts.size(), expected_target.texts.size() + 4);
}

// A load error names its file: the whole path is drawn, broken at the box's
// edge, never dropped for being longer than a line.
TEST_F(Controls, AMessageShowsEveryCharacterOfALongPath) {
    const std::string path = "/home/player/.local/share/vantorex/Savegames/3/game.id";
    const std::string text = "Unable to load game file \"" + path + "\". (it cannot be read)";
    root.message = Make<TDC_Dlg_Message>();
    TDC_Dlg_Message& box = *root.message;
    box.Set_Message("Error", text, 1, 1, 1);
    box.Setup_Centered("Dlg Message", true);
    box.Set_Visible(true);
    root.Add_Child_Control(&box);
    ui.target.Clear();
    root.Draw_Tree();

    std::string shown;
    for (const Drawn_Text& drawn : ui.target.texts)
        if (drawn.y >= box.Top + 63 && drawn.y < box.Top + 63 + 181) shown += drawn.text;
    EXPECT_NE(shown.find(text), std::string::npos) << shown;
}

// ---- Progress box

TEST(Progress, BlocksForAPercentage) {
    const struct {
        int percent, blocks;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {50, 23}, {99, 45}, {100, 45}, {-20, 0}, {250, 45}};
    for (const auto& c : cases) EXPECT_EQ(TDC_Dlg_Progress::Block_Count(c.percent), c.blocks) << c.percent;
}

TEST_F(Controls, EachPercentageRunsAWholeFrameThatDrawsTheBar) {
    auto box = Make<TDC_Dlg_Progress>();
    box->Setup_Centered("Dlg Progress", true);
    box->Set_Visible(true);
    root.Add_Child_Control(box.get());
    box->Set_Progress_Text("Entering the Tessary system");
    int frames = 0;
    // Each Set_Progress_Percent runs the hook once as a whole frame. Clearing the target first
    // leaves only that frame's drawing. The previous hook is restored at the end so no later test
    // sees this one.
    const TFrame_Hook previous = Set_Progress_Frame_Hook([&] {
        ++frames;
        ui.target.Clear();
        root.TimerFired();
        root.Draw_Tree();
    });
    box->Set_Progress_Percent(50);
    EXPECT_EQ(frames, 1);
    ASSERT_EQ(ui.target.fills.size(), 23u);
    // Block 0 spans x Left+39 to Left+44 and y Top+128 to Top+163. Blocks are 6 pixels apart, so
    // block 22 starts at Left + 39 + 132.
    EXPECT_EQ(ui.target.fills[0], (Drawn_Fill{{box->Left + 39, box->Top + 128, box->Left + 44, box->Top + 163}, 0xFF}));
    EXPECT_EQ(ui.target.fills[22].rect.left, box->Left + 39 + 6 * 22);
    const auto percent = std::find_if(ui.target.texts.begin(), ui.target.texts.end(),
                                      [](const Drawn_Text& t) { return t.text == "50%"; });
    ASSERT_NE(percent, ui.target.texts.end());
    EXPECT_EQ(percent->y, box->Top + 100);
    box->Set_Progress_Percent(400);
    // The stored percent is clamped to 100, so the bar draws all 45 blocks and no more.
    EXPECT_EQ(box->Percent, 100);
    EXPECT_EQ(ui.target.fills.size(), 45u);  // never past the bar
    EXPECT_EQ(frames, 2);
    Set_Progress_Frame_Hook(previous);
}

TEST_F(Controls, AFrameForcedInsideAHandlerLeavesTheDeadForTheDispatchAbove) {
    // A button whose click kills its dialog and then runs a long operation.
    struct Dialog : TDisplay_Class {
        using TDisplay_Class::TDisplay_Class;
        TDC_Button button{nullptr, nullptr};
        // The progress box is never added to the tree; setting its percent still forces a frame
        // through the hook.
        TDC_Dlg_Progress progress{nullptr, nullptr};
    };
    auto dialog = std::make_unique<Dialog>(nullptr, nullptr);
    dialog->Setup("Dialog", 100, 100, 300, 300, true);
    dialog->Set_Visible(true);
    dialog->button.Set_Style(1);
    dialog->button.Setup_Button("Go", 120, 120);
    dialog->button.Set_Visible(true);
    dialog->Add_Child_Control(&dialog->button);
    root.Add_Child_Control(dialog.get());
    std::vector<std::string> killed_during_frame;
    dialog->button.OnClick = [&](const std::string&) {
        // The dialog is marked dead before the forced frame, so the nested TimerFired and
        // Draw_Tree see a dead child.
        dialog->Set_Kill_Object(true);
        const TFrame_Hook previous = Set_Progress_Frame_Hook([&] {
            root.TimerFired();
            root.Draw_Tree();
            // Copies the kill list at the end of the nested frame. It stays empty, which shows the
            // nested frame did not remove the dialog.
            killed_during_frame = root.killed;
        });
        dialog->progress.Set_Progress_Percent(10);
        Set_Progress_Frame_Hook(previous);
    };
    // The 133×39 button at (120, 120) covers (130, 130).
    Click(130, 130);
    EXPECT_TRUE(killed_during_frame.empty());
    // The dead dialog is reported and removed only after the handler returns, by the dispatch that
    // delivered the click.
    EXPECT_EQ(root.killed, (std::vector<std::string>{"Dialog"}));
    EXPECT_EQ(root.Child_Count(), 0);
}

}  // namespace
}  // namespace vantorex

// The "Errors" window and the reporter the running game installs.

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "platform/key_codes.h"
#include "shell/dlg_error_list.h"
#include "shell_fixture.h"
#include "ui/display_fonts.h"

namespace vantorex {
namespace {

using platform::Input_Event_Kind;
using platform::Mouse_Button;

class Error_List_Test : public test::Shell_Test {};

std::vector<std::string> Numbered_Lines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("Line " + std::to_string(i) + ": Unknown field");
    return lines;
}

TEST_F(Error_List_Test, HundredsOfLinesAllThereInOrderAndScrollable) {
    TDlg_Error_List form("Item Class Data File Errors: Items.txt", Numbered_Lines(400));
    ASSERT_EQ(form.Row_Count(), 400);
    EXPECT_LT(form.Visible_Rows(), 400);
    EXPECT_EQ(form.Top_Row(), 0);
    form.Key_Down(platform::VK_END, 0);
    EXPECT_EQ(form.Top_Row(), 400 - form.Visible_Rows());
    form.Mouse_Wheel(1);
    EXPECT_EQ(form.Top_Row(), 400 - form.Visible_Rows() - 3);
    form.Key_Down(platform::VK_HOME, 0);
    form.Key_Down(platform::VK_UP, 0);
    EXPECT_EQ(form.Top_Row(), 0);
    // The scroll bar's lower track pages down.
    const int bar_x = TDlg_Error_List::kMemo.right - 10;
    form.Mouse_Down(Mouse_Button::Left, bar_x, TDlg_Error_List::kMemo.bottom - 40);
    EXPECT_EQ(form.Top_Row(), form.Visible_Rows());
    platform::Pixel_Surface picture(form.Width(), form.Height());
    form.Paint(picture);
    EXPECT_FALSE(form.Closed());
}

TEST_F(Error_List_Test, LongLinesAndHeadersWrapInsideTheirBoxes) {
    platform::Pixel_Surface scratch(1, 1);
    platform::Surface_Canvas target(scratch);
    TCanvas canvas(&target);
    Set_Font(canvas, 6);
    const std::string header =
        "Component Configuration Slots Class Data File Errors: /a/rather/long/path/to/the/campaign/folder/"
        "CompConfigClasses.txt";
    const auto rows = Wrap_Text_Rows(canvas, header, 313);
    EXPECT_GT(rows.size(), 1u);
    std::string joined;
    for (const auto& row : rows) {
        EXPECT_LE(canvas.TextWidth(row), 313) << row;
        joined += row;
    }
    // Nothing lost but the blanks the lines broke at.
    std::string squeezed = header;
    std::erase(squeezed, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, squeezed);
    EXPECT_EQ(Wrap_Text_Rows(canvas, "", 313), std::vector<std::string>{""});
    // A word wider than the box is cut inside.
    for (const auto& row : Wrap_Text_Rows(canvas, std::string(200, 'W'), 100)) EXPECT_LE(canvas.TextWidth(row), 100);

    TDlg_Error_List form(header, {std::string(300, 'x') + " end"});
    EXPECT_GT(form.Row_Count(), 1);
}

TEST_F(Error_List_Test, EscapeAndTheCloseButtonClose) {
    {
        TDlg_Error_List form("Header: ", {"one"});
        form.Key_Down(platform::VK_ESCAPE, 0);
        EXPECT_TRUE(form.Closed());
    }
    {
        TDlg_Error_List form("Header: ", {"one"});
        const TRect close = TDlg_Error_List::kClose;
        form.Mouse_Down(Mouse_Button::Left, close.left + 5, close.top + 5);
        form.Mouse_Up(Mouse_Button::Left, close.left - 5, close.top + 5);  // released off it
        EXPECT_FALSE(form.Closed());
        form.Mouse_Down(Mouse_Button::Left, close.left + 5, close.top + 5);
        form.Mouse_Up(Mouse_Button::Left, close.left + 6, close.top + 6);
        EXPECT_TRUE(form.Closed());
    }
}

TEST_F(Error_List_Test, InteractiveReporterShowsTheWindowAndTheSystemBox) {
    test::Scripted_Form_Host forms;
    platform::Headless_Platform platform;
    std::vector<std::string> log;
    std::vector<std::string> seen_lines;
    forms.Script = [&](const std::string& caption) {
        EXPECT_EQ(caption, "Errors");
        platform::Input_Event escape{Input_Event_Kind::Key_Down};
        escape.Key = platform::VK_ESCAPE;
        return std::vector<platform::Input_Event>{escape};
    };
    TWindowed_Error_Reporter reporter(forms, platform, false, [&](const std::string& line) { log.push_back(line); });
    reporter.Display_Error_List("Site Class Data File Errors: ", "Sites.txt", {"a", "b"});
    EXPECT_EQ(forms.Opened, std::vector<std::string>{"Errors"});
    EXPECT_EQ(log, (std::vector<std::string>{"Site Class Data File Errors: Sites.txt", "  a", "  b"}));
    reporter.Show_Message_Box("Texture Error", "Missing rock.bmp");
    ASSERT_EQ(platform.Message_Boxes.size(), 1u);
    EXPECT_EQ(platform.Message_Boxes[0].Caption, "Texture Error");
}

TEST_F(Error_List_Test, NonInteractiveReporterOpensNothing) {
    test::Scripted_Form_Host forms;
    platform::Headless_Platform platform;
    std::vector<std::string> log;
    TWindowed_Error_Reporter reporter(forms, platform, true, [&](const std::string& line) { log.push_back(line); });
    testing::internal::CaptureStderr();
    reporter.Display_Error_List("Site Class Data File Errors: ", "Sites.txt", {"a"});
    reporter.Show_Message_Box("Texture Error", "Missing rock.bmp");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(forms.Opened.empty());
    EXPECT_TRUE(platform.Message_Boxes.empty());
    EXPECT_NE(err.find("Site Class Data File Errors: Sites.txt"), std::string::npos);
    EXPECT_NE(err.find("Texture Error: Missing rock.bmp"), std::string::npos);
    EXPECT_FALSE(log.empty());
}

TEST_F(Error_List_Test, WithoutAWindowTheListStillReachesStderr) {
    test::Scripted_Form_Host forms;
    forms.Fail_Open = true;
    platform::Headless_Platform platform;
    TWindowed_Error_Reporter reporter(forms, platform, false, {});
    testing::internal::CaptureStderr();
    reporter.Display_Error_List("Header: ", "File.txt", {"the line"});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the line"), std::string::npos);
}

}  // namespace
}  // namespace vantorex

// The "Errors" window and the reporter the running game installs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/canvas.h"
#include "platform/font_library.h"
#include "platform/key_codes.h"
#include "shell/dlg_error_list.h"
#include "shell_fixture.h"
#include "ui/display_fonts.h"

namespace vantorex {
namespace {

using platform::Input_Event_Kind;
using platform::Mouse_Button;

// Adds nothing to the shell fixture; it only names these tests.
class Error_List_Test : public test::Shell_Test {};

std::vector<std::string> Numbered_Lines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("Line " + std::to_string(i) + ": Unknown field");
    return lines;
}

TEST_F(Error_List_Test, HundredsOfLinesAllThereInOrderAndScrollable) {
    // Four hundred lines are more than fit, so all of them must be kept as rows and reached by
    // scrolling.
    TDlg_Error_List form("Item Class Data File Errors: Items.txt", Numbered_Lines(400));
    ASSERT_EQ(form.Row_Count(), 400);
    EXPECT_LT(form.Visible_Rows(), 400);
    EXPECT_EQ(form.Top_Row(), 0);
    form.Key_Down(VK_END, 0);
    // End puts the last line at the bottom: with 20 visible rows the top row becomes 380. One
    // wheel notch up then scrolls 3 rows, to 377.
    EXPECT_EQ(form.Top_Row(), 400 - form.Visible_Rows());
    form.Mouse_Wheel(1);
    EXPECT_EQ(form.Top_Row(), 400 - form.Visible_Rows() - 3);
    form.Key_Down(VK_HOME, 0);
    // Up from the top leaves the top row at 0, never below it.
    form.Key_Down(VK_UP, 0);
    EXPECT_EQ(form.Top_Row(), 0);
    // The scroll bar's lower track pages down.
    const int bar_x = TDlg_Error_List::kMemo.right - 10;
    form.Mouse_Down(Mouse_Button::Left, bar_x, TDlg_Error_List::kMemo.bottom - 40);
    EXPECT_EQ(form.Top_Row(), form.Visible_Rows());
    platform::Pixel_Surface picture(form.Width(), form.Height());
    // Painting a scrolled list must not close the form.
    form.Paint(picture);
    EXPECT_FALSE(form.Closed());
}

TEST_F(Error_List_Test, LongLinesAndHeadersWrapInsideTheirBoxes) {
    platform::Pixel_Surface scratch(1, 1);
    // The canvas draws onto a 1x1 scratch surface and is used only to measure text in font 6.
    platform::Surface_Canvas target(scratch);
    TCanvas canvas(&target);
    Set_Font(canvas, 6);
    const std::string header =
        "Component Configuration Slots Class Data File Errors: /a/rather/long/path/to/the/campaign/folder/"
        "CompConfigClasses.txt";
    // The header is wrapped to rows no wider than 313 pixels.
    const auto rows = Wrap_Text_Rows(canvas, header, 313);
    EXPECT_GT(rows.size(), 1u);
    std::string joined;
    for (const auto& row : rows) {
        EXPECT_LE(canvas.TextWidth(row), 313) << row;
        joined += row;
    }
    // Nothing lost but the blanks the lines broke at.
    std::string squeezed = header;
    // Blanks are taken out of both strings, so equality proves that the rows keep every other
    // character, in order, and lose only the blanks where lines broke.
    std::erase(squeezed, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, squeezed);
    // An empty string wraps to one empty row, not to none.
    EXPECT_EQ(Wrap_Text_Rows(canvas, "", 313), std::vector<std::string>{""});
    // A word wider than the box is cut inside.
    for (const auto& row : Wrap_Text_Rows(canvas, std::string(200, 'W'), 100)) EXPECT_LE(canvas.TextWidth(row), 100);

    // The form wraps its lines too: one line of over 300 characters becomes more than one row.
    TDlg_Error_List form(header, {std::string(300, 'x') + " end"});
    EXPECT_GT(form.Row_Count(), 1);
}

TEST_F(Error_List_Test, EscapeAndTheCloseButtonClose) {
    {
        TDlg_Error_List form("Header: ", {"one"});
        form.Key_Down(VK_ESCAPE, 0);
        EXPECT_TRUE(form.Closed());
    }
    {
        TDlg_Error_List form("Header: ", {"one"});
        const TRect close = TDlg_Error_List::kClose;
        // A press counts only when it is released on the button: releasing 5 pixels left of the
        // button's edge does not close the form, while a release inside it does.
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
    // The scripted host feeds these events to the window it opens. A single Escape closes the
    // window at once, and the caption is checked when it opens.
    forms.Script = [&](const std::string& caption) {
        EXPECT_EQ(caption, "Errors");
        platform::Input_Event escape{Input_Event_Kind::Key_Down};
        escape.Key = VK_ESCAPE;
        return std::vector<platform::Input_Event>{escape};
    };
    // With false, errors are shown in windows. The callback gets each logged line: the header and
    // file name joined, then each error indented by two spaces.
    TWindowed_Error_Reporter reporter(forms, platform, false, [&](const std::string& line) { log.push_back(line); });
    reporter.Display_Error_List("Site Class Data File Errors: ", "Sites.txt", {"a", "b"});
    EXPECT_EQ(forms.Opened, std::vector<std::string>{"Errors"});
    EXPECT_EQ(log, (std::vector<std::string>{"Site Class Data File Errors: Sites.txt", "  a", "  b"}));
    // A message box goes to the platform, not to the form host.
    reporter.Show_Message_Box("Texture Error", "Missing rock.bmp");
    ASSERT_EQ(platform.Message_Boxes.size(), 1u);
    EXPECT_EQ(platform.Message_Boxes[0].Caption, "Texture Error");
}

TEST_F(Error_List_Test, NonInteractiveReporterOpensNothing) {
    test::Scripted_Form_Host forms;
    platform::Headless_Platform platform;
    std::vector<std::string> log;
    // With true, the reporter opens neither a window nor a message box. It writes the list's
    // header and "caption: text" to stderr, and still logs.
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
    // Opening the window fails. The reporter, given no log callback, still writes the list's lines
    // to stderr.
    forms.Fail_Open = true;
    platform::Headless_Platform platform;
    TWindowed_Error_Reporter reporter(forms, platform, false, {});
    testing::internal::CaptureStderr();
    reporter.Display_Error_List("Header: ", "File.txt", {"the line"});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the line"), std::string::npos);
}

// Dark pixels (text) inside a rectangle of the picture.
int Dark_Pixels(const platform::Pixel_Surface& picture, const TRect& r) {
    // Counts pixels whose red, green and blue bytes are all under 0x60, with the rectangle's right
    // and bottom edges left out.
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const std::uint32_t p = picture.Pixel(x, y);
            dark += ((p >> 16) & 255) < 0x60 && ((p >> 8) & 255) < 0x60 && (p & 255) < 0x60;
        }
    return dark;
}

// Keeps the last picture each window showed.
struct Picture_Host : test::Scripted_Form_Host {
    // A form that keeps a copy of every picture it is shown in its host's Pictures, then passes it
    // on to the base form.
    struct Form : test::Scripted_Form {
        Form(Picture_Host& host, int w, int h) : Scripted_Form(w, h), host_(host) {}
        void Show(const platform::Pixel_Surface& picture) override {
            host_.Pictures.push_back(picture);
            Scripted_Form::Show(picture);
        }
        Picture_Host& host_;
    };
    std::vector<platform::Pixel_Surface> Pictures;
    // Records the title as the scripted host does, so Opened can still be checked, and opens a
    // form that records its pictures.
    std::unique_ptr<platform::Form_Window> Open_Form(const platform::Form_Request& request, std::string&) override {
        Opened.push_back(request.Title);
        return std::make_unique<Form>(*this, request.Width, request.Height);
    }
};

// An error in a settings file read before the game's fonts are installed:
// the window still shows its lines and its button's caption, drawn in the
// game's font file when the content has it, else in a system font.
TEST_F(Error_List_Test, WindowOpenedBeforeTheGameFontsStillHasText) {
    namespace fs = std::filesystem;
    // Used only when the game's font file is not copied in; that pass is skipped when this file is
    // not on the machine.
    const std::string system_font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    for (const bool with_font_files : {true, false}) {
        SCOPED_TRACE(with_font_files ? "game font file" : "system font");
        if (!with_font_files && !fs::exists(system_font)) continue;
        // The game's fonts are removed, so the error window has to load a font of its own.
        Remove_Game_Fonts();
        const fs::path content = folder_.Path() / (with_font_files ? "with" : "without");
        fs::create_directories(content / "Data");
        {
            // The HUD layout without one of its fields.
            std::ifstream in(test::kContent / "Data" / "HUDSettings.txt");
            // The copy keeps every line except those starting with "Compass Y", because rfind at
            // position 0 matches only a prefix. The missing field makes start-up report an error.
            std::ofstream out(content / "Data" / "HUDSettings.txt");
            for (std::string line; std::getline(in, line);)
                if (line.rfind("Compass Y", 0) != 0) out << line << "\n";
        }
        if (with_font_files) {
            fs::create_directories(content / "Fonts");
            fs::copy_file(test::kContent / "Fonts" / "trebuc.ttf", content / "Fonts" / "trebuc.ttf");
        }
        Set_User_Folders(TUser_Folders(content, folder_.Path() / "user", folder_.Path() / "config"));
        // Proves that this face and size are not loaded before start-up.
        ASSERT_EQ(platform::Game_Font_Library().Get({kTrebuchet_Face, 13}), nullptr);

        Picture_Host forms;
        platform::Headless_Platform platform;
        TWindowed_Error_Reporter reporter(forms, platform, false, {});
        TScoped_Error_Reporter scoped(reporter);
        // The fonts would come last: this start-up has none to install.
        Engine_Startup({});
        ASSERT_EQ(forms.Opened, std::vector<std::string>{"Errors"});
        ASSERT_FALSE(forms.Pictures.empty());
        const platform::Pixel_Surface& shown = forms.Pictures.front();
        const TRect close = TDlg_Error_List::kClose;
        // Dark pixels inside the button, 3 pixels in from its edges, show that its caption was
        // drawn. The memo's check leaves out 20 pixels on the right, where the scroll bar is.
        EXPECT_GT(Dark_Pixels(shown, {close.left + 3, close.top + 3, close.right - 3, close.bottom - 3}), 10);
        const TRect memo = TDlg_Error_List::kMemo;
        EXPECT_GT(Dark_Pixels(shown, {memo.left + 3, memo.top + 3, memo.right - 20, memo.bottom - 3}), 20);
        EXPECT_GT(Dark_Pixels(shown, TDlg_Error_List::kHeader), 20);
        // The window's own font goes again, as the game's would at the end.
        platform::Game_Font_Library().Remove_Font_File(
            with_font_files ? Path_Settings->Font_File_Path("trebuc.ttf") : system_font);
        Engine_Shutdown();
    }
    // Puts back the folders, settings, options and game fonts that this test changed, for the
    // tests that run after it.
    Set_User_Folders(TUser_Folders(test::kContent, folder_.Path() / "user", folder_.Path() / "config"));
    Path_Settings = std::make_unique<TPath_Settings>(User_Folders());
    Machine_Options = std::make_unique<TMachine_Options>();
    Install_Game_Fonts();
}

}  // namespace
}  // namespace vantorex

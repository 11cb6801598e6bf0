#pragma once
// The modal "Errors" window: a wrapped header with the file name, every
// error line of one load in a scrolling box, and "Close" (Esc presses it).
// Also the error reporter that the running game installs: error lists go to
// this window and message boxes to the system's, or both to the log and
// stderr when nobody is there to read them.

#include <functional>
#include <string>
#include <vector>

#include "foundation/error_reports.h"
#include "platform/form_window.h"
#include "platform/platform.h"
#include "shell/modal_form.h"

namespace vantorex {

class TCanvas;

// Splits one line into the rows it takes in a box of the width: at blanks
// where it can, inside a word where a word alone is wider. An empty line
// takes one empty row.
std::vector<std::string> Wrap_Text_Rows(TCanvas& canvas, const std::string& line, int width);

class TDlg_Error_List : public TModal_Form {
public:
    static constexpr int kWidth = 322, kHeight = 409;
    // lbl_header, Memo and btn_close.
    static constexpr TRect kHeader{4, 4, 4 + 313, 4 + 49};
    static constexpr TRect kMemo{4, 56, 4 + 313, 56 + 301};
    static constexpr TRect kClose{96, 364, 96 + 133, 364 + 41};
    static constexpr int kScroll_Bar_Width = 16;

    TDlg_Error_List(const std::string& header, const std::vector<std::string>& lines);

    int Width() const override { return kWidth; }
    int Height() const override { return kHeight; }
    std::string Caption() const override { return "Errors"; }
    bool Borderless() const override { return false; }

    const std::string& Header() const { return header_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    // Rows of the box after wrapping, the first row shown and how many fit.
    int Row_Count();
    int Top_Row() const { return top_row_; }
    int Visible_Rows();
    void Scroll_To(int row);

    void Paint(platform::Pixel_Surface& picture) override;
    void Mouse_Down(platform::Mouse_Button button, int x, int y) override;
    void Mouse_Up(platform::Mouse_Button button, int x, int y) override;
    void Mouse_Move(int x, int y) override;
    void Mouse_Wheel(int notches) override;
    void Key_Down(int key, std::uint32_t shift) override;

private:
    void Layout();
    // The scroll bar's thumb, in form pixels.
    TRect Thumb();

    std::string header_;
    std::vector<std::string> lines_;
    std::vector<std::string> rows_;
    bool laid_out_ = false;
    int row_height_ = 13;
    int top_row_ = 0;
    bool close_pressed_ = false;
    bool close_hover_ = false;
    // Dragging the thumb: the mouse's distance from its top.
    int drag_offset_ = -1;
};

// Error lists in the "Errors" window and message boxes through the
// platform's; with non_interactive set both go to the log and stderr and
// are answered at once.
class TWindowed_Error_Reporter : public TError_Reporter {
public:
    using Log = std::function<void(const std::string&)>;
    TWindowed_Error_Reporter(platform::Form_Host& forms, platform::Platform& platform, bool non_interactive, Log log);

    void Display_Error_List(const std::string& header, const std::string& file_name,
                            const std::vector<std::string>& lines) override;
    void Show_Message_Box(const std::string& caption, const std::string& text) override;

private:
    platform::Form_Host& forms_;
    platform::Platform& platform_;
    bool non_interactive_;
    Log log_;
    TStderr_Error_Reporter headless_;
};

}  // namespace vantorex

/*
 * Provides a modal error-list window and the reporter that shows it. The window wraps its header
 * and each line to fit, then paints a header, a scrolling text box with its own scroll bar and a
 * Close button, all by filling rectangles and drawing text in a font it makes sure exists. The row
 * layout is worked out once, on first need, and painting, scrolling and the thumb all share it.
 * Scroll_To keeps top_row_ in range. TWindowed_Error_Reporter logs the list and shows the window,
 * and it hands the list to the headless reporter when running non-interactively or when no window
 * opens.
 */
#include "shell/dlg_error_list.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "engine/canvas.h"
#include "foundation/path_settings.h"
#include "foundation/user_folders.h"
#include "platform/font_library.h"
#include "platform/key_codes.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {

// The window's colours, those of an ordinary dialog.
constexpr std::uint32_t kFace = 0xD4D0C8, kLight = 0xFFFFFF, kShadow = 0x808080, kDark = 0x404040,
                        kWindow = 0xFFFFFF, kTrack = 0xE8E8E8;
constexpr TColor kText = 0;

// The face the window registers for itself while the game has none.
constexpr const char* kOwn_Face = "Errors Window";
// Tried in this order after the game's own font files; the first one the font library accepts is
// used.
constexpr const char* kSystem_Fonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/share/fonts/opentype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
};

// The window can open before the game's fonts are installed (an error in a
// settings file read at start-up) or after they went: it then registers a
// font of its own, the game's file when it can be found, else a common
// system font, so its text and its button never come out blank. Any face
// asked for falls back to the only one there is.
void Ensure_Dialog_Font() {
    // When the face is already available at size 13, nothing is registered.
    platform::Font_Library& library = platform::Game_Font_Library();
    if (library.Get({kTrebuchet_Face, 13})) return;
    std::vector<std::string> candidates;
    // For each of the two files, the path-settings location is tried before the content folder.
    // Either is skipped when it is absent: a null Path_Settings or an empty content folder.
    for (const char* file : {"trebuc.ttf", "silicon.ttf"}) {
        if (Path_Settings) candidates.push_back(Path_Settings->Font_File_Path(file));
        const std::filesystem::path content = User_Folders().Content_Folder();
        if (!content.empty()) candidates.push_back((content / "Fonts" / file).string());
    }
    candidates.insert(candidates.end(), std::begin(kSystem_Fonts), std::end(kSystem_Fonts));
    for (const std::string& path : candidates) {
        std::string error;
        // Errors from failed adds are discarded. If every candidate fails, nothing is registered
        // and the function returns quietly.
        if (library.Add_Font_File(path, kOwn_Face, false, false, error)) return;
    }
}

// Runs the check on every call; once a face exists, that check is only the Get at the top of
// Ensure_Dialog_Font.
void Use_Dialog_Font(TCanvas& canvas) {
    Ensure_Dialog_Font();
    Set_Font(canvas, 6);  // the plain small face
    canvas.Font.Color = kText;
}

// Draws a one-pixel border with top and left in one colour and bottom and right in the other,
// inside r's exclusive right and bottom. Swapping the colours turns a raised look into a sunken
// one.
void Frame(platform::Pixel_Surface& s, const TRect& r, std::uint32_t top_left, std::uint32_t bottom_right) {
    s.Fill_Rect({r.left, r.top, r.right, r.top + 1}, top_left);
    s.Fill_Rect({r.left, r.top, r.left + 1, r.bottom}, top_left);
    s.Fill_Rect({r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
    s.Fill_Rect({r.right - 1, r.top, r.right, r.bottom}, bottom_right);
}

// Half-open: the right and bottom edges are excluded, matching Fill_Rect's use of the same
// rectangles.
bool Inside(const TRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

// Each pass measures longer and longer prefixes, stepping one character at a time with
// Next_Character, and remembers the last space that still fits. The row is cut at that space
// unless it is at position 0, else at the longest fit. For example, if "error in fi" fits but
// "error in fil" does not, "error in file" gives the rows "error in" and "file". An empty line
// gives one empty row.
std::vector<std::string> Wrap_Text_Rows(TCanvas& canvas, const std::string& line, int width) {
    std::vector<std::string> rows;
    std::string rest = line;
    while (canvas.TextWidth(rest) > width) {
        // The longest start that fits, ending at a blank when there is one.
        std::size_t fit = 0, blank = std::string::npos;
        for (std::size_t next = 0; next < rest.size();) {
            std::size_t after = next;
            platform::Next_Character(rest, after);
            if (canvas.TextWidth(std::string_view(rest).substr(0, after)) > width) break;
            if (rest[next] == ' ') blank = next;
            fit = next = after;
        }
        // Forcing a cut of one keeps the loop moving when even the first character is too wide.
        if (fit == 0) fit = 1;  // not even one character fits: one a row
        const std::size_t cut = blank != std::string::npos && blank > 0 ? blank : fit;
        rows.push_back(rest.substr(0, cut));
        rest.erase(0, cut);
        // The space is dropped only when the cut was made at it; a cut in the middle of a word
        // leaves the rest whole.
        if (!rest.empty() && rest[0] == ' ' && cut == blank) rest.erase(0, 1);
    }
    rows.push_back(rest);
    return rows;
}

TDlg_Error_List::TDlg_Error_List(const std::string& header, const std::vector<std::string>& lines)
    : header_(header), lines_(lines) {}

// Runs once, because header_ and lines_ never change after construction. Text is measured on a 1x1
// scratch surface, since only widths and heights are needed. row_height_ is kept at 1 or more so
// Visible_Rows never divides by zero. The wrap width leaves room for the scroll bar plus 8 pixels.
void TDlg_Error_List::Layout() {
    if (laid_out_) return;
    laid_out_ = true;
    platform::Pixel_Surface scratch(1, 1);
    platform::Surface_Canvas target(scratch);
    TCanvas canvas(&target);
    Use_Dialog_Font(canvas);
    row_height_ = std::max(canvas.TextHeight("Ag"), 1);
    const int width = (kMemo.right - kMemo.left) - kScroll_Bar_Width - 8;
    rows_.clear();
    for (const std::string& line : lines_)
        for (std::string& row : Wrap_Text_Rows(canvas, line, width)) rows_.push_back(std::move(row));
}

int TDlg_Error_List::Row_Count() {
    Layout();
    return static_cast<int>(rows_.size());
}

int TDlg_Error_List::Visible_Rows() {
    Layout();
    // At least one row, so paging always moves even when the box is shorter than a row.
    return std::max((kMemo.bottom - kMemo.top - 4) / row_height_, 1);
}

void TDlg_Error_List::Scroll_To(int row) {
    // Clamps the top row to the range 0 to rows minus visible. With 50 rows and 10 visible,
    // Scroll_To(45) gives 40, and End's Row_Count lands on the last page. The dialog repaints only
    // on a change.
    const int top = std::clamp(row, 0, std::max(Row_Count() - Visible_Rows(), 0));
    if (top == top_row_) return;
    top_row_ = top;
    Invalidate();
}

// The track is the bar between the two arrow buttons. The thumb's length is length times visible
// over rows, at least 12 pixels. Its top moves over length minus thumb as top_row_ runs from 0 to
// rows minus visible. With a length of 200, 50 rows and 10 visible, the thumb is 40 pixels, and
// top_row_ 20 puts its top at 160*20/40 = 80 below the track's top.
TRect TDlg_Error_List::Thumb() {
    const TRect track{kMemo.right - 2 - kScroll_Bar_Width, kMemo.top + 2 + kScroll_Bar_Width, kMemo.right - 2,
                      kMemo.bottom - 2 - kScroll_Bar_Width};
    const int length = track.bottom - track.top;
    const int rows = Row_Count(), visible = Visible_Rows();
    if (rows <= visible) return track;
    const int thumb = std::max(length * visible / rows, 12);
    const int top = track.top + (length - thumb) * top_row_ / std::max(rows - visible, 1);
    return {track.left, top, track.right, top + thumb};
}

void TDlg_Error_List::Paint(platform::Pixel_Surface& picture) {
    Layout();
    picture.Fill(kFace);
    platform::Surface_Canvas target(picture);
    TCanvas canvas(&target);
    Use_Dialog_Font(canvas);

    // The header, wrapped inside its label and cut at its bottom.
    platform::Pixel_Surface header(kHeader.right - kHeader.left, kHeader.bottom - kHeader.top);
    header.Fill(kFace);
    {
        platform::Surface_Canvas header_target(header);
        TCanvas header_canvas(&header_target);
        Use_Dialog_Font(header_canvas);
        int y = 0;
        for (const std::string& row : Wrap_Text_Rows(header_canvas, header_, header.Width())) {
            header_canvas.TextOut(0, y, row);
            y += row_height_;
        }
    }
    picture.Blit(kHeader, header, header.Bounds(), false);

    // The box with its rows and scroll bar.
    picture.Fill_Rect(kMemo, kWindow);
    Frame(picture, kMemo, kShadow, kLight);
    const TRect text{kMemo.left + 2, kMemo.top + 2, kMemo.right - 2 - kScroll_Bar_Width, kMemo.bottom - 2};
    platform::Pixel_Surface box(text.right - text.left, text.bottom - text.top);
    box.Fill(kWindow);
    {
        platform::Surface_Canvas box_target(box);
        TCanvas box_canvas(&box_target);
        Use_Dialog_Font(box_canvas);
        // Starts at top_row_ and stops after the last row or once the next row would start below
        // the box. A partly visible last row is clipped by the box surface.
        for (int row = top_row_, y = 1; row < Row_Count() && y < box.Height(); ++row, y += row_height_)
            box_canvas.TextOut(2, y, rows_[row]);
    }
    picture.Blit(text, box, box.Bounds(), false);
    const TRect bar{kMemo.right - 2 - kScroll_Bar_Width, kMemo.top + 2, kMemo.right - 2, kMemo.bottom - 2};
    picture.Fill_Rect(bar, kTrack);
    const TRect up{bar.left, bar.top, bar.right, bar.top + kScroll_Bar_Width};
    const TRect down{bar.left, bar.bottom - kScroll_Bar_Width, bar.right, bar.bottom};
    for (int which = 0; which < 2; ++which) {
        const TRect& arrow = which == 0 ? up : down;
        picture.Fill_Rect(arrow, kFace);
        Frame(picture, arrow, kLight, kShadow);
        const int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
        // Four rows of widths 1, 3, 5 and 7 around the centre. The up arrow widens downward and
        // the down arrow widens upward.
        for (int i = 0; i < 4; ++i) {
            const int y = which == 0 ? cy - 2 + i : cy + 1 - i;
            picture.Fill_Rect({cx - i, y, cx + i + 1, y + 1}, kDark);
        }
    }
    // The thumb is drawn only when there is something to scroll; otherwise the bare track shows.
    if (Row_Count() > Visible_Rows()) {
        const TRect thumb = Thumb();
        picture.Fill_Rect(thumb, kFace);
        Frame(picture, thumb, kLight, kShadow);
    }

    // "Close", drawn as an ordinary push button.
    picture.Fill_Rect(kClose, kFace);
    // The button looks sunken only while it is pressed and the pointer is still over it. Dragging
    // off shows it raised again.
    if (close_pressed_ && close_hover_)
        Frame(picture, kClose, kShadow, kLight);
    else
        Frame(picture, kClose, kLight, kShadow);
    // A dark line one pixel above the button, one pixel wider on each side.
    picture.Fill_Rect({kClose.left - 1, kClose.top - 1, kClose.right + 1, kClose.top}, kDark);
    const int shift = close_pressed_ && close_hover_ ? 1 : 0;
    const std::string label = "Close";
    canvas.TextOut((kClose.left + kClose.right - canvas.TextWidth(label)) / 2 + shift,
                   (kClose.top + kClose.bottom - canvas.TextHeight(label)) / 2 + shift, label);
}

// Only the left button counts. The arrow buttons scroll one row, the track above or below the
// thumb scrolls one page, and a press on the thumb starts a drag that keeps the pointer's offset
// within the thumb.
void TDlg_Error_List::Mouse_Down(platform::Mouse_Button button, int x, int y) {
    if (button != platform::Mouse_Button::Left) return;
    if (Inside(kClose, x, y)) {
        close_pressed_ = close_hover_ = true;
        Invalidate();
        return;
    }
    const TRect bar{kMemo.right - 2 - kScroll_Bar_Width, kMemo.top + 2, kMemo.right - 2, kMemo.bottom - 2};
    if (!Inside(bar, x, y)) return;
    if (y < bar.top + kScroll_Bar_Width) {
        Scroll_To(top_row_ - 1);
    } else if (y >= bar.bottom - kScroll_Bar_Width) {
        Scroll_To(top_row_ + 1);
    } else {
        const TRect thumb = Thumb();
        if (y < thumb.top)
            Scroll_To(top_row_ - Visible_Rows());
        else if (y >= thumb.bottom)
            Scroll_To(top_row_ + Visible_Rows());
        else
            drag_offset_ = y - thumb.top;
    }
}

// A drag maps the pointer to a row, rounded to nearest: with free 160, 40 scrollable rows and the
// thumb's top 80 pixels down the track, (80*40+80)/160 gives 20. There is no scrolling when free
// is 0.
void TDlg_Error_List::Mouse_Move(int x, int y) {
    if (drag_offset_ >= 0) {
        const int track_top = kMemo.top + 2 + kScroll_Bar_Width;
        const int track_length = kMemo.bottom - 2 - kScroll_Bar_Width - track_top;
        const TRect thumb = Thumb();
        const int free = track_length - (thumb.bottom - thumb.top);
        const int rows = std::max(Row_Count() - Visible_Rows(), 0);
        if (free > 0) Scroll_To(((y - drag_offset_ - track_top) * rows + free / 2) / free);
        return;
    }
    const bool hover = Inside(kClose, x, y);
    // Repaints only when Close is pressed and the hover changes, since only then does its look
    // change.
    if (close_pressed_ && hover != close_hover_) Invalidate();
    close_hover_ = hover;
}

// Release ends any drag. It closes only when the press began on Close and also ends there.
void TDlg_Error_List::Mouse_Up(platform::Mouse_Button button, int x, int y) {
    if (button != platform::Mouse_Button::Left) return;
    drag_offset_ = -1;
    const bool act = close_pressed_ && Inside(kClose, x, y);
    close_pressed_ = false;
    Invalidate();
    if (act) Close();
}

// Three rows per notch; positive notches scroll toward the top.
void TDlg_Error_List::Mouse_Wheel(int notches) { Scroll_To(top_row_ - 3 * notches); }

// Escape, Enter and Space all close the window, since Close is its only action.
void TDlg_Error_List::Key_Down(int key, std::uint32_t) {
    switch (key) {
        case VK_ESCAPE:
        case VK_RETURN:
        case VK_SPACE: Close(); break;
        case VK_UP: Scroll_To(top_row_ - 1); break;
        case VK_DOWN: Scroll_To(top_row_ + 1); break;
        case VK_PRIOR: Scroll_To(top_row_ - Visible_Rows()); break;
        case VK_NEXT: Scroll_To(top_row_ + Visible_Rows()); break;
        case VK_HOME: Scroll_To(0); break;
        case VK_END: Scroll_To(Row_Count()); break;
        default: break;
    }
}

// The headless reporter gets the same log callback.
TWindowed_Error_Reporter::TWindowed_Error_Reporter(platform::Form_Host& forms, platform::Platform& platform,
                                                   bool non_interactive, Log log)
    : forms_(forms), platform_(platform), non_interactive_(non_interactive), log_(log), headless_(log) {}

void TWindowed_Error_Reporter::Display_Error_List(const std::string& header, const std::string& file_name,
                                                  const std::vector<std::string>& lines) {
    // When non-interactive, the list is handed off entirely, with no logging or window here.
    if (non_interactive_) {
        headless_.Display_Error_List(header, file_name, lines);
        return;
    }
    // Logged before the window opens: the header with the file name, then each line indented by
    // two spaces.
    if (log_) {
        log_(header + file_name);
        for (const std::string& line : lines) log_("  " + line);
    }
    // The window's header is the header followed directly by the file name, with no separator.
    TDlg_Error_List form(header + file_name, lines);
    std::string error;
    if (!Show_Modal(form, forms_, error)) {
        // No window: the list still reaches the player.
        headless_.Display_Error_List(header, file_name, lines);
    }
}

// Has the same non-interactive split as the error list. Otherwise the message is logged as
// "caption: text" and then shown by the platform.
void TWindowed_Error_Reporter::Show_Message_Box(const std::string& caption, const std::string& text) {
    if (non_interactive_) {
        headless_.Show_Message_Box(caption, text);
        return;
    }
    if (log_) log_(caption + ": " + text);
    platform_.Show_Message_Box(caption, text);
}

}  // namespace vantorex

/*
 * Registers the game's font files with the platform font library and gives canvas helpers:
 * numbered font presets, outlined text, and word wrapping in a box that either draws or only
 * measures. Install_Game_Fonts records each file it added so that Remove_Game_Fonts, which it also
 * calls first, undoes exactly that set; when only one of the two faces loaded, the other is mapped
 * onto it. Both wrapping functions take words one at a time with their trailing blank through
 * Next_Word, and Fit_Long_Word splits a word wider than a whole line by characters so no character
 * is lost.
 */
#include "ui/display_fonts.h"

#include <algorithm>
#include <memory>

#include "engine/pixel_packers.h"
#include "foundation/debug_log.h"
#include "foundation/path_settings.h"
#include "platform/font_library.h"

namespace vantorex {

namespace {

struct Preset {
    const char* face;
    int size;
    std::uint8_t style;
    TColor color;
};

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kSilver = 0xC0C0C0;

// Preset n of Set_Font is entry n - 1; several entries repeat the same settings.
constexpr Preset kPresets[13] = {
    {kTrebuchet_Face, 12, fsBold, kWhite},   {kSilicon_Face, 12, 0, kWhite},        {kSilicon_Face, 12, 0, kWhite},
    {kTrebuchet_Face, 8, fsBold, kWhite},    {kTrebuchet_Face, 12, fsBold, kWhite}, {kTrebuchet_Face, 8, 0, kWhite},
    {kTrebuchet_Face, 8, fsBold, kWhite},    {kSilicon_Face, 16, 0, kWhite},        {kTrebuchet_Face, 10, 0, kWhite},
    {kTrebuchet_Face, 12, fsBold, kSilver},  {kTrebuchet_Face, 8, 0, kWhite},       {kTrebuchet_Face, 8, fsItalic, kWhite},
    {kSilicon_Face, 20, 0, kWhite},
};

// The files registered by the last install, to remove them again.
std::vector<std::string>& Installed_Files() {
    // A function-local static, so the list exists on first use whatever the order of static
    // initialisation.
    static std::vector<std::string> files;
    return files;
}

// The next word: up to and including the first blank, or all of it.
std::string Next_Word(std::string& text) {
    // The blank stays on the word, so later widths include the space after it: "ab cd" yields "ab
    // " and then "cd".
    const auto blank = text.find(' ');
    std::string word;
    if (blank == std::string::npos) {
        word = std::move(text);
        text.clear();
    } else {
        word = text.substr(0, blank + 1);
        text.erase(0, blank + 1);
    }
    return word;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Only spaces are stripped; tabs and other whitespace stay.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void Install_Game_Fonts(const std::function<std::string(std::string_view)>& font_path,
                        const std::function<void(const std::string&)>& log) {
    platform::Font_Library& library = platform::Game_Font_Library();
    // Removing first leaves the recorded list holding only this install's files.
    Remove_Game_Fonts();
    const struct {
        const char* file;
        const char* face;
        bool bold, italic, required;
    } files[] = {
        {"trebuc.ttf", kTrebuchet_Face, false, false, true}, {"trebucbd.ttf", kTrebuchet_Face, true, false, false},
        {"trebucit.ttf", kTrebuchet_Face, false, true, false}, {"trebucbi.ttf", kTrebuchet_Face, true, true, false},
        {"silicon.ttf", kSilicon_Face, false, false, true},
    };
    for (const auto& f : files) {
        // Style files belong to a face whose regular file is there.
        if (!f.required && !library.Has_Face(f.face)) continue;
        const std::string path = font_path(f.file);
        std::string error;
        if (library.Add_Font_File(path, f.face, f.bold, f.italic, error)) {
            Installed_Files().push_back(path);
        } else if (f.required && log) {
            log("Font " + std::string(f.file) + " not loaded (" + error + ")");
        }
    }
    // A face without its file is drawn in the other.
    const bool trebuchet = library.Has_Face(kTrebuchet_Face), silicon = library.Has_Face(kSilicon_Face);
    if (!trebuchet && silicon) {
        library.Set_Substitute(kTrebuchet_Face, kSilicon_Face);
        if (log) log(std::string(kTrebuchet_Face) + " is drawn in " + kSilicon_Face);
    }
    if (!silicon && trebuchet) {
        library.Set_Substitute(kSilicon_Face, kTrebuchet_Face);
        if (log) log(std::string(kSilicon_Face) + " is drawn in " + kTrebuchet_Face);
    }
    if (!silicon && !trebuchet && log) log("No game font could be loaded: text is not drawn");
}

void Install_Game_Fonts() {
    const auto path = [](std::string_view name) {
        // Without path settings, files are looked for in a relative Fonts folder.
        return Path_Settings ? Path_Settings->Font_File_Path(name) : "Fonts/" + std::string(name);
    };
    Install_Game_Fonts(path, [](const std::string& line) { Write_Debug_Log(line); });
}

void Remove_Game_Fonts() {
    for (const std::string& path : Installed_Files()) platform::Game_Font_Library().Remove_Font_File(path);
    Installed_Files().clear();
}

void Set_Font(TCanvas& canvas, int preset) {
    // Presets run 1..13; any other number leaves the canvas unchanged.
    if (preset < 1 || preset > 13) return;
    const Preset& p = kPresets[preset - 1];
    canvas.Font.Name = p.face;
    canvas.Font.Size = p.size;
    canvas.Font.Style = p.style;
    canvas.Font.Color = p.color;
    // A clear brush, so text is drawn without a background box.
    canvas.Brush.Style = TBrushStyle::bsClear;
}

void Set_Font_Color(TCanvas& canvas, TColor color) { canvas.Font.Color = color; }

int Get_Text_Width(TCanvas& canvas, std::string_view text) { return canvas.TextWidth(text); }

int Get_Text_Height(TCanvas& canvas, std::string_view text) { return canvas.TextHeight(text); }

void Draw_Text(TCanvas& canvas, int x, int y, std::string_view text) { canvas.TextOut(x, y, text); }

void Draw_Outlined_Text(TCanvas& canvas, int x, int y, std::string_view text) {
    // Four black copies offset diagonally by one pixel, then the text on top, give a dark edge
    // round each glyph; the text ends up white whatever colour the preset set.
    Set_Font_Color(canvas, Make_TColor(0, 0, 0));
    for (const int dx : {-1, 1})
        for (const int dy : {-1, 1}) Draw_Text(canvas, x + dx, y + dy, text);
    Set_Font_Color(canvas, Make_TColor(255, 255, 255));
    Draw_Text(canvas, x, y, text);
}

void Split_Long_Word(TCanvas& canvas, const std::string& word, int max_width, std::string& part, std::string& rest) {
    std::size_t end = 0;
    for (std::size_t next = 0; next < word.size();) {
        platform::Next_Character(word, next);  // whole characters only
        // end keeps the longest prefix whose width plus 8 stays under max_width; if the first
        // character already fails, end stays 0 and part is empty.
        if (canvas.TextWidth(std::string_view(word).substr(0, next)) + 8 >= max_width) break;
        end = next;
    }
    part = word.substr(0, end);
    rest = word.substr(end);
}

// A word wider than a whole line (a file path in an error) is broken at the
// edge wherever it falls, so that every character is shown: `word` keeps
// what fits from x on (from a new line if nothing does), the rest goes back
// in front of `text`.
void Fit_Long_Word(TCanvas& canvas, std::string& word, std::string& text, int left, int right, int& x, int& y,
                   int line_height) {
    // A word that fits in a full line returns untouched even if it does not fit in what is left of
    // the current line; the caller wraps that case.
    if (word.empty() || canvas.TextWidth(word) <= right - left) return;
    std::string part, rest;
    Split_Long_Word(canvas, word, right - x, part, rest);
    // Nothing fits after earlier text on this line: start a new line and split against the full
    // width.
    if (part.empty() && x > left) {
        x = left;
        y += line_height;
        Split_Long_Word(canvas, word, right - x, part, rest);
    }
    // Not even one character fits: it goes alone, so the text ends.
    if (part.empty()) {
        std::size_t next = 0;
        platform::Next_Character(word, next);
        part = word.substr(0, next);
        rest = word.substr(next);
    }
    word = part;
    // The rest goes back in front of the remaining text, so the next Next_Word call continues with
    // it.
    text = rest + text;
}

int Draw_Wrapped_Text(TCanvas& canvas, int left, int top, int width, int height, std::string text,
                      int line_height, bool measure_only) {
    // A line height of 0 (no font) would never leave the box.
    const int lh = std::max(line_height > 0 ? line_height : canvas.TextHeight(text), 1);
    const int right = left + width, bottom = top + height;
    int x = left, y = top;
    for (;;) {
        std::string word = Next_Word(text);
        Fit_Long_Word(canvas, word, text, left, right, x, y, lh);
        const int w = canvas.TextWidth(word);
        // Only empty text gives an empty word; it still moves down one line, so empty text
        // measures one line height.
        if (x + w > right || word.empty()) {
            x = left;
            y += lh;
        }
        // A line is drawn only when the whole of it is inside the box.
        if (x + w <= right && y + lh <= bottom && !measure_only) canvas.TextOut(x, y, word);
        x += w;
        // Stops at the end of the text or once y passes the bottom; later words are neither drawn
        // nor measured.
        if (text.empty() || y > bottom) break;
    }
    return y - top;
}

bool Draw_Wrapped_Lines(TCanvas& canvas, int left, int top, int width, int height,
                        const std::vector<std::string>& lines, int scroll, bool measure_only) {
    if (lines.empty()) return true;
    static const std::string kBreak = "***BREAK***";
    static const std::string kEnd = "**END**";
    const int lh = std::max(canvas.TextHeight(lines.front()), 1);
    const int right = left + width, window_top = top + scroll, window_bottom = top + scroll + height;
    std::string text;
    // Each line becomes two leading spaces, its words and a break marker; the two spaces come back
    // from Next_Word as one-space words that indent the paragraph.
    for (const std::string& line : lines) text += "  " + line + " " + kBreak + " ";
    int x = left, y = top;
    // A word below the box was not shown: the end was not reached in it.
    bool hidden_below = false;
    for (;;) {
        std::string word = Next_Word(text);
        // The last word taken is always a break marker; text becomes the end marker, which is
        // never split off because the check below returns first.
        if (text.empty()) text = kEnd;
        if (Trimmed(word) == kBreak) {
            // A break ends the paragraph and leaves one blank line: two line heights.
            y += 2 * lh;
            x = left;
        } else {
            Fit_Long_Word(canvas, word, text, left, right, x, y, lh);
            const int w = canvas.TextWidth(word);
            if (x + w > right) {
                x = left;
                y += lh;
            }
            // Shown only when the whole line lies within the scrolled window; drawn shifted up by
            // scroll so window_top lands at top.
            if (x + w <= right && y >= top && y >= window_top && y + lh <= window_bottom) {
                if (!measure_only) canvas.TextOut(x, y - scroll, word);
            }
            else if (y + lh > window_bottom)
                hidden_below = true;
            x += w;
        }
        // True when no word fell below the window, so the end of the text lies within it.
        if (text == kEnd) return !hidden_below;
        // Stops at the first word hidden below the window, since nothing after it can show either.
        if (hidden_below || y > window_bottom) return false;
    }
}

}  // namespace vantorex

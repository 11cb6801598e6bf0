/*
 * Recorded_Interface joins the recording types together: a TWDirectDrawBasicSurface back buffer
 * drawn onto a Recording_Target goes to a TInterface_Blits, along with one magenta-filled
 * Test_Bitmap per TUI_Bitmap and a zero-filled work surface. It then installs that
 * TInterface_Blits as the global Interface_Blits, with a fixed 1024 x 768 screen query and a sound
 * player that appends each name to sounds. A test draws, then compares target.blits, fills and
 * texts against expected records. Its destructor sets Interface_Blits and the screen query back to
 * null rather than to what was there before, and puts the earlier sound player back.
 */
#pragma once
// What the interface tests share: a back buffer that records every fill,
// blit and text instead of drawing, interface bitmaps made in memory, a
// recorder of interface sounds, and a control that notes its handler calls.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/basic_surface.h"
#include "platform/canvas_target.h"
#include "ui/display_class.h"
#include "ui/interface_blits.h"
#include "ui/interface_sounds.h"
#include "ui/screen_query.h"

namespace vantorex::test {

// The source is kept by address and the defaulted == compares that pointer, so an expected blit
// must name the very surface drawn from, as Recorded_Interface::Source returns.
struct Drawn_Blit {
    TRect dest;
    const platform::Pixel_Surface* source;
    TRect source_rect;
    friend bool operator==(const Drawn_Blit&, const Drawn_Blit&) = default;
};

// These printers let gtest show rectangles and blits in failure messages; a blit prints its
// destination and source rectangles but not its source pointer.
inline std::ostream& operator<<(std::ostream& out, const TRect& r) {
    return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Drawn_Blit& b) {
    return out << b.dest << " from " << b.source_rect;
}

struct Drawn_Text {
    int x, y;
    std::string text;
    std::uint32_t rgb;
    friend bool operator==(const Drawn_Text&, const Drawn_Text&) = default;
};

struct Drawn_Fill {
    TRect rect;
    std::uint32_t value;
    friend bool operator==(const Drawn_Fill&, const Drawn_Fill&) = default;
};

class Recording_Target : public platform::Canvas_Target {
public:
    Recording_Target(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Fill_Rect(const TRect& rect, std::uint32_t value) override { fills.push_back({rect, value}); }
    // The unnamed bool is dropped, so two blits that differ only in it record the same.
    void Blit(const TRect& dest_rect, const platform::Pixel_Surface& source, const TRect& source_rect,
              bool) override {
        blits.push_back({dest_rect, &source, source_rect});
    }
    void Draw_Text(const platform::Font&, int x, int y, std::string_view text, std::uint32_t rgb) override {
        texts.push_back({x, y, std::string(text), rgb});
    }
    // Emptying all three logs lets a test check only what one later draw call added.
    void Clear() {
        blits.clear();
        fills.clear();
        texts.clear();
    }
    std::vector<Drawn_Blit> blits;
    std::vector<Drawn_Fill> fills;
    std::vector<Drawn_Text> texts;

private:
    int width_, height_;
};

// A CPU picture as an interface bitmap.
struct Test_Bitmap {
    std::shared_ptr<platform::Pixel_Surface> pixels;
    TWDirectDrawBasicSurface surface;
    // The default fill, 0xFF00FF, is the magenta set as colour key below, so an untouched bitmap
    // is key colour throughout.
    Test_Bitmap(int width, int height, std::uint32_t fill = 0xFF00FF) {
        pixels = std::make_shared<platform::Pixel_Surface>(width, height);
        pixels->Fill(fill);
        surface.Start(nullptr, pixels);
        surface.SetColorKey(Make_TColor(255, 0, 255));
    }
};

// An interface drawing onto a recording 1024 x 768 back buffer, with every
// bitmap at the size the game's bitmaps have, and a recorder of sounds.
struct Recorded_Interface {
    Recording_Target target{1024, 768};
    TWDirectDrawBasicSurface back;
    TFixed_Screen_Query screen{1024, 768};
    TInterface_Blits blits;
    std::vector<std::unique_ptr<Test_Bitmap>> bitmaps;
    Test_Bitmap work{256, 256, 0};
    std::vector<std::string> sounds;
    TInterface_Sound_Player previous_player;

    Recorded_Interface() {
        back.Start_Target(nullptr, target, platform::Format_X8R8G8B8());
        blits.Set_Back_Buffer(&back);
        blits.Set_Work_Surface(&work.surface);
        // Rows follow the TUI_Bitmap values in order, and the loop below reads exactly
        // kUI_Bitmap_Count of them.
        const int sizes[kUI_Bitmap_Count][2] = {{1024, 200}, {256, 256}, {300, 200}, {266, 156}, {196, 156}, {58, 120},
                                                {344, 200},  {256, 244}, {400, 200}, {168, 42},  {152, 89}};
        for (int i = 0; i < kUI_Bitmap_Count; ++i) {
            bitmaps.push_back(std::make_unique<Test_Bitmap>(sizes[i][0], sizes[i][1]));
            blits.Set_Bitmap(static_cast<TUI_Bitmap>(i), &bitmaps.back()->surface);
        }
        Interface_Blits = &blits;
        Set_Screen_Query(&screen);
        // The player replaced here is kept so the destructor can restore it.
        previous_player = Set_Interface_Sound_Player([this](const std::string& name) { sounds.push_back(name); });
    }
    ~Recorded_Interface() {
        Interface_Blits = nullptr;
        Set_Screen_Query(nullptr);
        Set_Interface_Sound_Player(std::move(previous_player));
    }
    // This is the pointer a Drawn_Blit holds for any blit taken from that bitmap.
    const platform::Pixel_Surface* Source(TUI_Bitmap which) const {
        return bitmaps[static_cast<int>(which)]->pixels.get();
    }
};

}  // namespace vantorex::test

// The sample's HUD layout on the 1024 x 768 screen: every panel, text and
// button the HUD settings place lies wholly on the screen and none covers
// another. Sizes follow the HUD's drawing rules: the radar's 127-pixel
// square, the compass tape, 32-pixel bank boxes, ten 40-pixel component
// cells 41 apart, the bars' frames, the read-outs' own sizes, the buttons'
// styles and the pictures of the overlay and the fighter orders panel.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/hud_settings.h"
#include "ui/interface_blits.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(VANTOREX_SOURCE_DIR) / "content";
constexpr int kScreen_Width = 1024, kScreen_Height = 768;

struct Box {
    std::string name;
    int left, top, width, height;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

// Width and height from a BMP file's header; 0 x 0 when it cannot be read.
void Bmp_Size(const fs::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[26] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto word = [&](int at) {
        return static_cast<std::int32_t>(header[at] | header[at + 1] << 8 | header[at + 2] << 16 |
                                         static_cast<std::uint32_t>(header[at + 3]) << 24);
    };
    width = in ? word(18) : 0;
    height = in ? std::abs(word(22)) : 0;
}

// A text centred on its point, as wide as the widest text the HUD writes
// there in its small font and one line high.
Box Centred_Text(const std::string& name, const THUD_Point& middle, int width) {
    constexpr int kLine_Height = 13;
    return {name, middle.X - width / 2, middle.Y - kLine_Height / 2, width, kLine_Height};
}

std::vector<Box> Hud_Boxes(const THUD_Settings& hud) {
    int overlay_width = 0, overlay_height = 0, fighters_width = 0, fighters_height = 0;
    Bmp_Size(kContent / "Images/UI/ControlWin.bmp", overlay_width, overlay_height);
    Bmp_Size(kContent / "Images/UI/FighterControl.bmp", fighters_width, fighters_height);
    EXPECT_GT(overlay_height, 0);
    EXPECT_GT(fighters_height, 0);
    const int left = kScreen_Width / 2 - overlay_width / 2, top = kScreen_Height - overlay_height;
    int main_width = 0, main_height = 0, shuttle_width = 0, shuttle_height = 0;
    TInterface_Blits::Get_Button_Style_Size(4, main_width, main_height);
    TInterface_Blits::Get_Button_Style_Size(2, shuttle_width, shuttle_height);
    const auto at = [&](const std::string& name, const THUD_Point& p, int width, int height) {
        return Box{name, left + p.X, top + p.Y, width, height};
    };
    const auto readout = [&](const std::string& name, const THUD_Box& b) {
        return Box{name, left + b.X, top + b.Y, b.Width, b.Height};
    };
    std::vector<Box> boxes = {
        at("radar", hud.Radar_Map, 127, 127),
        at("compass", hud.Compass, 130, 20),
        at("usable components", hud.Comps_For_Use_Start, 10 * 41 - 1, 40),
        at("speed bar", hud.Speed_Bar, 149, 19),
        at("energy bar", hud.Energy_Bar, 147, 19),
        at("crew bar", hud.Crew_Bar, 147, 19),
        readout("target read-out", hud.Target_Readout_Display),
        readout("own read-out", hud.Self_Readout_Display),
        at("Shuttle Over", hud.Shuttle_Over_Button, shuttle_width, shuttle_height),
        at("fighter orders", hud.Fighter_Control, fighters_width, fighters_height),
    };
    for (std::size_t i = 0; i < hud.Main_Button.size(); ++i)
        boxes.push_back(at("main button " + std::to_string(i + 1), hud.Main_Button[i], main_width, main_height));
    for (std::size_t i = 0; i < hud.Weapon_Bank.size(); ++i)
        boxes.push_back(at("weapon bank " + std::to_string(i + 1), hud.Weapon_Bank[i], 32, 32));
    for (Box text : {Centred_Text("\"Stardate\"", hud.Stardate_Title_Middle, 64),
                     Centred_Text("stardate", hud.Stardate_Middle, 64),
                     Centred_Text("\"Time 8X\"", hud.Time_Rate_Middle, 60)}) {
        text.left += left;
        text.top += top;
        boxes.push_back(text);
    }
    return boxes;
}

TEST(Sample_HUD_Layout, EveryElementLiesOnTheScreenAndNoneOverlapsAnother) {
    THUD_Settings hud;
    THUD_Settings_Data_File_Loader loader((kContent / "Data/HUDSettings.txt").string(), hud);
    loader.Load_File();
    ASSERT_TRUE(loader.Get_Error_List().empty()) << loader.Get_Error_List().front();
    const std::vector<Box> boxes = Hud_Boxes(hud);
    for (const Box& b : boxes) {
        EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right() <= kScreen_Width && b.bottom() <= kScreen_Height)
            << b.name << " at (" << b.left << ", " << b.top << ") - (" << b.right() << ", " << b.bottom() << ")";
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            const bool apart = a.right() <= b.left || b.right() <= a.left || a.bottom() <= b.top || b.bottom() <= a.top;
            EXPECT_TRUE(apart) << a.name << " (" << a.left << ", " << a.top << ", " << a.width << " x " << a.height
                               << ") overlaps " << b.name << " (" << b.left << ", " << b.top << ", " << b.width
                               << " x " << b.height << ")";
        }
}

}  // namespace
}  // namespace vantorex

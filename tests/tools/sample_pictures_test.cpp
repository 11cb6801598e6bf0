// The sample campaign's pictures fit the screens that show them: every
// component class has a picture of its own that tells its kind and level,
// the hulls a player flies fill the shipyard's well with their slots laid
// over them, story pages fill the mission text's picture box, and the
// credits' ship portraits fit beside the scrolling text.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/bmp_reader.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

const fs::path Content = fs::path(VANTOREX_SOURCE_DIR) / "content";
const fs::path Campaign = Content / "Campaigns" / "VeyraReach";

platform::Bitmap_Image Read_Picture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Read_Bmp(bytes);
}

// The records of a data file: "Name := Value" lines, a record starting at
// each line named `first`.
using Record = std::map<std::string, std::string>;
std::vector<Record> Records(const fs::path& file, const std::string& first) {
    std::vector<Record> records;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find(" := ");
        if (at == std::string::npos) continue;
        const std::string name = line.substr(0, at), value = line.substr(at + 4);
        if (name == first) records.emplace_back();
        if (!records.empty()) records.back()[name] = value;
    }
    return records;
}

std::uint32_t Rgb(std::uint32_t pixel) { return pixel & 0xFFFFFFu; }

TEST(Sample_Pictures, EveryComponentClassHasAPictureOfItsOwnKindAndLevel) {
    const platform::Bitmap_Image sheet = Read_Picture(Content / "Images" / "Components" / "Components.bmp");
    ASSERT_EQ(sheet.Width, 400);
    const int cells = (sheet.Width / 40) * (sheet.Height / 40);
    const std::vector<Record> classes = Records(Campaign / "Components.txt", "Class Name");
    ASSERT_GT(classes.size(), 40u);
    std::map<int, std::string> owner;
    std::map<std::string, std::set<std::uint32_t>> edges_of_kind;
    std::vector<std::vector<std::uint32_t>> seen;
    for (const Record& c : classes) {
        const std::string& name = c.at("Class Name");
        SCOPED_TRACE(name);
        const int picture = std::stoi(c.at("Picture Bitmap Index"));
        ASSERT_GE(picture, 1);
        ASSERT_LE(picture, cells);
        EXPECT_TRUE(owner.emplace(picture, name).second) << "shares its picture with " << owner[picture];
        const int x0 = 40 * ((picture - 1) % 10), y0 = 40 * ((picture - 1) / 10);
        std::vector<std::uint32_t> pixels;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                pixels.push_back(Rgb(sheet.Pixel(x0 + x, y0 + y)));
                colours.insert(pixels.back());
            }
        EXPECT_GT(colours.size(), 6u) << "a picture, not a blank cell";
        for (const auto& other : seen) EXPECT_NE(pixels, other) << "looks like another class";
        seen.push_back(pixels);
        // The level in pips along the bottom: one for each level, up to 7.
        const int level = std::clamp(std::stoi(c.at("Level Minimum")), 1, 7);
        int pips = 0;
        for (int d = 0; d < 7; ++d) pips += Rgb(sheet.Pixel(x0 + 5 + 5 * d, y0 + 35)) == 0xFFDC5Au;
        EXPECT_EQ(pips, level);
        // The kind in the edge: the same for everything that goes where
        // this goes (cargo holds supplies and goods of every look).
        const std::string& place = c.at("Placement Locations");
        const std::string kind = place.find("weapon") != std::string::npos ? "weapon" : place;
        if (kind != "cargo") edges_of_kind[kind].insert(Rgb(sheet.Pixel(x0, y0 + 20)));
    }
    std::set<std::uint32_t> all_edges;
    for (const auto& [kind, edges] : edges_of_kind) {
        EXPECT_EQ(edges.size(), 1u) << kind;
        all_edges.insert(edges.begin(), edges.end());
    }
    EXPECT_EQ(all_edges.size(), edges_of_kind.size()) << "each kind has a colour of its own";
    EXPECT_EQ(edges_of_kind.size(), 5u);  // weapons, engines, shields, armor, inner systems
}

// The hulls a player can fly are shown in the shipyard's well (456 x 700
// from (256, 34)) and under the outfitting screen's slots; the slots lie
// on the picture, apart from one another, and a gun's slot leaves room for
// its caption before the next.
TEST(Sample_Pictures, PlayerHullsFillTheShipyardWellWithTheirSlotsOverThem) {
    std::map<std::string, Record> layouts;
    for (Record& layout : Records(Campaign / "SlotsPlayer.txt", "Layout Name")) layouts[layout["Layout Name"]] = layout;
    int hulls = 0;
    for (const char* file : {"ShipsStarting.txt", "ShipsPlayerPurchase.txt"})
        for (const Record& hull : Records(Campaign / file, "Ship Class Name")) {
            SCOPED_TRACE(hull.at("Ship Class Name"));
            ++hulls;
            const platform::Bitmap_Image picture =
                Read_Picture(Content / "Images" / "Portraits" / hull.at("Portrait Bitmap Filename"));
            EXPECT_EQ(picture.Width, 456);
            EXPECT_EQ(picture.Height, 700);
            ASSERT_TRUE(layouts.count(hull.at("Component Configuration Slots Name")));
            const Record& layout = layouts[hull.at("Component Configuration Slots Name")];
            const int count = std::stoi(layout.at("Number Of Slots"));
            struct Slot {
                int x, y;
                std::string kind;
            };
            std::vector<Slot> slots;
            for (int k = 1; k <= count; ++k) {
                const std::string p = "Slot " + std::to_string(k);
                slots.push_back({std::stoi(layout.at(p + " Xpos")), std::stoi(layout.at(p + " Ypos")),
                                 layout.at(p + " Comp Type Allowed")});
                EXPECT_GE(slots.back().x, 0) << k;
                EXPECT_GE(slots.back().y, 0) << k;
                EXPECT_LE(slots.back().x + 42, picture.Width) << k;
                EXPECT_LE(slots.back().y + 42, picture.Height) << k;
            }
            for (std::size_t a = 0; a < slots.size(); ++a)
                for (std::size_t b = a + 1; b < slots.size(); ++b) {
                    const bool apart = slots[a].x + 42 <= slots[b].x || slots[b].x + 42 <= slots[a].x ||
                                       slots[a].y + 42 <= slots[b].y || slots[b].y + 42 <= slots[a].y;
                    EXPECT_TRUE(apart) << "slots " << a + 1 << " and " << b + 1 << " overlap";
                    if (slots[a].y == slots[b].y && slots[a].kind.find("weapon") == 0)
                        EXPECT_GE(std::abs(slots[a].x - slots[b].x), 80) << "room for \"" << slots[a].kind << "\"";
                }
        }
    EXPECT_EQ(hulls, 9);  // three starting hulls, offered again with three more

    // The wells the pictures go in are their size: the shipyard's from
    // (256, 34), the outfitting screen's from (173, 35) inside its border.
    const struct {
        const char* name;
        int left, top;
    } wells[] = {{"Dlg_ShipPurchase.bmp", 256, 34}, {"Dlg_Inventory_Spacedock.bmp", 173, 35}};
    for (const auto& w : wells) {
        SCOPED_TRACE(w.name);
        const platform::Bitmap_Image screen = Read_Picture(Content / "Images" / "UI" / w.name);
        const std::uint32_t inside = Rgb(screen.Pixel(w.left + 228, w.top + 350));
        for (int y : {w.top, w.top + 350, w.top + 699})
            for (int x : {w.left, w.left + 455}) EXPECT_EQ(Rgb(screen.Pixel(x, y)), inside) << x << "," << y;
        EXPECT_NE(Rgb(screen.Pixel(w.left + 456 + 2, w.top + 350)), inside) << "the well ends with the picture";
    }
}

// A slot's box tells what fits it: every slot that takes one kind of
// component has the same box, each kind its own colour, and the outfitting
// screen's key beside the hull names each colour.
TEST(Sample_Pictures, EachKindOfSlotHasABoxOfItsOwnColourThatTheKeyNames) {
    const platform::Bitmap_Image boxes = Read_Picture(Content / "Images" / "UI" / "ComponentBoxes.bmp");
    std::map<std::string, std::set<int>> boxes_of_kind;
    for (const char* file : {"SlotsPlayer.txt", "SlotsEnemy.txt"})
        for (const Record& layout : Records(Campaign / file, "Layout Name"))
            for (int k = 1; k <= std::stoi(layout.at("Number Of Slots")); ++k) {
                const std::string p = "Slot " + std::to_string(k);
                std::string kind = layout.at(p + " Comp Type Allowed");
                if (kind == "inner hull") kind = "hull";
                boxes_of_kind[kind].insert(std::stoi(layout.at(p + " Comp Box Color Index")));
            }
    ASSERT_EQ(boxes_of_kind.size(), 6u);  // light and heavy weapons, engine, shield, armor, hull
    std::set<std::uint32_t> edges;
    for (const auto& [kind, indexes] : boxes_of_kind) {
        ASSERT_EQ(indexes.size(), 1u) << kind;
        const int box = *indexes.begin();
        ASSERT_LE(42 * (box + 1), boxes.Width) << kind << ": the box is in the picture";
        edges.insert(Rgb(boxes.Pixel(42 * box + 20, 0)));
    }
    EXPECT_EQ(edges.size(), boxes_of_kind.size()) << "each kind its own colour";
    // The key: a swatch edged in each box's colour, in box order 1 .. 6.
    const platform::Bitmap_Image screen = Read_Picture(Content / "Images" / "UI" / "Dlg_Inventory_Spacedock.bmp");
    for (int box = 1; box <= 6; ++box)
        EXPECT_EQ(Rgb(screen.Pixel(648, 66 + 40 * (box - 1))), Rgb(boxes.Pixel(42 * box + 20, 0))) << box;
}

TEST(Sample_Pictures, StoryPagesFillTheMissionTextsPictureBox) {
    int pages = 0;
    for (const Record& text : Records(Campaign / "DisplayTexts.txt", "Text Name")) {
        if (text.at("Text Name") != "Intro" && text.at("Text Name") != "Conclusion") continue;
        for (int p = 1; p <= std::stoi(text.at("Number Of Pages")); ++p) {
            const std::string name = text.at("Page " + std::to_string(p) + " Bitmap Filename");
            const platform::Bitmap_Image picture = Read_Picture(Content / "Images" / "Portraits" / name);
            EXPECT_EQ(picture.Width, 286) << name;
            EXPECT_EQ(picture.Height, 286) << name;
            ++pages;
        }
    }
    EXPECT_GE(pages, 3);
}

// A world that flies Earth-like (seas, land and caps on its sphere) shows
// the same world hanging in its landing site's sky, not a plain blue disc.
// The sky is the picture above its ground line (three quarters down, give or
// take 22 rows).
TEST(Sample_Pictures, EarthLikeWorldsShowSeasAndLandOverTheirSites) {
    int worlds = 0;
    for (const fs::path& file : fs::directory_iterator(Campaign)) {
        if (file.filename().string().rfind("Map_", 0) != 0) continue;
        for (const Record& object : Records(file, "Obj Name")) {
            const auto mesh = object.find("Space Object XFile Name");
            const auto landscape = object.find("Landscape Bitmap Filename");
            if (mesh == object.end() || mesh->second != "Planet Terran" || landscape == object.end()) continue;
            SCOPED_TRACE(object.at("Obj Name"));
            const platform::Bitmap_Image site = Read_Picture(Content / "Images" / "Landscapes" / landscape->second);
            ASSERT_GT(site.Height, 100);
            int sea = 0, land = 0;
            for (int y = 0; y < site.Height * 3 / 4 - 24; ++y)
                for (int x = 0; x < site.Width; ++x) {
                    const std::uint32_t p = site.Pixel(x, y);
                    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                    if (b > 90 && b > r + 50 && b > g + 20) ++sea;
                    if (g > 60 && g > b + 15) ++land;
                }
            EXPECT_GT(sea, 300) << "seas on the world in the sky";
            EXPECT_GT(land, 300) << "land on the world in the sky";
            ++worlds;
        }
    }
    EXPECT_GE(worlds, 2) << "Halden Prime and Dunmoor";
}

// The credits draw a portrait with its left edge at the middle of the
// screen, centred from top to bottom: the sample has every one of the
// names they look for, and each stays clear of the Close button at
// (808, 709) on a 1024 x 768 screen and inside the frame the credits
// picture has for it.
TEST(Sample_Pictures, TheCreditsHaveEveryShipPortraitAndEachFitsItsFrame) {
    const platform::Bitmap_Image credits = Read_Picture(Content / "Images" / "UI" / "Dlg_Credits.bmp");
    for (const char* people : {"Amonkrie", "Neutral", "Pirate", "Terran"})
        for (const char* kind : {"Cruiser", "Cruiser2", "Destroyer", "Freighter", "Starbase", "Fighter", "Battlecruiser",
                                 "Frigate", "Frigate2", "Satellite"}) {
            const fs::path path =
                Content / "Images" / "Portraits" / ("ShipPortraitProfile_" + std::string(people) + "_" + kind + ".bmp");
            if (!fs::exists(path)) continue;
            const platform::Bitmap_Image picture = Read_Picture(path);
            EXPECT_EQ(picture.Width, 460) << path;
            EXPECT_EQ(picture.Height, 300) << path;
        }
    int portraits = 0;
    for (const auto& entry : fs::directory_iterator(Content / "Images" / "Portraits"))
        portraits += entry.path().filename().string().rfind("ShipPortraitProfile_", 0) == 0;
    EXPECT_EQ(portraits, 19);
    // The frame round the portrait's place, (512, 234) 460 x 300, and the
    // right edge of the text's dark pane short of the middle.
    EXPECT_EQ(Rgb(credits.Pixel(510, 300)), 0x464E60u);
    EXPECT_EQ(Rgb(credits.Pixel(973, 300)), 0x14161Eu);
    EXPECT_EQ(Rgb(credits.Pixel(500, 300)), 0x14161Eu);
    EXPECT_LT(234 + 300, 709) << "clear of Close";
}

}  // namespace
}  // namespace vantorex

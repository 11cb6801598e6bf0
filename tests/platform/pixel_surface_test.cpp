/*
 * Checks Pixel_Surface, a grid of 32-bit pixel values, and its change tracking. Fills are clipped,
 * and blits copy raw values, skip a colour key and stretch by nearest neighbour. Numbered tags
 * each pixel with its own coordinates and Picture prints the source column of each copied pixel,
 * so a blit result can be compared as rows of text. Version and Changed_Since tell a copy of the
 * surface what it must take again, growing only by what was really drawn.
 */
#include "platform/pixel_surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantorex::platform {
namespace {

// Surface whose pixel (x, y) holds 0x00XXYY + base, so every copied pixel
// tells where it came from.
Pixel_Surface Numbered(int width, int height, std::uint32_t base = 0x100000) {
    // Pixel (x, y) gets base + x * 256 + y, so with the default base (2, 1) holds 0x100201; the
    // base keeps even (0, 0) apart from the background 0, and the digit Picture prints stays one
    // character only below ten columns.
    Pixel_Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.Set_Pixel(x, y, base + (x << 8) + y);
    return s;
}

// The surface as rows of characters: '.' for the background value 0,
// otherwise the source x of the copied pixel as a digit.
std::vector<std::string> Picture(const Pixel_Surface& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.Height(); ++y) {
        std::string row;
        for (int x = 0; x < s.Width(); ++x) {
            const std::uint32_t p = s.Pixel(x, y);
            row += p == 0 ? '.' : static_cast<char>('0' + ((p >> 8) & 0xFF));
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Pixel_Surface, FillIsClippedToTheSurface) {
    Pixel_Surface s(4, 3);
    // TRect is left, top, right, bottom with right and bottom excluded, so {-2, 1, 2, 9} on a 4 x
    // 3 surface clips to columns 0 and 1 of rows 1 and 2.
    s.Fill_Rect({-2, 1, 2, 9}, 0x123456);
    EXPECT_EQ(s.Pixel(0, 0), 0u);
    EXPECT_EQ(s.Pixel(0, 1), 0x123456u);
    EXPECT_EQ(s.Pixel(1, 2), 0x123456u);
    EXPECT_EQ(s.Pixel(2, 1), 0u);
    // A fill that touches no pixel must leave Version unchanged, so nothing is reported as
    // changed.
    const auto version = s.Version();
    s.Fill_Rect({3, 0, 3, 3}, 1);  // empty
    s.Fill_Rect({5, 5, 9, 9}, 1);  // outside
    EXPECT_EQ(s.Version(), version);
    EXPECT_EQ(s.Pixel(3, 0), 0u);
}

TEST(Pixel_Surface, SameSizeBlitCopiesRawValues) {
    const Pixel_Surface source = Numbered(3, 2, 0xAB000000);
    Pixel_Surface dest(5, 4);
    dest.Blit({1, 1, 4, 3}, source, {0, 0, 3, 2}, false);
    EXPECT_EQ(dest.Pixel(1, 1), 0xAB000000u);
    // Destination (3, 2) holds source (2, 1) because the target starts at (1, 1); the top byte
    // 0xAB comes through untouched.
    EXPECT_EQ(dest.Pixel(3, 2), 0xAB000000u + (2 << 8) + 1);
    EXPECT_EQ(dest.Pixel(0, 0), 0u);
    EXPECT_EQ(dest.Pixel(4, 1), 0u);
}

struct Clip_Case {
    const char* name;
    TRect dest;
    TRect source;
    std::vector<std::string> expected;
};

class Pixel_Surface_Clip : public testing::TestWithParam<Clip_Case> {};

TEST_P(Pixel_Surface_Clip, DrawsOnlyTheVisiblePart) {
    const Clip_Case& c = GetParam();
    const Pixel_Surface source = Numbered(4, 2);
    Pixel_Surface dest(5, 3);
    dest.Blit(c.dest, source, c.source, false);
    EXPECT_EQ(Picture(dest), c.expected) << c.name;
}

// In "left edge" the target starts two columns off the surface, so source columns 0 and 1 are cut
// and columns 2 and 3 land at 0 and 1. When the source rectangle leaves its own surface, as in the
// next two cases, the destination is trimmed by the same amount. An inverted rectangle draws
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pixel_Surface_Clip,
    testing::Values(Clip_Case{"right edge", {3, 0, 7, 2}, {0, 0, 4, 2}, {"...01", "...01", "....."}},
                    Clip_Case{"left edge", {-2, 1, 2, 3}, {0, 0, 4, 2}, {".....", "23...", "23..."}},
                    Clip_Case{"bottom edge", {0, 2, 4, 4}, {0, 0, 4, 2}, {".....", ".....", "0123."}},
                    Clip_Case{"wholly outside", {6, 0, 10, 2}, {0, 0, 4, 2}, {".....", ".....", "....."}},
                    Clip_Case{"source leaves its surface", {0, 0, 4, 2}, {2, 0, 6, 2}, {"23...", "23...", "....."}},
                    Clip_Case{"source starts left of its surface", {0, 0, 3, 1}, {-1, 0, 2, 1}, {".01..", ".....", "....."}},
                    Clip_Case{"inverted rectangle", {3, 0, 1, 2}, {0, 0, 2, 2}, {".....", ".....", "....."}}),
    [](const auto& info) {
        // GoogleTest parameter names may hold only letters, digits and underscores, so spaces in
        // the case names are replaced.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(Pixel_Surface, KeyedBlitSkipsKeyColourWhateverItsAlpha) {
    Pixel_Surface source(3, 1);
    source.Set_Pixel(0, 0, 0x00FF00FF);  // magenta
    source.Set_Pixel(1, 0, 0xFFFF00FF);  // magenta with alpha: still the key
    source.Set_Pixel(2, 0, 0x00FF00FE);  // one step off: drawn
    // The key is compared on the low 24 bits only, so 0xFFFF00FF matches 0xFF00FF while
    // 0x00FF00FE, one step off, is drawn.
    source.Set_Color_Key(0xFF00FF);
    Pixel_Surface dest(3, 1);
    dest.Fill(0x111111);
    dest.Blit({0, 0, 3, 1}, source, {0, 0, 3, 1}, true);
    EXPECT_EQ(dest.Pixel(0, 0), 0x111111u);
    EXPECT_EQ(dest.Pixel(1, 0), 0x111111u);
    EXPECT_EQ(dest.Pixel(2, 0), 0x00FF00FEu);
    // Unkeyed, or keyed without a key on the source: everything is copied.
    dest.Blit({0, 0, 3, 1}, source, {0, 0, 3, 1}, false);
    EXPECT_EQ(dest.Pixel(0, 0), 0x00FF00FFu);
    source.Set_Color_Key(std::nullopt);
    dest.Fill(0);
    dest.Blit({0, 0, 3, 1}, source, {0, 0, 3, 1}, true);
    EXPECT_EQ(dest.Pixel(1, 0), 0xFFFF00FFu);
}

TEST(Pixel_Surface, KeyCanBeSwitchedBetweenBlits) {
    Pixel_Surface sheet(2, 1);
    sheet.Set_Pixel(0, 0, 0x000000);
    sheet.Set_Pixel(1, 0, 0xFF00FF);
    Pixel_Surface dest(2, 1);
    sheet.Set_Color_Key(0x000000);
    dest.Fill(0x222222);
    // The key is read at each blit, so changing it on the sheet changes which pixel is skipped
    // next time, and black serves as a key like any other value.
    dest.Blit({0, 0, 2, 1}, sheet, {0, 0, 2, 1}, true);
    EXPECT_EQ(dest.Pixel(0, 0), 0x222222u);
    EXPECT_EQ(dest.Pixel(1, 0), 0xFF00FFu);
    sheet.Set_Color_Key(0xFF00FF);
    dest.Fill(0x222222);
    dest.Blit({0, 0, 2, 1}, sheet, {0, 0, 2, 1}, true);
    EXPECT_EQ(dest.Pixel(0, 0), 0x000000u);
    EXPECT_EQ(dest.Pixel(1, 0), 0x222222u);
}

TEST(Pixel_Surface, StretchIsNearestNeighbour) {
    const Pixel_Surface source = Numbered(2, 2);
    Pixel_Surface dest(4, 4);
    // Each destination pixel samples the source at its centre scaled back: for 2 onto 4, rows y =
    // 1 and 2 read 1.5 / 2 = 0.75 and 2.5 / 2 = 1.25, so source rows 0 and 1, as the low-byte
    // checks below show.
    dest.Blit({0, 0, 4, 4}, source, {0, 0, 2, 2}, false);
    EXPECT_EQ(Picture(dest), (std::vector<std::string>{"0011", "0011", "0011", "0011"}));
    EXPECT_EQ(dest.Pixel(0, 1) & 0xFF, 0u);
    EXPECT_EQ(dest.Pixel(0, 2) & 0xFF, 1u);

    // Shrinking samples the centre of each destination pixel: columns 1 and 3.
    const Pixel_Surface wide = Numbered(4, 1);
    Pixel_Surface half(2, 1);
    half.Blit({0, 0, 2, 1}, wide, {0, 0, 4, 1}, false);
    EXPECT_EQ(Picture(half), (std::vector<std::string>{"13"}));

    // Three onto five (uneven).
    const Pixel_Surface three = Numbered(3, 1);
    Pixel_Surface five(5, 1);
    // Centre sampling gives (i + 0.5) * 3 / 5 = 0.3, 0.9, 1.5, 2.1, 2.7 for i = 0 to 4, truncated
    // to columns 0, 0, 1, 2, 2.
    five.Blit({0, 0, 5, 1}, three, {0, 0, 3, 1}, false);
    EXPECT_EQ(Picture(five), (std::vector<std::string>{"00122"}));
}

TEST(Pixel_Surface, ClippedStretchKeepsItsScale) {
    const Pixel_Surface source = Numbered(2, 1);
    Pixel_Surface dest(3, 1);
    // A 2-to-4 stretch starting one pixel left of the surface.
    dest.Blit({-1, 0, 3, 1}, source, {0, 0, 2, 1}, false);
    EXPECT_EQ(Picture(dest), (std::vector<std::string>{"011"}));
}

TEST(Pixel_Surface, KeyedStretch) {
    Pixel_Surface source(2, 1);
    source.Set_Pixel(0, 0, 0xFF00FF);
    source.Set_Pixel(1, 0, 0x0000FF);
    source.Set_Color_Key(0xFF00FF);
    Pixel_Surface dest(4, 2);
    dest.Fill(0x333333);
    // The key is tested on the sampled source pixel, so both stretched copies of the keyed column
    // are skipped in every row.
    dest.Blit({0, 0, 4, 2}, source, {0, 0, 2, 1}, true);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(dest.Pixel(0, y), 0x333333u);
        EXPECT_EQ(dest.Pixel(1, y), 0x333333u);
        EXPECT_EQ(dest.Pixel(2, y), 0x0000FFu);
        EXPECT_EQ(dest.Pixel(3, y), 0x0000FFu);
    }
}

TEST(Pixel_Surface, OverlappingBlitWithinOneSurface) {
    Pixel_Surface s = Numbered(5, 1);
    // "00123" means every read sees the pixels as they were before the blit; a plain left-to-right
    // copy in place would give "00000", and the stretch below would give "0000".
    s.Blit({1, 0, 5, 1}, s, {0, 0, 4, 1}, false);
    EXPECT_EQ(Picture(s), (std::vector<std::string>{"00123"}));
    Pixel_Surface t = Numbered(4, 1);
    t.Blit({0, 0, 4, 1}, t, {0, 0, 2, 1}, false);  // stretch onto itself
    EXPECT_EQ(Picture(t), (std::vector<std::string>{"0011"}));
}

// What a copy made at some version must take again: every change after it
// lies inside the rectangle the surface gives, and no more than the changes
// hold while few came since.
struct Change_Case {
    const char* name;
    // Draws on a 20 x 10 surface; `copied` is set where a copy is taken.
    void (*draw)(Pixel_Surface& s, std::uint64_t& copied);
    // Bounding box, clipped to the surface, that Changed_Since(copied) must give; when it is empty
    // any empty rectangle passes.
    TRect expected;
};

std::string Text(const TRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class Pixel_Surface_Changes : public testing::TestWithParam<Change_Case> {};

TEST_P(Pixel_Surface_Changes, TellWhatACopyMustTakeAgain) {
    Pixel_Surface s(20, 10);
    // copied starts at the fresh surface's version, so everything the case draws counts unless the
    // case moves it forward.
    std::uint64_t copied = s.Version();
    GetParam().draw(s, copied);
    // Empty rectangles are all alike, whatever their corners.
    const TRect changed = s.Changed_Since(copied);
    if (Rect_Is_Empty(GetParam().expected))
        EXPECT_TRUE(Rect_Is_Empty(changed)) << Text(changed);
    else
        EXPECT_EQ(Text(changed), Text(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pixel_Surface_Changes,
    testing::Values(
        Change_Case{"nothing_drawn", [](Pixel_Surface&, std::uint64_t&) {}, {0, 0, 0, 0}},
        Change_Case{"one_fill", [](Pixel_Surface& s, std::uint64_t&) { s.Fill_Rect({2, 3, 5, 4}, 1); }, {2, 3, 5, 4}},
        Change_Case{"fills_joined",
                    [](Pixel_Surface& s, std::uint64_t&) {
                        // The pixel at (12, 8) covers {12, 8, 13, 9}, so joined with the fill the
                        // box is {2, 3, 13, 9}.
                        s.Fill_Rect({2, 3, 5, 4}, 1);
                        s.Set_Pixel(12, 8, 2);
                    },
                    {2, 3, 13, 9}},
        Change_Case{"clipped_at_the_edge", [](Pixel_Surface& s, std::uint64_t&) { s.Fill_Rect({15, -4, 30, 2}, 1); },
                    {15, 0, 20, 2}},
        Change_Case{"outside_changes_nothing",
                    [](Pixel_Surface& s, std::uint64_t&) {
                        // A fill wholly off the surface, a pixel at x = -1 and a zero-width mark
                        // change nothing, so the box stays empty.
                        s.Fill_Rect({25, 0, 30, 5}, 1);
                        s.Set_Pixel(-1, 0, 1);
                        s.Mark_Changed({0, 0, 0, 10});
                    },
                    {0, 0, 0, 0}},
        Change_Case{"only_what_came_after_the_copy",
                    [](Pixel_Surface& s, std::uint64_t& copied) {
                        s.Fill_Rect({0, 0, 3, 3}, 1);
                        copied = s.Version();
                        s.Fill_Rect({10, 5, 12, 6}, 1);
                    },
                    {10, 5, 12, 6}},
        Change_Case{"a_clear_covers_all_before_it",
                    [](Pixel_Surface& s, std::uint64_t&) {
                        // Fill marks the whole surface, so the smaller fill after it adds nothing
                        // to the box.
                        s.Fill(0);
                        s.Fill_Rect({1, 1, 2, 2}, 1);
                    },
                    {0, 0, 20, 10}},
        Change_Case{"after_a_clear_only_the_redrawing",
                    [](Pixel_Surface& s, std::uint64_t& copied) {
                        s.Fill_Rect({1, 1, 2, 2}, 1);
                        s.Fill(0);
                        copied = s.Version();
                        // The copy follows the clear, so only the two later fills count: {4, 4, 6,
                        // 5} joined with {7, 2, 8, 3} is {4, 2, 8, 5}.
                        s.Fill_Rect({4, 4, 6, 5}, 1);
                        s.Fill_Rect({7, 2, 8, 3}, 1);
                    },
                    {4, 2, 8, 5}},
        Change_Case{"same_size_blit_clipped",
                    [](Pixel_Surface& s, std::uint64_t&) {
                        const Pixel_Surface source = Numbered(4, 4);
                        s.Blit({18, 8, 22, 12}, source, source.Bounds(), false);
                    },
                    {18, 8, 20, 10}},
        Change_Case{"stretched_blit",
                    [](Pixel_Surface& s, std::uint64_t&) {
                        const Pixel_Surface source = Numbered(2, 2);
                        // The 9-wide target starts at x = -3, so only {0, 2, 6, 4} lies on the
                        // surface.
                        s.Blit({-3, 2, 6, 4}, source, source.Bounds(), false);
                    },
                    {0, 2, 6, 4}},
        Change_Case{"marked_by_a_writer", [](Pixel_Surface& s, std::uint64_t&) { s.Mark_Changed({3, 4, 7, 9}); },
                    {3, 4, 7, 9}},
        // More changes than are kept apart: the oldest join, so a copy from
        // before all of them still takes every one ...
        Change_Case{"many_changes_since_long_ago",
                    [](Pixel_Surface& s, std::uint64_t&) {
                        // Pixels at (i, i % 10) for i = 0 to 11 span columns 0 to 11 and every
                        // row, hence {0, 0, 12, 10}.
                        for (int i = 0; i < 12; ++i) s.Set_Pixel(i, i % 10, 1);
                    },
                    {0, 0, 12, 10}},
        // ... and a copy from among the latest takes only those.
        Change_Case{"many_changes_the_latest_apart",
                    [](Pixel_Surface& s, std::uint64_t& copied) {
                        for (int i = 0; i < 12; ++i) {
                            // The copy is taken before i = 10, so only (15, 0) and (16, 1) follow
                            // it, giving {15, 0, 17, 2}.
                            if (i == 10) copied = s.Version();
                            s.Set_Pixel(i + 5, i % 10, 1);
                        }
                    },
                    {15, 0, 17, 2}}),
    [](const testing::TestParamInfo<Change_Case>& info) { return std::string(info.param.name); });

TEST(Pixel_Surface, SizesBelowOneBecomeOne) {
    Pixel_Surface s(0, -5);
    EXPECT_EQ(s.Width(), 1);
    EXPECT_EQ(s.Height(), 1);
    EXPECT_EQ(s.Pixel(-1, 0), 0u);
    s.Set_Pixel(3, 3, 7);  // ignored
    EXPECT_EQ(s.Pixel(0, 0), 0u);
}

}  // namespace
}  // namespace vantorex::platform

#!/usr/bin/env python3
"""Writes the backgrounds of the launcher and its forms into
content/Images/UI: the launcher, the display settings and the pick list,
and the pictures of the title screen and the new-game dialogs (the title
picture, its button panel, the two intro logos, the credits, the campaign
choice and the starting ship, whose model shows through a see-through
window), and those of the game menu, the options, the key editor, the save
slots, the high scores and the death screen. (Their button strips and the cursor come from make_ui_bitmaps.py.)
Everything is drawn here from numbers alone (Python standard library), so
the files come out the same byte for byte on every run.

The game menu's picture has a well for each choice in the menu's button
table (kGame_Menu_Buttons in screens/dlg_game_menu.h); its Close and its
height follow the count, and screens/game_menu_picture.h, written here with
the picture, gives the game the same numbers.

    tools/make_ui_images.py            write the pictures
    tools/make_ui_images.py --out DIR  write them into DIR instead
    tools/make_ui_images.py --check    exit 1 if any picture would change
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture import Picture, mix  # noqa: E402
from make_ui_bitmaps import SLOT_BOX_COLOURS  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UI_FOLDER = os.path.join(ROOT, "content", "Images", "UI")

BLACK = (0, 0, 0)


class Random:
    """A small linear congruential generator: the same numbers everywhere."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


# A 5 x 7 capital letter font for the titles painted into the pictures.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "/": ["00001", "00010", "00010", "00100", "01000", "01000", "10000"],
    "%": ["11001", "11010", "00010", "00100", "01000", "01011", "10011"],
    " ": ["00000"] * 7,
}


def text_width(text, scale):
    return len(text) * 6 * scale - scale


def draw_text(picture, x, y, text, scale, colour, shadow=None):
    for layer, (dx, dy, c) in enumerate(((scale // 2 + 1, scale // 2 + 1, shadow), (0, 0, colour))):
        if c is None:
            continue
        for i, ch in enumerate(text):
            glyph = FONT[ch]
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        picture.fill(x + dx + (i * 6 + gx) * scale, y + dy + gy * scale,
                                     x + dx + (i * 6 + gx + 1) * scale, y + dy + (gy + 1) * scale, c)


def space_background(width, height, seed, top=(4, 8, 26), bottom=(0, 0, 6)):
    """Deep space: a vertical gradient, a faint nebula glow and stars."""
    p = Picture(width, height)
    rnd = Random(seed)
    cx, cy = width * 0.7, height * 0.25
    radius = max(width, height) * 0.6
    for y in range(height):
        base = mix(top, bottom, y / max(height - 1, 1))
        row = p.rows[y]
        for x in range(width):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 / radius
            glow = max(0.0, 1.0 - d) ** 2
            row[x] = mix(base, (60, 24, 70), glow * 0.45)
    for _ in range(width * height // 180):
        x, y = rnd.next(width), rnd.next(height)
        level = 90 + rnd.next(166)
        tint = rnd.next(3)
        colour = (level, level, min(255, level + 30)) if tint == 0 else (level, level, level)
        p.set(x, y, colour)
        if level > 235:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                p.set(x + dx, y + dy, mix(p.get(min(max(x + dx, 0), width - 1), min(max(y + dy, 0), height - 1)),
                                          colour, 0.5))
    return p


def metal_panel(p, left, top, right, bottom):
    """A brushed dark-steel panel with a bevelled edge."""
    for y in range(top, bottom):
        for x in range(left, right):
            streak = ((x * 7 + y * 3) % 11) - 5
            v = 28 + (y - top) * 18 // max(bottom - top, 1) + streak
            p.set(x, y, (v, v + 4, v + 12))
    p.bevel(left, top, right, bottom, (120, 130, 150), (10, 12, 18))
    p.bevel(left + 1, top + 1, right - 1, bottom - 1, (70, 78, 96), (20, 22, 30))


def rivets(p, left, top, right, bottom):
    for x, y in ((left + 6, top + 6), (right - 7, top + 6), (left + 6, bottom - 7), (right - 7, bottom - 7)):
        p.fill(x - 1, y - 1, x + 2, y + 2, (150, 156, 170))
        p.set(x + 1, y + 1, (40, 44, 52))


# ---------------------------------------------------------------- the pictures

def dlg_startup():
    """The launcher, 295 x 498: a title over space, the button well at
    (30, 198) 237 x 230."""
    p = space_background(295, 498, 1977)
    p.bevel(0, 0, 295, 498, (110, 120, 150), (20, 20, 30))
    p.bevel(1, 1, 294, 497, (60, 66, 90), (10, 10, 16))
    title = "VANTOREX"
    draw_text(p, (295 - text_width(title, 4)) // 2, 60, title, 4, (200, 214, 255), (30, 20, 60))
    tag = "SPACE"
    draw_text(p, (295 - text_width(tag, 2)) // 2, 112, tag, 2, (140, 150, 190))
    # An orbit line under the title.
    for x in range(40, 255):
        y = 140 + int(((x - 147.5) / 107.5) ** 2 * 10)
        p.set(x, y, (120, 100, 200))
    # The well the buttons sit in, a little wider than the box.
    metal_panel(p, 22, 190, 273, 436)
    rivets(p, 22, 190, 273, 436)
    p.fill(30, 198, 267, 428, (8, 10, 16))
    p.bevel(29, 197, 268, 429, (10, 10, 14), (90, 96, 120))
    return p


def dlg_display_settings():
    """The display-settings form, 700 x 560: seven setting rows (label at
    y - 16, value at y + 6) whose buttons sit at x 528, and Close at y 500."""
    p = space_background(700, 560, 2001)
    metal_panel(p, 0, 0, 700, 560)
    rivets(p, 0, 0, 700, 560)
    title = "DISPLAY SETTINGS"
    draw_text(p, 30, 18, title, 2, (200, 214, 255), (10, 10, 20))
    for top in (65, 115, 165, 235, 305, 355, 405):
        # A dark strip behind the row's label and value.
        p.fill(40, top - 20, 510, top + 34, (12, 14, 22))
        p.bevel(40, top - 20, 510, top + 34, (8, 8, 12), (80, 86, 110))
        p.bevel(520, top - 4, 669, top + 43, (8, 8, 12), (80, 86, 110))
    # Group lines: device, memory, detail.
    for y in (215, 285):
        p.fill(40, y, 670, y + 1, (90, 96, 120))
        p.fill(40, y + 1, 670, y + 2, (16, 18, 26))
    p.bevel(520, 496, 669, 543, (8, 8, 12), (80, 86, 110))
    return p


def dlg_base():
    """The pick list, 480 x 384: the list at (33, 61) 386 x 262 with the
    caption above it, the arrows at x 424, OK and Cancel at y 328."""
    p = panel(480, 384)
    p.fill(33, 61, 419, 323, (6, 8, 14))
    p.bevel(31, 59, 421, 325, (8, 8, 12), (90, 96, 120))
    p.fill(424, 91, 453, 293, (14, 16, 24))
    p.bevel(423, 60, 454, 324, (8, 8, 12), (90, 96, 120))
    return p


KEY = (255, 0, 255)
WELL = (6, 8, 14)


def well(p, left, top, width, height):
    """A sunken dark box a control sits in."""
    p.fill(left, top, left + width, top + height, WELL)
    p.bevel(left - 1, top - 1, left + width + 1, top + height + 1, (8, 8, 12), (90, 96, 120))


def panel(width, height, wells=()):
    """A riveted metal dialog of the size with its wells (left, top, width,
    height) sunk into it."""
    p = Picture(width, height)
    metal_panel(p, 0, 0, width, height)
    rivets(p, 0, 0, width, height)
    for left, top, w, h in wells:
        well(p, left, top, w, h)
    return p


def planet(p, cx, cy, radius, lit, dark, glow):
    """A planet lit from the upper right, with a thin glowing rim."""
    for y in range(max(0, cy - radius - 3), min(p.height, cy + radius + 4)):
        for x in range(max(0, cx - radius - 3), min(p.width, cx + radius + 4)):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d <= radius:
                nx, ny = (x - cx) / radius, (y - cy) / radius
                light = max(0.0, min(1.0, 0.55 + 0.6 * nx - 0.5 * ny))
                band = 0.08 * (((y - cy) // 9) % 2)
                p.set(x, y, mix(dark, lit, max(0.0, light - band)))
            elif d <= radius + 3:
                p.set(x, y, mix(p.get(x, y), glow, (radius + 3 - d) / 3 * 0.8))


def intro_win():
    """The title picture, 1024 x 768 (stretched to the screen): the name
    over space and a planet's limb; the button panel lies over its lower
    middle, centred at (512, 576)."""
    p = space_background(1024, 768, 3107)
    planet(p, 170, 980, 430, (70, 110, 170), (4, 8, 20), (120, 170, 255))
    planet(p, 860, 150, 46, (200, 150, 110), (20, 10, 8), (255, 200, 150))
    title = "VANTOREX"
    draw_text(p, (1024 - text_width(title, 12)) // 2, 120, title, 12, (210, 222, 255), (30, 20, 70))
    tag = "TRADE  FIGHT  WANDER"
    draw_text(p, (1024 - text_width(tag, 3)) // 2, 232, tag, 3, (150, 160, 200))
    for x in range(262, 762):
        y = 270 + int(((x - 512) / 250) ** 2 * 14)
        p.set(x, y, (130, 110, 220))
    return p


def dlg_buttons():
    """The title's button panel, 220 x 300: six wells of 196 x 39 at
    x 12, y 24 + 43 (k - 1)."""
    p = panel(220, 300)
    for k in range(6):
        well(p, 12, 24 + 43 * k, 196, 39)
    return p


def logo(width, height, seed, words, small, ring):
    """An intro logo on black: a ringed emblem over the name."""
    p = Picture(width, height)
    rnd = Random(seed)
    cx, cy, r = width // 2, height // 2 - 30, 34
    for y in range(cy - r - 8, cy + r + 9):
        for x in range(cx - r - 8, cx + r + 9):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d < r - 10:
                p.set(x, y, mix(ring, (255, 255, 255), max(0.0, 1 - d / (r - 10)) * 0.6))
            elif abs(d - r) < 2.5:
                p.set(x, y, ring)
    for _ in range(40):
        p.set(rnd.next(width), rnd.next(height), (90, 90, 110))
    draw_text(p, (width - text_width(words, 4)) // 2, cy + r + 20, words, 4, (230, 230, 240), (40, 40, 60))
    draw_text(p, (width - text_width(small, 2)) // 2, cy + r + 60, small, 2, ring)
    return p


def maker_logo():
    """The maker's logo, 480 x 240 (the intro's second picture)."""
    return logo(480, 240, 11, "VANTOREX TEAM", "PRESENTS", (110, 160, 255))


def publisher_logo():
    """The publisher's logo, 480 x 240 (the intro's first picture)."""
    return logo(480, 240, 17, "LINUX EDITION", "FREE TO FLY", (255, 170, 90))


def dlg_credits():
    """The credits, 1024 x 768 (stretched to the screen): a dark pane for
    the scrolling text from (184, 154), 460 high, ending short of the middle
    where the ship portraits (460 x 300) begin, a frame for those portraits
    right of the middle, and the Close well at (808, 709)."""
    p = space_background(1024, 768, 4242, top=(6, 6, 18), bottom=(0, 0, 4))
    title = "CREDITS"
    draw_text(p, (1024 - text_width(title, 5)) // 2, 60, title, 5, (200, 214, 255), (20, 10, 50))
    for x in range(184, 500):
        for y in range(154, 614):
            p.set(x, y, mix(p.get(x, y), (0, 0, 0), 0.7))
    p.bevel(183, 153, 501, 615, (70, 78, 96), (20, 22, 30))
    p.bevel(510, 232, 974, 536, (70, 78, 96), (20, 22, 30))
    well(p, 808, 709, 196, 39)
    return p


def dlg_select_campaign():
    """The campaign choice, 700 x 400: the list at (45, 63) 260 x 264, the
    details at (335, 67) 309 x 253, OK and Cancel at (371, 344) and
    (512, 344)."""
    return panel(700, 400, [
        (45, 63, 260, 264),
        (330, 63, 320, 262),
        (371, 344, 133, 39),
        (512, 344, 133, 39),
    ])


def dlg_starting_ship():
    """The starting ship, 700 x 594: the list at (50, 72) 240 x 154; a
    see-through window (magenta) at (320, 52)-(668, 258) round (494, 155),
    where the turning model drawn before the picture shows; the description
    at (52, 266) 600 x 96; the name fields at (298, 383) and (298, 428); the
    Random buttons at (505, 376) and (505, 421); OK and Cancel at (375, 494)
    and (516, 494)."""
    p = panel(700, 594, [(50, 72, 240, 154)])
    p.bevel(318, 50, 670, 260, (8, 8, 12), (90, 96, 120))
    p.fill(320, 52, 668, 258, KEY)
    well(p, 50, 264, 604, 100)
    well(p, 298, 383, 177, 22)
    well(p, 298, 428, 177, 22)
    well(p, 505, 376, 133, 39)
    well(p, 505, 421, 133, 39)
    well(p, 375, 494, 133, 39)
    well(p, 516, 494, 133, 39)
    return p


GAME_MENU_TABLE = os.path.join(ROOT, "screens", "dlg_game_menu.h")
GAME_MENU_HEADER = "game_menu_picture.h"


def game_menu_choices():
    """How many choices the menu's button table holds: its rows placed by
    Game_Menu_Row(k), which must run 1, 2, 3 ... (Close is not one)."""
    with open(GAME_MENU_TABLE, encoding="utf-8") as f:
        text = f.read()
    table = re.search(r"kGame_Menu_Buttons\b.*?\}\);", text, re.S)
    if not table:
        sys.exit("no kGame_Menu_Buttons table in " + GAME_MENU_TABLE)
    rows = [int(n) for n in re.findall(r"Game_Menu_Row\((\d+)\)", table.group(0))]
    if not rows or rows != list(range(1, len(rows) + 1)):
        sys.exit("the game menu's rows are not numbered 1, 2, 3 ...: %s" % rows)
    return len(rows)


class GameMenu:
    """The game menu's geometry: a column of wells of 196 x 39 centred in a
    panel 240 wide, 41 apart from y 36, one a choice; 7 below the column a
    rule, then Close's well, and 21 of panel below it."""

    WIDTH = 240
    WELL_LEFT = 22
    WELL_WIDTH = 196
    WELL_HEIGHT = 39
    FIRST_TOP = 36
    PITCH = 41

    def __init__(self, choices):
        self.choices = choices
        self.close_top = self.FIRST_TOP + self.PITCH * choices + 7
        self.height = self.close_top + self.WELL_HEIGHT + 21

    def header(self):
        """screens/game_menu_picture.h: the same numbers for the game."""
        return (
            "#pragma once\n"
            "// Written by tools/make_ui_images.py with Dlg_GameMenu.bmp, from the\n"
            "// rows of kGame_Menu_Buttons: run it again after changing them.\n"
            "\n"
            "namespace vantorex::game_menu_picture {\n"
            "\n"
            "inline constexpr int kChoices = %d;  // a well each, in one column\n"
            "inline constexpr int kFirst_Top = %d;\n"
            "inline constexpr int kPitch = %d;  // from one choice's top to the next\n"
            "inline constexpr int kClose_Top = %d;  // Close's well, apart at the foot\n"
            "inline constexpr int kWidth = %d;\n"
            "inline constexpr int kHeight = %d;\n"
            "inline constexpr int kButton_Width = %d;\n"
            "\n"
            "}  // namespace vantorex::game_menu_picture\n"
            % (self.choices, self.FIRST_TOP, self.PITCH, self.close_top, self.WIDTH, self.height,
               self.WELL_WIDTH)
        ).encode("ascii")


def dlg_game_menu():
    """The game menu (GameMenu): with its seven choices 240 x 390, the wells
    at y 36 + 41 (k - 1) and Close at y 330."""
    menu = GameMenu(game_menu_choices())
    p = panel(menu.WIDTH, menu.height)
    for k in range(menu.choices):
        well(p, menu.WELL_LEFT, menu.FIRST_TOP + menu.PITCH * k, menu.WELL_WIDTH, menu.WELL_HEIGHT)
    p.fill(menu.WELL_LEFT, menu.close_top - 8, menu.WELL_LEFT + menu.WELL_WIDTH, menu.close_top - 7,
           (90, 96, 120))
    well(p, menu.WELL_LEFT, menu.close_top, menu.WELL_WIDTH, menu.WELL_HEIGHT)
    return p


def dlg_game_options():
    """The options, 400 x 542: six rows 36 apart from y 70 (four check
    boxes of 29 x 30 at x 40, then the two volume rows with arrows at x 40
    and 220), Close at (233, 452)."""
    p = panel(400, 542)
    draw_text(p, 40, 30, "OPTIONS", 2, (200, 214, 255), (10, 10, 20))
    for k in range(4):
        well(p, 40, 70 + 36 * k, 29, 30)
    for n in range(2):
        y = 70 + 36 * (n + 4)
        well(p, 40, y, 29, 30)
        well(p, 220, y, 29, 30)
    well(p, 233, 452, 133, 39)
    return p


def dlg_controls():
    """The key editor, 700 x 594: the group list at (45, 129) 200 x 304,
    eight rows 38 apart ruled under the command names, the page arrows at
    (620, 92) and (620, 440), Default and Close at (375, 494) and (516, 494).
    The key boxes are the editor's own to draw: only the rows a group fills
    get one, as wide as the key's name needs."""
    p = panel(700, 594)
    draw_text(p, 45, 40, "CONTROLS", 3, (200, 214, 255), (10, 10, 20))
    well(p, 45, 129, 200, 304)
    for r in range(8):
        y = 129 + 38 * r
        p.fill(270, y + 33, 650, y + 34, (70, 78, 96))
    well(p, 620, 92, 29, 30)
    well(p, 620, 440, 29, 30)
    well(p, 375, 494, 133, 39)
    well(p, 516, 494, 133, 39)
    return p


def dlg_load_save():
    """The save slots, 400 x 542: the heading at (43, 40), ten rows 38 apart
    from y 72, each an option of 29 x 30 at x 38 and a field of 283 x 28 at
    x 79, OK and Cancel at (90, 452) and (231, 452)."""
    p = panel(400, 542)
    for k in range(10):
        y = 72 + 38 * k
        well(p, 38, y, 29, 30)
        well(p, 79, y + 1, 283, 28)
    well(p, 90, 452, 133, 39)
    well(p, 231, 452, 133, 39)
    return p


def dlg_highscores():
    """The high scores, 600 x 520: ten two-line rows 38 apart from y 73
    on a dark pane (columns at x 81, 370 and 440), Close at (433, 454)."""
    p = panel(600, 520)
    title = "HIGH SCORES"
    draw_text(p, (600 - text_width(title, 3)) // 2, 26, title, 3, (200, 214, 255), (10, 10, 20))
    well(p, 40, 66, 520, 382)
    for i in range(10):
        # A marker bar per row, longer for the better places.
        p.fill(50, 76 + 38 * i, 50 + 20 - 2 * i, 80 + 38 * i, (120, 130, 170))
        if i:
            p.fill(44, 66 + 38 * i, 556, 67 + 38 * i, (30, 34, 48))
    well(p, 433, 454, 133, 39)
    return p


def dlg_dead():
    """The death screen, 700 x 594: a lost ship drifting by a red planet
    above y 370, the text box at (54, 382) 598 x 94, Close at (516, 494)."""
    p = space_background(700, 594, 6661, top=(10, 2, 6), bottom=(0, 0, 0))
    planet(p, 520, 210, 120, (190, 70, 50), (20, 4, 4), (255, 120, 90))
    # The wreck: a broken hull drifting, lit from the planet.
    for x in range(150, 300):
        y0 = 170 + (x - 150) // 6
        for y in range(y0, y0 + 16 - abs(x - 225) // 12):
            p.set(x, y, (60 + (x % 7) * 4, 60, 70))
    for x in range(310, 360):
        y0 = 200 + (x - 310) // 4
        for y in range(y0, y0 + 9):
            p.set(x, y, (70, 64, 72))
    title = "LOST IN SPACE"
    draw_text(p, (700 - text_width(title, 4)) // 2, 40, title, 4, (230, 190, 190), (60, 10, 10))
    metal_panel(p, 0, 370, 700, 594)
    rivets(p, 0, 370, 700, 594)
    well(p, 54, 382, 598, 94)
    well(p, 516, 494, 133, 39)
    p.bevel(0, 0, 700, 594, (120, 130, 150), (10, 12, 18))
    return p


def dlg_planet():
    """The planet screen, 700 x 594: the landscape window at (52, 81)
    596 x 280 under the planet's name, the six section toggles in two
    columns from (53, 384) and (344, 384), "Go To Area" at (54, 494) and
    "Close" at (516, 492)."""
    return panel(700, 594, [
        (52, 81, 596, 280),
        (50, 378, 600, 96),
        (54, 494, 133, 39),
        (516, 492, 133, 39),
    ])


def dlg_jobs():
    """The job centre, 700 x 594: the list at (50, 102) 604 x 376, the
    buttons at y 494 ("Map" at x 49, "Accept" at 379, "Close" at 520) and
    the jobs in progress between them."""
    return panel(700, 594, [
        (50, 102, 604, 376),
        (49, 494, 133, 39),
        (379, 494, 133, 39),
        (520, 494, 133, 39),
    ])


def dlg_mission_status():
    """The mission status, 400 x 542: the list at (37, 68) 325 x 353, the
    two filters at (36, 424) and (36, 455), "Close" at (233, 452)."""
    return panel(400, 542, [
        (37, 68, 325, 353),
        (233, 452, 133, 39),
    ])


def dlg_missions():
    """The mission text, 700 x 594: the picture box at (50, 77) 286 square,
    the text column at (344, 80) ending before the scroll arrows at x 623,
    the page arrows at (49, 494) and (80, 494), "Close" at (520, 494)."""
    p = panel(700, 594, [
        (50, 77, 286, 286),
        (344, 80, 275, 390),
    ])
    p.fill(623, 79, 651, 475, (14, 16, 24))
    well(p, 520, 494, 133, 39)
    return p


def dlg_stats():
    """The ship status, 700 x 594: the captain's column of values ending at
    x 370 with the plus buttons at (253, 246 + 31k), the ship's columns
    ending at x 561 and 647, "Close" at (522, 485). The screen draws only
    the values: each has its label here, at the left of its well, level
    with the value's capitals (the names in the larger font sit lower)."""
    p = panel(700, 594, [
        (40, 80, 336, 130),
        (40, 240, 336, 222),
        (390, 100, 262, 110),
        (390, 242, 262, 70),
        (390, 333, 262, 130),
        (522, 485, 133, 39),
    ])
    label, heading = (170, 190, 230), (200, 214, 255)
    draw_text(p, 40, 36, "SHIP STATUS", 2, heading, (20, 10, 50))
    captain = ((87, "SHIP", 7), (118, "CAPTAIN", 7), (149, "RANK", 2), (170, "EXPERIENCE", 2),
               (191, "NEXT LEVEL AT", 2))
    ratings = ("ATTACK RATING", "DEFENSE RATING", "NEGOTIATION", "HULL REGEN", "ARMOR REGEN", "SHIELDS REGEN",
               "ENERGY REGEN")
    ship = ("HULL", "ARMOR", "SHIELDS", "ENERGY", "CREW")
    motion = ("MAXIMUM SPEED", "TURN RATE", "ACCELERATION")
    resistances = ("SHIELD PIERCING", "ARMOR PIERCING", "ENERGY ABSORPTION", "CREW TOXINS", "PSYCHIC ATTACK",
                   "SPEED REDUCTION")
    rows = list(captain)
    rows += [(255 + 31 * k, text, 2) for k, text in enumerate(ratings)]
    for y, text, drop in rows:
        draw_text(p, 48, y + drop, text, 1, label)
    for top, texts in ((107, ship), (249, motion), (340, resistances)):
        for i, text in enumerate(texts):
            draw_text(p, 398, top + 21 * i + 2, text, 1, label)
    draw_text(p, 40, 226, "ATTRIBUTES", 1, heading)
    draw_text(p, 561 - text_width("NOW / MAX", 1), 90, "NOW / MAX", 1, heading)
    draw_text(p, 647 - text_width("PER SEC", 1), 90, "PER SEC", 1, heading)
    draw_text(p, 390, 228, "ENGINES", 1, heading)
    draw_text(p, 647 - text_width("RESISTANCE %", 1), 320, "RESISTANCE %", 1, heading)
    return p


def map_panel(name_well):
    """A map's control panel, 1024 x 140 at the bottom of the screen: the
    arrows in two rows at (878 + 31i, 19) and (878 + 31i, 51), the Close
    well at (873, 97)."""
    p = panel(1024, 140)
    if name_well:
        well(p, 12, 10, 300, 24)
    well(p, 873, 97, 133, 39)
    return p


def dlg_system_map():
    """The system map's panel: the system's name at (15, 13), three toggles
    at (15, 45 + 32i) with their labels beside them, four arrows at
    (878 + 31i, 19) and two at (878 + 31i, 51), Close at (873, 97)."""
    p = map_panel(True)
    for i in range(3):
        well(p, 15, 45 + 32 * i, 29, 30)
    for i in range(4):
        well(p, 878 + 31 * i, 19, 29, 30)
    for i in range(2):
        well(p, 878 + 31 * i, 51, 29, 30)
    return p


def dlg_galaxy_map():
    """The galaxy map's panel: the legend's cells at (17 + 218k, 47 + 42w),
    a 40 x 40 icon and its text, four arrows at (878 + 31i, 19), Close at
    (873, 97)."""
    p = map_panel(False)
    title = "LEGEND"
    draw_text(p, 17, 18, title, 2, (200, 214, 255), (20, 10, 50))
    for w in range(2):
        for k in range(4):
            well(p, 17 + 218 * k, 47 + 42 * w, 40, 40)
    for i in range(4):
        well(p, 878 + 31 * i, 19, 29, 30)
    return p


def dlg_ship_purchase():
    """The shipyard, 1024 x 768: the hull list at (49, 78) 206 x 199, the
    two option toggles at (128, 333) and (128, 413) with their labels, the
    hull's portrait and slots from (256, 34), the labels of the figures
    drawn at x 820 (y 94, 128, 242, 310, 346) and x 932 (y 161 .. 204), the
    description box 157 wide from (810, 394), "Purchase" at (48, 690) and
    "Close" at (833, 694)."""
    p = Picture(1024, 768)
    metal_panel(p, 0, 0, 1024, 768)
    rivets(p, 0, 0, 1024, 768)
    label = (170, 190, 230)
    well(p, 49, 78, 206, 199)
    well(p, 256, 34, 456, 700)
    for y, text in ((333, "SHOW SLOTS"), (413, "WEAPON ARCS")):
        well(p, 128, y, 29, 30)
        draw_text(p, 128 - text_width(text, 1) - 8, y + 11, text, 1, label)
    well(p, 724, 80, 270, 290)
    for y, text in ((94, "CLASS"), (128, "PRICE"), (242, "HULL"), (310, "TRADE IN"), (346, "CREDITS")):
        draw_text(p, 734, y + 3, text, 1, label)
    for y, text in ((161, "SPEED"), (175, "TURN"), (189, "ACCEL"), (204, "CREW")):
        draw_text(p, 820, y + 3, text, 1, label)
    well(p, 804, 388, 170, 300)
    well(p, 48, 690, 133, 39)
    well(p, 833, 694, 133, 39)
    return p


# ---------------------------------------------------------------- the outfitting screen

# Digits for the cargo page tabs, and a J.
FONT.update({
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
})

LABEL = (170, 186, 220)
LABEL_SHADOW = (8, 10, 20)


def label_right(p, right, y, text, scale=1):
    draw_text(p, right - text_width(text, scale), y, text, scale, LABEL, LABEL_SHADOW)


def label_centred(p, centre, y, text, scale=1):
    draw_text(p, centre - text_width(text, scale) // 2, y, text, scale, LABEL, LABEL_SHADOW)


def inventory_base():
    """The outfitting screen, 1024 x 768: the slot area 172..720 x 34..734
    (the ship's portrait at (173, 35) over it, the key to the slot boxes
    down its right side), the statistics and options
    tabs over the panel at x 722..967, the labels of the statistics whose
    values are drawn from x 888, the cargo page tabs 1 2 3 at y 416..439
    over the 6 x 6 cargo grid at (722 + 41c, 440 + 41r), "Close" at
    (833, 694)."""
    p = Picture(1024, 768)
    metal_panel(p, 0, 0, 1024, 768)
    rivets(p, 0, 0, 1024, 768)
    # The hull's picture (456 x 700, the shipyard's size) at (173, 35), and
    # beside it the key to the slot boxes: what each colour of box takes.
    well(p, 172, 34, 458, 702)
    well(p, 634, 34, 86, 702)
    label_centred(p, 677, 46, "SLOTS")
    for k, (colour, name) in enumerate(((1, "LIGHT"), (2, "HEAVY"), (3, "ENGINE"), (4, "SHIELD"), (5, "ARMOR"),
                                        (6, "HULL"))):
        edge, inside = SLOT_BOX_COLOURS[colour]
        y = 66 + 40 * k
        p.fill(640, y, 656, y + 16, inside)
        p.frame(640, y, 656, y + 16, edge)
        draw_text(p, 661, y + 5, name, 1, LABEL, LABEL_SHADOW)
        if colour in (1, 2):
            draw_text(p, 661, y + 15, "GUN", 1, LABEL, LABEL_SHADOW)
    well(p, 722, 52, 246, 24)
    label_centred(p, 783, 61, "STATS")
    label_centred(p, 906, 61, "OPTIONS")
    p.fill(844, 52, 845, 76, (60, 66, 84))
    # The statistics box reaches down to just above the cargo tabs: the
    # cargo figures are written at y 396 and their lowest row needs the
    # room inside the box's rim.
    well(p, 722, 77, 246, 336)
    rows = ("ARMOR", "SHIELD", "WEAPON", "ENGINE", "OTHER")
    for i, text in enumerate(rows):
        label_right(p, 882, 93 + 14 * i, text)
    label_right(p, 882, 165, "TOTAL")
    label_right(p, 870, 199, "SHIELDS")
    label_right(p, 870, 238, "ARMOR")
    for cx, cy in ((919, 190), (919, 229)):
        p.frame(cx - 36, cy - 8, cx + 36, cy + 26, (60, 70, 96))
    label_right(p, 882, 271, "HULL")
    label_right(p, 882, 294, "ENERGY")
    label_right(p, 882, 321, "SPEED")
    label_right(p, 882, 335, "TURN")
    label_right(p, 882, 349, "ACCEL")
    label_right(p, 882, 374, "CREDITS")
    label_right(p, 840, 398, "CARGO")
    for k in range(3):
        well(p, 722 + 82 * k, 416, 81, 24)
        label_centred(p, 762 + 82 * k, 425, str(k + 1))
    for r in range(6):
        for c in range(6):
            well(p, 722 + 41 * c, 440 + 41 * r, 40, 40)
    well(p, 833, 694, 133, 39)
    return p


def dlg_inventory_spacedock():
    """At a spacedock: the store's title at (49, 31), the category list at
    (49, 76) 122 x 216, its 27 cells in three columns at (48 + 41i,
    316 + 41j) and "Repair" at (48, 696)."""
    p = inventory_base()
    well(p, 49, 76, 122, 216)
    for j in range(9):
        for i in range(3):
            well(p, 48 + 41 * i, 316 + 41 * j, 40, 40)
    well(p, 48, 696, 133, 39)
    return p


def dlg_inventory_jettison():
    """In flight: 45 jettison cells in three columns from (48, 70); what
    they hold floats out into space when the screen closes."""
    p = inventory_base()
    draw_text(p, 48, 44, "JETTISON", 2, (200, 214, 255), (20, 10, 50))
    for j in range(15):
        for i in range(3):
            well(p, 48 + 41 * i, 70 + 41 * j, 40, 40)
    return p


def dlg_inventory_enemy():
    """A target's inventory: the name at (49, 31) and nothing else on the
    left."""
    return inventory_base()


def dlg_inventory_display_opt():
    """The display options panel, 247 x 340 drawn at (721, 51): the tab row
    with "OPTIONS" lit, and the labels of the nine options left of their
    toggles at (213, 43 + 32(k - 1)), 8 lower from the fifth."""
    p = Picture(247, 340)
    metal_panel(p, 0, 0, 247, 340)
    well(p, 1, 1, 245, 24)
    label_centred(p, 62, 10, "STATS")
    p.fill(124, 1, 246, 25, (36, 44, 70))
    draw_text(p, 185 - text_width("OPTIONS", 1) // 2, 10, "OPTIONS", 1, (255, 255, 255), LABEL_SHADOW)
    labels = ("ARMOR SHIELD", "ENGINE", "WEAPONS", "HULL", "TONNAGE", "DAMAGE", "ARCS", "ENERGY", "PRIORITY")
    for k, text in enumerate(labels):
        y = 43 + 32 * k + (8 if k >= 4 else 0)
        well(p, 213, y, 29, 30)
        label_right(p, 205, y + 12, text)
    p.fill(12, 43 + 32 * 4 - 2, 235, 43 + 32 * 4 - 1, (60, 66, 84))
    return p


def report_win():
    """The component popup's window, 256 x 256; its bottom 36 rows repeat
    for taller boxes, so they hold only the sides and the bottom edge."""
    p = Picture(256, 256)
    for y in range(256):
        for x in range(256):
            p.set(x, y, (10, 14, 30))
    p.bevel(0, 0, 256, 256, (120, 130, 170), (30, 34, 50))
    p.bevel(1, 1, 255, 255, (70, 78, 110), (16, 18, 30))
    p.fill(8, 24, 248, 25, (60, 70, 110))
    return p


def dlg_repair_options():
    """The repair options, 400 x 542: the two option toggles of 29 x 30 at
    (40, 70) and (40, 106), whose labels and costs the code draws beside
    them (from x 80 and x 290), "OK" at (92, 452) and "Cancel" at (233, 452)."""
    p = Picture(400, 542)
    metal_panel(p, 0, 0, 400, 542)
    rivets(p, 0, 0, 400, 542)
    draw_text(p, 40, 30, "REPAIRS", 2, (200, 214, 255), (10, 10, 20))
    for k in range(2):
        y = 70 + 36 * k
        well(p, 40, y, 29, 30)
        well(p, 76, y + 2, 300, 26)
    well(p, 92, 452, 133, 39)
    well(p, 233, 452, 133, 39)
    return p


PICTURES = [
    ("Dlg_Startup.bmp", dlg_startup),
    ("Dlg_DisplaySettings.bmp", dlg_display_settings),
    ("Dlg_Base.bmp", dlg_base),
    ("IntroWin.bmp", intro_win),
    ("Dlg_Buttons.bmp", dlg_buttons),
    ("Brundell.bmp", maker_logo),
    ("Tessaly.bmp", publisher_logo),
    ("Dlg_Credits.bmp", dlg_credits),
    ("Dlg_SelectCampaign.bmp", dlg_select_campaign),
    ("Dlg_StartingShip.bmp", dlg_starting_ship),
    ("Dlg_GameMenu.bmp", dlg_game_menu),
    ("Dlg_GameOptions.bmp", dlg_game_options),
    ("Dlg_Controls.bmp", dlg_controls),
    ("Dlg_LoadSave.bmp", dlg_load_save),
    ("Dlg_Highscores.bmp", dlg_highscores),
    ("Dlg_Dead.bmp", dlg_dead),
    ("Dlg_Planet.bmp", dlg_planet),
    ("Dlg_Jobs.bmp", dlg_jobs),
    ("Dlg_MissionStatus.bmp", dlg_mission_status),
    ("Dlg_Missions.bmp", dlg_missions),
    ("Dlg_Stats.bmp", dlg_stats),
    ("Dlg_SystemMap.bmp", dlg_system_map),
    ("Dlg_GalaxyMap.bmp", dlg_galaxy_map),
    ("Dlg_ShipPurchase.bmp", dlg_ship_purchase),
    ("Dlg_Inventory_Spacedock.bmp", dlg_inventory_spacedock),
    ("Dlg_Inventory_Jettison.bmp", dlg_inventory_jettison),
    ("Dlg_Inventory_Enemy.bmp", dlg_inventory_enemy),
    ("Dlg_Inventory_DisplayOpt.bmp", dlg_inventory_display_opt),
    ("ReportWin.bmp", report_win),
    ("Dlg_RepairOptions.bmp", dlg_repair_options),
]


def main():
    args = sys.argv[1:]
    check = "--check" in args
    out = UI_FOLDER
    if "--out" in args:
        out = args[args.index("--out") + 1]
    changed = []
    outputs = [(os.path.join(out, name), make().bmp) for name, make in PICTURES]
    header_folder = os.path.join(ROOT, "screens") if out == UI_FOLDER else out
    outputs.append((os.path.join(header_folder, GAME_MENU_HEADER), GameMenu(game_menu_choices()).header))
    for path, make in outputs:
        data = make()
        name = os.path.basename(path)
        old = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                old = f.read()
        if old == data:
            continue
        changed.append(name)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            print("wrote:", os.path.relpath(path, ROOT) if out == UI_FOLDER else path)
    if check and changed:
        print("would change: " + ", ".join(changed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

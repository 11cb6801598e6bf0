#!/usr/bin/env python3
"""Writes the game's interface bitmaps into content/Images/UI/.

The button sheets, the arrow buttons, the big icon buttons, the sheet of
miscellaneous pieces (cursor, bars, markers, radar symbols, the weapon-arc
diagram), the slot boxes of each kind, the static noise, the HUD overlay, the
fighter orders panel and the backgrounds of the message and progress boxes. Every picture is drawn here from simple shapes,
so the output is the same byte for byte on every run. Magenta (255, 0, 255)
is the transparent colour; the radar shapes lie on pure black instead,
because the radar draws them keyed black.

    make_ui_bitmaps.py            write into content/Images/UI/
    make_ui_bitmaps.py --out DIR  write into DIR
    make_ui_bitmaps.py --check    report files that differ from the output
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picture  # noqa: E402
from picture import mix  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
UI_FOLDER = os.path.join(HERE, "..", "content", "Images", "UI")

KEY = (255, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def Picture(width, height, fill=KEY):
    """The interface pictures start in the transparent key colour."""
    return picture.Picture(width, height, fill)


def scale(c, f):
    return tuple(max(0, min(255, int(round(v * f)))) for v in c)


def never_key(c):
    """Keeps a drawn colour from turning transparent by accident."""
    return (254, 0, 254) if c == KEY else c


def bevel_panel(pic, left, top, width, height, face, light, dark, sunken=False, corner=2):
    """A bevelled plate with a vertical gradient; corners cut to the key."""
    right, bottom = left + width, top + height
    for y in range(top, bottom):
        t = (y - top) / max(height - 1, 1)
        shade = mix(scale(face, 1.18), scale(face, 0.78), t) if not sunken else mix(scale(face, 0.7), scale(face, 1.0), t)
        pic.fill(left, y, right, y + 1, never_key(shade))
    hi, lo = (dark, light) if sunken else (light, dark)
    for x in range(left, right):
        pic.put(x, top, hi)
        pic.put(x, top + 1, mix(hi, face, 0.5))
        pic.put(x, bottom - 1, lo)
        pic.put(x, bottom - 2, mix(lo, face, 0.5))
    for y in range(top, bottom):
        pic.put(left, y, hi)
        pic.put(left + 1, y, mix(hi, face, 0.5))
        pic.put(right - 1, y, lo)
        pic.put(right - 2, y, mix(lo, face, 0.5))
    for i in range(corner):
        for j in range(corner - i):
            pic.put(left + i, top + j, KEY)
            pic.put(right - 1 - i, top + j, KEY)
            pic.put(left + i, bottom - 1 - j, KEY)
            pic.put(right - 1 - i, bottom - 1 - j, KEY)


# The four states of every button sheet, one row each.
STATE_FACES = [
    ((120, 128, 140), (220, 226, 235), (40, 44, 52), False),   # normal
    ((120, 150, 190), (225, 238, 255), (36, 48, 70), False),   # mouse over
    ((86, 96, 110), (200, 208, 220), (24, 26, 32), True),      # pressed
    ((80, 80, 84), (128, 128, 132), (48, 48, 50), False),      # disabled
]


def button_sheet(cell_w, cell_h, frames, decorate=None):
    pic = Picture(cell_w * frames, cell_h * 4)
    for row, (face, light, dark, sunken) in enumerate(STATE_FACES):
        for frame in range(frames):
            left, top = frame * cell_w, row * cell_h
            bevel_panel(pic, left, top, cell_w, cell_h, face, light, dark, sunken, corner=3)
            if decorate:
                decorate(pic, left, top, cell_w, cell_h, frame, row)
    return pic


def groove(pic, left, top, cell_w, cell_h, frame, row):
    """Two engraved lines near the ends of a caption button."""
    dark = (60, 64, 72) if row != 3 else (64, 64, 66)
    for x in (left + 8, left + cell_w - 10):
        for y in range(top + 9, top + cell_h - 9):
            pic.put(x, y, dark)
            pic.put(x + 1, y, scale(dark, 2.6))


def lamp_groove(pic, left, top, cell_w, cell_h, frame, row):
    """The long caption buttons (the HUD's "Shuttle Over" among them): a
    green lamp lit at each end while the button can be used; the disabled
    plate is dark, hatched, and its lamps are out, so that a button that
    can be pressed is told from one that cannot at a glance."""
    if row == 3:
        pic.fill(left + 3, top + 3, left + cell_w - 3, top + cell_h - 3, (44, 44, 48))
        for y in range(top + 3, top + cell_h - 3):
            for x in range(left + 3, left + cell_w - 3):
                if (x - left + y - top) % 6 < 2:
                    pic.put(x, y, (60, 60, 64))
    lit = [(70, 235, 110), (120, 255, 150), (60, 200, 95)]
    for cx in (left + 12, left + cell_w - 13):
        cy = top + cell_h // 2
        disc(pic, cx + 0.5, cy + 0.5, 6.6, (24, 26, 30))
        if row == 3:
            disc(pic, cx + 0.5, cy + 0.5, 5.0, (40, 46, 42))
        else:
            disc(pic, cx + 0.5, cy + 0.5, 5.2, lit[row])
            disc(pic, cx - 1.0, cy - 1.0, 1.6, (225, 255, 235))


def triangle(pic, cx, cy, size, pointing_up, colour):
    for i in range(size):
        y = cy - size // 2 + i if pointing_up else cy + size // 2 - i
        for x in range(cx - i, cx + i + 1):
            pic.put(x, y, colour)


def side_triangle(pic, cx, cy, size, pointing_left, colour):
    for i in range(size):
        x = cx - size // 2 + i if pointing_left else cx + size // 2 - i
        for y in range(cy - i, cy + i + 1):
            pic.put(x, y, colour)


# The small square buttons, one frame a column: 0 up, 1 down, 2 a checked
# box, 3 unused, 4 an empty box, 5 left, 6 right, 7 plus, 8 minus.
ARROW_FRAMES = 9


def arrow_decoration(pic, left, top, cell_w, cell_h, frame, row):
    colour = [(235, 240, 250), (255, 255, 255), (200, 210, 225), (120, 120, 124)][row]
    shift = 1 if row == 2 else 0
    cx, cy = left + 14 + shift, top + 15 + shift
    if frame in (0, 1):
        triangle(pic, cx, cy, 8, frame == 0, colour)
    elif frame in (2, 4):
        pic.frame(cx - 7, cy - 7, cx + 8, cy + 8, colour)
        if frame == 2:
            pic.fill(cx - 4, cy - 4, cx + 5, cy + 5, (90, 220, 120) if row != 3 else colour)
    elif frame in (5, 6):
        side_triangle(pic, cx, cy, 8, frame == 5, colour)
    elif frame in (7, 8):
        pic.fill(cx - 6, cy - 1, cx + 7, cy + 2, colour)
        if frame == 7:
            pic.fill(cx - 1, cy - 6, cx + 2, cy + 7, colour)


# The six HUD buttons, one frame a column, each a picture of what it opens:
# 0 the game menu, 1 the galaxy map, 2 the system map, 3 the mission status,
# 4 the ship's hold, 5 the ship status; 6 the mission status with new
# missions to read, 7 the ship status with command points to spend (both
# with an amber mark that asks to be opened).
ICON_SHAPES = ["menu", "galaxy", "system", "missions", "hold", "status", "missions_new", "status_points"]

AMBER = [(255, 196, 40), (255, 220, 90), (235, 180, 40), (150, 140, 110)]


def line(pic, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        pic.put(int(round(x0 + (x1 - x0) * i / steps)), int(round(y0 + (y1 - y0) * i / steps)), colour)


def ship_outline(pic, cx, cy, colour):
    """A ship seen from above, nose up: a slender hull, swept wings, two
    engine pods at the stern."""
    for i in range(17):
        half = min(2, i // 3)
        pic.fill(cx - half, cy - 9 + i, cx + half + 1, cy - 8 + i, colour)
    for i in range(7):
        pic.fill(cx - 2 - i, cy + i, cx - 2, cy + 1 + i, colour)
        pic.fill(cx + 3, cy + i, cx + 3 + i, cy + 1 + i, colour)
    for x in (cx - 6, cx + 5):
        pic.fill(x, cy + 5, x + 2, cy + 9, colour)


def document(pic, cx, cy, colour):
    """A sheet with a folded corner and lines of writing."""
    left, top, right, bottom = cx - 8, cy - 11, cx + 8, cy + 11
    pic.fill(left, top, right - 5, top + 1, colour)
    pic.fill(left, top, left + 1, bottom, colour)
    pic.fill(left, bottom - 1, right, bottom, colour)
    pic.fill(right - 1, top + 5, right, bottom, colour)
    line(pic, right - 5, top, right - 1, top + 4, colour)
    pic.fill(right - 5, top, right - 4, top + 5, colour)
    pic.fill(right - 5, top + 4, right, top + 5, colour)
    for y in (top + 8, top + 12, top + 16):
        pic.fill(left + 3, y, right - 3, y + 2, colour)


def badge(pic, cx, cy, row, plus):
    """An amber mark in the top right corner: "!" for news, "+" for points."""
    colour = AMBER[row]
    disc(pic, cx + 0.5, cy + 0.5, 6, colour)
    ink = (40, 30, 10)
    if plus:
        pic.fill(cx - 3, cy, cx + 4, cy + 1, ink)
        pic.fill(cx, cy - 3, cx + 1, cy + 4, ink)
    else:
        pic.fill(cx, cy - 4, cx + 1, cy + 2, ink)
        pic.put(cx, cy + 3, ink)


def icon_decoration(pic, left, top, cell_w, cell_h, frame, row):
    colour = [(230, 236, 245), (255, 255, 255), (190, 200, 215), (118, 118, 122)][row]
    cx, cy = left + 21 + (1 if row == 2 else 0), top + 25 + (1 if row == 2 else 0)
    shape = ICON_SHAPES[frame]
    if shape == "menu":
        for y in (cy - 8, cy - 1, cy + 6):
            pic.fill(cx - 10, y, cx + 11, y + 3, colour)
    elif shape == "galaxy":
        stars = [(cx - 10, cy - 7), (cx + 1, cy - 11), (cx + 10, cy - 2), (cx - 4, cy + 3), (cx + 6, cy + 10),
                 (cx - 11, cy + 10)]
        for a, b in ((0, 1), (1, 2), (0, 3), (3, 2), (3, 4), (3, 5)):
            line(pic, *stars[a], *stars[b], scale(colour, 0.6))
        for x, y in stars:
            pic.fill(x - 1, y - 1, x + 2, y + 2, colour)
    elif shape == "system":
        disc(pic, cx + 0.5, cy + 0.5, 3.5, colour)
        circle(pic, cx + 0.5, cy + 0.5, 8.5, scale(colour, 0.7))
        circle(pic, cx + 0.5, cy + 0.5, 13.5, scale(colour, 0.7))
        disc(pic, cx + 6.5, cy - 5.5, 2.2, colour)
        disc(pic, cx - 12.5, cy + 4.5, 2.2, colour)
    elif shape in ("missions", "missions_new"):
        document(pic, cx - (2 if shape == "missions_new" else 0), cy + 1, colour)
        if shape == "missions_new":
            badge(pic, cx + 9, cy - 11, row, False)
    elif shape == "hold":
        pic.frame(cx - 11, cy - 10, cx + 12, cy + 11, colour)
        pic.fill(cx - 11, cy - 1, cx + 12, cy + 1, colour)
        pic.fill(cx, cy - 10, cx + 1, cy + 11, colour)
        for x0, y0 in ((cx - 8, cy - 7), (cx + 3, cy - 7), (cx - 8, cy + 3), (cx + 3, cy + 3)):
            pic.fill(x0, y0, x0 + 6, y0 + 5, scale(colour, 0.55))
    elif shape in ("status", "status_points"):
        ship_outline(pic, cx - 4, cy - 2, colour)
        for k, length in enumerate((9, 6, 11)):
            pic.fill(cx + 5, cy - 8 + 5 * k, cx + 5 + length, cy - 6 + 5 * k, colour)
        pic.frame(cx - 12, cy + 9, cx + 13, cy + 13, colour)
        pic.fill(cx - 11, cy + 10, cx + 6, cy + 12, colour)
        if shape == "status_points":
            badge(pic, cx + 10, cy - 14, row, True)


# ---- The sheet of miscellaneous pieces

def cursor(pic, left, top):
    """An arrow pointer with a dark outline, hot spot at the top left."""
    outline, body = (16, 20, 28), (235, 240, 250)
    for y in range(18):
        width = y + 1 if y < 12 else max(13 - 2 * (y - 11), 3)
        for x in range(width):
            edge = x == 0 or x == width - 1 or y == 17
            pic.put(left + 1 + x, top + 1 + y, outline if edge else body)
    # The tail.
    for y in range(12, 24):
        for x in range(6 + (y - 12) // 2, 9 + (y - 12) // 2):
            pic.put(left + x, top + y, body)
        pic.put(left + 5 + (y - 12) // 2, top + y, outline)
        pic.put(left + 9 + (y - 12) // 2, top + y, outline)


def sector_cell(pic, left, top, k):
    """Sector k of the arc diagram (22.5 degrees from k * 22.5, clockwise from forward)."""
    fill = (210, 60, 40)
    edge = (255, 150, 90)
    a0, a1 = k * 22.5, (k + 1) * 22.5
    for y in range(24):
        for x in range(24):
            dx, dy = x + 0.5 - 12, 12 - (y + 0.5)
            r = math.hypot(dx, dy)
            if r > 11 or r < 1:
                continue
            a = math.degrees(math.atan2(dx, dy)) % 360
            if a0 <= a < a1:
                pic.put(left + x, top + y, edge if r > 9.6 else fill)


def circle(pic, cx, cy, radius, colour, thickness=1.0):
    for y in range(int(cy - radius - 2), int(cy + radius + 3)):
        for x in range(int(cx - radius - 2), int(cx + radius + 3)):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if radius - thickness <= d <= radius:
                pic.put(x, y, colour)


def disc(pic, cx, cy, radius, colour):
    for y in range(int(cy - radius - 1), int(cy + radius + 2)):
        for x in range(int(cx - radius - 1), int(cx + radius + 2)):
            if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius:
                pic.put(x, y, colour)


# Direction cells of the radar arrows: the heading each cell shows, in
# degrees (a heading h points along (-sin h, cos h), so 90 points left).
ARROW_HEADINGS = [0, 270, 180, 90, 45, 315, 225, 135]
# Rows: own ship, hostile target, neutral, hostile.
ARROW_COLOURS = [(60, 230, 90), (255, 80, 40), (230, 230, 120), (200, 40, 40)]


def radar_arrow(pic, left, top, heading, colour):
    h = math.radians(heading)
    fx, fy = -math.sin(h), -math.cos(h)  # forward on the screen (y down)
    sx, sy = -fy, fx
    cx, cy = 4.5, 6.0 - 0.5
    tip = (cx + fx * 4.0, cy + fy * 4.0)
    back_l = (cx - fx * 2.8 + sx * 3.0, cy - fy * 2.8 + sy * 3.0)
    back_r = (cx - fx * 2.8 - sx * 3.0, cy - fy * 2.8 - sy * 3.0)

    def inside(px, py):
        def side(a, b):
            return (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0])
        s1, s2, s3 = side(tip, back_l), side(back_l, back_r), side(back_r, tip)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)

    for y in range(10):
        for x in range(9):
            if inside(x + 0.5, y + 0.5):
                pic.put(left + x, top + y, colour)


def misc_backgrounds():
    pic = Picture(256, 244)
    cursor(pic, 42, 0)
    # Report bar (0,42)-(121,65).
    bevel_panel(pic, 0, 42, 121, 23, (40, 70, 110), (140, 180, 230), (10, 20, 40), corner=2)
    # Speed-bar frame (106,1)-(255,20): an open frame around the bar.
    pic.frame(106, 1, 255, 20, (150, 170, 190))
    pic.frame(107, 2, 254, 19, (60, 70, 84))
    for x in range(110, 252, 12):
        pic.put(x, 18, (150, 170, 190))
    # Tab highlight (122,22)-(201,43).
    pic.frame(122, 22, 201, 43, (120, 200, 255))
    pic.frame(123, 23, 200, 42, (60, 120, 180))
    # Speed markers: pointing down above the bar, up below it.
    for i in range(4):
        pic.fill(161 + i, 121 + i, 168 - i, 122 + i, (255, 220, 60))
        pic.fill(161 + 3 - i, 126 + i, 168 - 3 + i, 127 + i, (255, 220, 60))
    # Radar shapes on black: 20 x 20 at (190, 92 + 20s), 40 x 40 at (215, 32 + 40s).
    pic.fill(190, 92, 210, 152, BLACK)
    pic.fill(215, 32, 255, 152, BLACK)
    shape_colour = (200, 220, 255)
    for size, left, first_top in ((20, 190, 92), (40, 215, 32)):
        for s in range(3):
            top = first_top + size * s
            c = size / 2.0
            if s == 0:  # generic: a small filled disc
                disc(pic, left + c, top + c, size * 0.18, shape_colour)
            elif s == 1:  # planet: a disc with a ring
                disc(pic, left + c, top + c, size * 0.28, (120, 180, 255))
                circle(pic, left + c, top + c, size * 0.45, shape_colour, 1.2)
            else:  # warp point: a diamond outline with a centre
                r = int(size * 0.42)
                for i in range(r + 1):
                    for dx, dy in ((i, r - i), (-i, r - i), (i, i - r), (-i, i - r)):
                        pic.put(int(left + c) + dx, int(top + c) + dy, (180, 120, 255))
                disc(pic, left + c, top + c, size * 0.1, (180, 120, 255))
    # Style-5 buttons: 23 x 14 from (121,148), two frames, four state rows.
    for row, (face, light, dark, sunken) in enumerate(STATE_FACES):
        for frame in range(2):
            left, top = 121 + 23 * frame, 148 + 14 * row
            bevel_panel(pic, left, top, 23, 14, face, light, dark, sunken, corner=1)
            mark = (235, 240, 250) if row != 3 else (120, 120, 124)
            if frame == 0:  # minus
                pic.fill(left + 7, top + 6, left + 16, top + 8, mark)
            else:  # plus
                pic.fill(left + 7, top + 6, left + 16, top + 8, mark)
                pic.fill(left + 10, top + 3, left + 13, top + 11, mark)
    # Radar arrows 9 x 10 at (170 + 9d, 180 + 10r).
    for r, colour in enumerate(ARROW_COLOURS):
        for d, heading in enumerate(ARROW_HEADINGS):
            radar_arrow(pic, 170 + 9 * d, 180 + 10 * r, heading, colour)
    # Compass frame (121,221)-(251,241): open middle, a centre mark.
    pic.fill(121, 221, 251, 223, (150, 170, 190))
    pic.fill(121, 239, 251, 241, (150, 170, 190))
    pic.fill(121, 221, 123, 241, (150, 170, 190))
    pic.fill(249, 221, 251, 241, (150, 170, 190))
    pic.fill(121 + 64, 221, 121 + 66, 227, (255, 220, 60))
    pic.fill(121 + 64, 235, 121 + 66, 241, (255, 220, 60))
    # Weapon-arc sectors, the base and the overlay.
    for k in range(16):
        sector_cell(pic, 24 * (k % 4), 148 + 24 * (k // 4), k)
    circle(pic, 96 + 12, 220 + 12, 11.5, (110, 120, 130), 1.3)
    disc(pic, 96 + 12, 220 + 12, 10.2, (30, 34, 40))
    for k in range(0, 16, 4):  # ticks every 90 degrees on the overlay
        a = math.radians(k * 22.5)
        for rr in (9.5, 10.5, 11.5):
            pic.put(int(96 + 12 + rr * math.sin(a)), int(196 + 12 - rr * math.cos(a)), (220, 230, 240))
    for i in range(6):  # the ship, pointing forward
        pic.fill(96 + 12 - i // 2, 196 + 9 + i, 96 + 13 + i // 2, 196 + 10 + i, (230, 236, 245))
    galaxy_map_pieces(pic)
    return pic


# The galaxy map's colours by quadrant system type and link type (1 .. 8).
GALAXY_TYPE_COLOURS = [(80, 130, 255), (90, 220, 90), (235, 60, 60), (240, 220, 70),
                       (180, 100, 230), (170, 120, 70), (245, 150, 50), (40, 130, 70)]
GALAXY_LINK_COLOURS = [(75, 116, 236), (116, 236, 75), (235, 48, 74), (236, 234, 75),
                       (192, 119, 182), (195, 151, 125), (238, 166, 82), (145, 179, 141)]
FRAME_GOLD = (255, 210, 70)


def galaxy_map_pieces(pic):
    """The galaxy map's parts of the sheet: the 40 x 40 system icons by type
    at (40 ((t - 1) mod 4), 67 or 107), the 12 x 12 link markers from (161, 67),
    and the four 14 x 14 corners that frame the current system from (161, 92)."""
    for t, colour in enumerate(GALAXY_TYPE_COLOURS):
        left, top = 40 * (t % 4), 67 if t < 4 else 107
        disc(pic, left + 20, top + 20, 11.5, scale(colour, 0.55))
        disc(pic, left + 20, top + 20, 9.5, colour)
        disc(pic, left + 17, top + 17, 3.0, mix(colour, WHITE, 0.6))
    for k, colour in enumerate(GALAXY_LINK_COLOURS):
        left, top = 161 + 12 * (k % 4), 67 if k < 4 else 79
        disc(pic, left + 6, top + 6, 5.0, scale(colour, 0.6))
        disc(pic, left + 6, top + 6, 3.6, colour)
    # Each corner is an L of 3-pixel bars along its own two outer edges.
    for left, top, right_side, bottom_side in ((161, 92, False, False), (175, 92, True, False),
                                               (161, 106, False, True), (175, 106, True, True)):
        x0 = left + 11 if right_side else left
        y0 = top + 11 if bottom_side else top
        pic.fill(left, y0, left + 14, y0 + 3, FRAME_GOLD)
        pic.fill(x0, top, x0 + 3, top + 14, FRAME_GOLD)


# Edge and inside of each slot box, by "Comp Box Color Index".
SLOT_BOX_COLOURS = [((110, 120, 135), (30, 34, 42)), ((235, 110, 80), (52, 22, 20)), ((255, 70, 60), (60, 16, 16)),
                    ((70, 200, 220), (16, 44, 52)), ((90, 140, 255), (18, 28, 64)), ((230, 190, 80), (56, 44, 16)),
                    ((90, 220, 110), (18, 50, 26))]


def component_boxes():
    """Slot boxes 42 x 42 in a row, one per "Comp Box Color Index": 0 a
    plain box, then the kinds of slot the sample layouts use, each edged in
    the colour its components' pictures are tinted with (see
    make_content_images.py): 1 light weapon, 2 heavy weapon, 3 engine,
    4 shield, 5 armor, 6 hull. A heavy weapon's box has a double edge."""
    edges = SLOT_BOX_COLOURS
    pic = Picture(42 * len(edges), 42)
    for n, (edge, inside) in enumerate(edges):
        left = 42 * n
        pic.fill(left, 0, left + 42, 42, inside)
        pic.frame(left, 0, left + 42, 42, edge)
        pic.frame(left + 1, 1, left + 41, 41, scale(edge, 0.6))
        if n == 2:
            pic.frame(left + 3, 3, left + 39, 39, edge)
        for corner_x, corner_y in ((0, 0), (41, 0), (0, 41), (41, 41)):
            pic.put(left + corner_x, corner_y, KEY)
    return pic


def display_static():
    """256 x 256 grey noise from a fixed linear congruential sequence."""
    pic = Picture(256, 256, BLACK)
    state = 12345
    for y in range(256):
        for x in range(256):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            v = 30 + (state >> 16) % 170
            if y % 3 == 0:
                v = v * 3 // 4
            pic.put(x, y, (v, v, min(255, v + 12)))
    return pic


# Where the HUD's pieces lie on the overlay: the same offsets as the sample
# HUD settings (Data/HUDSettings.txt).
HUD_RADAR = (12, 36)
HUD_COMPASS = (447, 6)
HUD_BANKS = [(318, 61), (352, 61), (386, 61), (420, 61)]
HUD_COMPS = (307, 104)
HUD_SPEED = (567, 152)
HUD_ENERGY = (560, 62)
HUD_CREW = (560, 84)
HUD_READOUTS = [(150, 36), (722, 36)]
HUD_READOUT_SIZE = (146, 135)
HUD_BUTTONS = [(884, 8), (930, 8), (976, 8), (884, 60), (930, 60), (976, 60)]
HUD_SHUTTLE = (307, 153)
HUD_FIGHTERS = (872, 110)

WELL = (10, 14, 20)
WELL_EDGE = (70, 84, 104)


def well(pic, left, top, right, bottom):
    """A sunken, opaque hole of the panel for an instrument."""
    pic.fill(left, top, right, bottom, WELL)
    pic.frame(left - 1, top - 1, right + 1, bottom + 1, WELL_EDGE)


def control_win():
    """The HUD overlay, 1024 x 200: a bevelled console along the bottom with
    a raised tab for the compass, and opaque wells for every instrument. The
    radar and compass wells are copied as backgrounds, so they hold no key."""
    pic = Picture(1024, 200)
    face, light, dark = (44, 52, 64), (130, 146, 168), (14, 16, 20)
    bevel_panel(pic, 0, 28, 1024, 172, face, light, dark, corner=8)
    bevel_panel(pic, 430, 0, 164, 40, face, light, dark, corner=6)
    pic.fill(432, 28, 592, 31, never_key(scale(face, 1.1)))
    # Radar: rings and a cross on the dark well, the static's border round it.
    rx, ry = HUD_RADAR
    well(pic, rx - 2, ry - 2, rx + 129, ry + 129)
    pic.fill(rx, ry, rx + 127, ry + 127, (6, 16, 12))
    cx, cy = rx + 63.5, ry + 63.5
    for radius in (21, 42, 63):
        circle(pic, cx, cy, radius, (24, 60, 44), 1.0)
    pic.fill(rx + 63, ry, rx + 64, ry + 127, (20, 48, 36))
    pic.fill(rx, ry + 63, rx + 127, ry + 64, (20, 48, 36))
    # Compass tape.
    kx, ky = HUD_COMPASS
    well(pic, kx, ky, kx + 130, ky + 20)
    # Read-outs.
    for x, y in HUD_READOUTS:
        w, h = HUD_READOUT_SIZE
        well(pic, x, y, x + w, y + h)
    # Weapon banks.
    for x, y in HUD_BANKS:
        well(pic, x, y, x + 32, y + 32)
        pic.frame(x, y, x + 32, y + 32, (40, 48, 60))
    # Usable components: ten 40 x 40 places, 41 apart.
    x0, y0 = HUD_COMPS
    for i in range(10):
        well(pic, x0 + 41 * i, y0, x0 + 41 * i + 40, y0 + 40)
    # Energy and crew troughs: 35 unlit segments each.
    for (x, y), unlit in ((HUD_ENERGY, (24, 24, 60)), (HUD_CREW, (60, 24, 60))):
        well(pic, x + 2, y + 2, x + 145, y + 17)
        for j in range(35):
            pic.fill(x + 4 + 4 * j, y + 4, x + 7 + 4 * j, y + 15, unlit)
    # Speed trough under its frame.
    sx, sy = HUD_SPEED
    well(pic, sx + 1, sy + 1, sx + 148, sy + 18)
    # Each bar's name on the console at its left, level with its middle.
    from make_ui_images import draw_text, text_width
    for (x, y), text in ((HUD_ENERGY, "ENERGY"), (HUD_CREW, "CREW"), (HUD_SPEED, "SPEED")):
        draw_text(pic, x - 6 - text_width(text, 1), y + 6, text, 1, (170, 190, 230))
    # The stardate plate, the main buttons' and the shuttle button's seats.
    well(pic, 462, 26, 562, 54)
    for x, y in HUD_BUTTONS:
        pic.frame(x - 1, y - 1, x + 44, y + 51, (24, 28, 36))
    # The "Shuttle Over" button is 196 x 39.
    pic.frame(HUD_SHUTTLE[0] - 1, HUD_SHUTTLE[1] - 1, HUD_SHUTTLE[0] + 197, HUD_SHUTTLE[1] + 40, (24, 28, 36))
    return pic


def fighter_control():
    """The fighter orders panel, 152 x 89: five order lines of 138 x 15."""
    pic = Picture(152, 89)
    bevel_panel(pic, 0, 0, 152, 89, (40, 46, 70), (140, 150, 200), (12, 14, 24), corner=4)
    for i in range(5):
        top = 7 + 15 * i
        pic.fill(7, top, 145, top + 16, (18, 20, 34))
        pic.frame(7, top, 145, top + 16, (70, 80, 120))
    return pic


def dialog_panel(width, height, title_height):
    """A dark panel with a bevelled rim and cut corners."""
    pic = Picture(width, height)
    bevel_panel(pic, 0, 0, width, height, (46, 54, 66), (150, 165, 185), (12, 14, 18), corner=6)
    pic.fill(6, 6, width - 6, height - 6, (22, 28, 36))
    pic.frame(6, 6, width - 6, height - 6, (80, 95, 115))
    pic.fill(7, 7, width - 7, 7 + title_height, (34, 48, 70))
    pic.fill(7, 7 + title_height, width - 7, 8 + title_height, (90, 120, 160))
    return pic


def dlg_message():
    """The message box's picture, which the difficulty choice shares: the
    heading band at the top, a plain plate where the message's text or the
    four difficulty buttons lie (neither fits a frame of the other's), and
    a sunken slot under the bottom button at (25, 237) 196 x 39 that both
    have."""
    pic = dialog_panel(246, 309, 40)
    pic.fill(23, 235, 223, 278, (12, 14, 18))
    pic.frame(23, 235, 223, 278, (60, 72, 90))
    return pic


def dlg_progress():
    pic = dialog_panel(348, 214, 26)
    # The text box (38,40) 270 x 80 and the trough of the 45 blocks.
    pic.fill(34, 36, 314, 122, (16, 20, 26))
    pic.frame(34, 36, 314, 122, (60, 72, 90))
    pic.fill(36, 125, 312, 166, (8, 10, 14))
    pic.frame(36, 125, 312, 166, (90, 110, 135))
    for k in range(45):
        pic.fill(39 + 6 * k, 128, 44 + 6 * k, 163, (20, 26, 40))
    return pic


def pictures():
    return {
        "ButtonsMetal.bmp": button_sheet(133, 39, 2, groove),
        "ButtonsMetalLong.bmp": button_sheet(196, 39, 1, lamp_groove),
        "ButtonsArrow.bmp": button_sheet(29, 30, ARROW_FRAMES, arrow_decoration),
        "ButtonsBigIcon.bmp": button_sheet(43, 50, len(ICON_SHAPES), icon_decoration),
        "MiscBackgrounds.bmp": misc_backgrounds(),
        "ComponentBoxes.bmp": component_boxes(),
        "ControlWin.bmp": control_win(),
        "FighterControl.bmp": fighter_control(),
        "DisplayStatic.bmp": display_static(),
        "Dlg_Difficulty.bmp": dlg_message(),
        "Dlg_Progress.bmp": dlg_progress(),
    }


def main():
    args = sys.argv[1:]
    check = "--check" in args
    out = UI_FOLDER
    if "--out" in args:
        out = args[args.index("--out") + 1]
    changed = []
    for name, pic in sorted(pictures().items()):
        data = pic.bmp()
        path = os.path.join(out, name)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        changed.append(name)
        if not check:
            os.makedirs(out, exist_ok=True)
            with open(path, "wb") as handle:
                handle.write(data)
    for name in changed:
        print(("differs: " if check else "wrote: ") + name)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the sample content's pictures: backdrop, effects, components,
portraits and landscapes.

    content/Images/Stellar/     skybox faces, the empty-space tile of the
                                detailed skybox, the background-star atlas,
                                nebula clouds and warp-point pictures
    content/Images/Effects/     the sprite sheets of the bitmap effects
    content/Images/Components/  Components.bmp, a picture of each component
                                class in 40 x 40 cells
    content/Images/Portraits/   hull portraits, shield layouts, side views,
                                system pictures and story pages
    content/Images/Landscapes/  planet surface views

Every picture is drawn here from simple shapes and a fixed-seed random
generator, so the output is the same byte for byte on every run. Effect
sheets are cut into frames by the rectangles that BitmapEffects.txt gives,
so this script reads that file and draws each frame inside its rectangle.
Effects, nebulae and background stars lie on black, which the game draws
additively or keys out; shield layouts lie on magenta (255, 0, 255).

    make_content_images.py            write into content/Images/
    make_content_images.py --out DIR  write into DIR (same sub-folders)
    make_content_images.py --check    report files that differ from the output
"""

import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture import Picture  # noqa: E402
import component_pictures as cp  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
IMAGES = os.path.join(CONTENT, "Images")
EFFECTS_FILE = os.path.join(CONTENT, "Campaigns", "VeyraReach", "BitmapEffects.txt")

SEED = 20261212
KEY = (255, 0, 255)
BLACK = (0, 0, 0)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def scale(c, f):
    return tuple(max(0, min(255, int(round(v * f)))) for v in c)


def glow(pic, cx, cy, radius, colour, power=2.0, strength=1.0, clip=None):
    """Adds a soft round glow; clip is (left, top, right, bottom) to stay in a frame."""
    if radius <= 0.5:
        return
    left, top, right, bottom = clip or (0, 0, pic.width, pic.height)
    for y in range(max(top, int(cy - radius) - 1), min(bottom, int(cy + radius) + 2)):
        for x in range(max(left, int(cx - radius) - 1), min(right, int(cx + radius) + 2)):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / radius
            if d < 1.0:
                pic.add(x, y, colour, strength * (1.0 - d) ** power)


def ring(pic, cx, cy, radius, width, colour, strength=1.0, clip=None):
    left, top, right, bottom = clip or (0, 0, pic.width, pic.height)
    outer = radius + width
    for y in range(max(top, int(cy - outer) - 1), min(bottom, int(cy + outer) + 2)):
        for x in range(max(left, int(cx - outer) - 1), min(right, int(cx + outer) + 2)):
            d = abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - radius) / width
            if d < 1.0:
                pic.add(x, y, colour, strength * (1.0 - d) ** 2)


def disc(pic, cx, cy, radius, colour_at):
    """Solid disc; colour_at(dx, dy) gets offsets scaled to -1..1."""
    for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
        for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
            dx = (x + 0.5 - cx) / radius
            dy = (y + 0.5 - cy) / radius
            if dx * dx + dy * dy <= 1.0:
                pic.put(x, y, colour_at(dx, dy))


def polygon(pic, points, colour):
    """Even-odd scanline fill."""
    ys = [p[1] for p in points]
    for y in range(max(0, int(min(ys))), min(pic.height, int(max(ys)) + 1)):
        yc = y + 0.5
        xs = []
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
            if (y1 <= yc < y2) or (y2 <= yc < y1):
                xs.append(x1 + (yc - y1) * (x2 - x1) / (y2 - y1))
        xs.sort()
        for k in range(0, len(xs) - 1, 2):
            for x in range(int(round(xs[k])), int(round(xs[k + 1]))):
                pic.put(x, y, colour)


def line(pic, x0, y0, x1, y1, colour):
    steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    for i in range(steps + 1):
        t = i / steps
        pic.put(int(round(x0 + (x1 - x0) * t)), int(round(y0 + (y1 - y0) * t)), colour)


# --- Stellar ---------------------------------------------------------------

SKY_TINTS = {"blue": (40, 70, 150), "green": (30, 120, 70), "red": (150, 40, 30)}


def star_speckle(pic, rng, count):
    for _ in range(count):
        x, y = rng.randrange(pic.width), rng.randrange(pic.height)
        b = rng.choice((70, 90, 110, 140, 180, 230))
        tint = rng.choice(((1.0, 1.0, 1.0), (0.8, 0.9, 1.0), (1.0, 0.9, 0.75)))
        pic.add(x, y, tuple(int(b * t) for t in tint))


def empty_space(rng):
    pic = Picture(128, 128)
    star_speckle(pic, rng, 120)
    return pic


def sky_face(rng, tint, face):
    """A face of a skybox; its rim fades to the empty-space colour so the
    detailed skybox's centre square sits on the empty quarters without seams."""
    size = 128
    pic = Picture(size, size)
    blobs = [(rng.uniform(20, 108), rng.uniform(20, 108), rng.uniform(25, 60), rng.uniform(0.3, 0.7)) for _ in range(6)]
    for y in range(size):
        for x in range(size):
            v = 0.0
            for bx, by, br, bs in blobs:
                d = math.hypot(x - bx, y - by) / br
                if d < 1.0:
                    v += bs * (1.0 - d) ** 2
            v += 0.08 * math.sin(x * 0.11 + face) * math.cos(y * 0.09 - face)
            rim = min(x, y, size - 1 - x, size - 1 - y) / 24.0
            v = max(0.0, v) * min(1.0, rim)
            pic.rows[y][x] = scale(tint, min(1.0, v))
    star_speckle(pic, rng, 90)
    return pic


def background_stars(rng):
    """4 x 4 atlas of small star sprites on black."""
    pic = Picture(128, 128)
    colours = [(255, 255, 255), (200, 220, 255), (255, 230, 180), (255, 190, 150)]
    for k in range(16):
        cx, cy = (k % 4) * 32 + 16, (k // 4) * 32 + 16
        clip = ((k % 4) * 32, (k // 4) * 32, (k % 4) * 32 + 32, (k // 4) * 32 + 32)
        c = colours[k % 4]
        glow(pic, cx, cy, 6 + (k * 5) % 9, c, 2.5, 1.0, clip)
        if k % 3 == 0:
            for i in range(-14, 15):
                f = (1.0 - abs(i) / 15.0) ** 2 * 0.7
                pic.add(cx + i, cy, c, f)
                pic.add(cx, cy + i, c, f)
        rng.random()
    return pic


# Clouds, warp swirls and warp centres are drawn one quarter of their
# picture at a time: each picture is a 2 x 2 atlas of four variants (a warp
# centre's four are the frames of its pulse). Each variant fades to black
# well inside its own cell, or the quad shows a cut edge of its neighbour.
def atlas_cells(size):
    half = size // 2
    return [((k % 2) * half, (k // 2) * half, half) for k in range(4)]


def nebula(rng, colour):
    pic = Picture(128, 128)
    # The clouds have a generator of their own, and the shared one moves on
    # as far as the single cloud of old took it, so the skies that follow
    # stay as they are.
    own = random.Random(rng.random())
    for _ in range(14 * 4 - 1):
        rng.random()
    for left, top, cell in atlas_cells(128):
        clip = (left, top, left + cell, top + cell)
        for _ in range(7):
            glow(pic, left + own.uniform(20, 44), top + own.uniform(20, 44), own.uniform(10, 18), colour, 1.6,
                 own.uniform(0.2, 0.4), clip)
    return pic


def warp_center():
    pic = Picture(128, 128)
    for frame, (left, top, cell) in enumerate(atlas_cells(128)):
        clip = (left, top, left + cell, top + cell)
        cx, cy = left + cell / 2, top + cell / 2
        pulse = 1.0 + 0.12 * math.sin(frame * math.pi / 2)
        glow(pic, cx, cy, 28 * pulse, (120, 170, 255), 1.5, 1.0, clip)
        glow(pic, cx, cy, 11 * pulse, (255, 255, 255), 2.0, 1.0, clip)
        ring(pic, cx, cy, 17 * pulse, 3, (160, 200, 255), 0.8, clip)
    return pic


def warp_cloud(rng):
    pic = Picture(128, 128)
    for variant, (left, top, cell) in enumerate(atlas_cells(128)):
        clip = (left, top, left + cell, top + cell)
        cx, cy = left + cell / 2, top + cell / 2
        for k in range(12):
            a = k * 0.6 + variant * math.pi / 2
            r = 4 + k * 1.3
            glow(pic, cx + r * math.cos(a), cy + r * math.sin(a), 9, (60, 90, 200), 1.5, 0.12, clip)
        glow(pic, cx, cy, 22, (90, 130, 255), 2.0, 0.15, clip)
    rng.random()
    return pic


def stellar_pictures(rng):
    out = {
        "SkyboxEmptySpace.bmp": empty_space(rng),
        "BackgroundStars.bmp": background_stars(rng),
        "nebula_green.bmp": nebula(rng, (60, 200, 90)),
        "nebula_red.bmp": nebula(rng, (210, 60, 50)),
        "warp_center.bmp": warp_center(),
        "warp_cloud.bmp": warp_cloud(rng),
    }
    for name, tint in sorted(SKY_TINTS.items()):
        for face, side in enumerate(("left", "right", "top", "bottom", "front", "back")):
            out["sky_%s_%s.bmp" % (name, side)] = sky_face(rng, tint, face)
    return out


# --- Effects ---------------------------------------------------------------

NAMED_COLOURS = [
    ("red", (255, 70, 50)), ("blue", (80, 140, 255)), ("green", (80, 255, 110)),
    ("yellow", (255, 230, 80)), ("orange", (255, 150, 40)), ("white", (235, 240, 255)),
    ("purple", (200, 90, 255)), ("ion", (110, 200, 255)), ("flak", (255, 200, 120)),
    ("siege", (255, 120, 60)), ("havoc", (255, 90, 60)), ("seeker", (255, 220, 120)),
    ("hunter", (120, 255, 200)), ("dart", (200, 220, 255)),
]


def colour_of(text, default):
    low = text.lower()
    for word, colour in NAMED_COLOURS:
        if word in low:
            return colour
    return default


def read_effects(path):
    """Effects by bitmap: [(type, specific type, name, [(x0, y0, x1, y1) per frame])]."""
    sheets = {}
    current = None
    with open(path, encoding="latin-1") as handle:
        for raw in handle:
            if ":=" not in raw:
                continue
            key, value = (s.strip() for s in raw.split(":=", 1))
            if key == "Effect Type":
                current = {"type": value, "frames": {}}
                continue
            if current is None:
                continue
            m = re.match(r"Frame (\d+) Texture (Start|End) ([XY])$", key)
            if m:
                current["frames"].setdefault(int(m.group(1)), {})[m.group(2) + m.group(3)] = float(value)
            else:
                current[key] = value
                if key == "Bitmap Filename" and value:
                    sheets.setdefault(value, []).append(current)
    result = {}
    for name, effects in sheets.items():
        result[name] = []
        for e in effects:
            frames = []
            for i in sorted(e["frames"]):
                f = e["frames"][i]
                frames.append((f.get("StartX", 0), f.get("StartY", 0), f.get("EndX", 1), f.get("EndY", 1)))
            result[name].append((e["type"], e.get("Specific Type", ""), e.get("Effect Name", ""), frames))
    return result


def sheet_size(effects):
    """The narrowest frame gets 128 pixels on a one-frame sheet, 64 on a sheet
    of a few frames, 32 on a long animation; sides are powers of two."""
    fw = min(min(abs(f[2] - f[0]) for f in fr) for _, _, _, fr in effects if fr) or 1.0
    fh = min(min(abs(f[3] - f[1]) for f in fr) for _, _, _, fr in effects if fr) or 1.0
    frames = max(len(fr) for _, _, _, fr in effects)
    cell = 128 if frames <= 1 else 64 if frames < 8 else 32

    def fit(frac):
        n = 1
        while n < cell / frac and n < 512:
            n *= 2
        return n

    return fit(fw), fit(fh)


def draw_frame(pic, kind, name, bitmap, box, index, count):
    left, top, right, bottom = box
    w, h = right - left, bottom - top
    cx, cy = left + w / 2.0, top + h / 2.0
    r = min(w, h) / 2.0
    t = index / max(1, count - 1)  # 0 at the first frame, 1 at the last
    colour = colour_of(name + " " + bitmap, (255, 200, 120))
    clip = box
    if kind == "Blinking Light":
        glow(pic, cx, cy, r * (0.95 if index == 0 else 0.5), colour, 1.6, 1.0 if index == 0 else 0.4, clip)
        glow(pic, cx, cy, r * 0.25, (255, 255, 255), 2.0, 1.0 if index == 0 else 0.3, clip)
    elif kind == "Explosion" and "Ring" in name and "Center" not in name:
        ring(pic, cx, cy, r * 0.78, r * 0.18, colour, 1.0, clip)
        ring(pic, cx, cy, r * 0.78, r * 0.06, (255, 255, 255), 0.6, clip)
    elif kind == "Explosion" and "Center" in name:
        glow(pic, cx, cy, r * 0.95, (255, 200, 120), 1.4, 1.0, clip)
        glow(pic, cx, cy, r * 0.4, (255, 255, 255), 2.0, 1.0, clip)
    elif kind == "Explosion":
        fade = 1.0 - 0.85 * t
        hot = mix((255, 255, 220), (200, 60, 20), t)
        glow(pic, cx, cy, r * (0.35 + 0.6 * t), hot, 1.2, fade, clip)
        glow(pic, cx, cy, r * (0.2 + 0.3 * t) * (1 - t), (255, 255, 255), 2.0, 1.0, clip)
        rng = random.Random(SEED + index * 31 + len(bitmap))
        for _ in range(5):
            a = rng.uniform(0, 2 * math.pi)
            d = r * (0.15 + 0.45 * t) * rng.uniform(0.5, 1.0)
            glow(pic, cx + d * math.cos(a), cy + d * math.sin(a), r * 0.3, (255, 140, 40), 1.5, 0.6 * fade, clip)
    elif kind == "Firing Flare" or kind == "Warp Flash":
        size = 1.0 - 0.5 * t if kind == "Firing Flare" else 0.4 + 0.6 * math.sin(math.pi * (index + 1) / (count + 1))
        c = (255, 240, 200) if kind == "Firing Flare" else (170, 200, 255)
        glow(pic, cx, cy, r * 0.95 * size, c, 1.5, 1.0, clip)
        for i in range(-int(r), int(r) + 1):
            f = (1.0 - abs(i) / r) ** 2 * 0.8 * size
            pic.add(int(cx + i), int(cy), c, f)
            pic.add(int(cx), int(cy + i), c, f)
    elif kind == "Weapon" and "Beam" in name:
        # A band across the frame's height, bright core, the same along its length.
        core = (255, 255, 255)
        for y in range(top, bottom):
            d = abs(y + 0.5 - cy) / (h / 2.0)
            f = max(0.0, 1.0 - d) ** (1.5 if index == 0 else 2.5)
            c = mix(colour, core, max(0.0, 1.0 - d * 3.0))
            for x in range(left, right):
                pic.add(x, y, c, f)
    elif kind == "Weapon" and "Torpedo" in name or "Missile" in name:
        glow(pic, cx, cy, r * (0.9 if index == 0 else 0.75), colour, 1.6, 1.0, clip)
        glow(pic, cx, cy, r * 0.3, (255, 255, 255), 2.0, 1.0, clip)
        for i in range(-int(r * 0.9), int(r * 0.9) + 1):
            f = (1.0 - abs(i) / r) ** 2 * 0.6
            d = i * (0.7071 if index else 1.0)
            pic.add(int(cx + d), int(cy + (d if index else 0)), colour, f)
            pic.add(int(cx - (d if index else 0)), int(cy + d), colour, f)
    elif kind == "Weapon":
        # Bolt: a stretched glow along the frame's width.
        for y in range(top, bottom):
            for x in range(left, right):
                dx = (x + 0.5 - cx) / (w / 2.0)
                dy = (y + 0.5 - cy) / (h / 2.0 * (0.55 if index == 0 else 0.45))
                d = math.hypot(dx, dy)
                if d < 1.0:
                    pic.add(x, y, mix(colour, (255, 255, 255), 1.0 - d * 2), (1.0 - d) ** 1.3)
    elif kind == "Engine Glow":
        glow(pic, cx, cy, r * (0.95 if index == 0 else 0.8), (120, 170, 255), 1.4, 1.0, clip)
        glow(pic, cx, cy, r * 0.35, (255, 255, 255), 2.0, 1.0, clip)
    elif kind == "Smoke":
        grey = int(150 - 90 * t)
        rng = random.Random(SEED + 7 * index)
        for _ in range(6):
            glow(pic, cx + rng.uniform(-r, r) * 0.3, cy + rng.uniform(-r, r) * 0.3, r * (0.5 + 0.4 * t),
                 (grey, grey, grey), 1.3, 0.45, clip)
    elif kind == "Spark":
        glow(pic, cx, cy, r * 0.3 * (1 - 0.5 * t), (255, 255, 230), 2.0, 1.0, clip)
        for k in range(4):
            a = k * math.pi / 2 + index * 0.4
            for s in range(int(r * 0.9 * (1 - 0.4 * t))):
                pic.add(int(cx + s * math.cos(a)), int(cy + s * math.sin(a)), (255, 220, 140), 1.0 - s / r)
    elif kind == "Shield Hit":
        fade = 1.0 - 0.7 * t
        ring(pic, cx, cy, r * (0.3 + 0.5 * t), r * 0.2, (90, 170, 255), fade, clip)
        glow(pic, cx, cy, r * 0.5, (160, 210, 255), 2.0, fade * 0.7, clip)
    elif kind == "Star Glow":
        glow(pic, cx, cy, r * 0.98, (255, 230, 170), 1.3, 1.0, clip)
        glow(pic, cx, cy, r * 0.4, (255, 255, 255), 1.5, 1.0, clip)
    else:
        glow(pic, cx, cy, r * 0.9, colour, 1.5, 1.0, clip)


def effect_pictures(path):
    out = {}
    for bitmap, effects in sorted(read_effects(path).items()):
        width, height = sheet_size(effects)
        pic = Picture(width, height)
        drawn = set()
        for kind, specific, name, frames in effects:
            for index, f in enumerate(frames):
                box = (int(round(min(f[0], f[2]) * width)), int(round(min(f[1], f[3]) * height)),
                       int(round(max(f[0], f[2]) * width)), int(round(max(f[1], f[3]) * height)))
                if box in drawn or box[2] - box[0] < 2 or box[3] - box[1] < 2:
                    continue
                drawn.add(box)
                draw_frame(pic, kind, specific + " " + name, bitmap, box, index, len(frames))
        out[bitmap] = pic
    return out


# --- Components ------------------------------------------------------------

# The tint of each kind: the colour of the slot boxes the kind goes into
# (make_ui_bitmaps.py draws those), so a picture and its slot match.
KIND_TINTS = {
    cp.WEAPON: (150, 40, 34), cp.ENGINE: (30, 120, 140), cp.SHIELD: (40, 70, 170), cp.ARMOR: (150, 120, 40),
    cp.HULL: (40, 130, 60), cp.SUPPLY: (110, 80, 140), cp.GOODS: (110, 90, 70),
}


def component_levels():
    """Class name -> its level minimum, from the sample campaign's tables."""
    import make_sample_campaign as campaign
    levels = {w[0]: w[18] for w in campaign.WEAPONS}
    levels.update({m[0]: 3 for m in campaign.MINES})
    levels.update({e[0]: e[8] for e in campaign.EQUIPMENT})
    levels.update({g[0]: 1 for g in campaign.GOODS})
    levels.update({c[0]: c[7] for c in campaign.CARRIER_GEAR})
    return levels


def thick_line(pic, x0, y0, x1, y1, colour, width=2):
    for d in range(width):
        off = d - width // 2
        if abs(x1 - x0) >= abs(y1 - y0):
            line(pic, x0, y0 + off, x1, y1 + off, colour)
        else:
            line(pic, x0 + off, y0, x1 + off, y1, colour)


def dome(pic, cx, cy, r, c, width=3):
    for a in range(0, 181, 3):
        t = math.radians(180 + a)
        for w in range(width):
            pic.put(int(round(cx + (r - w) * math.cos(t))), int(round(cy + (r - w) * math.sin(t))), c)


def plus(pic, cx, cy, r, c):
    pic.fill(cx - r, cy - 1, cx + r + 1, cy + 2, c)
    pic.fill(cx - 1, cy - r, cx + 2, cy + r + 1, c)


def motif(pic, x0, y0, name, c):
    """Draws the motif in the 40 x 40 cell at (x0, y0); the picture's
    subject fills the upper 32 rows, the level pips take the bottom."""
    cx, cy = x0 + 20, y0 + 17
    dark, light = scale(c, 0.55), mix(c, (255, 255, 255), 0.5)
    if name == "bolt":
        pic.fill(cx - 12, cy - 2, cx + 4, cy + 3, (150, 150, 160))
        pic.fill(cx - 14, cy - 5, cx - 8, cy + 6, (110, 110, 120))
        polygon(pic, [(cx + 4, cy), (cx + 14, cy - 5), (cx + 11, cy), (cx + 14, cy + 5)], c)
        glow(pic, cx + 9, cy, 6, c, 1.5)
    elif name == "needle":
        pic.fill(cx - 14, cy - 2, cx + 2, cy + 2, (150, 150, 160))
        for k in range(3):
            line(pic, cx + 3 + 4 * k, cy - 6 + 4 * k, cx + 7 + 4 * k, cy - 6 + 4 * k, c)
            line(pic, cx + 3, cy + 2 + 3 * k, cx + 13, cy + 2 + 3 * k, c)
    elif name == "flak":
        for k in (-6, 0, 6):
            pic.fill(cx - 12, cy + k - 1, cx + 4, cy + k + 2, (150, 150, 160))
        for (dx, dy) in ((9, -9), (12, 0), (9, 9), (14, -5), (14, 5)):
            disc(pic, cx + dx, cy + dy, 2, lambda a, b: c)
    elif name in ("beam", "lance"):
        pic.fill(cx - 14, cy - 4, cx - 4, cy + 5, (140, 140, 150))
        width = 2 if name == "beam" else 4
        pic.fill(cx - 4, cy - width // 2, cx + 15, cy - width // 2 + width, c)
        glow(pic, cx + 4, cy, 9, c, 2.0, 0.6)
        if name == "lance":
            pic.fill(cx - 16, cy - 6, cx - 12, cy + 7, light)
    elif name == "cannon":
        pic.fill(cx - 13, cy - 6, cx - 2, cy + 7, dark)
        pic.fill(cx - 2, cy - 3, cx + 13, cy + 4, c)
        pic.fill(cx + 11, cy - 5, cx + 15, cy + 6, light)
    elif name == "torpedo":
        pic.fill(cx - 10, cy - 4, cx + 8, cy + 5, c)
        disc(pic, cx + 8, cy + 0.5, 4.5, lambda a, b: c)
        polygon(pic, [(cx - 10, cy - 4), (cx - 15, cy - 9), (cx - 13, cy - 4)], dark)
        polygon(pic, [(cx - 10, cy + 5), (cx - 15, cy + 10), (cx - 13, cy + 5)], dark)
        pic.fill(cx - 4, cy - 4, cx - 2, cy + 5, dark)
    elif name == "missile":
        polygon(pic, [(cx - 8, cy - 3), (cx + 8, cy - 3), (cx + 15, cy), (cx + 8, cy + 4), (cx - 8, cy + 4)], c)
        polygon(pic, [(cx - 8, cy - 3), (cx - 12, cy - 9), (cx - 4, cy - 3)], dark)
        polygon(pic, [(cx - 8, cy + 4), (cx - 12, cy + 10), (cx - 4, cy + 4)], dark)
        for k in range(4):
            glow(pic, cx - 11 - 2 * k, cy, 3 - 0.5 * k, (255, 200, 120), 1.5)
    elif name == "zigzag":
        pts = [(cx - 14, cy), (cx - 8, cy - 8), (cx - 2, cy + 6), (cx + 4, cy - 8), (cx + 10, cy + 6), (cx + 15, cy - 2)]
        for a, b in zip(pts, pts[1:]):
            thick_line(pic, a[0], a[1], b[0], b[1], c)
    elif name == "droplet":
        disc(pic, cx, cy + 4, 8, lambda a, b: mix(c, (255, 255, 255), max(0.0, -a - b) * 0.4))
        polygon(pic, [(cx - 7, cy + 1), (cx, cy - 13), (cx + 7, cy + 1)], c)
    elif name == "arcs":
        pic.fill(cx - 14, cy - 5, cx - 6, cy + 6, (150, 150, 160))
        for r in (6, 10, 14):
            for a in range(-50, 51, 4):
                t = math.radians(a)
                pic.put(int(round(cx - 6 + r * math.cos(t))), int(round(cy + r * math.sin(t))), c)
                pic.put(int(round(cx - 5 + r * math.cos(t))), int(round(cy + r * math.sin(t))), c)
    elif name in ("mine", "spider"):
        legs = 8 if name == "mine" else 6
        for k in range(legs):
            a = 2 * math.pi * k / legs
            thick_line(pic, cx, cy, cx + 13 * math.cos(a), cy + 13 * math.sin(a), dark if name == "mine" else c)
        disc(pic, cx, cy, 8, lambda a, b: mix(c, (255, 255, 255), max(0.0, -a - b) * 0.3))
        glow(pic, cx, cy, 3, (255, 255, 200), 1.5)
    elif name in ("nozzle", "twin_nozzle"):
        offsets = (0,) if name == "nozzle" else (-7, 7)
        for o in offsets:
            polygon(pic, [(cx + o - 4, cy - 12), (cx + o + 4, cy - 12), (cx + o + 7, cy + 2), (cx + o - 7, cy + 2)], (150, 155, 170))
            for k in range(5):
                glow(pic, cx + o, cy + 4 + 2 * k, 5 - k, c, 1.5)
    elif name in ("torch", "burner"):
        pic.fill(cx - 9, cy - 13, cx + 10, cy - 3, (150, 155, 170) if name == "torch" else (140, 100, 80))
        polygon(pic, [(cx - 6, cy - 3), (cx + 7, cy - 3), (cx + 10, cy + 2), (cx - 9, cy + 2)], (110, 115, 130))
        for k in range(6):
            glow(pic, cx + (k % 2 if name == "burner" else 0), cy + 4 + 2 * k, 7 - k, c, 1.5)
    elif name in ("dome", "double_dome", "patch_dome", "dome_bolt"):
        dome(pic, cx, cy + 9, 14, c)
        if name == "double_dome":
            dome(pic, cx, cy + 9, 9, light)
        if name == "patch_dome":
            for dx, dy in ((-9, -2), (5, -8), (9, 2)):
                pic.fill(cx + dx - 2, cy + dy - 2, cx + dx + 3, cy + dy + 3, light)
        if name == "dome_bolt":
            polygon(pic, [(cx + 1, cy - 6), (cx - 5, cy + 3), (cx, cy + 3), (cx - 2, cy + 10), (cx + 5, cy), (cx, cy)], (255, 230, 90))
        pic.fill(cx - 4, cy + 9, cx + 5, cy + 12, (150, 155, 170))
    elif name in ("plate", "layers", "reactive", "plate_plus"):
        hexagon = [(cx + 12 * math.cos(a * math.pi / 3 + math.pi / 6), cy + 12 * math.sin(a * math.pi / 3 + math.pi / 6)) for a in range(6)]
        polygon(pic, hexagon, dark)
        inner = [(cx + 9 * math.cos(a * math.pi / 3 + math.pi / 6), cy + 9 * math.sin(a * math.pi / 3 + math.pi / 6)) for a in range(6)]
        polygon(pic, inner, c)
        if name == "layers":
            for k in (-4, 0, 4):
                pic.fill(cx - 8, cy + k, cx + 9, cy + k + 1, dark)
        if name == "reactive":
            for dx in (-4, 4):
                for dy in (-4, 4):
                    pic.fill(cx + dx - 2, cy + dy - 2, cx + dx + 2, cy + dy + 2, (250, 230, 160))
        if name == "plate_plus":
            plus(pic, cx + 10, cy + 8, 5, (120, 255, 120))
    elif name in ("core", "core_rings", "star_core"):
        glow(pic, cx, cy, 14, c, 1.2)
        disc(pic, cx, cy, 6, lambda a, b: mix(c, (255, 255, 255), 0.6))
        if name == "core_rings":
            ring(pic, cx, cy, 11, 1.3, light)
        if name == "star_core":
            for k in range(4):
                a = k * math.pi / 2 + math.pi / 4
                line(pic, cx, cy, cx + 14 * math.cos(a), cy + 14 * math.sin(a), light)
                line(pic, cx, cy, cx + 10 * math.cos(a + math.pi / 4), cy + 10 * math.sin(a + math.pi / 4), c)
    elif name == "crew":
        for dx in (-7, 7):
            disc(pic, cx + dx, cy - 5, 4, lambda a, b: c)
            polygon(pic, [(cx + dx - 6, cy + 11), (cx + dx - 5, cy + 1), (cx + dx + 5, cy + 1), (cx + dx + 6, cy + 11)], dark)
    elif name in ("crate", "ore", "med_box"):
        pic.fill(cx - 12, cy - 9, cx + 13, cy + 12, dark)
        pic.frame(cx - 12, cy - 9, cx + 13, cy + 12, c)
        line(pic, cx - 12, cy - 9, cx + 12, cy + 11, c)
        line(pic, cx + 12, cy - 9, cx - 12, cy + 11, c)
        if name == "ore":
            for dx, dy in ((-6, -12), (1, -13), (7, -11)):
                disc(pic, cx + dx, cy + dy, 3, lambda a, b: (150, 110, 90))
        if name == "med_box":
            pic.fill(cx - 8, cy - 5, cx + 9, cy + 8, (240, 240, 240))
            plus(pic, cx, cy + 1, 5, (220, 40, 40))
    elif name == "dish":
        dome(pic, cx, cy - 2, 11, c, 3)
        line(pic, cx, cy - 2, cx, cy + 11, light)
        pic.fill(cx - 6, cy + 10, cx + 7, cy + 13, (150, 155, 170))
        glow(pic, cx, cy - 10, 3, (255, 255, 255), 1.5)
    elif name == "dish_waves":
        dome(pic, cx - 4, cy + 2, 9, c, 3)
        pic.fill(cx - 8, cy + 10, cx + 1, cy + 13, (150, 155, 170))
        for r in (5, 9, 13):
            for a in range(-40, 41, 5):
                t = math.radians(a - 45)
                pic.put(int(cx + 2 + r * math.cos(t)), int(cy - 4 + r * math.sin(t)), light)
    elif name == "chart":
        pic.fill(cx - 13, cy - 11, cx + 14, cy + 12, (14, 20, 40))
        pic.frame(cx - 13, cy - 11, cx + 14, cy + 12, c)
        pts = [(cx - 8, cy + 6), (cx - 2, cy - 4), (cx + 5, cy + 2), (cx + 9, cy - 7)]
        for a, b in zip(pts, pts[1:]):
            line(pic, a[0], a[1], b[0], b[1], c)
        for x, y in pts:
            pic.fill(x - 1, y - 1, x + 2, y + 2, (255, 255, 255))
    elif name == "crosshair":
        ring(pic, cx, cy, 10, 1.3, c)
        pic.fill(cx - 14, cy, cx - 3, cy + 1, c)
        pic.fill(cx + 4, cy, cx + 15, cy + 1, c)
        pic.fill(cx, cy - 14, cx + 1, cy - 3, c)
        pic.fill(cx, cy + 4, cx + 1, cy + 15, c)
        pic.fill(cx - 1, cy - 1, cx + 2, cy + 2, (255, 255, 255))
    elif name == "jam":
        for k, y in enumerate((cy - 8, cy, cy + 8)):
            pts = [(cx - 14 + 4 * i, y + (2 if (i + k) % 2 else -2)) for i in range(8)]
            for a, b in zip(pts, pts[1:]):
                line(pic, a[0], a[1], b[0], b[1], c)
    elif name == "drone":
        disc(pic, cx, cy, 6, lambda a, b: c)
        for dx in (-11, 11):
            pic.fill(cx + dx - 4, cy - 8, cx + dx + 5, cy - 6, light)
            line(pic, cx, cy, cx + dx, cy - 7, light)
        thick_line(pic, cx - 2, cy + 6, cx + 8, cy + 13, (200, 200, 210))
    elif name in ("cells", "battery"):
        count = 3 if name == "cells" else 1
        for k in range(count):
            w = 7 if count == 3 else 14
            left = cx - 13 + 9 * k if count == 3 else cx - 7
            pic.fill(left, cy - 9, left + w, cy + 12, dark)
            pic.fill(left + 2, cy - 12, left + w - 2, cy - 9, (200, 200, 210))
            pic.fill(left + 1, cy + 2, left + w - 1, cy + 11, c)
        if name == "battery":
            polygon(pic, [(cx + 1, cy - 7), (cx - 4, cy + 1), (cx, cy + 1), (cx - 2, cy + 8), (cx + 4, cy - 1), (cx, cy - 1)], (255, 255, 255))
    elif name == "girders":
        pic.frame(cx - 13, cy - 11, cx + 14, cy + 12, c)
        pic.frame(cx - 12, cy - 10, cx + 13, cy + 11, c)
        for a, b in (((cx - 12, cy - 10), (cx + 12, cy + 10)), ((cx + 12, cy - 10), (cx - 12, cy + 10))):
            thick_line(pic, a[0], a[1], b[0], b[1], light)
    elif name == "patch_plus":
        pic.fill(cx - 11, cy - 9, cx + 8, cy + 9, (110, 120, 130))
        for k in range(-9, 9, 4):
            pic.fill(cx - 11, cy + k, cx - 9, cy + k + 2, (230, 230, 230))
        plus(pic, cx + 7, cy + 6, 6, c)
    elif name == "cross":
        pic.fill(cx - 12, cy - 11, cx + 13, cy + 12, (235, 235, 235))
        plus(pic, cx, cy, 8, c)
        pic.fill(cx - 8, cy - 2, cx + 9, cy + 3, c)
        pic.fill(cx - 2, cy - 8, cx + 3, cy + 9, c)
    elif name == "silk":
        disc(pic, cx - 5, cy, 10, lambda a, b: mix(c, (255, 255, 255), max(0.0, -a) * 0.4))
        ring(pic, cx - 5, cy, 5, 1, dark)
        polygon(pic, [(cx + 2, cy + 5), (cx + 15, cy + 2), (cx + 13, cy + 11), (cx - 2, cy + 10)], light)
    elif name == "sack":
        disc(pic, cx, cy + 3, 10, lambda a, b: mix(c, (90, 70, 30), max(0.0, a + b) * 0.4))
        polygon(pic, [(cx - 5, cy - 5), (cx - 3, cy - 12), (cx + 3, cy - 12), (cx + 5, cy - 5)], c)
        pic.fill(cx - 5, cy - 8, cx + 6, cy - 6, (120, 90, 40))
    elif name == "jar":
        pic.fill(cx - 8, cy - 6, cx + 9, cy + 12, c)
        pic.fill(cx - 5, cy - 11, cx + 6, cy - 6, (170, 170, 180))
        pic.fill(cx - 6, cy - 1, cx + 7, cy + 6, (250, 230, 200))
        plus(pic, cx, cy + 2, 2, (200, 30, 30))
    elif name == "shard":
        polygon(pic, [(cx - 2, cy - 14), (cx + 8, cy - 2), (cx + 2, cy + 13), (cx - 8, cy + 2)], c)
        glow(pic, cx, cy, 13, (255, 240, 160), 1.5, 0.8)
        line(pic, cx - 2, cy - 14, cx + 2, cy + 13, (255, 255, 255))
    elif name == "hangar":
        dome(pic, cx, cy + 10, 13, c, 4)
        pic.fill(cx - 13, cy + 10, cx + 14, cy + 13, c)
        polygon(pic, [(cx, cy - 1), (cx + 5, cy + 8), (cx - 5, cy + 8)], light)
    elif name == "fighter":
        polygon(pic, [(cx, cy - 13), (cx + 4, cy - 2), (cx + 13, cy + 6), (cx + 4, cy + 6), (cx + 2, cy + 12),
                      (cx - 2, cy + 12), (cx - 4, cy + 6), (cx - 13, cy + 6), (cx - 4, cy - 2)], c)
        glow(pic, cx, cy + 13, 4, (255, 200, 120), 1.5)
    else:
        raise KeyError(name)


def components(levels):
    """One 40 x 40 picture per component class, 10 to a row, in the order
    of component_pictures.PICTURES: the kind's tint behind the class's own
    motif, edged in the kind's colour, and the class's level as pips."""
    count = len(cp.PICTURES)
    rows = (count + cp.PER_ROW - 1) // cp.PER_ROW
    pic = Picture(cp.CELL * cp.PER_ROW, cp.CELL * rows)
    for k, (cls, kind, name, colour) in enumerate(cp.PICTURES):
        x0, y0 = (k % cp.PER_ROW) * cp.CELL, (k // cp.PER_ROW) * cp.CELL
        tint = KIND_TINTS[kind]
        for y in range(y0, y0 + 40):
            for x in range(x0, x0 + 40):
                pic.put(x, y, mix(scale(tint, 0.45), scale(tint, 0.15), (y - y0) / 39.0))
        pic.frame(x0, y0, x0 + 40, y0 + 40, scale(tint, 1.4))
        motif(pic, x0, y0, name, colour)
        level = max(1, min(7, int(levels[cls])))
        for d in range(level):
            pic.fill(x0 + 4 + 5 * d, y0 + 34, x0 + 7 + 5 * d, y0 + 37, (255, 220, 90))
    return pic


# --- Portraits and landscapes ----------------------------------------------

HULLS = {"fighter": (0.45, (200, 80, 70)), "light": (0.6, (110, 160, 220)), "medium": (0.75, (140, 190, 150)),
         "heavy": (0.9, (190, 170, 110)), "station": (1.0, (170, 170, 190))}


def hull_outline(cx, cy, length, width, station):
    if station:
        return [(cx + width * math.cos(a * math.pi / 4), cy + width * math.sin(a * math.pi / 4)) for a in range(8)]
    return [(cx, cy - length), (cx + width * 0.35, cy - length * 0.4), (cx + width, cy + length * 0.6),
            (cx + width * 0.4, cy + length), (cx - width * 0.4, cy + length), (cx - width, cy + length * 0.6),
            (cx - width * 0.35, cy - length * 0.4)]


def hull_portrait(rng, size, colour):
    pic = Picture(128, 160)
    for y in range(160):
        for x in range(128):
            pic.rows[y][x] = mix((8, 10, 22), (24, 30, 52), y / 160.0)
    star_speckle(pic, rng, 40)
    station = size >= 1.0
    polygon(pic, hull_outline(64, 80, 66 * size, 46 * size, station), scale(colour, 0.7))
    polygon(pic, hull_outline(64, 80, 52 * size, 33 * size, station), colour)
    glow(pic, 64, 80 + 66 * size if not station else 80, 10, (120, 170, 255), 1.5)
    return pic


def shield_layout(size, colour):
    pic = Picture(80, 100, KEY)
    station = size >= 1.0
    for k, (a0, a1) in enumerate(((200, 340), (20, 160), (110, 250), (-70, 70))):
        for s in range(60):
            a = math.radians(a0 + (a1 - a0) * s / 59.0)
            for rr in (36, 37, 38):
                pic.put(int(40 + rr * math.cos(a)), int(50 + rr * 1.2 * math.sin(a)), (80, 160, 255))
    polygon(pic, hull_outline(40, 50, 32 * size, 22 * size, station), colour)
    return pic


def side_view(size, colour):
    pic = Picture(192, 80)
    length, height = 85 * size, 18 * size
    polygon(pic, [(96 - length, 40 + height * 0.3), (96 - length * 0.6, 40 - height), (96 + length * 0.7, 40 - height * 0.5),
                  (96 + length, 40 + height * 0.2), (96 + length * 0.5, 40 + height), (96 - length * 0.8, 40 + height)],
            colour)
    line(pic, 96 - length * 0.5, 40, 96 + length * 0.6, 40, scale(colour, 1.3))
    glow(pic, 96 - length, 40 + height * 0.3, 10, (120, 170, 255), 1.5)
    return pic


def planet_scene(rng, width, height, star, planet, ground=None):
    pic = Picture(width, height)
    for y in range(height):
        for x in range(width):
            pic.rows[y][x] = mix((4, 5, 14), scale(star, 0.15), y / float(height))
    star_speckle(pic, rng, width * height // 300)
    r = min(width, height) * 0.28
    px, py = width * rng.uniform(0.35, 0.65), height * rng.uniform(0.35, 0.55)
    surface = planet if callable(planet) else (lambda dx, dy: planet)
    disc(pic, px, py, r, lambda dx, dy: scale(surface(dx, dy), max(0.08, 1.0 - 0.7 * math.hypot(dx + 0.5, dy + 0.4))))
    glow(pic, width * 0.12, height * 0.15, min(width, height) * 0.2, star, 1.5)
    if ground:
        rng2 = random.Random(SEED + width)
        level = [height * 0.75 + 14 * math.sin(x * 0.03) + 8 * math.sin(x * 0.11 + 1) for x in range(width)]
        for x in range(width):
            for y in range(int(level[x]), height):
                pic.rows[y][x] = scale(ground, 0.6 + 0.4 * (y - level[x]) / height + rng2.uniform(-0.04, 0.04))
    return pic


def terran_surface(seed):
    """An Earth-like world seen whole, as the flight draws Halden Prime: blue
    seas, green and brown land, white caps at the poles and wisps of cloud.
    Takes (dx, dy) in -1..1 across the disc; its noise has a generator of its
    own, so the scene's speckle of stars stays as it was."""
    noise = random.Random(seed)

    def field(cells):
        lattice = [[noise.random() for _ in range(cells + 1)] for _ in range(cells + 1)]

        def smooth(u, v):
            gx, gy = min(max(u, 0.0), 0.999) * cells, min(max(v, 0.0), 0.999) * cells
            ix, iy = int(gx), int(gy)
            fx, fy = gx - ix, gy - iy
            top = lattice[iy][ix] * (1 - fx) + lattice[iy][ix + 1] * fx
            bottom = lattice[iy + 1][ix] * (1 - fx) + lattice[iy + 1][ix + 1] * fx
            return top * (1 - fy) + bottom * fy
        return smooth

    land, cloud = field(5), field(11)

    def colour_at(dx, dy):
        if abs(dy) > 0.84:
            return (235, 240, 245)
        u, v = (dx + 1) / 2, (dy + 1) / 2
        height = land(u, v)
        if height > 0.56:
            ground = mix((60, 130, 55), (140, 115, 70), (height - 0.56) / 0.3)
        else:
            ground = mix((15, 45, 120), (30, 90, 175), height / 0.56)
        return mix(ground, (235, 240, 248), (cloud(u, v) - 0.62) / 0.2)

    return colour_at


LANDSCAPES = {
    "landscape_ashfall.bmp": ((255, 150, 90), (110, 90, 80), (80, 60, 50)),
    "landscape_cinder.bmp": ((255, 110, 60), (160, 70, 40), (90, 40, 30)),
    # Dunmoor and Halden Prime fly as Earth-like worlds: their sites show the
    # same.
    "landscape_dunmoor.bmp": ((170, 200, 255), terran_surface(SEED + 8), (60, 80, 70)),
    "landscape_halden.bmp": ((200, 220, 255), terran_surface(SEED + 7), (70, 110, 60)),
    "landscape_station.bmp": ((220, 220, 255), (120, 120, 140), None),
    "landscape_tessary.bmp": ((180, 255, 190), (80, 170, 110), (70, 100, 70)),
}


# The shipyard and outfitting pictures of the hulls a player flies, seen from
# above with the bow up, as large as the shipyard's picture well (456 x 700;
# the outfitting screen's slot area holds it too). Each hull is a half
# outline mirrored about the middle, in fractions of the picture: (x from
# the centre line, y from the top); every hull is at its widest where the
# slot layouts put the port and starboard slots (0.3 to 0.7 down).
SHIPYARD_HULLS = {
    "wayfarer": ((110, 150, 190), [(0.0, 0.04), (0.10, 0.18), (0.16, 0.28), (0.46, 0.40), (0.46, 0.68),
                                   (0.20, 0.74), (0.15, 0.95), (0.0, 0.95)]),
    "bastion": ((150, 170, 120), [(0.0, 0.05), (0.22, 0.08), (0.30, 0.18), (0.46, 0.26), (0.46, 0.72),
                                  (0.30, 0.80), (0.30, 0.96), (0.0, 0.96)]),
    "lancer": ((120, 140, 200), [(0.0, 0.02), (0.08, 0.20), (0.12, 0.28), (0.46, 0.36), (0.46, 0.46),
                                 (0.16, 0.52), (0.46, 0.60), (0.46, 0.70), (0.14, 0.76), (0.18, 0.94),
                                 (0.0, 0.92)]),
    "halberd": ((160, 160, 180), [(0.0, 0.04), (0.22, 0.22), (0.47, 0.30), (0.47, 0.70), (0.26, 0.74),
                                  (0.22, 0.95), (0.0, 0.95)]),
    "warden": ((170, 150, 120), [(0.0, 0.03), (0.16, 0.10), (0.30, 0.20), (0.48, 0.28), (0.48, 0.78),
                                 (0.30, 0.86), (0.24, 0.97), (0.0, 0.97)]),
    "longbarge": ((180, 150, 100), [(0.0, 0.03), (0.18, 0.05), (0.24, 0.12), (0.24, 0.24), (0.46, 0.26),
                                    (0.46, 0.80), (0.24, 0.82), (0.22, 0.97), (0.0, 0.97)]),
}
SHIPYARD_SIZE = (456, 700)


def shipyard_hull(rng, colour, half):
    width, height = SHIPYARD_SIZE
    pic = Picture(width, height)
    for y in range(height):
        pic.rows[y] = [mix((6, 8, 18), (16, 20, 38), y / float(height))] * width
    star_speckle(pic, rng, 160)
    cx = width / 2.0

    def outline(inset):
        right = [(cx + (fx * width - inset) if fx > 0 else cx, fy * height + (inset if fy < 0.5 else -inset))
                 for fx, fy in half]
        left = [(2 * cx - x, y) for x, y in reversed(right)]
        return right + left

    polygon(pic, outline(0), scale(colour, 0.45))
    polygon(pic, outline(8), scale(colour, 0.75))
    # Panel seams and a spine, so the plating reads at this size.
    top = min(fy for _, fy in half) * height
    bottom = max(fy for _, fy in half) * height
    plate, seam = scale(colour, 0.75), scale(colour, 0.6)
    for y in range(int(top) + 40, int(bottom) - 20, 46):
        pic.rows[y] = [seam if c == plate else c for c in pic.rows[y]]
    pic.fill(int(cx) - 3, int(top) + 30, int(cx) + 4, int(bottom) - 30, scale(colour, 0.9))
    # The bridge near the bow and the engines' glow at the stern.
    disc(pic, cx, top + 70, 14, lambda dx, dy: mix((150, 200, 255), (40, 70, 120), (dx + dy + 2) / 4.0))
    for dx in (-40, 40):
        glow(pic, cx + dx, bottom - 4, 26, (120, 170, 255), 1.5)
    return pic


# The ship profiles the credits show beside their text, 460 x 300, seen from
# the side, bow to the right. The names are the ones the credits look for;
# what they show is ours: (people's colour, length, height, towers, pods).
PROFILE_PEOPLES = {"Terran": (120, 150, 200), "Pirate": (180, 110, 80), "Amonkrie": (120, 180, 140),
                   "Neutral": (170, 170, 170)}
PROFILE_CLASSES = {"Fighter": (0.45, 0.12, 0, 0), "Frigate": (0.7, 0.16, 1, 0), "Frigate2": (0.72, 0.15, 1, 1),
                   "Destroyer": (0.8, 0.18, 1, 1), "Cruiser": (0.88, 0.22, 2, 1), "Cruiser2": (0.88, 0.2, 2, 2),
                   "Battlecruiser": (0.95, 0.26, 3, 2), "Freighter": (0.85, 0.28, 1, 3),
                   "Starbase": (0.7, 0.55, 4, 0), "Satellite": (0.4, 0.3, 1, 0)}
CREDIT_PROFILES = [
    "Amonkrie_Cruiser", "Amonkrie_Destroyer", "Amonkrie_Freighter", "Amonkrie_Starbase", "Neutral_Freighter",
    "Pirate_Cruiser", "Pirate_Destroyer", "Pirate_Fighter", "Pirate_Freighter", "Pirate_Starbase",
    "Terran_Battlecruiser", "Terran_Cruiser", "Terran_Cruiser2", "Terran_Destroyer", "Terran_Fighter",
    "Terran_Freighter", "Terran_Frigate", "Terran_Frigate2", "Terran_Satellite",
]


def ship_profile(rng, people, cls):
    width, height = 460, 300
    colour = PROFILE_PEOPLES[people]
    length, tall, towers, pods = PROFILE_CLASSES[cls]
    pic = Picture(width, height)
    for y in range(height):
        pic.rows[y] = [mix((4, 6, 16), (14, 16, 34), y / float(height))] * width
    star_speckle(pic, rng, 120)
    glow(pic, width * 0.15, height * 0.2, 60, scale(colour, 0.5), 2.0, 0.5)
    cx, cy = width / 2.0, height / 2.0 + 10
    half_l, half_h = length * width / 2.0, tall * height / 2.0
    if cls in ("Starbase", "Satellite"):
        polygon(pic, [(cx - half_l, cy - half_h * 0.3), (cx - half_l * 0.6, cy - half_h), (cx + half_l * 0.6, cy - half_h),
                      (cx + half_l, cy - half_h * 0.3), (cx + half_l, cy + half_h * 0.3), (cx + half_l * 0.6, cy + half_h),
                      (cx - half_l * 0.6, cy + half_h), (cx - half_l, cy + half_h * 0.3)], scale(colour, 0.6))
        pic.fill(int(cx - half_l * 1.2), int(cy - 4), int(cx + half_l * 1.2), int(cy + 4), scale(colour, 0.9))
    else:
        polygon(pic, [(cx - half_l, cy - half_h * 0.8), (cx + half_l * 0.5, cy - half_h), (cx + half_l, cy - half_h * 0.1),
                      (cx + half_l * 0.9, cy + half_h * 0.6), (cx - half_l * 0.9, cy + half_h)], scale(colour, 0.6))
        polygon(pic, [(cx - half_l * 0.9, cy - half_h * 0.5), (cx + half_l * 0.45, cy - half_h * 0.7),
                      (cx + half_l * 0.85, cy - half_h * 0.05), (cx - half_l * 0.8, cy + half_h * 0.3)], scale(colour, 0.85))
        glow(pic, cx - half_l, cy, max(10.0, half_h), (120, 170, 255), 1.5)
    for t in range(towers):
        x = cx - half_l * 0.5 + t * half_l * 0.35
        pic.fill(int(x), int(cy - half_h - 14), int(x + 16), int(cy - half_h + 2), scale(colour, 0.75))
        pic.fill(int(x + 3), int(cy - half_h - 10), int(x + 13), int(cy - half_h - 7), (200, 230, 255))
    for k in range(pods):
        x = cx - half_l * 0.7 + k * half_l * 0.45
        pic.fill(int(x), int(cy + half_h * 0.6), int(x + half_l * 0.3), int(cy + half_h * 0.6 + 12), scale(colour, 0.5))
    for x in range(int(cx - half_l * 0.6), int(cx + half_l * 0.6), 18):
        pic.put(x, int(cy - half_h * 0.2), (255, 240, 180))
    return pic


def portrait_pictures(rng):
    out = {}
    for hull, (size, colour) in sorted(HULLS.items()):
        out["portrait_%s.bmp" % hull] = hull_portrait(rng, size, colour)
        out["shields_%s.bmp" % hull] = shield_layout(size, colour)
        out["side_%s.bmp" % hull] = side_view(size, colour)
    for name, star in (("blue", (150, 190, 255)), ("green", (150, 255, 170)), ("red", (255, 140, 100))):
        out["system_%s.bmp" % name] = planet_scene(rng, 128, 128, star, scale(star, 0.7))
    pages = {
        "intro_reach.bmp": ((180, 200, 255), (90, 110, 160)),
        "intro_ship.bmp": ((200, 220, 255), (60, 60, 80)),
        "intro_beacon.bmp": ((255, 230, 140), (140, 120, 70)),
        "outro_hollow.bmp": ((200, 120, 255), (80, 50, 110)),
        "outro_home.bmp": ((160, 220, 255), (70, 130, 200)),
    }
    # A story page's picture fills the mission text's picture box, 286 square.
    for name, (star, planet) in sorted(pages.items()):
        pic = planet_scene(rng, 286, 286, star, planet)
        if name == "intro_ship.bmp":
            polygon(pic, hull_outline(143, 190, 57, 39, False), (150, 170, 200))
        if name == "intro_beacon.bmp":
            glow(pic, 212, 212, 36, (255, 240, 160), 1.5)
            ring(pic, 212, 212, 22, 4, (255, 220, 120))
        out[name] = pic
    for name, (colour, half) in sorted(SHIPYARD_HULLS.items()):
        out["hull_%s.bmp" % name] = shipyard_hull(rng, colour, half)
    for name in CREDIT_PROFILES:
        people, cls = name.split("_")
        out["ShipPortraitProfile_%s.bmp" % name] = ship_profile(rng, people, cls)
    return out


def landscape_pictures(rng):
    return {name: planet_scene(rng, 596, 290, star, planet, ground)
            for name, (star, planet, ground) in sorted(LANDSCAPES.items())}


def pictures():
    """Relative path under Images/ -> Picture. Each group has its own seed,
    so adding a picture to one group leaves the others as they were."""
    out = {}
    for name, pic in stellar_pictures(random.Random(SEED)).items():
        out["Stellar/" + name] = pic
    for name, pic in effect_pictures(EFFECTS_FILE).items():
        out["Effects/" + name] = pic
    out["Components/Components.bmp"] = components(component_levels())
    for name, pic in portrait_pictures(random.Random(SEED + 2)).items():
        out["Portraits/" + name] = pic
    for name, pic in landscape_pictures(random.Random(SEED + 3)).items():
        out["Landscapes/" + name] = pic
    return out


def main():
    args = sys.argv[1:]
    check = "--check" in args
    out = IMAGES
    if "--out" in args:
        out = args[args.index("--out") + 1]
    changed = []
    for name, pic in sorted(pictures().items()):
        data = pic.bmp()
        path = os.path.join(out, *name.split("/"))
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        changed.append(name)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as handle:
                handle.write(data)
    for name in changed:
        print(("differs: " if check else "wrote: ") + name)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main())

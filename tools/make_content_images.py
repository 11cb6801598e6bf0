#!/usr/bin/env python3
"""Writes the sample content's pictures: backdrop, effects, components,
portraits and landscapes.

    content/Images/Stellar/     skybox faces, the empty-space tile of the
                                detailed skybox, the background-star atlas,
                                nebula clouds and warp-point pictures
    content/Images/Effects/     the sprite sheets of the bitmap effects
    content/Images/Components/  Components.bmp, 50 icons in 40 x 40 cells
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


def nebula(rng, colour):
    pic = Picture(128, 128)
    for _ in range(14):
        glow(pic, rng.uniform(30, 98), rng.uniform(30, 98), rng.uniform(20, 45), colour, 1.6, rng.uniform(0.15, 0.35))
    return pic


def warp_center():
    pic = Picture(64, 64)
    glow(pic, 32, 32, 30, (120, 170, 255), 1.5)
    glow(pic, 32, 32, 12, (255, 255, 255), 2.0)
    ring(pic, 32, 32, 20, 3, (160, 200, 255), 0.8)
    return pic


def warp_cloud(rng):
    pic = Picture(128, 128)
    for k in range(24):
        a = k * 0.6
        r = 10 + k * 2
        glow(pic, 64 + r * math.cos(a), 64 + r * math.sin(a), 18, (60, 90, 200), 1.5, 0.35)
    glow(pic, 64, 64, 40, (90, 130, 255), 2.0, 0.5)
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

def components(rng):
    """50 icons, 40 x 40 cells, 10 per row."""
    pic = Picture(400, 200)
    palette = [(220, 80, 60), (80, 160, 240), (90, 210, 110), (240, 200, 70), (200, 110, 230),
               (240, 140, 50), (150, 220, 230), (210, 210, 210)]
    for k in range(50):
        x0, y0 = (k % 10) * 40, (k // 10) * 40
        pic.fill(x0, y0, x0 + 40, y0 + 40, (22, 26, 34))
        pic.frame(x0 + 1, y0 + 1, x0 + 39, y0 + 39, (60, 70, 88))
        c = palette[k % len(palette)]
        shape = k // len(palette) % 7
        cx, cy = x0 + 20, y0 + 20
        if shape == 0:
            disc(pic, cx, cy, 12, lambda dx, dy, c=c: scale(c, 1.1 - 0.5 * (dx + dy) / 2))
        elif shape == 1:
            pic.fill(cx - 12, cy - 12, cx + 12, cy + 12, scale(c, 0.8))
            pic.fill(cx - 8, cy - 8, cx + 8, cy + 8, c)
        elif shape == 2:
            polygon(pic, [(cx, cy - 14), (cx + 13, cy + 11), (cx - 13, cy + 11)], c)
        elif shape == 3:
            polygon(pic, [(cx, cy - 14), (cx + 14, cy), (cx, cy + 14), (cx - 14, cy)], c)
        elif shape == 4:
            pic.fill(cx - 14, cy - 4, cx + 14, cy + 4, c)
            pic.fill(cx - 4, cy - 14, cx + 4, cy + 14, c)
        elif shape == 5:
            ring(pic, cx, cy, 10, 3, c)
        else:
            pts = [(cx + 14 * math.cos(a * math.pi / 3), cy + 14 * math.sin(a * math.pi / 3)) for a in range(6)]
            polygon(pic, pts, c)
        # A few dots so that icons sharing a shape and colour still differ.
        for d in range(k % 4 + 1):
            pic.fill(x0 + 5 + 5 * d, y0 + 33, x0 + 8 + 5 * d, y0 + 36, (230, 230, 230))
        rng.random()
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
    disc(pic, px, py, r, lambda dx, dy: scale(planet, max(0.08, 1.0 - 0.7 * math.hypot(dx + 0.5, dy + 0.4))))
    glow(pic, width * 0.12, height * 0.15, min(width, height) * 0.2, star, 1.5)
    if ground:
        rng2 = random.Random(SEED + width)
        level = [height * 0.75 + 14 * math.sin(x * 0.03) + 8 * math.sin(x * 0.11 + 1) for x in range(width)]
        for x in range(width):
            for y in range(int(level[x]), height):
                pic.rows[y][x] = scale(ground, 0.6 + 0.4 * (y - level[x]) / height + rng2.uniform(-0.04, 0.04))
    return pic


LANDSCAPES = {
    "landscape_ashfall.bmp": ((255, 150, 90), (110, 90, 80), (80, 60, 50)),
    "landscape_cinder.bmp": ((255, 110, 60), (160, 70, 40), (90, 40, 30)),
    "landscape_dunmoor.bmp": ((170, 200, 255), (90, 120, 170), (60, 80, 70)),
    "landscape_halden.bmp": ((200, 220, 255), (70, 140, 200), (70, 110, 60)),
    "landscape_station.bmp": ((220, 220, 255), (120, 120, 140), None),
    "landscape_tessary.bmp": ((180, 255, 190), (80, 170, 110), (70, 100, 70)),
}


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
    for name, (star, planet) in sorted(pages.items()):
        pic = planet_scene(rng, 192, 192, star, planet)
        if name == "intro_ship.bmp":
            polygon(pic, hull_outline(96, 128, 38, 26, False), (150, 170, 200))
        if name == "intro_beacon.bmp":
            glow(pic, 142, 142, 24, (255, 240, 160), 1.5)
            ring(pic, 142, 142, 15, 3, (255, 220, 120))
        out[name] = pic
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
    out["Components/Components.bmp"] = components(random.Random(SEED + 1))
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

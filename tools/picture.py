"""The picture the asset generators in tools/ draw on, and its one 24-bit BMP writer.

Bottom-up rows padded to four bytes, a 40-byte info header, 2835 pixels per
metre: the plainest file every reader (ours included) takes.
"""

import struct

BLACK = (0, 0, 0)


def encode(width, height, rows):
    """rows: `height` sequences of (r, g, b) byte tuples, the top row first."""
    stride = (width * 3 + 3) & ~3
    pad = b"\0" * (stride - width * 3)
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            pixels += bytes((b, g, r))
        pixels += pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


def mix(a, b, t):
    """The colour a part t of the way from a to b."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Picture:
    def __init__(self, width, height, fill=BLACK):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    set = put

    def get(self, x, y):
        return self.rows[y][x]

    def add(self, x, y, colour, weight=1.0):
        """Additive light, clamped."""
        if 0 <= x < self.width and 0 <= y < self.height:
            old = self.rows[y][x]
            self.rows[y][x] = tuple(min(255, int(old[i] + colour[i] * weight)) for i in range(3))

    def fill(self, left, top, right, bottom, colour):
        """Right and bottom exclusive."""
        for y in range(max(top, 0), min(bottom, self.height)):
            row = self.rows[y]
            for x in range(max(left, 0), min(right, self.width)):
                row[x] = colour

    def frame(self, left, top, right, bottom, colour):
        """A one-pixel outline, right and bottom exclusive."""
        for x in range(left, right):
            self.put(x, top, colour)
            self.put(x, bottom - 1, colour)
        for y in range(top, bottom):
            self.put(left, y, colour)
            self.put(right - 1, y, colour)

    def bevel(self, left, top, right, bottom, light, dark):
        """A raised edge: light top and left, dark bottom and right."""
        self.fill(left, top, right, top + 1, light)
        self.fill(left, top, left + 1, bottom, light)
        self.fill(left, bottom - 1, right, bottom, dark)
        self.fill(right - 1, top, right, bottom, dark)

    def bmp(self):
        """A 24-bit bottom-up BMP file."""
        return encode(self.width, self.height, self.rows)

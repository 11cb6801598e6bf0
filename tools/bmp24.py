"""The one 24-bit BMP writer of the asset generators in tools/.

Bottom-up rows padded to four bytes, a 40-byte info header, 2835 pixels per
metre: the plainest file every reader (ours included) takes.
"""

import struct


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

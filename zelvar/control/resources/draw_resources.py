#!/usr/bin/env python3
"""Draws the library's pictures: the toolbox bitmap (102), the About picture
(201), the wall picture (202), the drag cursor (203) and the icon (205).
Run it again only to change a drawing; its output is kept beside it."""
import math
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent


def surface(x, y):
    r = math.hypot(x, y)
    return math.cos(r * 1.6) * math.exp(-0.18 * r * r)


def bmp(width, height, palette, pixels, bits):
    """pixels: rows top to bottom of palette indices."""
    row_bytes = ((width * bits + 31) // 32) * 4
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        if bits == 8:
            line.extend(row)
        else:  # 4 bits
            for i in range(0, width, 2):
                hi = row[i]
                lo = row[i + 1] if i + 1 < width else 0
                line.append((hi << 4) | lo)
        line.extend(b"\0" * (row_bytes - len(line)))
        data.extend(line)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835,
                         len(palette), len(palette))
    offset = 14 + len(header) + len(pal)
    return struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset) + header + pal + bytes(data)


def shaded_palette(count):
    """A blue-to-amber ramp for the surface, with a few fixed colours first."""
    fixed = [(0, 0, 0), (255, 255, 255), (192, 220, 192), (40, 40, 90), (255, 0, 0), (128, 128, 255)]
    ramp = []
    n = count - len(fixed)
    for i in range(n):
        t = i / max(1, n - 1)
        ramp.append((int(40 + 215 * t), int(60 + 150 * t * (1 - t) * 2), int(200 * (1 - t) + 30)))
    return fixed + ramp


def draw_scene(width, height, palette_size, background):
    pal = shaded_palette(palette_size)
    ramp0 = 6
    ramp_n = palette_size - ramp0
    px = [[background] * width for _ in range(height)]
    depth = [[-1e9] * width for _ in range(height)]
    cx, cy = width / 2, height * 0.62
    scale = min(width, height) / 12.0
    steps = max(90, width)
    for j in range(steps + 1):
        for i in range(steps + 1):
            x = -5 + 10 * i / steps
            y = -5 + 10 * j / steps
            z = surface(x, y)
            sx = int(cx + (x - y) * scale * 0.72)
            sy = int(cy + (x + y) * scale * 0.36 - z * scale * 2.2)
            d = x + y
            shade = int((z + 1) / 2 * (ramp_n - 1))
            shade = max(0, min(ramp_n - 1, shade))
            for dy in (0, 1):
                for dx in (0, 1):
                    u, v = sx + dx, sy + dy
                    if 0 <= u < width and 0 <= v < height and d > depth[v][u]:
                        depth[v][u] = d
                        px[v][u] = ramp0 + shade
    return pal, px


def write(name, data):
    (HERE / name).write_bytes(data)


def toolbox_bitmap():
    pal16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
             (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
             (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    px = [[7] * 16 for _ in range(16)]
    for i in range(16):
        px[15][i] = 0
        px[i][0] = 0
    for i in range(1, 15):
        z = surface((i - 8) / 1.6, 0)
        top = int(8 - z * 5)
        for j in range(max(1, top), 15):
            px[j][i] = 12 if j < top + 2 else 4
    write("bitmap/102.bmp", bmp(16, 16, pal16, px, 4))


def about_bitmap():
    pal, px = draw_scene(304, 225, 256, 2)
    write("bitmap/201.bmp", bmp(304, 225, pal, px, 8))


def wall_bitmap():
    pal, px = draw_scene(64, 64, 236, 1)
    for i in range(64):
        px[0][i] = px[63][i] = px[i][0] = px[i][63] = 3
    write("bitmap/202.bmp", bmp(64, 64, pal, px, 8))


def cursor():
    # 32 x 32, one bit: an open hand of four arrows, hot spot in the middle.
    size = 32
    xor = [[0] * size for _ in range(size)]
    andm = [[1] * size for _ in range(size)]
    c = 16
    for k in range(-10, 11):
        for w in (-1, 0, 1):
            for (x, y) in ((c + k, c + w), (c + w, c + k)):
                andm[y][x] = 0
    for k in range(4):
        for w in range(-k, k + 1):
            for (x, y) in ((c + w, c - 11 + k), (c + w, c + 11 - k), (c - 11 + k, c + w), (c + 11 - k, c + w)):
                andm[y][x] = 0

    def plane(rows):
        out = bytearray()
        for row in reversed(rows):
            for i in range(0, size, 8):
                b = 0
                for bit in range(8):
                    b = (b << 1) | row[i + bit]
                out.append(b)
        return bytes(out)

    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    image = header + struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0) + plane(xor) + plane(andm)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, c, c, len(image), 6 + 16)
    write("cursor/203.cur", struct.pack("<HHH", 0, 2, 1) + entry + image)


def icon():
    size = 32
    pal16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
             (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
             (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    px = [[15] * size for _ in range(size)]
    for i in range(2, 30):
        z = surface((i - 16) / 3.0, 0)
        top = int(16 - z * 11)
        for j in range(max(2, top), 30):
            px[j][i] = 12 if j < top + 3 else 4
    rows = bytearray()
    for row in reversed(px):
        for i in range(0, size, 2):
            rows.append((row[i] << 4) | row[i + 1])
    mask = bytes(size * 4)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(rows) + len(mask), 0, 0, 16, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in pal16)
    image = header + pal + bytes(rows) + mask
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    write("icon/205.ico", struct.pack("<HHH", 0, 1, 1) + entry + image)


if __name__ == "__main__":
    toolbox_bitmap()
    about_bitmap()
    wall_bitmap()
    cursor()
    icon()

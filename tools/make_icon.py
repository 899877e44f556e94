#!/usr/bin/env python3
"""Draws the program's window icon, Tarnwick.ico: a sine curve over a grid,
32 x 32 pixels, 32-bit colour. Run once; the result is checked in."""
import math
import struct
import sys

SIZE = 32


def pixel(x, y):
    # White page, light grid, dark axes, blue curve.
    if abs(y - (SIZE // 2 - round(10 * math.sin((x - 2) * 2 * math.pi / 28)))) <= 1 and 2 <= x <= 29:
        return (30, 60, 200, 255)
    if x == 3 or y == SIZE // 2:
        return (40, 40, 40, 255)
    if x % 6 == 3 or y % 6 == 4:
        return (200, 210, 220, 255)
    if x in (0, SIZE - 1) or y in (0, SIZE - 1):
        return (90, 90, 90, 255)
    return (255, 255, 255, 255)


def main(path):
    rows = []
    for y in range(SIZE - 1, -1, -1):  # bitmaps are stored bottom-up
        rows.append(b"".join(struct.pack("BBBB", b, g, r, a) for (r, g, b, a) in (pixel(x, y) for x in range(SIZE))))
    xor = b"".join(rows)
    and_mask = b"\x00" * (SIZE * 4)  # 32 bits per row, all opaque
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(icondir + entry + image)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "Tarnwick.ico")

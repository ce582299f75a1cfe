#!/usr/bin/env python3
"""Draws the program icon and writes it as an icon file: one group of eight
32-bit PNG images, 16 to 256 pixels square. The picture is a rounded tile
shading from teal to night blue, with a pale feather laid across it.

Usage: make_icon.py OUT.ico
"""

import math
import struct
import sys
import zlib

SIZES = [16, 24, 32, 48, 64, 96, 128, 256]
SAMPLES = 4  # per side of a pixel, for smooth edges


def inside_tile(x, y):
    # A square of side 0.92 with corners rounded at radius 0.2.
    r, h = 0.2, 0.46
    dx, dy = max(abs(x) - (h - r), 0.0), max(abs(y) - (h - r), 0.0)
    return dx * dx + dy * dy <= r * r


def inside_feather(x, y):
    # An ellipse along the rising diagonal, its shaft a thin line through it.
    c, s = math.cos(math.pi / 4), math.sin(math.pi / 4)
    u, v = (x * c - y * s), (x * s + y * c)
    return (u / 0.36) ** 2 + ((v - 0.02) / 0.11) ** 2 <= 1.0


def inside_shaft(x, y):
    c, s = math.cos(math.pi / 4), math.sin(math.pi / 4)
    u, v = (x * c - y * s), (x * s + y * c)
    return -0.42 <= u <= 0.30 and abs(v - 0.02) <= 0.018


def pixel(size, px, py):
    tile = feather = shaft = 0
    n = SAMPLES * SAMPLES
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size - 0.5
            y = (py + (sy + 0.5) / SAMPLES) / size - 0.5
            if inside_tile(x, y):
                tile += 1
                if inside_shaft(x, y):
                    shaft += 1
                elif inside_feather(x, y):
                    feather += 1
    if tile == 0:
        return (0, 0, 0, 0)
    t = py / max(size - 1, 1)
    base = (round(24 + (18 - 24) * t), round(150 + (40 - 150) * t), round(160 + (90 - 160) * t))
    fcol, scol = (240, 232, 210), (196, 150, 60)
    parts = [(base, tile - feather - shaft), (fcol, feather), (scol, shaft)]
    rgb = tuple(round(sum(col[k] * w for col, w in parts) / tile) for k in range(3))
    return rgb + (round(255 * tile / n),)


def png(size):
    rows = bytearray()
    for py in range(size):
        rows.append(0)
        for px in range(size):
            rows.extend(pixel(size, px, py))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    images = [png(s) for s in SIZES]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        side = 0 if size == 256 else size
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws Quorvex's own pictures into resources/pictures/ (Python 3 standard library only).

  pnel3.png    900 x 632  background of the main window: a light brushed panel with three recessed
                          panels spanning the width (picture rows 3-91, 100-214 and 220-595,
                          columns 7-892). The window shows it stretched from 899 x 645 onto
                          1020 x 790, so the plain strip below the third panel carries the sound
                          chooser and its buttons.
  pnel5.png    845 x 499  background of the splash, the version window and the smaller forms. The
                          splash shows the block at (95, 290), 400 x 230, with embossed silver
                          letters over it; the forms draw black text over other blocks, so the
                          whole picture stays calm and light.
  cal2.png     256 x 256  program icon: a hand tally counter showing 0100.
  cal2_32.png   32 x 32   the same icon drawn for small sizes.

Run:  python3 scripts/draw_artwork.py   (the pictures are rewritten; the drawing is deterministic).
"""

import math
import os
import random
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "pictures")


# ---------------------------------------------------------------- PNG writing

def write_png(path, width, height, pixels, channels):
    """Writes 8-bit RGB (channels 3) or RGBA (channels 4) rows; pixels is a bytearray, row-major."""
    stride = width * channels
    raw = bytearray()
    for y in range(height):
        row = pixels[y * stride:(y + 1) * stride]
        # Filter "Sub": gentle gradients and fine texture compress much better than unfiltered rows.
        raw.append(1)
        out = bytearray(stride)
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            out[i] = (row[i] - left) & 0xFF
        raw += out

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = 2 if channels == 3 else 6
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"pHYs", struct.pack(">IIB", 2835, 2835, 1))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---------------------------------------------------------------- small helpers

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def smooth(edge0, edge1, v):
    t = clamp((v - edge0) / (edge1 - edge0))
    return t * t * (3 - 2 * t)


def rounded_box(px, py, cx, cy, hx, hy, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    qx = abs(px - cx) - (hx - r)
    qy = abs(py - cy) - (hy - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    inside = min(max(qx, qy), 0.0)
    return outside + inside - r


def streaks(rng, width, span, amplitude):
    """One row of brushed-metal streaks: random values smoothed along the row."""
    raw = [rng.uniform(-1.0, 1.0) for _ in range(width + span)]
    acc = sum(raw[:span])
    row = []
    for x in range(width):
        row.append(acc / span * amplitude * math.sqrt(span))
        acc += raw[x + span] - raw[x]
    return row


def put(pixels, width, x, y, colour):
    i = (y * width + x) * 3
    pixels[i] = int(clamp(colour[0], 0, 255) + 0.5)
    pixels[i + 1] = int(clamp(colour[1], 0, 255) + 0.5)
    pixels[i + 2] = int(clamp(colour[2], 0, 255) + 0.5)


# ---------------------------------------------------------------- pnel3: the main window's panel

PANEL_ROWS = ((3, 91), (100, 214), (220, 595))  # inclusive picture rows of the recessed panels
PANEL_COLS = (7, 892)


def draw_pnel3():
    w, h = 900, 632
    rng = random.Random(3)
    pixels = bytearray(w * h * 3)
    metal_top, metal_bottom = (222, 227, 232), (206, 212, 219)   # the frame around the panels
    inner_top, inner_bottom = (241, 244, 247), (233, 237, 241)   # the panels' faces
    rim = (104, 112, 124)
    light = (-0.70710678, -0.70710678)                           # light from the top left
    radius = 9.0

    boxes = []
    for top, bottom in PANEL_ROWS:
        x0, x1 = PANEL_COLS[0], PANEL_COLS[1] + 1
        y0, y1 = top, bottom + 1
        boxes.append(((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2))

    for y in range(h):
        row_streak = streaks(rng, w, 24, 0.9)
        row_shift = rng.uniform(-0.6, 0.6)
        metal = mix(metal_top, metal_bottom, y / (h - 1))
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            grain = row_streak[x] + row_shift
            colour = tuple(c + grain for c in metal)
            for cx, cy, hx, hy in boxes:
                if abs(py - cy) > hy + 2 or abs(px - cx) > hx + 2:
                    continue
                d = rounded_box(px, py, cx, cy, hx, hy, radius)
                if d > 1.0:
                    continue
                depth = -d
                # The face: a calm, nearly white field with a faint soft shadow under the top-left rim.
                t = clamp((py - (cy - hy)) / (2 * hy))
                face = mix(inner_top, inner_bottom, t)
                face = tuple(c + grain * 0.35 for c in face)
                # Outward normal of the rim, from the distance field.
                gx = rounded_box(px + 0.5, py, cx, cy, hx, hy, radius) - rounded_box(px - 0.5, py, cx, cy, hx, hy, radius)
                gy = rounded_box(px, py + 0.5, cx, cy, hx, hy, radius) - rounded_box(px, py - 0.5, cx, cy, hx, hy, radius)
                gl = math.hypot(gx, gy) or 1.0
                facing = (gx * light[0] + gy * light[1]) / gl   # > 0: wall turned away from the light
                if depth > 1.5:
                    bevel = 1.0 - smooth(1.5, 5.5, depth)         # 1 on the wall, 0 on the face
                    wall = mix(face, (150, 158, 170), 0.55) if facing > 0 else mix(face, (255, 255, 255), 0.8)
                    wall = mix(face, wall, abs(facing))
                    colour = mix(face, wall, bevel)
                    soft = (1.0 - smooth(5.5, 12.0, depth)) * clamp(facing) * 0.18
                    colour = mix(colour, (170, 178, 190), soft)
                else:
                    # The dark rim line, blended into the frame at its outer edge.
                    cover = clamp(depth + 0.5)
                    colour = mix(colour, rim, cover)
                break
            put(pixels, w, x, y, colour)
    write_png(os.path.join(OUT, "pnel3.png"), w, h, pixels, 3)


# ---------------------------------------------------------------- pnel5: splash and form backgrounds

def draw_pnel5():
    w, h = 845, 499
    rng = random.Random(5)
    pixels = bytearray(w * h * 3)
    top, bottom = (234, 238, 243), (200, 209, 222)
    for y in range(h):
        row_streak = streaks(rng, w, 32, 0.8)
        base = mix(top, bottom, smooth(0.0, 1.0, y / (h - 1)))
        for x in range(w):
            # A wide, faint diagonal sheen keeps the surface from looking flat.
            sheen = math.exp(-((x - 1.25 * y - 120) / 260.0) ** 2) * 7.0
            grain = row_streak[x]
            put(pixels, w, x, y, tuple(c + sheen + grain for c in base))
    # Two fine engraved lines near the top and the bottom edge frame the surface.
    for ly, shade in ((6, -26), (7, 14), (h - 8, -26), (h - 7, 14)):
        for x in range(6, w - 6):
            i = (ly * w + x) * 3
            for k in range(3):
                pixels[i + k] = int(clamp(pixels[i + k] + shade, 0, 255))
    write_png(os.path.join(OUT, "pnel5.png"), w, h, pixels, 3)


# ---------------------------------------------------------------- cal2: the icon

# Seven-segment layout of a digit cell of width 1 and height 2: segment -> (x0, y0, x1, y1).
SEGMENTS = {
    "a": (0.0, 0.0, 1.0, 0.0), "b": (1.0, 0.0, 1.0, 1.0), "c": (1.0, 1.0, 1.0, 2.0),
    "d": (0.0, 2.0, 1.0, 2.0), "e": (0.0, 1.0, 0.0, 2.0), "f": (0.0, 0.0, 0.0, 1.0),
    "g": (0.0, 1.0, 1.0, 1.0),
}
DIGITS = {"0": "abcdef", "1": "bc"}


def segment_distance(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = clamp(((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


def icon_layers(px, py, small):
    """Colour layers of the counter at point (px, py) of a 256 x 256 design, bottom first.

    Each layer is (signed distance, RGBA colour); small selects bolder details for 32 x 32."""
    layers = []
    # Plunger: stem and cap on top of the body.
    layers.append((rounded_box(px, py, 128, 44, 15, 24, 4), (150, 160, 172, 255)))
    cap_d = rounded_box(px, py, 128, 24, 40, 15, 10)
    cap_t = clamp((py - 9) / 30)
    layers.append((cap_d, mix((236, 240, 245, 255), (150, 160, 174, 255), cap_t)))
    # Reset knob on the right.
    layers.append((math.hypot(px - 224, py - 108) - 16, (140, 150, 164, 255)))
    # Body: a round steel-blue case lit from the top left.
    body_d = math.hypot(px - 128, py - 146) - 98
    shade = clamp(((px - 60) + (py - 70)) / 260)
    body = mix((214, 226, 240, 255), (74, 104, 146, 255), shade)
    layers.append((body_d, (52, 66, 88, 255)))                       # outline
    layers.append((body_d + (10 if small else 6), body))
    # Highlight on the upper left of the case.
    hl = math.hypot((px - 92) / 1.4, py - 96) - 30
    layers.append((hl, (255, 255, 255, 60)))
    # Counter window and its digits.
    win_d = rounded_box(px, py, 128, 140, 70, 30, 8)
    layers.append((win_d, (236, 240, 246, 255)))
    layers.append((win_d + 4, (22, 27, 36, 255)))
    pitch = 32.0
    if small:
        # At 32 pixels digits cannot be read: show the four number wheels as light cells instead.
        for k in range(4):
            cx = 128 - 1.5 * pitch + k * pitch
            layers.append((rounded_box(px, py, cx, 140, 11, 18, 3), (238, 240, 244, 255)))
        return layers
    digit_w, digit_h, gap, thick = 17.0, 17.0, 3.2, 5.0
    for k, ch in enumerate("0100"):
        ox = 128 - 1.5 * pitch + k * pitch - digit_w / 2
        oy = 140 - digit_h
        best = 1e9
        for seg in DIGITS[ch]:
            x0, y0, x1, y1 = SEGMENTS[seg]
            ax, ay = ox + x0 * digit_w, oy + y0 * digit_h
            bx, by = ox + x1 * digit_w, oy + y1 * digit_h
            ln = math.hypot(bx - ax, by - ay)
            ux, uy = (bx - ax) / ln, (by - ay) / ln
            # Segments stop short of each other, as on a real seven-segment display.
            best = min(best, segment_distance(px, py, ax + ux * gap, ay + uy * gap,
                                              bx - ux * gap, by - uy * gap))
        layers.append((best - thick / 2, (250, 250, 250, 255)))
    return layers


def draw_icon(size, name):
    scale = 256.0 / size
    small = size <= 48
    # The distance fields already smooth the edges; small icons get extra samples per pixel.
    samples = 4 if small else 1
    pixels = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    px = (x + (sx + 0.5) / samples) * scale
                    py = (y + (sy + 0.5) / samples) * scale
                    r = g = b = a = 0.0
                    for d, (cr, cg, cb, ca) in icon_layers(px, py, small):
                        cover = clamp(0.5 - d / scale) * ca / 255.0
                        if cover <= 0:
                            continue
                        r = r * (1 - cover) + cr * cover
                        g = g * (1 - cover) + cg * cover
                        b = b * (1 - cover) + cb * cover
                        a = a * (1 - cover) + cover
                    # Premultiplied accumulation over the samples.
                    acc[0] += r
                    acc[1] += g
                    acc[2] += b
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            i = (y * size + x) * 4
            if alpha > 0:
                pixels[i] = int(clamp(acc[0] / n / alpha, 0, 255) + 0.5)
                pixels[i + 1] = int(clamp(acc[1] / n / alpha, 0, 255) + 0.5)
                pixels[i + 2] = int(clamp(acc[2] / n / alpha, 0, 255) + 0.5)
            pixels[i + 3] = int(alpha * 255 + 0.5)
    write_png(os.path.join(OUT, name), size, size, pixels, 4)


def main():
    os.makedirs(OUT, exist_ok=True)
    draw_pnel3()
    draw_pnel5()
    draw_icon(256, "cal2.png")
    draw_icon(32, "cal2_32.png")
    for name in ("pnel3.png", "pnel5.png", "cal2.png", "cal2_32.png"):
        path = os.path.join(OUT, name)
        print("%-12s %8d bytes" % (name, os.path.getsize(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

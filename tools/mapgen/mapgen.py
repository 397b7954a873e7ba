#!/usr/bin/env python3
"""Generates the 45 Adventure level files under assets/Map/.

Each level is drawn once on the hex grid, in world-aligned coordinates, and written as two tile
layers: 9 values a row for 11-column screens and 11 a row for 13-column screens. The wide layer
is the narrow one with one more column on each side, so the same design sits at the same place
on either screen.

  python3 tools/mapgen/mapgen.py            write the files
  python3 tools/mapgen/mapgen.py --preview  print and check every level, write nothing
  python3 tools/mapgen/mapgen.py --check    check the levels and that assets/Map holds exactly
                                            what this script writes; write nothing

Row r of the grid is shifted right by half a ball when r is odd. A cell's x is measured in ball
widths from the centre of the design; narrow rows hold |x| <= 4, wide rows |x| <= 5, so narrow
column c is wide column c + 1.
"""

import math
import os
import random
import sys

ROWS_STORED = 16  # rows 0..15 of the grid come from the file
S3 = math.sqrt(3) / 2  # row pitch in ball widths
LAYER_WIDTHS = (9, 11)
MAX_ROWS = 12  # rows below this stay empty for play


def half_of(width):
    return (width - 1) // 2


def cell_x(r, c, width):
    """x of cell (r, c) of a layer `width` values wide, 0 at the design's centre."""
    return c + 0.5 * (r & 1) - half_of(width)


def canvas_col(r, x):
    """Column of the wide layer holding the cell at (r, x)."""
    return int(round(x - 0.5 * (r & 1) + half_of(11)))


def axial(r, x):
    """Axial hex coordinates (q, r) of a cell, for hex distances and proper colourings."""
    col = canvas_col(r, x)
    return col - (r - (r & 1)) // 2, r


def hex_dist(a, b):
    dq, dr = a[0] - b[0], a[1] - b[1]
    return (abs(dq) + abs(dr) + abs(dq + dr)) // 2


def seg_dist(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    length2 = vx * vx + vy * vy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, (wx * vx + wy * vy) / length2))
    dx, dy = px - (ax + t * vx), py - (ay + t * vy)
    return math.hypot(dx, dy)


# ---- masks: (r, x, h) -> bool, where h is the layer's largest |x| -------------------------


def full(r, x, h):
    return True




def band(half):
    """|x| within a per-row half width: half(r, h)."""
    return lambda r, x, h: abs(x) <= half(r, h) + 1e-9


def strokes(polylines, t=0.55):
    """Cells within t of any segment; points are (x, row)."""
    segs = []
    for line in polylines:
        for (ax, ar), (bx, br) in zip(line, line[1:]):
            segs.append((ax, ar * S3, bx, br * S3))
    return lambda r, x, h: any(seg_dist(x, r * S3, *s) <= t + 1e-9 for s in segs)


def disk(cx, crow, radius):
    return lambda r, x, h: math.hypot(x - cx, (r - crow) * S3) <= radius + 1e-9


def ring(cx, crow, inner, outer):
    def inside(r, x, h):
        d = math.hypot(x - cx, (r - crow) * S3)
        return inner - 1e-9 <= d <= outer + 1e-9

    return inside


def hexagon(crow, radius, cx=0.0):
    centre = axial(crow, cx)
    return lambda r, x, h: hex_dist(axial(r, x), centre) <= radius


def zig(x0, length, start=0):
    """A one-ball hanging column: x0 on unshifted rows, half a ball inward on shifted rows."""
    inward = -0.5 if x0 > 0 else 0.5

    def inside(r, x, h):
        if r < start or r >= start + length:
            return False
        want = x0 if r % 2 == 0 else x0 + inward
        return abs(x - want) < 1e-9

    return inside


def union(*masks):
    return lambda r, x, h: any(m(r, x, h) for m in masks)


def minus(mask, *holes):
    return lambda r, x, h: mask(r, x, h) and not any(m(r, x, h) for m in holes)


def within(mask, rows):
    return lambda r, x, h: r < rows and mask(r, x, h)


# ---- colourings: (r, x) -> colour index from 0 --------------------------------------------


def by_rows(k, height=1, offset=0):
    return lambda r, x: ((r + offset) // height) % k


def by_cols(k, width, offset=0.0):
    return lambda r, x: int(math.floor((x + offset) / width)) % k


def segments(k, width=2.0, shift=0):
    """Runs of `width` balls mirrored about the centre: a ceiling with several groups."""
    return lambda r, x: (int(math.floor((abs(x) + width / 2) / width)) + shift) % k


def thirds(k=3, edge=1.5):
    return lambda r, x: 0 if x < -edge else (k - 1 if x > edge else 1)


def diagonal(k, width=2.0, down_right=True):
    def colour(r, x):
        d = x - 0.5 * r if down_right else x + 0.5 * r
        return int(math.floor((d + 20) / width)) % k

    return colour


def chevron(k, height=1.5, upward=False):
    def colour(r, x):
        d = r - 0.5 * abs(x) if not upward else r + 0.5 * abs(x)
        return int(math.floor((d + 20) / height)) % k

    return colour




def rings_from(cx, crow, k, step=1.0):
    return lambda r, x: int(math.hypot(x - cx, (r - crow) * S3) / step) % k


def hex_rings(crow, k, cx=0.0):
    centre = axial(crow, cx)
    return lambda r, x: hex_dist(axial(r, x), centre) % k


def tricolour(k=3, offset=0):
    """No two neighbours alike when k = 3: every ball stands alone."""
    return lambda r, x: (axial(r, x)[0] - axial(r, x)[1] + offset) % 3 % k


def sectors(cx, crow, k, turn=0.0):
    def colour(r, x):
        a = math.atan2((r - crow) * S3, x - cx) + turn
        return int(((a + 2 * math.pi) % (2 * math.pi)) / (2 * math.pi) * k) % k

    return colour


def clusters(k, count, seed, rows, mirror=False, top=0):
    """Blobs of colour around seed points (nearest seed wins); mirror makes it symmetric.

    The seeds lie in the narrow layer's area; `top` of them sit evenly along row 0 so that
    the ceiling is split between several colours. The first k seeds take one colour each, so
    every colour shows on either screen."""
    rnd = random.Random(seed)
    low = 0.0 if mirror else -4.0
    points = [(low + (4.0 - low) * (i + 0.5) / top, 0.0) for i in range(top)]
    points += [(rnd.uniform(low, 4.0), rnd.uniform(0, rows - 1) * S3) for _ in range(count)]
    colours = [i % k for i in range(len(points))]
    rnd.shuffle(colours)

    def colour(r, x):
        px = abs(x) if mirror else x
        best = min(range(len(points)),
                   key=lambda i: math.hypot(px - points[i][0], r * S3 - points[i][1]))
        return colours[best]

    return colour


def regions(*parts, default=0):
    """First matching (mask, colouring) pair; a colouring may be a plain colour index."""

    def colour(r, x):
        for mask, col in parts:
            if mask(r, x, 5):
                return col(r, x) if callable(col) else col
        return default(r, x) if callable(default) else default

    return colour






# ---- the level set ------------------------------------------------------------------------


class Level:
    def __init__(self, name, colours, mask, colouring):
        self.name = name
        self.colours = colours
        self.mask = mask
        self.colouring = colouring
        self.rows = ROWS_STORED  # rows at and below this stay empty (the level's depth)

    def layer(self, width):
        """Rows of values (0 empty, v >= 1 colour v - 1) for a layer of `width` values."""
        h = half_of(width)
        out = []
        for r in range(ROWS_STORED):
            row = []
            for c in range(width):
                x = cell_x(r, c, width)
                if r < self.rows and abs(x) <= h and self.mask(r, x, h):
                    row.append(self.colouring(r, x) % self.colours + 1)
                else:
                    row.append(0)
            out.append(row)
        return out


def tri_down(top_half, rows, step=0.5):
    """Inverted pyramid: widest at row 0, narrowing by `step` on each side per row."""
    return within(band(lambda r, h: min(h, top_half) - step * r), rows)


def diamond(cx, top, rows, base=0.5):
    """A diamond hanging from row `top`, `rows` rows tall, widest in its middle row."""

    def inside(r, x, h):
        if not top <= r < top + rows:
            return False
        return abs(x - cx) <= base + 0.5 * min(r - top, top + rows - 1 - r) + 1e-9

    return inside


def heart(lobe_row, lobe_x, radius, point_row):
    """Two round lobes on top, tapering to a point at `point_row`."""
    lobes = union(disk(-lobe_x, lobe_row, radius), disk(lobe_x, lobe_row, radius))

    def inside(r, x, h):
        if lobes(r, x, h):
            return True
        if not lobe_row <= r <= point_row:
            return False
        return abs(x) <= (lobe_x + radius) * (point_row - r) / (point_row - lobe_row) + 1e-9

    return inside


def serpent(rows, left=-3.75, right=3.75):
    """Full rows on even indices joined by one ball at alternate ends: one long winding path."""
    line = [(left, 0), (right, 0)]
    side = right
    for r in range(0, rows - 2, 2):
        line += [(side, r + 2), (left if side == right else right, r + 2)]
        side = left if side == right else right
    return strokes([line], 0.3)


def harlequin(k, size=2.0, stretch=1.15):
    """Diamond tiles; with k = 5 no two touching tiles share a colour."""

    def colour(r, x):
        y = r * S3 * stretch
        a = int(math.floor((x + y + 40) / size))
        b = int(math.floor((x - y + 40) / size))
        return (a + 2 * b) % k

    return colour


def left_right(left, right, middle=None, edge=0.25):
    def colour(r, x):
        if middle is not None and abs(x) <= edge:
            return middle
        return left if x < 0 else right

    return colour


def level_set():
    L = []
    bar = within(full, 1)

    def on_bar(r, x, h):
        return r == 0

    # -- levels 1-14: three colours (values 1-3) ----------------------------------------
    L.append(Level("First Steps", 3, within(full, 4), thirds()))
    L.append(Level("Ribbons", 3, within(full, 5), by_rows(3)))
    L.append(Level("Pyramid", 3, tri_down(4.5, 7),
                   lambda r, x: (r // 2 + segments(3, 3.0)(r, x)) % 3))
    L.append(
        Level("Pillars", 3,
              union(within(full, 2),
                    *[within(lambda r, x, h, x0=x0: abs(x - x0) <= 0.5, n)
                      for x0, n in ((-3, 7), (0, 5), (3, 7))]),
              thirds()))
    L.append(Level("Diamond", 3, diamond(0, 0, 8, 1.5), left_right(0, 2, 1, 0.5)))
    L.append(
        Level("Checkers", 3, within(full, 6),
              lambda r, x: (lambda bx, by: 0 if (bx + by) % 2 == 0 else 1 + by % 2)(
                  int(math.floor((x + 19.5) / 3)), r // 2)))
    L.append(
        Level("Archway", 3,
              minus(within(full, 7), lambda r, x, h: (x / 2.6) ** 2 + ((r - 6.8) / 4.4) ** 2 < 1),
              regions((lambda r, x, h: r < 2, lambda r, x: (r + segments(3, 3.0)(r, x)) % 3),
                      default=lambda r, x: (0 if x < 0 else 2) if r % 4 < 2 else 1)))
    L.append(
        Level("Waves", 3, lambda r, x, h: r <= 5 + 1.6 * math.sin(x * 0.75 + 0.4),
              lambda r, x: int(math.floor((r - 1.6 * math.sin(x * 0.75 + 0.4) + 4) / 2)) % 3))
    L.append(
        Level("Sweetheart", 3, heart(1.3, 1.9, 2.2, 8),
              lambda r, x: 2 if r >= 5 else (0 if x < 0 else 1)))
    L.append(
        Level("Valley", 3,
              union(within(full, 2), strokes([[(-4, 0), (0, 8)], [(4, 0), (0, 8)]], 0.95)),
              regions((lambda r, x, h: r < 2 and abs(x) < 2.5, 1),
                      default=left_right(0, 2, 1))))
    L.append(
        Level("Comb", 3,
              union(within(full, 2),
                    *[zig(x0, n) for x0, n in ((-4, 7), (-2, 8), (0, 6), (2, 8), (4, 7))]),
              regions((lambda r, x, h: r < 2, segments(3, 3.0, 1)),
                      default=lambda r, x: int(math.floor(abs(x) + 0.5)) // 2 % 3)))
    L.append(
        Level("Hourglass", 3, band(lambda r, h: 4.5 - 0.5 * min(r, 8 - r) if r < 9 else -1),
              chevron(3, 2.0)))
    L.append(
        Level("Halo", 3, union(bar, ring(0, 4.1, 1.9, 3.6)),
              regions((on_bar, segments(3, 3.0, 2)), default=sectors(0, 4.1, 3, 0.5))))
    L.append(
        Level("Fringe", 3,
              union(within(full, 3),
                    *[lambda r, x, h, x0=x0, n=n: 3 <= r < 3 + n and
                      abs(x - x0) <= 1.5 - 1.5 * (r - 3) / n + 1e-9
                      for x0, n in ((-3, 3), (0, 5), (3, 3))]),
              regions((lambda r, x, h: r < 3, lambda r, x: (r + segments(3, 3.0)(r, x)) % 3),
                      default=thirds())))

    # -- levels 15-29: four, then five colours (values 1-5) -----------------------------
    L.append(Level("Grand Pyramid", 4, tri_down(5.5, 9), diagonal(4, 2.0)))

    def uprights(x0s, rows_per_band, k):
        """Each upright in two colour stripes, changing every few rows."""

        def colour(r, x):
            x0 = min(x0s, key=lambda a: abs(x - a))
            side = 0 if x < x0 else 1
            return (2 * x0s.index(x0) + side + r // rows_per_band) % k

        return colour

    L.append(
        Level("Letter H", 4,
              union(within(lambda r, x, h: abs(abs(x) - 3) <= 1.0, 9),
                    within(lambda r, x, h: 3 <= r <= 4, 9)),
              regions((lambda r, x, h: 3 <= r <= 4 and abs(x) < 2, 3),
                      default=uprights([-3, 3], 3, 4))))
    L.append(
        Level("Twin Diamonds", 4,
              union(bar, diamond(-2.5, 1, 7, 0.0), diamond(2.5, 1, 7, 0.0)),
              regions((on_bar, segments(4, 2.0, 3)),
                      default=lambda r, x: (r // 2 + (0 if x < 0 else 1)) % 3)))
    L.append(
        Level("Staircase", 4, lambda r, x, h: r < 3 + int(math.floor((x + 5.5) / 2)),
              diagonal(4, 1.5, down_right=False)))
    L.append(
        Level("Spiral", 4,
              strokes([[(-4, 0), (3.75, 0), (3.75, 9), (-3.75, 9), (-3.75, 2), (1.75, 2),
                        (1.75, 7), (-1.75, 7), (-1.75, 4), (0, 4)]], 0.3),
              regions((on_bar, segments(4, 2.0)),
                      default=lambda r, x: 1 if r < 4 and x > 0 else (2 if r < 7 else 3))))
    L.append(Level("Harlequin", 5, within(full, 8), harlequin(5, 3.0)))
    L.append(Level("Big Heart", 5, heart(1.6, 2.1, 2.5, 10.5), rings_from(0, 3.6, 5, 1.0)))
    L.append(
        Level("Letter M", 5,
              union(within(lambda r, x, h: abs(abs(x) - 3.5) <= 1.0, 9),
                    strokes([[(-3, 0), (0, 5)], [(3, 0), (0, 5)]], 0.6)),
              regions((lambda r, x, h: abs(abs(x) - 3.5) <= 1.0, uprights([-3.5, 3.5], 3, 4)),
                      default=lambda r, x: 4)))
    L.append(
        Level("Bridge", 5,
              minus(within(full, 8),
                    lambda r, x, h: ((abs(x) - 2.0) / 1.3) ** 2 + ((r - 8.0) / 4.6) ** 2 < 1),
              lambda r, x: (r // 2 + (0 if abs(x) < 1 else 1)) % 5))
    L.append(
        Level("Honeycomb", 5, union(bar, hexagon(4, 4)),
              regions((on_bar, segments(5, 2.0, 1)), default=hex_rings(4, 5))))

    chandelier = union(bar, within(lambda r, x, h: abs(x) <= 0.5, 4),
                       lambda r, x, h: 4 <= r <= 5 and abs(x) <= 4.0 - (r - 4) * 0.5,
                       zig(-3, 3, 6), zig(3, 3, 6), zig(0, 4, 6))

    L.append(
        Level("Chandelier", 5, chandelier,
              regions((on_bar, segments(5, 2.0, 2)), (lambda r, x, h: r <= 3, 4),
                      default=lambda r, x: (r // 2 + int(math.floor(abs(x) + 0.5))) % 4)))
    L.append(
        Level("Letter W", 5,
              union(bar, strokes([[(-4, 0), (-2, 9), (0, 3), (2, 9), (4, 0)]], 0.75)),
              regions((on_bar, segments(5, 2.0, 4)),
                      default=lambda r, x: (r // 3 + (0 if x < 0 else 2)) % 5)))
    L.append(
        Level("Target", 5, union(bar, disk(0, 5.2, 4.3)),
              regions((on_bar, segments(5, 2.0, 3)), default=rings_from(0, 5.2, 5, 0.95))))
    L.append(
        Level("Lattice", 5,
              minus(within(full, 10), lambda r, x, h: r > 0 and tricolour()(r, x) == 0),
              clusters(5, 12, 28, 10, top=4)))
    L.append(
        Level("Butterfly", 5,
              union(disk(-2.4, 2.0, 2.2), disk(2.4, 2.0, 2.2), disk(-2.0, 6.4, 1.7),
                    disk(2.0, 6.4, 1.7), within(lambda r, x, h: abs(x) <= 0.5, 9)),
              regions((lambda r, x, h: abs(x) <= 0.5, 4),
                      default=lambda r, x: (0 if r < 5 else 2) + (1 if abs(x) > 2.6 else 0))))

    # -- levels 30-45: six, then seven colours (values 1-7); COLOURS holds the designs ----
    #    drawn in eight to seven, the most the game deals there
    L.append(
        Level("Ziggurat", 6, within(band(lambda r, h: min(h, 5.5 - (r // 2))), 10),
              lambda r, x: (r // 2 + segments(6, 2.0)(r, x)) % 6))
    L.append(
        Level("Letter X", 6,
              union(bar, strokes([[(-4, 0), (4, 10)], [(4, 0), (-4, 10)]], 0.9)),
              regions((on_bar, segments(6, 2.0, 2)), default=sectors(0, 5, 6, 0.3))))
    L.append(
        Level("Tides", 6, lambda r, x, h: r <= 7 + 1.8 * math.sin(x * 1.1),
              lambda r, x: int(math.floor((r - 1.8 * math.sin(x * 1.1) + 6) / 1.5)) % 6))
    L.append(
        Level("Serpent", 6, serpent(11),
              lambda r, x: (r // 2 + int(math.floor((x + 4.5) / 2))) % 6))
    L.append(
        Level("Castle", 6,
              union(within(full, 3), within(lambda r, x, h: abs(abs(x) - 3) <= 1.0, 9),
                    within(lambda r, x, h: abs(x) <= 1.0, 7),
                    lambda r, x, h: r == 9 and abs(abs(x) - 3) <= 1.5),
              regions((lambda r, x, h: r < 3, by_cols(6, 1.5)),
                      default=lambda r, x: (r // 2 + int(math.floor(abs(x) + 0.5))) % 6)))
    L.append(
        Level("Star", 7,
              union(bar, band(lambda r, h: 0.5 * r if r <= 7 else -1),
                    band(lambda r, h: 4.0 - 0.5 * (r - 2) if 2 <= r <= 9 else -1)),
              regions((on_bar, segments(7, 2.0, 2)), default=rings_from(0, 4.5, 7, 0.75))))
    L.append(Level("Chevrons", 7, within(full, 10), chevron(7, 1.0)))
    L.append(
        Level("Flower", 7,
              union(bar, disk(0, 5, 1.8), within(lambda r, x, h: abs(x) <= 0.5, 3),
                    *[disk(2.9 * math.cos(a), 5 + 2.9 * math.sin(a) / S3, 1.4)
                      for a in [math.pi / 3 * i + math.pi / 2 for i in range(6)]]),
              regions((on_bar, segments(7, 2.0, 3)), (disk(0, 5, 1.2), 0),
                      (lambda r, x, h: r < 3 and abs(x) <= 0.5, 6),
                      default=sectors(0, 5, 6, 0.25))))
    L.append(
        Level("Letter Y", 7,
              union(bar, strokes([[(-4, 0), (0, 5)], [(4, 0), (0, 5)]], 0.9),
                    within(lambda r, x, h: r >= 5 and abs(x) <= 1.0, 11)),
              clusters(7, 14, 7, 11, mirror=True, top=3)))
    L.append(
        Level("Switchbacks", 7,
              minus(within(full, 10),
                    strokes([[(-3, 2), (2, 2)], [(-1, 4), (4, 4)], [(-4, 6), (1, 6)],
                             [(-2, 8), (3, 8)]], 0.3)),
              clusters(7, 18, 39, 10, top=5)))
    L.append(
        Level("Ripples", 8, within(full, 11),
              lambda r, x: int((math.hypot(x, (r + 1.5) * S3) - 1.0) / 1.05) % 8))
    L.append(Level("Mosaic", 8, within(full, 10), clusters(8, 24, 12, 10, mirror=True, top=3)))
    L.append(
        Level("Triple Diamonds", 8,
              union(bar, diamond(-3, 1, 7), diamond(3, 1, 7), diamond(0, 5, 7)),
              regions((on_bar, segments(8, 2.0, 5)),
                      default=lambda r, x: (r // 2 + (0 if x < -1.6 else
                                                       (3 if x > 1.6 else 5))) % 7)))
    L.append(
        Level("Spiral Tower", 8,
              union(bar,
                    strokes([[(-4, 0), (3.75, 0), (3.75, 7), (-3.75, 7), (-3.75, 2),
                              (1.75, 2), (1.75, 5), (-1.75, 5), (-1.75, 4), (0, 4)]], 0.3)),
              regions((on_bar, by_cols(8, 2.0, 0.5)),
                      default=lambda r, x: (r // 2 + (0 if x < 0 else 4)) % 8)))
    L.append(
        Level("Fortress", 8,
              minus(union(within(full, 11), lambda r, x, h: r == 11 and abs(x) >= 3),
                    within(lambda r, x, h: r >= 3 and abs(x) <= 1.0, 11),
                    lambda r, x, h: r in (5, 6) and 2.5 <= abs(x) <= 3.5),
              clusters(8, 20, 50, 12, mirror=True, top=3)))
    def hive_cells(r, x, h):
        """Single empty cells three balls apart in every direction, like a comb's cells."""
        if r % 3 != 2:
            return False
        offset = 0.0 if (r // 3) % 2 == 0 else 1.5
        return abs((x - offset) / 3 - round((x - offset) / 3)) < 1e-9

    L.append(
        Level("The Hive", 8,
              minus(within(full, 12), hive_cells),
              clusters(8, 26, 45, 12, top=6)))
    return tuned(L)


# ---- tuning -------------------------------------------------------------------------------
# Set with scripts/level-report: the bot at a person's pace must win every level in most games,
# the first ones nearly always, and the time to clear must rise gently through the 45 levels.
# DEPTH caps a design's rows (the field has less far to fall before the danger line, the
# deeper it starts); COLOURS narrows a design's colours; ORDER places the designs (0-based
# indices in the order written above) by how long they take to clear, each within the colour
# band of the level it becomes (check() holds every level to its band).

DEPTH = {n: 8 for n in range(15, 30) if n != 19} | {n: 7 for n in range(30, 46) if n != 43}
DEPTH |= {4: 5, 18: 4, 20: 6, 21: 6, 24: 6, 27: 9, 30: 6, 33: 8, 36: 6, 37: 8, 38: 11, 40: 6, 41: 6, 42: 6, 44: 8, 45: 5}
COLOURS = {18: 3, 19: 3, 20: 4, 24: 3, 30: 5, 35: 5, 37: 7, 38: 6, 40: 4, 41: 4, 42: 7, 43: 7, 44: 4,
           45: 6}
ORDER = [1, 2, 7, 8, 11, 4, 9, 0, 12, 10, 13, 5, 18, 6, 3, 17, 14, 26, 28, 16, 19, 27, 25, 23, 22, 15, 21, 24, 20, 43, 38, 30, 37, 32, 36, 41, 39, 42, 35, 33, 31, 44, 34, 29, 40]


def tuned(designs):
    for number, level in enumerate(designs, 1):
        level.rows = DEPTH.get(number, level.rows)
        level.colours = COLOURS.get(number, level.colours)
    assert sorted(ORDER) == list(range(len(designs)))
    return [designs[i] for i in ORDER]


# ---- checks and output --------------------------------------------------------------------


def neighbours(r, c):
    if r & 1:
        return [(r, c + 1), (r, c - 1), (r - 1, c + 1), (r - 1, c), (r + 1, c + 1), (r + 1, c)]
    return [(r, c + 1), (r, c - 1), (r - 1, c), (r - 1, c - 1), (r + 1, c), (r + 1, c - 1)]


def loose_balls(rows):
    """Balls not connected to row 0."""
    width = len(rows[0])
    seen = {(0, c) for c in range(width) if rows[0][c]}
    todo = list(seen)
    while todo:
        r, c = todo.pop()
        for nr, nc in neighbours(r, c):
            if 0 <= nr < len(rows) and 0 <= nc < width and rows[nr][nc] and (nr, nc) not in seen:
                seen.add((nr, nc))
                todo.append((nr, nc))
    return [(r, c) for r in range(len(rows)) for c in range(width)
            if rows[r][c] and (r, c) not in seen]


def ceiling_groups(rows):
    """One-colour groups that include a row-0 ball: each needs at least one shot to clear."""
    width = len(rows[0])
    seen, groups = set(), 0
    for c in range(width):
        if not rows[0][c] or (0, c) in seen:
            continue
        groups += 1
        todo = [(0, c)]
        seen.add((0, c))
        while todo:
            r, cc = todo.pop()
            for nr, nc in neighbours(r, cc):
                if (0 <= nr < len(rows) and 0 <= nc < width and (nr, nc) not in seen and
                        rows[nr][nc] == rows[0][c]):
                    seen.add((nr, nc))
                    todo.append((nr, nc))
    return groups


def min_ceiling_groups(number):
    """A gentle start, then more separate groups to clear along the ceiling."""
    return 1 if number <= 5 else (2 if number <= 14 else (3 if number <= 29 else 4))


def band_limit(number):
    return 3 if number <= 14 else (5 if number <= 29 else 7)


def check(levels):
    problems = []
    seen = {}
    for number, level in enumerate(levels, 1):
        narrow, wide = level.layer(9), level.layer(11)
        for width, rows in ((9, narrow), (11, wide)):
            where = f"level {number} ({level.name}, {width} wide)"
            values = [v for row in rows for v in row if v]
            if not values:
                problems.append(f"{where}: empty")
                continue
            if max(values) > band_limit(number):
                problems.append(f"{where}: value {max(values)} above {band_limit(number)}")
            if len(set(values)) != level.colours:
                problems.append(f"{where}: uses {len(set(values))} of {level.colours} colours")
            if any(any(row) for row in rows[MAX_ROWS:]):
                problems.append(f"{where}: balls below row {MAX_ROWS - 1}")
            if ceiling_groups(rows) < min_ceiling_groups(number):
                problems.append(f"{where}: {ceiling_groups(rows)} groups on the ceiling")
            loose = loose_balls(rows)
            if loose:
                problems.append(f"{where}: not hanging from row 0: {loose[:4]}")
        for r in range(ROWS_STORED):
            for c in range(9):
                if narrow[r][c] and narrow[r][c] != wide[r][c + 1]:
                    problems.append(f"level {number}: wide layer differs at ({r}, {c + 1})")
        key = str(narrow)
        if key in seen:
            problems.append(f"level {number} repeats level {seen[key]}")
        seen[key] = number
    return problems


def preview_rows(rows):
    lines = []
    for r, row in enumerate(rows):
        if not any(row) and r >= MAX_ROWS:
            continue
        cells = " ".join(str(v) if v else "." for v in row)
        lines.append((" " if r & 1 else "") + cells)
    return lines


def file_text(number, level):
    parts = ["{", f'  "level": {number},', f'  "name": "{level.name}",',
             f'  "colours": {level.colours},', '  "layers": [']
    for i, width in enumerate(LAYER_WIDTHS):
        rows = level.layer(width)
        parts += ["    {", f'      "name": "balls{width}",', '      "type": "tilelayer",',
                  f'      "width": {width},', f'      "height": {ROWS_STORED},', '      "data": [']
        for r, row in enumerate(rows):
            tail = "," if r + 1 < len(rows) else ""
            indent = "        " + (" " if r & 1 else "")
            parts.append(indent + ", ".join(str(v) for v in row) + tail)
        parts += ["      ]", "    }" + ("," if i + 1 < len(LAYER_WIDTHS) else "")]
    parts += ["  ]", "}"]
    return "\n".join(parts) + "\n"


def stale_files(levels, out_dir):
    """Level files that differ from what the script writes (edited by hand, or not rewritten)."""
    problems = []
    for number, level in enumerate(levels, 1):
        path = os.path.join(out_dir, f"map{number}.json")
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == file_text(number, level)
        except OSError:
            same = False
        if not same:
            problems.append(f"{os.path.normpath(path)} is not what mapgen.py writes: re-run it")
    return problems


def main(argv):
    levels = level_set()
    assert len(levels) == 45, len(levels)
    if "--preview" in argv:
        for number, level in enumerate(levels, 1):
            narrow, wide = level.layer(9), level.layer(11)
            count = sum(1 for row in narrow for v in row if v)
            used = max(r for r in range(ROWS_STORED) if any(narrow[r])) + 1
            print(f"== {number} {level.name}: {count} balls, {used} rows, {level.colours} colours, "
                  f"{ceiling_groups(narrow)}/{ceiling_groups(wide)} ceiling groups")
            for a, b in zip(preview_rows(narrow), preview_rows(wide)):
                print(f"  {a:<20}   {b}")
    problems = check(levels)
    out_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Map")
    if "--check" in argv:
        problems += stale_files(levels, out_dir)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    if "--preview" in argv or "--check" in argv:
        return 0
    os.makedirs(out_dir, exist_ok=True)
    for number, level in enumerate(levels, 1):
        with open(os.path.join(out_dir, f"map{number}.json"), "w", encoding="utf-8") as f:
            f.write(file_text(number, level))
    print(f"wrote {len(levels)} levels to {os.path.normpath(out_dir)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Writes the section templates 20..99 of data/sections from a few layout
families, harder as the index grows. Each template comes from (index, seed);
seeds.txt next to the templates lists the seed a template was kept with, so
a run reproduces the shipped files. A template the solver cannot clear gets
the next seed (see tools/section-check).

  tools/section_gen.py [--out DIR] [--seeds FILE] [INDEX[=SEED] ...]
"""
import argparse
import math
import os
import random

LEFT, RIGHT, BOTTOM, TOP = -2.55, 2.55, -4.2, 3.6
DISC, POCKET, HAZARD = 0.17, 0.32, 0.30
WALL = 0.16
BAND_Y = (-3.8, -2.8)
BAND_X = 2.3
# Room kept round a disc or hole so it can be reached and is not wedged.
GAP = 0.12


class Layout:
    def __init__(self, name, note):
        self.name = name
        self.note = note
        self.pocket = None
        self.targets = []
        self.hazards = []
        self.walls = []    # (x1, y1, x2, y2, thickness)
        self.blocks = []   # (cx, cy, w, h, angle)
        self.bumpers = []  # (cx, cy, r)

    def wall(self, w):
        """Adds a wall, its square ends pulled inside the table."""
        (x1, y1, x2, y2, t) = w
        lo_x, hi_x = LEFT + t / 2, RIGHT - t / 2
        lo_y, hi_y = BOTTOM + t / 2, TOP - t / 2
        clamp = lambda v, lo, hi: round(max(lo, min(hi, v)), 2)
        self.walls.append((clamp(x1, lo_x, hi_x), clamp(y1, lo_y, hi_y),
                           clamp(x2, lo_x, hi_x), clamp(y2, lo_y, hi_y), t))

    # ---- geometry ----
    def boxes(self):
        out = []
        for (x1, y1, x2, y2, t) in self.walls:
            length = math.hypot(x2 - x1, y2 - y1)
            out.append(((x1 + x2) / 2, (y1 + y2) / 2, length + t, t,
                        math.degrees(math.atan2(y2 - y1, x2 - x1))))
        out.extend(self.blocks)
        return out

    def round_things(self):
        out = [(p[0], p[1], DISC) for p in self.targets]
        if self.pocket:
            out.append((self.pocket[0], self.pocket[1], POCKET))
        out.extend((h[0], h[1], HAZARD) for h in self.hazards)
        return out

    def fits(self, x, y, r, gap=GAP):
        """Whether a disc or hole of radius r at (x, y) is clear of everything."""
        if x - r < LEFT + 0.03 or x + r > RIGHT - 0.03 or y - r < BOTTOM + 0.03 or y + r > TOP - 0.03:
            return False
        if abs(x) - r < BAND_X and y + r > BAND_Y[0] - 0.05 and y - r < BAND_Y[1] + 0.05:
            return False
        for (cx, cy, cr) in self.round_things() + [(b[0], b[1], b[2]) for b in self.bumpers]:
            if math.hypot(x - cx, y - cy) < r + cr + gap:
                return False
        for box in self.boxes():
            if box_distance(x, y, box) < r + gap:
                return False
        return True

    def solid_fits(self, box):
        (cx, cy, w, h, a) = box
        corners = box_corners(box)
        for (x, y) in corners:
            if x < LEFT - 1e-3 or x > RIGHT + 1e-3 or y < BOTTOM - 1e-3 or y > TOP + 1e-3:
                return False
        ys = [c[1] for c in corners]
        xs = [c[0] for c in corners]
        if min(ys) < BAND_Y[1] + 0.05 and max(ys) > BAND_Y[0] and min(xs) < BAND_X and max(xs) > -BAND_X:
            return False
        for (rx, ry, rr) in self.round_things():
            if box_distance(rx, ry, box) < rr + GAP:
                return False
        return True

    def text(self, index):
        lines = ["# section %02d: %s" % (index, self.note), "name " + self.name]
        for t in self.targets:
            lines.append("target %s %s" % (f(t[0]), f(t[1])))
        lines.append("pocket %s %s" % (f(self.pocket[0]), f(self.pocket[1])))
        for h in self.hazards:
            lines.append("hazard %s %s" % (f(h[0]), f(h[1])))
        for (x1, y1, x2, y2, t) in self.walls:
            extra = "" if abs(t - WALL) < 1e-6 else " " + f(t)
            lines.append("wall %s %s %s %s%s" % (f(x1), f(y1), f(x2), f(y2), extra))
        for (cx, cy, w, h, a) in self.blocks:
            extra = "" if abs(a) < 1e-6 else " " + f(a)
            lines.append("block %s %s %s %s%s" % (f(cx), f(cy), f(w), f(h), extra))
        for (cx, cy, r) in self.bumpers:
            lines.append("bumper %s %s %s" % (f(cx), f(cy), f(r)))
        return "\n".join(lines) + "\n"


def f(v):
    s = "%.2f" % v
    return "0" if s in ("0.00", "-0.00") else s.rstrip("0").rstrip(".")


def box_corners(box):
    (cx, cy, w, h, a) = box
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    out = []
    for (u, v) in ((w / 2, h / 2), (-w / 2, h / 2), (-w / 2, -h / 2), (w / 2, -h / 2)):
        out.append((cx + u * c - v * s, cy + u * s + v * c))
    return out


def box_distance(x, y, box):
    (cx, cy, w, h, a) = box
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    dx, dy = x - cx, y - cy
    lx, ly = dx * c + dy * s, -dx * s + dy * c
    ox, oy = max(abs(lx) - w / 2, 0), max(abs(ly) - h / 2, 0)
    return math.hypot(ox, oy)


def segment_distance(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy + 1e-9)))
    return math.hypot(px - ax - t * vx, py - ay - t * vy)


# ---- placing things ----

def place(rng, lay, r, region, tries=400, keep_off=()):
    """A free spot of radius r in region (x0, x1, y0, y1), clear of the lines in keep_off."""
    x0, x1, y0, y1 = region
    for _ in range(tries):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if not lay.fits(x, y, r):
            continue
        if any(segment_distance(x, y, a, b) < r + clear for (a, b, clear) in keep_off):
            continue
        return (round(x, 2), round(y, 2))
    return None


def add_targets(rng, lay, n, region):
    for _ in range(n):
        p = place(rng, lay, DISC, region)
        if p is None:
            return False
        lay.targets.append(p)
    return True


def add_hazards(rng, lay, n, region):
    """Hazards that sit off the straight target-to-pocket lines, but near the
    play: where a cue disc shot too hard, or a target cut too thin, ends up."""
    lines = [(t, lay.pocket, 0.32) for t in lay.targets]
    if n >= 2:
        # One waits near the pocket for a cue disc that follows its target in too hard.
        px, py = lay.pocket
        near = place(rng, lay, HAZARD, (px - 1.4, px + 1.4, py - 1.4, py + 1.4), keep_off=lines)
        if near and math.hypot(near[0] - px, near[1] - py) > 0.75:
            lay.hazards.append(near)
            n -= 1
    for _ in range(n):
        p = place(rng, lay, HAZARD, region, keep_off=lines)
        if p is None:
            return False
        lay.hazards.append(p)
    return True


def add_bumpers(rng, lay, n, region, rmin=0.16, rmax=0.3):
    for _ in range(n):
        r = round(rng.uniform(rmin, rmax), 2)
        p = place(rng, lay, r, region)
        if p is None:
            return False
        lay.bumpers.append((p[0], p[1], r))
    return True


def pocket_spots(rng):
    """Pocket places round the upper table: corners, top rail, side rails."""
    return rng.choice([
        (-2.1, 3.15), (2.1, 3.15), (0.0, 3.2), (-1.1, 3.2), (1.1, 3.2),
        (-2.15, 1.4), (2.15, 1.4), (-2.15, 0.2), (2.15, 0.2), (-2.15, 2.4), (2.15, 2.4),
    ])


# ---- families ----

def open_table(rng, d, n, h):
    lay = Layout("Open table", "%d discs in the open, the pocket on the rail" % n)
    lay.pocket = pocket_spots(rng)
    add_targets(rng, lay, n, (-2.1, 2.1, -2.2, 2.8))
    add_bumpers(rng, lay, rng.randint(0, 1 + int(2 * d)), (-1.8, 1.8, -1.8, 2.4))
    add_hazards(rng, lay, h, (-2.2, 2.2, -2.3, 3.2))
    return lay


def shelf(rng, d, n, h):
    """A long wall across the table: the pocket behind it, reached round an end or off a rail."""
    lay = Layout("Over the shelf", "a wall across the middle; round it or off the rail")
    y = round(rng.uniform(0.6, 1.6), 2)
    gap_left = rng.random() < 0.5
    span = rng.uniform(2.6, 3.6)
    if gap_left:
        x1, x2 = RIGHT - span, RIGHT
    else:
        x1, x2 = LEFT, LEFT + span
    lay.wall((round(x1, 2), y, round(x2, 2), y, WALL))
    lay.pocket = (round(rng.uniform(-1.6, 1.6), 2), round(rng.uniform(y + 0.9, 3.15), 2))
    above = max(1, n // 2)
    add_targets(rng, lay, above, (-2.1, 2.1, y + 0.4, 3.1))
    add_targets(rng, lay, n - above, (-2.1, 2.1, -2.2, y - 0.4))
    add_hazards(rng, lay, h, (-2.2, 2.2, -2.2, 3.2))
    return lay


def lane(rng, d, n, h):
    """Two walls make a corridor up to the pocket."""
    lay = Layout("Narrow lane", "a corridor leads up to the pocket")
    cx = round(rng.uniform(-1.2, 1.2), 2)
    half = round(rng.uniform(0.62, 0.78) - 0.2 * d, 2)
    half = max(half, 0.5)
    y0 = round(rng.uniform(0.2, 1.2), 2)
    lay.wall((cx - half, y0, cx - half, 3.3, WALL))
    lay.wall((cx + half, y0, cx + half, 3.3, WALL))
    lay.pocket = (cx, 3.0)
    inside = 1 if n >= 2 else 0
    add_targets(rng, lay, inside, (cx - 0.1, cx + 0.1, y0 + 0.3, 2.4))
    add_targets(rng, lay, n - inside, (-2.1, 2.1, -2.2, y0 - 0.2))
    add_hazards(rng, lay, h, (-2.2, 2.2, -2.3, y0 + 1.8))
    return lay


def side_pocket(rng, d, n, h):
    lay = Layout("Side pocket", "the pocket halfway up a side rail, shelves above and below")
    side = rng.choice([-1, 1])
    y = round(rng.uniform(-0.5, 1.8), 2)
    lay.pocket = (side * 2.15, y)
    x_in = side * 2.55
    length = rng.uniform(0.8, 1.4)
    if rng.random() < 0.5 + 0.4 * d:
        lay.wall((x_in, y + 0.62, round(x_in - side * length, 2), y + 0.62, WALL))
    if rng.random() < 0.3 + 0.5 * d:
        lay.wall((x_in, y - 0.62, round(x_in - side * length, 2), y - 0.62, WALL))
    add_targets(rng, lay, n, (-2.0, 2.0, -2.2, 2.9))
    add_bumpers(rng, lay, rng.randint(0, int(2 * d) + 1), (-1.6, 1.6, -1.5, 2.5))
    add_hazards(rng, lay, h, (-2.2, 2.2, -2.3, 3.2))
    return lay


def corner_box(rng, d, n, h):
    """The pocket in a top corner behind an L of walls: come in from below along the rail."""
    lay = Layout("Walled corner", "the corner pocket is boxed in; come along the rail")
    side = rng.choice([-1, 1])
    lay.pocket = (side * 2.1, 3.15)
    x = side * 1.35
    lay.wall((x, 3.6, x, 2.35, WALL))
    if rng.random() < 0.7:
        lay.wall((x, 2.35, x + side * 0.45, 2.35, WALL))
    inner, outer = sorted((x, side * 2.2))
    add_targets(rng, lay, 1, (inner + 0.25, outer - 0.25, 1.2, 2.0))
    add_targets(rng, lay, n - 1, (-2.0, 2.0, -2.2, 2.0))
    add_hazards(rng, lay, h, (-2.2, 2.2, -2.3, 3.2))
    return lay


def bumper_field(rng, d, n, h):
    lay = Layout("Bumper field", "round posts scatter the cue disc")
    lay.pocket = pocket_spots(rng)
    rows = 2 + int(2 * d)
    for r in range(rows):
        y = -1.4 + r * (3.6 / rows) + rng.uniform(-0.15, 0.15)
        for c in range(3 if r % 2 == 0 else 2):
            x = (-1.4 + c * 1.4) if r % 2 == 0 else (-0.7 + c * 1.4)
            rad = round(rng.uniform(0.18, 0.28), 2)
            if lay.fits(x, y, rad, gap=0.3):
                lay.bumpers.append((round(x, 2), round(y, 2), rad))
    add_targets(rng, lay, n, (-2.1, 2.1, -2.2, 2.9))
    add_hazards(rng, lay, h, (-2.2, 2.2, -2.3, 3.2))
    return lay


def hazard_row(rng, d, n, h):
    lay = Layout("Hazard row", "a row of hazards across the table with gaps between")
    lay.pocket = rng.choice([(0.0, 3.2), (-2.1, 3.15), (2.1, 3.15), (-1.1, 3.2), (1.1, 3.2)])
    y = round(rng.uniform(-0.2, 1.0), 2)
    count = 3 + min(h, 2)
    xs = [-2.0 + i * (4.0 / (count - 1)) for i in range(count)]
    for x in xs:
        if lay.fits(x, y, HAZARD, gap=0.05):
            lay.hazards.append((round(x + rng.uniform(-0.1, 0.1), 2), y))
    above = max(1, n - 1)
    add_targets(rng, lay, above, (-2.1, 2.1, y + 0.6, 2.9))
    add_targets(rng, lay, n - above, (-2.1, 2.1, -2.2, y - 0.6))
    return lay


def funnel(rng, d, n, h):
    lay = Layout("Funnel", "angled walls lead into the pocket")
    cx = round(rng.uniform(-0.9, 0.9), 2)
    lay.pocket = (cx, 3.05)
    w = rng.uniform(0.55, 0.7)
    lay.wall((max(cx - w - 0.9, -2.25), 1.9, cx - w, 2.75, WALL))
    lay.wall((min(cx + w + 0.9, 2.25), 1.9, cx + w, 2.75, WALL))
    add_targets(rng, lay, n, (-2.1, 2.1, -2.2, 1.7))
    add_bumpers(rng, lay, int(2 * d), (-1.6, 1.6, -1.2, 1.2))
    add_hazards(rng, lay, h, (-2.2, 2.2, -2.3, 3.2))
    return lay


def island(rng, d, n, h):
    lay = Layout("Island", "a turned block in the middle hides the pocket")
    lay.pocket = pocket_spots(rng)
    px, py = lay.pocket
    # The block sits between the middle of the table and the pocket.
    for _ in range(40):
        k = rng.uniform(0.35, 0.6)
        bx, by = round(px * k, 2), round(0.6 + (py - 0.6) * k, 2)
        angle = round(rng.uniform(-40, 40))
        box = (bx, by, round(rng.uniform(1.3, 2.0), 2), 0.36, angle)
        if lay.solid_fits(box):
            lay.blocks.append(box)
            break
    if not lay.blocks:
        return lay  # refused by make(): an island needs its block
    add_targets(rng, lay, n, (-2.1, 2.1, -2.2, 2.9))
    add_hazards(rng, lay, h, (-2.2, 2.2, -2.3, 3.2))
    return lay


def line_up(rng, d, n, h):
    lay = Layout("Line up", "%d discs in a line toward the pocket" % n)
    lay.pocket = rng.choice([(0.0, 3.2), (-2.1, 3.15), (2.1, 3.15), (-2.15, 1.4), (2.15, 1.4)])
    px, py = lay.pocket
    ax, ay = rng.uniform(-1.2, 1.2), rng.uniform(-1.8, -1.2)
    dx, dy = px - ax, py - ay
    length = math.hypot(dx, dy)
    step = min(0.62, (length - 1.2) / max(n, 1))
    for i in range(n):
        t = 0.6 + i * step
        x, y = px - dx / length * t, py - dy / length * t
        x += rng.uniform(-0.15, 0.15)
        if lay.fits(x, y, DISC, gap=0.06):
            lay.targets.append((round(x, 2), round(y, 2)))
    while len(lay.targets) < n:
        if not add_targets(rng, lay, 1, (-2.1, 2.1, -2.2, 2.9)):
            break
    add_hazards(rng, lay, h, (-2.2, 2.2, -2.3, 3.2))
    return lay


def cluster(rng, d, n, h):
    lay = Layout("Cluster", "a pack of %d discs to break up" % n)
    lay.pocket = pocket_spots(rng)
    cx, cy = rng.uniform(-0.8, 0.8), rng.uniform(0.2, 1.6)
    spots = [(0, 0), (-0.2, 0.36), (0.2, 0.36), (-0.4, 0.72), (0, 0.72), (0.4, 0.72)]
    for (ox, oy) in spots[:n]:
        x, y = cx + ox * 1.05, cy + oy * 1.05
        if lay.fits(x, y, DISC, gap=0.03):
            lay.targets.append((round(x, 2), round(y, 2)))
    while len(lay.targets) < n:
        if not add_targets(rng, lay, 1, (-2.1, 2.1, -2.2, 2.9)):
            break
    add_hazards(rng, lay, h, (-2.2, 2.2, -2.3, 3.2))
    return lay


def zigzag(rng, d, n, h):
    """Shelves from alternate rails: an S-shaped way up."""
    lay = Layout("Switchback", "shelves from alternate rails make an S-shaped way up")
    first = rng.choice([-1, 1])
    ys = [round(rng.uniform(-1.0, -0.5), 2), round(rng.uniform(1.0, 1.6), 2)]
    for i, y in enumerate(ys):
        side = first if i % 2 == 0 else -first
        reach = rng.uniform(2.1, 2.6)
        x_rail = side * 2.55
        lay.wall((x_rail, y, round(x_rail - side * reach, 2), y, WALL))
    lay.pocket = (round(rng.uniform(-1.6, 1.6), 2), 3.1)
    add_targets(rng, lay, 1, (-2.1, 2.1, ys[1] + 0.45, 2.8))
    add_targets(rng, lay, max(0, n - 2), (-2.1, 2.1, ys[0] + 0.45, ys[1] - 0.45))
    if n >= 2:
        add_targets(rng, lay, 1, (-2.1, 2.1, -2.2, ys[0] - 0.45))
    add_hazards(rng, lay, h, (-2.2, 2.2, -2.3, 3.2))
    return lay


FAMILIES_MID = [open_table, shelf, side_pocket, funnel, bumper_field, island, line_up, corner_box,
                cluster, lane]
FAMILIES_HARD = [lane, zigzag, hazard_row, shelf, corner_box, bumper_field, cluster, island,
                 side_pocket, funnel, line_up, open_table]


def plan(index):
    """(families, targets, hazards) for a template index."""
    if index < 35:
        return FAMILIES_MID, 2 if index < 28 else 3, 1
    if index < 50:
        return FAMILIES_MID, 3, 1 + (index % 2)
    if index < 70:
        return FAMILIES_HARD, 3 + (index % 2), 2 + (index % 3 == 0)
    return FAMILIES_HARD, 4 + (index % 3 != 0), 2 + (index % 3)


NAMES = {'open_table': ['Open table', 'Wide open', 'Scattered', 'Loose change', 'Free roll', 'Long green'], 'shelf': ['Over the shelf', 'High shelf', 'Round the end', 'Top deck', 'Overhang'], 'lane': ['Narrow lane', 'Chimney', 'Alley', 'Needle', 'Gully', 'Corridor'], 'side_pocket': ['Side pocket', 'Rail hole', 'Mid rail', 'Side door', 'Letterbox'], 'corner_box': ['Walled corner', 'Corner box', 'Hideaway', 'Tucked in', 'Back room'], 'bumper_field': ['Bumper field', 'Pinball', 'Post maze', 'Ricochet', 'Rubber forest', 'Flipper'], 'hazard_row': ['Hazard row', 'Minefield', 'Stepping stones', 'Gap run', 'Holes in a row'], 'funnel': ['Funnel', 'Chute', 'Hopper', 'Arrowhead', 'Narrow mouth'], 'island': ['Island', 'Turned block', 'Lee side', 'Blind spot', 'Slab'], 'line_up': ['Line up', 'Queue', 'Chain', 'String of pearls', 'Single file'], 'cluster': ['Cluster', 'Pack', 'Huddle', 'Break up', 'Knot', 'Rack'], 'zigzag': ['Switchback', 'Zigzag', 'Serpent', 'Hairpin', 'S-bend']}


def family_of(index):
    families = plan(index)[0]
    return families[index % len(families)]


def occurrence(index):
    """How many templates before this one share its family: names do not repeat."""
    return sum(1 for i in range(20, index) if family_of(i) is family_of(index))


def make(index, seed):
    """The layout of a template; its family is fixed by the index, the seed
    only moves things about within it."""
    families, n, h = plan(index)
    rng = random.Random(index * 7919 + seed * 104729)
    family = families[index % len(families)]
    d = (index - 20) / 79.0
    for _ in range(50):
        lay = family(rng, d, n, h)
        whole = family is not island or lay.blocks
        if whole and lay.pocket and len(lay.targets) == n and len(lay.hazards) >= min(h, 1):
            choices = NAMES[family.__name__]
            lay.name = choices[occurrence(index) % len(choices)]
            return lay
    return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "sections"))
    parser.add_argument("--seeds", default=None)
    parser.add_argument("which", nargs="*")
    args = parser.parse_args()
    seeds_file = args.seeds or os.path.join(args.out, "seeds.txt")
    seeds = {}
    if os.path.exists(seeds_file):
        for line in open(seeds_file):
            parts = line.split("#")[0].split()
            if len(parts) == 2:
                seeds[int(parts[0])] = int(parts[1])
    which = args.which or [str(i) for i in range(20, 100)]
    for w in which:
        if "=" in w:
            i, s = (int(v) for v in w.split("="))
            seeds[i] = s
        else:
            i = int(w)
            seeds.setdefault(i, 0)
        seed = seeds[i]
        lay = make(i, seed)
        while lay is None:
            seed += 1
            lay = make(i, seed)
        seeds[i] = seed
        with open(os.path.join(args.out, "section_%02d.txt" % i), "w") as out:
            out.write(lay.text(i))
    with open(seeds_file, "w") as out:
        out.write("# index seed: the generator seed each template 20-99 was kept with\n")
        for i in sorted(seeds):
            out.write("%d %d\n" % (i, seeds[i]))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the generated courses of courses/ from kept seeds, and sets pars from the solver.

Each hole comes from (course, hole number, seed). Pebble Lagoon and Cloudbreak Links grow
harder down the course (longer ways with more turns, narrower fairways, then sand, water with
bridges, posts, blocks and boost arrows); the styled courses lay their own tiles along the
ways (see STYLES). tools/course_seeds.txt lists the seed every hole was kept with, so a run
reproduces the shipped files. The course solver (build/release/course_check) plays every hole;
each par is the strokes of a line that still drops when aimed a little off (at least 2).

The rules every generated hole keeps, or it is drawn again from the next seed (--reseed):
at least four tile kinds; sunk within 10 strokes; not sunk in one stroke (but for a few
holes a course may keep); a par of at most 5; at par 3 or more, no straight roll from tee to
cup. The holes are then ordered for rhythm (short and long in turn, never four par 2s in a
row) and an 18-hole course's pars must run from 2 to 5 with a mean of at least 2.8. A whole
run ends with --check.

  tools/course_gen.py                 # rewrite every generated course from its seeds
  tools/course_gen.py --reseed        # also look for new seeds where a hole breaks a rule
  tools/course_gen.py --only NAME...  # write only these courses
  tools/course_gen.py --check         # the rules over every shipped course, drawn ones too:
                                      # par mix, one-stroke share (at most 15 %), all tiles
  tools/course_gen.py --pars FILE...  # set the pars of drawn courses from the solver
"""
import argparse
import math
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
COLS, ROWS, CELL, SPACING = 9, 11, 1.5, 15.0
UP, LEFT, DOWN, RIGHT = (0, -1), (-1, 0), (0, 1), (1, 0)  # (column, row) steps; rows go down
# The quarter turn that brings a tile's top side to face a direction.
TURN = {UP: 0, LEFT: 90, DOWN: 180, RIGHT: 270}
# The corner a tile's top-left feature is turned to, by the two sides that meet there.
CORNER_TURN = {(UP, LEFT): 0, (LEFT, DOWN): 90, (DOWN, RIGHT): 180, (RIGHT, UP): 270}

# name, holes, style, the band of levels its holes are drawn at, one-stroke holes allowed.
COURSES = [
    ("Acorn Green", 9, 'gentle', (0.1, 0.7), 2),
    ("Pebble Lagoon", 9, 'classic', (0.0, 1.0), 1),
    ("Cloudbreak Links", 18, 'classic', (0.0, 1.0), 1),
    ("Reedwater", 18, 'water', (0.1, 1.0), 0),
    ("Sandpiper Dunes", 18, 'sand', (0.1, 1.0), 2),
    ("Tailwind Ridge", 18, 'boost', (0.1, 1.0), 2),
    ("Windmill Way", 18, 'parts', (0.15, 1.1), 2),
]


def num(v):
    v = float(v)
    if v == int(v):
        return str(int(v))
    return repr(v)


def centre(hole, col, row):
    return (SPACING * (hole - 1) + CELL * (col - (COLS - 1) / 2), CELL * ((ROWS - 1) / 2 - row))


class Hole:
    def __init__(self):
        self.cells = {}  # (col, row) -> (tile number, rotation)
        self.tee = None
        self.cup = None
        self.par = 2


def corner_of(a, b):
    return CORNER_TURN.get((a, b), CORNER_TURN.get((b, a)))


def fairway_cells(path, width):
    """The cells a way of this width covers: the path, widened on the grid when wide."""
    painted = set(path)
    if width > 1:
        spread = (-1, 0, 1) if width == 3 else (0, 1)
        for (c, r) in path:
            for dc in spread:
                for dr in spread:
                    if 0 <= c + dc < COLS and 0 <= r + dr < ROWS:
                        painted.add((c + dc, r + dr))
    return painted


def way_through(rng, legs, wide):
    """A tee, a cup and the straight legs between them, as cells."""
    lo_c, hi_c = (1, COLS - 2) if wide else (0, COLS - 1)
    lo_r, hi_r = (1, ROWS - 2) if wide else (0, ROWS - 1)
    at = (rng.randint(lo_c, hi_c), hi_r)
    points = [at]
    vertical = True
    for leg in range(legs):
        c, r = at
        for _ in range(50):
            if vertical:
                nr = rng.randint(lo_r, hi_r)
                if abs(nr - r) >= 3 or (leg == legs - 1 and abs(nr - r) >= 2):
                    at = (c, nr)
                    break
            else:
                nc = rng.randint(lo_c, hi_c)
                if abs(nc - c) >= 3:
                    at = (nc, r)
                    break
        points.append(at)
        vertical = not vertical
    path = []
    for (a, b) in zip(points, points[1:]):
        dc = (b[0] > a[0]) - (b[0] < a[0])
        dr = (b[1] > a[1]) - (b[1] < a[1])
        p = a
        while p != b:
            if p not in path:
                path.append(p)
            p = (p[0] + dc, p[1] + dr)
    if points[-1] not in path:
        path.append(points[-1])
    return path


def neighbours(cell):
    c, r = cell
    return {d: (c + d[0], r + d[1]) for d in (UP, LEFT, DOWN, RIGHT)}


def generate(seed, hole_number, level):
    """level: 0 (first, easiest) to 1 (last, hardest)."""
    rng = random.Random(seed * 7919 + hole_number * 104729)
    legs = 1 + min(4, int(level * 4.2 + rng.random()))
    # Fairways three cells wide at first, then two, then corridors one cell wide.
    roll = rng.random() + level * 1.4
    width = 3 if level < 0.1 or roll < 0.5 else (2 if roll < 1.1 else 1)
    wide = width > 1
    path = way_through(rng, legs, wide)
    h = Hole()
    tee, cup = path[0], path[-1]
    painted = fairway_cells(path, width)
    for cell in painted:
        h.cells[cell] = (1, 0)
    on_path = set(path)
    index = {cell: i for i, cell in enumerate(path)}

    def open_sides(cell):
        return [d for d, n in neighbours(cell).items() if n in painted]

    def free(cell):
        return cell in painted and h.cells[cell] == (1, 0) and cell != tee and cell != cup

    # The green round the cup, its fringe facing the fairway.
    green = {n for n in painted if abs(n[0] - cup[0]) <= 1 and abs(n[1] - cup[1]) <= 1}
    if not wide:
        green = {cup}
    for cell in green:
        h.cells[cell] = (20, 0)
    for cell in painted:
        if cell in green or cell == tee:
            continue
        for d, n in neighbours(cell).items():
            if n in green and cell in on_path:
                away = (-d[0], -d[1])
                h.cells[cell] = (21, TURN[away])
                break

    if not wide:
        # One cell wide: drawn corridor, corner and dead-end walls.
        for cell in path:
            if cell in green:
                continue
            sides = open_sides(cell)
            if len(sides) == 1 and cell == tee:
                h.cells[cell] = (9, TURN[(-sides[0][0], -sides[0][1])])
            elif len(sides) == 2 and (sides[0][0] + sides[1][0], sides[0][1] + sides[1][1]) == (0, 0):
                horizontal = sides[0][1] == 0
                if rng.random() < 0.75 and cell != tee:
                    h.cells[cell] = (8, 0 if horizontal else 90)
            elif len(sides) == 2:
                walls = [d for d in (UP, LEFT, DOWN, RIGHT) if d not in sides]
                turn = corner_of(walls[0], walls[1])
                if turn is not None and cell != tee:
                    h.cells[cell] = (7, turn)
    else:
        # Wide fairways: the edges get rough, drawn walls, posts and cut corners.
        for cell in sorted(painted):
            if not free(cell):
                continue
            closed = [d for d, n in neighbours(cell).items() if n not in painted]
            roll = rng.random()
            if len(closed) == 2 and corner_of(closed[0], closed[1]) is not None:
                turn = corner_of(closed[0], closed[1])
                if roll < 0.35:
                    h.cells[cell] = (11, turn)
                elif roll < 0.55:
                    h.cells[cell] = (10, turn)
                elif roll < 0.75:
                    h.cells[cell] = (19, turn)
            elif len(closed) == 1 and cell not in on_path:
                if roll < 0.2:
                    h.cells[cell] = (18, TURN[closed[0]])
                elif roll < 0.3:
                    h.cells[cell] = (6, TURN[closed[0]])
                elif roll < 0.38:
                    h.cells[cell] = (2, 0)

    def hazard_spots():
        spots = [c for c in path[2:-1] if free(c)]
        rng.shuffle(spots)
        return spots

    hazards = int(level * 4 + rng.random() * 1.5)
    for cell in hazard_spots()[:hazards]:
        kind = rng.random()
        off = [c for c in painted if free(c) and c not in on_path and
               max(abs(c[0] - cell[0]), abs(c[1] - cell[1])) == 1]
        if wide and off and kind < 0.3:
            spot = rng.choice(off)
            h.cells[spot] = (rng.choice([4, 3, 5, 22]), 0)
        elif kind < 0.55:
            h.cells[cell] = (rng.choice([16, 12, 14, 3]), rng.choice([0, 90, 180, 270]))
            if h.cells[cell][0] == 3 and not wide:
                h.cells[cell] = (16, 0)
        elif kind < 0.8:
            h.cells[cell] = (rng.choice([17, 13, 15]), rng.choice([0, 90, 180, 270]))
            if h.cells[cell][0] == 17 and not wide:
                h.cells[cell] = (13, rng.choice([0, 90, 180, 270]))
        else:
            h.cells[cell] = (22, 0)

    # A water channel across a straight stretch of a wide fairway, with a bridge on the way.
    if wide and level > 0.35 and rng.random() < 0.6:
        for i in range(2, len(path) - 3):
            a, b, c = path[i - 1], path[i], path[i + 1]
            if (b[0] - a[0], b[1] - a[1]) == (c[0] - b[0], c[1] - b[1]):
                d = (b[0] - a[0], b[1] - a[1])
                across = (d[1], d[0])
                row = [(b[0] + across[0] * k, b[1] + across[1] * k) for k in (-1, 1)]
                if all(x in painted for x in row) and b not in green:
                    h.cells[b] = (23, 0 if d[0] == 0 else 90)
                    for x in row:
                        h.cells[x] = (4, 0)
                    break

    # Boost arrows along a straight stretch toward the cup.
    if level > 0.2 and rng.random() < 0.5:
        for i in range(1, len(path) - 2):
            a, b = path[i], path[i + 1]
            if free(a) and a in on_path:
                d = (b[0] - a[0], b[1] - a[1])
                h.cells[a] = (24, TURN[d])
                break

    h.tee = centre(hole_number, *tee)
    h.cup = centre(hole_number, *cup)
    return h


# What each styled course lays along its ways: the hazards put on the path, those put beside
# it on wide fairways, and how often the water channel, boosts and moving parts come.
STYLES = {
    # Wide, forgiving fairways: sand and rough, never water.
    'gentle': {'on': [16, 12, 14, 3, 19], 'beside': [3, 2, 22], 'channel': 0.0, 'boosts': 0.2,
               'legs': (1, 3), 'width': (3, 3, 2), 'parts': 0.0, 'many': 2},
    # Water and bridges: ponds beside the way, a half-flooded cell or sand on it, and now and
    # then a channel crossed by boards in line with the way. Water across the way costs a
    # stroke a splash, which the weaker players could not afford on every hole.
    'water': {'on': [16, 13, 12, 14], 'beside': [4, 15, 17], 'channel': 0.5, 'boosts': 0.15,
              'legs': (1, 5), 'width': (3, 2, 2), 'parts': 0.0, 'many': 2},
    # Sand and rough: bunkers of every shape and rough fringes that slow a long putt.
    'sand': {'on': [16, 12, 14, 3, 2, 19, 18], 'beside': [3, 2, 2, 22], 'channel': 0.0,
             'boosts': 0.1, 'legs': (1, 5), 'width': (3, 2, 1), 'parts': 0.0, 'many': 6},
    # Moving parts: windmills, gates and bumpers by the wide ways, portal pairs in corridors.
    'parts': {'on': [16, 12, 3, 2], 'beside': [27, 27, 5, 22], 'channel': 0.0, 'boosts': 0.1,
              'legs': (1, 5), 'width': (3, 2, 1), 'parts': 1.0, 'many': 5},
    # Long ways of corridors with boost arrows down their straights.
    'boost': {'on': [16, 2, 12, 13], 'beside': [2, 22, 5], 'channel': 0.2, 'boosts': 1.0,
              'legs': (2, 5), 'width': (2, 1, 1), 'parts': 0.0, 'many': 3},
}


def generate_styled(seed, hole_number, level, style):
    """A hole of one of the STYLES; level: 0 (easiest) to 1 (hardest)."""
    st = STYLES[style]
    rng = random.Random(seed * 6007 + hole_number * 3571 + sum(map(ord, style)))
    lo, hi = st['legs']
    legs = lo + min(hi - lo, int(level * (hi - lo + 0.8) + rng.random()))
    roll = rng.random() + level
    width = st['width'][0 if roll < 0.6 else (1 if roll < 1.2 else 2)]
    wide = width > 1
    path = way_through(rng, legs, wide)
    h = Hole()
    tee, cup = path[0], path[-1]
    painted = fairway_cells(path, width)
    for cell in painted:
        h.cells[cell] = (1, 0)
    on_path = set(path)

    def free(cell):
        # Plain fairway or a drawn corridor cell, whose walls the empty cells beside it make.
        return (cell in painted and h.cells[cell][0] in (1, 8) and cell != tee and
                cell != cup)

    def straight_at(i):
        """The step through path[i] when the path runs straight there, else None."""
        if 0 < i < len(path) - 1:
            a, b, c = path[i - 1], path[i], path[i + 1]
            d = (b[0] - a[0], b[1] - a[1])
            if d == (c[0] - b[0], c[1] - b[1]) and d in TURN:
                return d
        return None

    green = {n for n in painted if abs(n[0] - cup[0]) <= 1 and abs(n[1] - cup[1]) <= 1}
    if not wide:
        green = {cup}
    for cell in green:
        h.cells[cell] = (20, 0)
    for cell in sorted(painted):
        if cell in green or cell == tee or cell not in on_path:
            continue
        for d, n in neighbours(cell).items():
            if n in green:
                h.cells[cell] = (21, TURN[(-d[0], -d[1])])
                break

    if not wide:
        for cell in path:
            if cell in green:
                continue
            sides = [d for d, n in neighbours(cell).items() if n in painted]
            if len(sides) == 1 and cell == tee:
                h.cells[cell] = (9, TURN[(-sides[0][0], -sides[0][1])])
            elif len(sides) == 2 and (sides[0][0] + sides[1][0], sides[0][1] + sides[1][1]) == (0, 0):
                if cell != tee:
                    h.cells[cell] = (8, 0 if sides[0][1] == 0 else 90)
            elif len(sides) == 2 and cell != tee:
                walls = [d for d in (UP, LEFT, DOWN, RIGHT) if d not in sides]
                turn = corner_of(walls[0], walls[1])
                if turn is not None:
                    h.cells[cell] = (7, turn)
    else:
        for cell in sorted(painted):
            if not free(cell):
                continue
            closed = [d for d, n in neighbours(cell).items() if n not in painted]
            roll = rng.random()
            if len(closed) == 2 and corner_of(closed[0], closed[1]) is not None:
                turn = corner_of(closed[0], closed[1])
                h.cells[cell] = ((11, turn) if roll < 0.35 else (10, turn) if roll < 0.55
                                 else (19, turn) if roll < 0.8 else (1, 0))
            elif len(closed) == 1 and cell not in on_path:
                h.cells[cell] = ((18, TURN[closed[0]]) if roll < 0.3 else
                                 (6, TURN[closed[0]]) if roll < 0.45 else (1, 0))

    # Hazards on the way, and beside it where the fairway is wide.
    spots = [c for c in path[2:-1] if free(c)]
    rng.shuffle(spots)
    for cell in spots[:int(1 + level * st['many'] + rng.random() * 1.5)]:
        kind = rng.choice(st['on'])
        if kind in (3, 2) and not wide:
            kind = 16
        h.cells[cell] = (kind, rng.choice([0, 90, 180, 270]))
    if wide:
        off = [c for c in sorted(painted) if free(c) and c not in on_path]
        rng.shuffle(off)
        for cell in off[:int(1 + level * st['many'] * rng.random())]:
            h.cells[cell] = (rng.choice(st['beside']), 0)

    # A water channel across a straight stretch of a wide fairway, crossed by a bridge.
    if wide and rng.random() < st['channel']:
        for i in range(2, len(path) - 2):
            d = straight_at(i)
            b = path[i]
            if d and b not in green:
                across = (d[1], d[0])
                row = [(b[0] + across[0] * k, b[1] + across[1] * k) for k in (-1, 1)]
                if all(x in painted and x not in green and x != tee for x in row):
                    h.cells[b] = (23, 0 if d[0] == 0 else 90)
                    for x in row:
                        h.cells[x] = (4, 0)
                    break

    # Moving parts: a windmill or gate beside the way, a nuisance to pass rather than a lock
    # (the solver has to find every hole), and sometimes a portal pair.
    if st['parts'] and rng.random() < st['parts']:
        beside = [c for c in sorted(painted) if free(c) and c not in on_path and c not in green
                  and any(n in on_path for n in neighbours(c).values())]
        if beside:
            cell = rng.choice(beside)
            h.cells[cell] = (rng.choice([25, 26]), rng.choice([0, 90]))
        # The pair cuts a corner of the way, not the whole of it.
        if len(path) > 7 and rng.random() < (0.3 if wide else 0.8):
            ends = [i for i in range(len(path) // 3, len(path) - 2)
                    if free(path[i]) and path[i] not in green]
            if len(ends) >= 2:
                a = ends[0]
                b = next((i for i in ends if i >= a + 4), ends[-1])
                steps = [(path[i + 1][0] - path[i][0], path[i + 1][1] - path[i][1])
                         for i in (a, b)]
                if b - a >= 4 and all(d in TURN for d in steps):
                    for i, d in zip((a, b), steps):
                        h.cells[path[i]] = (28, TURN[d])

    # Boost arrows down the straights toward the cup.
    if rng.random() < st['boosts']:
        placed = 0
        for i in range(1, len(path) - 2):
            a, b = path[i], path[i + 1]
            if free(a) and straight_at(i) and placed < 1 + int(level * 3):
                h.cells[a] = (24, TURN[(b[0] - a[0], b[1] - a[1])])
                placed += 1

    h.tee = centre(hole_number, *tee)
    h.cup = centre(hole_number, *cup)
    return h


def kinds_of(h):
    return {number for number, _ in h.cells.values() if number}


def write_course(path, name, holes):
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<Course xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
           'xmlns:xsd="http://www.w3.org/2001/XMLSchema">',
           '  <courseName>%s</courseName>' % name,
           '  <courseDifficulty>0</courseDifficulty>',
           '  <holes>']

    def vec(tag, x, y, pad):
        return ['%s<%s>' % (pad, tag), '%s  <x>%s</x>' % (pad, num(x)),
                '%s  <y>%s</y>' % (pad, num(y)), '%s  <z>0</z>' % pad, '%s</%s>' % (pad, tag)]

    for n, h in enumerate(holes, 1):
        out += ['    <CourseHole>', '      <tiles>']
        for row in range(ROWS):
            for col in range(COLS):
                number, turn = h.cells.get((col, row), (0, 0))
                x, y = centre(n, col, row)
                out.append('        <Tile>')
                out.append('          <spriteName>Course_%d</spriteName>' % number if number
                           else '          <spriteName />')
                out += vec('position', x, y, '          ')
                out.append('          <rotation>%d</rotation>' % turn)
                out.append('        </Tile>')
        out.append('      </tiles>')
        out += vec('ballStartPosition', h.tee[0], h.tee[1], '      ')
        out += vec('holePosition', h.cup[0], h.cup[1], '      ')
        out += ['      <par>%d</par>' % h.par, '    </CourseHole>']
    out += ['  </holes>', '</Course>']
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')


def solve(files, robust, budget=10, threads=6):
    tool = os.path.join(ROOT, 'build', 'release', 'course_check')
    args = ([tool, '--tsv', '--budget', str(budget), '--threads', str(threads)] +
            (['--robust'] if robust else []) + files)
    run = subprocess.run(args, capture_output=True, text=True)
    strokes = {}
    for line in run.stdout.splitlines():
        parts = line.split('\t')
        if parts[0] == 'hole':
            strokes[(parts[1], int(parts[2]))] = int(parts[4]) if parts[3] == '1' else None
    return strokes


def sight_lines(files):
    """Whether each hole has a straight roll from tee to cup, by (file, hole)."""
    tool = os.path.join(ROOT, 'build', 'release', 'course_check')
    run = subprocess.run([tool, '--lines'] + files, capture_output=True, text=True)
    lines = {}
    for line in run.stdout.splitlines():
        parts = line.split('\t')
        if parts[0] == 'line':
            lines[(parts[1], int(parts[2]))] = parts[3] == '1'
    return lines


def read_seeds(path):
    seeds = {}
    if os.path.exists(path):
        for line in open(path, encoding='utf-8'):
            line = line.strip()
            if line and not line.startswith('#'):
                name, hole, seed = line.rsplit(' ', 2)
                seeds[(name, int(hole))] = int(seed)
    return seeds


def write_seeds(path, seeds):
    with open(path, 'w', encoding='utf-8') as f:
        f.write('# course hole seed: the generator seed each generated hole was kept with\n')
        for (name, hole), seed in sorted(seeds.items()):
            f.write('%s %d %d\n' % (name, hole, seed))


def shifted(h, to):
    """The same hole laid out in slot `to`."""
    out = Hole()
    out.cells = dict(h.cells)
    dx = SPACING * (to - h.slot)
    out.tee = (h.tee[0] + dx, h.tee[1])
    out.cup = (h.cup[0] + dx, h.cup[1])
    out.par = h.par
    out.slot = to
    return out


def rhythm(holes):
    """The holes in playing order: two of the easier half, then the harder half and the easier
    taken in turn, each from its easiest, so long and short holes alternate and the round still
    builds; a third par 2 in a row gives way to the next longer hole."""
    ranked = sorted(holes, key=lambda h: (h.par, h.level, h.slot))
    half = (len(ranked) + 1) // 2
    easy, hard = ranked[:half], ranked[half:]
    order = []
    while easy or hard:
        from_hard = len(order) >= 2 and len(order) % 2 == 0
        pick = (hard if (from_hard and hard) or not easy else easy)[0]
        run = 0
        while run < len(order) and order[-1 - run].par == 2:
            run += 1
        longer = [h for h in hard + easy if h.par != 2]
        if pick.par == 2 and run >= 2 and longer:
            pick = longer[0]
        (hard if pick in hard else easy).remove(pick)
        order.append(pick)
    return order


def hole_problems(h, straight, one_stroke_ok):
    """Why a solved hole breaks the rules of the shipped courses, or None."""
    if len(kinds_of(h)) < 4:
        return 'fewer than four tile kinds'
    if h.strokes is None:
        return 'not sunk in 10'
    if h.strokes == 1 and not one_stroke_ok:
        return 'sunk in one stroke'
    if h.par > 5:
        return 'par %d over 5' % h.par
    if h.par >= 3 and straight:
        return 'par %d with a straight line to the cup' % h.par
    return None


def course_problems(pars, count):
    """Why a course's pars in playing order break the rules, or None."""
    run = 0
    for p in pars:
        run = run + 1 if p == 2 else 0
        if run > 3:
            return 'more than three par-2 holes in a row'
    if count == 18:
        if min(pars) != 2 or max(pars) != 5:
            return 'pars run from %d to %d, not 2 to 5' % (min(pars), max(pars))
        if sum(pars) < 2.8 * len(pars):
            return 'mean par %.2f under 2.8' % (sum(pars) / len(pars))
    return None


def draw(name, style, n, seed, level):
    """Hole n of a course from its seed; a seed whose hole has fewer than four tile kinds, or
    (in the styled courses) a cup within three cells of the tee or in a straight roll's reach,
    steps on to the next. Returns the hole and the seed kept."""
    while True:
        h = (generate(seed, n, level) if style == 'classic'
             else generate_styled(seed, n, level, style))
        h.slot = n
        near = style != 'classic' and (math.dist(h.tee, h.cup) < 3 * CELL or open_line(h))
        if len(kinds_of(h)) >= 4 and not near:
            h.slot, h.level, h.seed = n, level, seed
            return h, seed
        seed += 1


def open_line(h):
    """Whether a straight roll from the tee reaches the cup."""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, 'Line.xml')
        write_course(path, 'Line', [shifted(h, 1)])
        return sight_lines([path]).get((path, 1), True)


def solve_holes(holes, threads):
    """Plain and robust solver strokes and the straight line of each hole, solved together
    from a scratch course holding them in slots 1, 2, ..."""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, 'Scratch.xml')
        write_course(path, 'Scratch', [shifted(h, i) for i, h in enumerate(holes, 1)])
        plain = solve([path], robust=False, threads=threads)
        robust = solve([path], robust=True, threads=threads)
        lines = sight_lines([path])
    for i, h in enumerate(holes, 1):
        h.strokes = plain.get((path, i))
        h.par = max(2, robust.get((path, i)) or (h.strokes or 9) + 1)
        h.straight = lines.get((path, i), True)


def build(name, count, style, band, ones, seeds, reseed, threads, verbose=False):
    lo, hi = band
    holes = []
    for n in range(1, count + 1):
        level = lo + (hi - lo) * (n - 1) / max(1, count - 1)
        h, seeds[(name, n)] = draw(name, style, n, seeds.setdefault((name, n), 0), level)
        holes.append(h)
    todo = list(holes)
    for attempt in range(200):
        solve_holes(todo, threads)
        failing = []
        ones_left = ones
        for h in sorted(holes, key=lambda h: h.slot):
            one_ok = h.strokes == 1 and ones_left > 0
            ones_left -= 1 if one_ok else 0
            why = hole_problems(h, h.straight, one_ok or h.strokes != 1)
            if why:
                failing.append((h, why))
        if not failing:
            order = rhythm(holes)
            why = course_problems([h.par for h in order], count)
            if not why:
                break
            # Redraw one of the holes that could mend it, the likeliest first, each in turn.
            pars = [h.par for h in holes]
            if max(pars) < 5 and count == 18:
                likely = sorted(holes, key=lambda h: -h.level)
            elif min(pars) > 2:
                likely = sorted(holes, key=lambda h: h.level)
            else:
                likely = sorted([h for h in holes if h.par == 2], key=lambda h: -h.level)
            failing = [(likely[attempt % len(likely)], why)]
        if verbose:
            print('  %s: %s' % (name, '; '.join('hole %d: %s' % (h.slot, w) for h, w in failing)),
                  file=sys.stderr)
        if not reseed:
            sys.exit('course_gen: %s: %s; run with --reseed' %
                     (name, '; '.join('hole %d: %s' % (h.slot, w) for h, w in failing)))
        todo = []
        for h, why in failing:
            n = h.slot
            fresh, seeds[(name, n)] = draw(name, style, n, h.seed + 1, h.level)
            holes[n - 1] = fresh
            todo.append(fresh)
    else:
        sys.exit('course_gen: %s: no seeds found' % name)
    path = os.path.join(ROOT, 'courses', name + '.xml')
    write_course(path, name, [shifted(h, i) for i, h in enumerate(order, 1)])
    print('%s: pars %s' % (name, ' '.join(str(h.par) for h in order)))


def set_pars(files):
    strokes = solve(files, robust=True)
    plain = solve(files, robust=False)
    for f in files:
        text = open(f, encoding='utf-8').read().split('\n')
        n = 0
        for i, line in enumerate(text):
            if line.strip().startswith('<par>'):
                n += 1
                s = strokes.get((f, n)) or (plain.get((f, n)) or 9) + 1
                text[i] = line[:line.index('<par>')] + '<par>%d</par>' % max(2, s)
        open(f, 'w', encoding='utf-8').write('\n'.join(text))
        print('%s: %d pars set' % (f, n))


def read_course(path):
    """The holes of a course file: cells, par and the slot they stand in."""
    import xml.etree.ElementTree as ET
    holes = []
    for n, node in enumerate(ET.parse(path).getroot().find('holes'), 1):
        h = Hole()
        for i, tile in enumerate(node.find('tiles')):
            name = tile.find('spriteName').text
            if name:
                h.cells[(i % COLS, i // COLS)] = (int(name.split('_')[1]),
                                                  int(tile.find('rotation').text))
        h.par = int(node.find('par').text)
        h.slot = n
        holes.append(h)
    return holes


def check(threads):
    """Checks the rules of the shipped courses, prints each course's par mix and the share of
    holes the solver sinks in one stroke, and returns the problems found."""
    files = sorted(os.path.join(ROOT, 'courses', f) for f in os.listdir(os.path.join(ROOT, 'courses'))
                   if f.endswith('.xml'))
    plain = solve(files, robust=False, threads=threads)
    lines = sight_lines(files)
    problems = []
    used = set()
    ones = total = 0
    for f in files:
        name = os.path.basename(f)[:-4]
        holes = read_course(f)
        pars = [h.par for h in holes]
        for h in holes:
            used |= kinds_of(h)
            total += 1
            strokes = plain.get((f, h.slot))
            ones += strokes == 1
            if len(kinds_of(h)) < 4:
                problems.append('%s hole %d: fewer than four tile kinds' % (name, h.slot))
            if h.par >= 3 and lines.get((f, h.slot), True):
                problems.append('%s hole %d: par %d with a straight line' % (name, h.slot, h.par))
            if strokes is None:
                problems.append('%s hole %d: not sunk in 10' % (name, h.slot))
        why = course_problems(pars, len(pars)) if len(pars) == 18 else None
        if why:
            problems.append('%s: %s' % (name, why))
        mix = ' '.join('%dx%d' % (pars.count(p), p) for p in sorted(set(pars)))
        print('%-18s %2d holes  pars %s  mean %.2f  one-stroke %d' %
              (name, len(holes), mix, sum(pars) / len(pars),
               sum(plain.get((f, h.slot)) == 1 for h in holes)))
    missing = sorted(set(range(1, 29)) - used)
    if missing:
        problems.append('tiles never used: %s' % ' '.join(map(str, missing)))
    print('%d courses, %d holes; %d sunk in one stroke (%.1f %%); tiles used %d of 28' %
          (len(files), total, ones, 100.0 * ones / total, len(used - {0})))
    if ones > 0.15 * total:
        problems.append('%d of %d holes sunk in one stroke, over 15 %%' % (ones, total))
    for p in problems:
        print('  RULE: ' + p)
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--reseed', action='store_true')
    parser.add_argument('--pars', nargs='+')
    parser.add_argument('--seeds', default=os.path.join(ROOT, 'tools', 'course_seeds.txt'))
    parser.add_argument('--threads', type=int, default=6)
    parser.add_argument('--verbose', action='store_true', help='say why holes are redrawn')
    parser.add_argument('--check', action='store_true', help='only check the shipped courses')
    parser.add_argument('--only', nargs='+', help='the courses to write, by name')
    args = parser.parse_args()
    if args.pars:
        set_pars([os.path.abspath(f) for f in args.pars])
        return
    if args.check:
        sys.exit(1 if check(args.threads) else 0)
    seeds = read_seeds(args.seeds)
    for name, count, style, band, ones in COURSES:
        if not args.only or name in args.only:
            build(name, count, style, band, ones, seeds, args.reseed, args.threads, args.verbose)
            write_seeds(args.seeds, seeds)
    if not args.only and check(args.threads):
        sys.exit(1)


if __name__ == '__main__':
    main()

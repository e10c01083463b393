#!/usr/bin/env python3
"""Writes the generated courses of courses/ from kept seeds, and sets pars from the solver.

Each hole comes from (course, hole number, seed) and grows harder down the course: longer
ways with more turns, narrower fairways, then sand, water with bridges, posts, blocks and
boost arrows. tools/course_seeds.txt lists the seed every hole was kept with, so a run
reproduces the shipped files. The course solver (build/release/course_check) then plays
every hole: a hole it cannot sink in 10 strokes gets the next seed, the holes are put in
order of their solver strokes, and each par is the strokes of a line that still drops when
aimed a little off (at least 2).

  tools/course_gen.py                 # rewrite every generated course from its seeds
  tools/course_gen.py --reseed        # also look for new seeds where a hole fails
  tools/course_gen.py --pars FILE...  # set the pars of hand-made courses from the solver
"""
import argparse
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

COURSES = [
    ("Pebble Lagoon", 9),
    ("Cloudbreak Links", 18),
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
    painted = set(path)
    if wide:
        spread = (-1, 0, 1) if width == 3 else (0, 1)
        for (c, r) in path:
            for dc in spread:
                for dr in spread:
                    if 0 <= c + dc < COLS and 0 <= r + dr < ROWS:
                        painted.add((c + dc, r + dr))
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


def solve(files, robust, budget=10):
    tool = os.path.join(ROOT, 'build', 'release', 'course_check')
    args = [tool, '--tsv', '--budget', str(budget)] + (['--robust'] if robust else []) + files
    run = subprocess.run(args, capture_output=True, text=True)
    strokes = {}
    for line in run.stdout.splitlines():
        parts = line.split('\t')
        if parts[0] == 'hole':
            strokes[(parts[1], int(parts[2]))] = int(parts[4]) if parts[3] == '1' else None
    return strokes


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


def build(name, count, seeds, reseed):
    holes = []
    for n in range(1, count + 1):
        level = (n - 1) / max(1, count - 1)
        h = generate(seeds.setdefault((name, n), 0), n, level)
        h.slot, h.level = n, level
        holes.append(h)
    path = os.path.join(ROOT, 'courses', name + '.xml')
    for attempt in range(40):
        write_course(path, name, holes)
        plain = solve([path], robust=False)
        failing = [n for n in range(1, count + 1) if plain.get((path, n)) is None]
        if not failing:
            break
        if not reseed:
            sys.exit('course_gen: %s holes %s are not sunk; run with --reseed' % (name, failing))
        for n in failing:
            seeds[(name, n)] += 1
            h = generate(seeds[(name, n)], n, holes[n - 1].level)
            h.slot, h.level = n, holes[n - 1].level
            holes[n - 1] = h
    robust = solve([path], robust=True)
    for n, h in enumerate(holes, 1):
        strokes = robust.get((path, n)) or plain[(path, n)] + 1
        h.par = max(2, strokes)
        h.strokes = plain[(path, n)]
    # Harder holes later: by par, then by the level they were drawn at.
    order = sorted(holes, key=lambda h: (h.par, h.level))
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--reseed', action='store_true')
    parser.add_argument('--pars', nargs='+')
    parser.add_argument('--seeds', default=os.path.join(ROOT, 'tools', 'course_seeds.txt'))
    args = parser.parse_args()
    if args.pars:
        set_pars([os.path.abspath(f) for f in args.pars])
        return
    seeds = read_seeds(args.seeds)
    for name, count in COURSES:
        build(name, count, seeds, args.reseed)
    write_seeds(args.seeds, seeds)


if __name__ == '__main__':
    main()

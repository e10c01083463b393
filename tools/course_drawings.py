#!/usr/bin/env python3
"""Writes the drawn courses of courses/ (Meadow, Lakeside, Switchback) from the drawings below.

  + walled way: the corridor, corner or dead-end tile its painted neighbours ask for
  . fairway   g green   f green's fringe (its fairway band away from the green)
  s sand   , rough   r rough fringe   R rough diagonal   p pot bunker   z half sand
  ~ water   o pond   w half water   Q water corner   H bridge (boards between the dry sides)
  # wall block   * stone post   x diagonal wall   k corner post   - wall on one side
  ^ > v < boost arrows
  T tee on a walled way   E tee on fairway   C cup on green   c cup on a walled way

A hole's turns (column, row) -> degrees turn the tiles that have no turn of their own.
Pars come from the solver as for every course: after writing, run
  tools/course_gen.py --pars courses/Meadow.xml courses/Lakeside.xml courses/Switchback.xml
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_gen as cg  # noqa: E402

PLAIN = {'.': 1, 'E': 1, ',': 2, 's': 3, '~': 4, '#': 5, '-': 6, 'k': 10, 'x': 11, 'z': 12,
         'w': 13, 'Q': 15, 'p': 16, 'o': 17, 'r': 18, 'R': 19, 'g': 20, 'C': 20, '*': 22}
BOOST = {'^': cg.UP, '<': cg.LEFT, 'v': cg.DOWN, '>': cg.RIGHT}
WALLED = '+Tc'

MEADOW = [
    # The straight: a corridor up to the cup.
    (["         ",
      "    C    ",
      "    f    ",
      "    +    ",
      "    +    ",
      "    +    ",
      "    +    ",
      "    +    ",
      "    +    ",
      "    T    ",
      "         "], {}),
    # The elbow: up, then right to the cup.
    (["         ",
      "         ",
      "  +++fC  ",
      "  +      ",
      "  +      ",
      "  +      ",
      "  +      ",
      "  +      ",
      "  +      ",
      "  T      ",
      "         "], {}),
    # The lawn: a neck opening on a green.
    (["         ",
      "   ggg   ",
      "   gCg   ",
      "   ggg   ",
      "   fff   ",
      "   ...   ",
      "   s..   ",
      "   ...   ",
      "    +    ",
      "    +    ",
      "    T    "], {}),
    # The dogleg: up the left, round to a green on the right.
    (["         ",
      "    ggg  ",
      "    gCg  ",
      "  ..fff  ",
      "  ..     ",
      "  ..     ",
      "  .s     ",
      "  ..     ",
      "  ,.     ",
      "  .E     ",
      "         "], {}),
    # The island: a wall block in the middle of the way, the cup behind it.
    (["         ",
      "  ggggg  ",
      "  ggCgg  ",
      "  fffff  ",
      "  ..#..  ",
      "  .###.  ",
      "  ..#..  ",
      "  .....  ",
      "  ,.E.,  ",
      "         ",
      "         "], {(2, 3): 0, (3, 3): 0, (4, 3): 0, (5, 3): 0, (6, 3): 0}),
    # The hairpin: up a corridor and back down to the cup.
    (["         ",
      "         ",
      "  ++++   ",
      "  +  +   ",
      "  +  +   ",
      "  +  f   ",
      "  +  C   ",
      "  +      ",
      "  +      ",
      "  T      ",
      "         "], {}),
    # The bunkers: a wide fairway with sand across the middle.
    (["         ",
      "  ,ggg,  ",
      "  .gCg.  ",
      "  .fff.  ",
      "  ..#..  ",
      "  sp#ps  ",
      "  .....  ",
      "  .....  ",
      "  ..E..  ",
      "         ",
      "         "], {}),
    # The step: across to the right, and up to a green on the left.
    (["         ",
      " ggg     ",
      " gCg     ",
      " fff     ",
      " ...     ",
      " ...*... ",
      " ....... ",
      "     ... ",
      "     ,.. ",
      "     .E. ",
      "         "], {}),
    # The long lawn: round a wall, past the sand, to the far green.
    (["         ",
      " ggg     ",
      " gCg     ",
      " fff     ",
      " ...#### ",
      " .s...., ",
      " ....... ",
      " ####... ",
      "     .s. ",
      "     .E. ",
      "         "], {}),
]

LAKESIDE = [
    (["         ",
      "       C ",
      "       f ",
      "       + ",
      "       + ",
      " +++++++ ",
      " +       ",
      " +       ",
      " +       ",
      " T       ",
      "         "], {}),
    (["         ",
      " C       ",
      " f       ",
      " ++++    ",
      "    +    ",
      "    +    ",
      "    ++++ ",
      "       + ",
      "       + ",
      "       T ",
      "         "], {}),
    (["         ",
      "  +++++  ",
      "  +   +  ",
      "  +   +  ",
      "  +   +  ",
      "  +   +  ",
      "  +   f  ",
      "  +   C  ",
      "  +      ",
      "  T      ",
      "         "], {}),
    (["         ",
      "         ",
      "         ",
      "         ",
      "  ggCgg  ",
      "  fffff  ",
      "  .o...  ",
      "  .....  ",
      "  .....  ",
      "    +    ",
      "    T    "], {}),
    # The ford: a bridge over the channel, ponds on the far side.
    (["         ",
      "  ggg    ",
      "  gCg    ",
      "  fff..  ",
      "  ..o..  ",
      "  .....  ",
      "  ~~H~~  ",
      "  .....  ",
      "  ..E..  ",
      "         ",
      "         "], {}),
    # The shore: along the water's edge and round to the cup.
    (["         ",
      "   ggg   ",
      "   gCg   ",
      "   fff   ",
      "~~~#..   ",
      "www#..   ",
      "......   ",
      "..E      ",
      "...      ",
      "         ",
      "         "], {(0, 5): 180, (1, 5): 180, (2, 5): 180}),
    # The causeway: a corridor between two lakes, then a bridge.
    (["         ",
      "   ggg   ",
      "   gCg   ",
      "   fff   ",
      "   ~H~   ",
      " ~~...~~ ",
      " ~~.o.~~ ",
      " ~~...~~ ",
      " ......  ",
      "     .E  ",
      "         "], {}),
    # The point: round the pond, the cup on a spit of green.
    (["         ",
      " ....... ",
      " .ooooo. ",
      " .o   o. ",
      " .o gCg. ",
      " .o ffQ. ",
      " .o    . ",
      " .     . ",
      " +     . ",
      " T     . ",
      "         "], {(6, 5): 90}),
    # The two bridges: over the channel, along, and back over.
    (["         ",
      "  ggg    ",
      "  gCg    ",
      "  fff    ",
      "  ~H~~~  ",
      "  .....  ",
      "  ..o..  ",
      "  ~~~H~  ",
      "    ...  ",
      "    .E.  ",
      "         "], {}),
]

SWITCHBACK = [
    (["         ",
      "        C",
      "        f",
      "        +",
      "+++++++++",
      "+        ",
      "+        ",
      "+++++++++",
      "        +",
      "        +",
      "T++++++++"], {}),
    (["         ",
      "         ",
      "  Cfggg  ",
      "  .....  ",
      "  .....  ",
      "  .....  ",
      "    +    ",
      "    +    ",
      "    +    ",
      "    T    ",
      "         "], {(3, 2): 90}),
    (["  C      ",
      "  f      ",
      "  +      ",
      "  +      ",
      "  +      ",
      "  ++++   ",
      "     +   ",
      "     +   ",
      "     +   ",
      "     +++T",
      "         "], {}),
    # The ramp: boost arrows up the first leg, then back across.
    (["         ",
      " ggg     ",
      " gCg     ",
      " fff     ",
      " +       ",
      " +++++++ ",
      "       ^ ",
      "       ^ ",
      "       + ",
      "       T ",
      "         "], {}),
    # The zigzag: three legs with sand in the turns.
    (["         ",
      " ++++++C ",
      " +       ",
      " +       ",
      " ++s++++ ",
      "       + ",
      "       + ",
      " +++s+++ ",
      " +       ",
      " T       ",
      "         "], {}),
    # The stairs: a corridor stepping down and across.
    (["T++      ",
      "  +      ",
      "  ++     ",
      "   +     ",
      "   +++   ",
      "     +   ",
      "     +,  ",
      "      +  ",
      "      ++f",
      "        C",
      "         "], {(6, 6): 0}),
    # The hook: a wide turn with a post, down to a narrow way.
    (["         ",
      " ....... ",
      " .*...*. ",
      " ..   .. ",
      " ..   .. ",
      " +    .. ",
      " +    .. ",
      " +    .. ",
      " +    f  ",
      " T    C  ",
      "         "], {(6, 8): 0}),
    # The double back: boosts push up, the cup waits at the bottom.
    (["         ",
      " +++++++ ",
      " +     + ",
      " ^     + ",
      " ^  +++f ",
      " +  +    ",
      " +  C    ",
      " +       ",
      " +       ",
      " T       ",
      "         "], {}),
    # The long way round: up, across, down and back in to the cup.
    (["         ",
      " +++s+++ ",
      " +     + ",
      " +     + ",
      " +  c  , ",
      " +  +  + ",
      " +  +  + ",
      " +  ++++ ",
      " +       ",
      " T       ",
      "         "], {}),
]

COURSES = [("Meadow", MEADOW), ("Lakeside", LAKESIDE), ("Switchback", SWITCHBACK)]


def hole_of(n, rows, turns):
    h = cg.Hole()
    grid = {(c, r): ch for r, line in enumerate(rows) for c, ch in enumerate(line) if ch != ' '}

    def open_sides(cell):
        return [d for d, x in cg.neighbours(cell).items() if x in grid]

    for cell, ch in grid.items():
        sides = open_sides(cell)
        if ch in WALLED:
            if len(sides) == 1:
                h.cells[cell] = (9, cg.TURN[(-sides[0][0], -sides[0][1])])
            elif len(sides) == 2 and (sides[0][0] + sides[1][0], sides[0][1] + sides[1][1]) == (0, 0):
                h.cells[cell] = (8, 180 if sides[0][1] == 0 else 90)
            elif len(sides) == 2:
                walls = [d for d in (cg.UP, cg.LEFT, cg.DOWN, cg.RIGHT) if d not in sides]
                h.cells[cell] = (7, cg.corner_of(walls[0], walls[1]))
            else:
                h.cells[cell] = (1, 0)
        elif ch == 'f':
            away = [d for d in (cg.UP, cg.LEFT, cg.DOWN, cg.RIGHT)
                    if d in sides and grid[cg.neighbours(cell)[d]] not in 'gCf']
            h.cells[cell] = (21, turns.get(cell, cg.TURN[away[0]] if away else 0))
        elif ch == 'H':
            dry = [d for d in sides if grid[cg.neighbours(cell)[d]] not in '~wQo']
            h.cells[cell] = (23, 0 if not dry or dry[0][0] == 0 else 90)
        elif ch in BOOST:
            h.cells[cell] = (24, cg.TURN[BOOST[ch]])
        else:
            h.cells[cell] = (PLAIN[ch], turns.get(cell, 0))
        if ch in 'TE':
            h.tee = cg.centre(n, *cell)
        elif ch in 'Cc':
            h.cup = cg.centre(n, *cell)
    return h


def main():
    for name, drawings in COURSES:
        holes = [hole_of(n, rows, turns) for n, (rows, turns) in enumerate(drawings, 1)]
        path = os.path.join(cg.ROOT, 'courses', name + '.xml')
        cg.write_course(path, name, holes)
        print('%s: %d holes, kinds %s' % (name, len(holes),
                                          ' '.join(str(len(cg.kinds_of(h))) for h in holes)))


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Writes courses/Windmill Way.xml, the holes of the moving obstacles, from the drawings below.

  . fairway   g green   s sand   # wall block   (space) nothing
  W windmill  G sliding gate  B bumper
  ^ v < > portal facing up, down, left, right (the first two in cell order are a pair)
  T tee   C cup   (both on fairway)

Pars are set afterwards from the solver: tools/course_gen.py --pars "courses/Windmill Way.xml".
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_gen  # noqa: E402

TILES = {'.': (1, 0), 'g': (20, 0), 's': (3, 0), '#': (5, 0), 'W': (25, 0), 'G': (26, 0),
         'B': (27, 0), '^': (28, 0), '<': (28, 90), 'v': (28, 180), '>': (28, 270),
         'T': (1, 0), 'C': (20, 0)}

HOLES = [
    # The mill: pass the blades beside the hub.
    ["         ",
     "   ggg   ",
     "   gCg   ",
     "   ggg   ",
     "   #W#   ",
     "   ...   ",
     "   ...   ",
     "   ..T   ",
     "   ...   ",
     "         ",
     "         "],
    # The gate: one half of the neck is open at a time.
    ["         ",
     "  .....  ",
     "  ..C..  ",
     "  .....  ",
     "  ##G##  ",
     "  .....  ",
     "  .....  ",
     "  ...T.  ",
     "  .....  ",
     "         ",
     "         "],
    # The bumpers: the straight way is guarded.
    ["         ",
     " ....... ",
     " ...C... ",
     " ....... ",
     " .B...B. ",
     " ...B... ",
     " ....... ",
     " ...T... ",
     " ....... ",
     "         ",
     "         "],
    # The portals: the cup's green is only reached through them.
    ["         ",
     "  ggggg  ",
     "  ggCgg  ",
     "  ggggg  ",
     "  gg^gg  ",
     "         ",
     "  .....  ",
     "  ..v..  ",
     "  .....  ",
     "  ..T..  ",
     "  .....  "],
    # The mill race: a gate, then the mill, then a bumper by the cup.
    ["         ",
     "  ....   ",
     "  .C.B   ",
     "  ....   ",
     "  #W##   ",
     "  ...    ",
     "  ...    ",
     "  #G#    ",
     "  ...    ",
     "  .T.    ",
     "         "],
]


def hole_of(n, rows):
    h = course_gen.Hole()
    for row, line in enumerate(rows):
        for col, c in enumerate(line):
            if c == ' ':
                continue
            h.cells[(col, row)] = TILES[c]
            if c == 'T':
                h.tee = course_gen.centre(n, col, row)
            elif c == 'C':
                h.cup = course_gen.centre(n, col, row)
    return h


def main():
    holes = [hole_of(n, rows) for n, rows in enumerate(HOLES, 1)]
    path = os.path.join(course_gen.ROOT, 'courses', 'Windmill Way.xml')
    course_gen.write_course(path, 'Windmill Way', holes)
    print(path)


if __name__ == '__main__':
    main()

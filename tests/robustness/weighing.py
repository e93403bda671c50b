#!/usr/bin/env python3
"""The soak's verdict on the long game's memory: whether it piled up.

    weighing.py <weighings> <bound kB> <shortest span s>

<weighings> holds one weighing a line, "<seconds into the game's life> <resident kB>". The least
weighing of the last third of the span may lie at most <bound kB> above the least of the first
third: a single weighing swings with buffers a desktop-sized window left behind for a while, which
the least of a third misses, while memory that piles up raises every weighing. A span shorter
than <shortest span s> says nothing of growth.

Prints one line for the log; ends with status 0 when the memory held, 1 (the line saying why)
when it grew or the span is too short.
"""

import sys


def thirds(weighings):
    """(least of the first third, least of the last third, span in seconds)."""
    start, end = weighings[0][0], weighings[-1][0]
    span = end - start
    first = min(kb for t, kb in weighings if t <= start + span / 3)
    last = min(kb for t, kb in weighings if t >= end - span / 3)
    return first, last, span


def main():
    path, bound_kb, shortest_span = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    with open(path) as lines:
        rows = (line.split() for line in lines if line.strip())
        weighings = [(float(t), int(kb)) for t, kb in rows]
    if not weighings:
        print("the game's memory was never weighed")
        return 1
    first, last, span = thirds(weighings)
    if span < shortest_span:
        print(f"the game's memory was weighed over {span:.0f} s ({len(weighings)} weighings), "
              f"less than the {shortest_span:.0f} s that say anything of growth")
        return 1
    grown = last - first
    verdict = (f"memory {grown:+d} kB from the first third of {span:.0f} s to the last "
               f"({first} kB, then {last} kB, least of each third)")
    if grown > bound_kb:
        print(f"resident {verdict}: it grew by more than {bound_kb} kB")
        return 1
    print(verdict)
    return 0


if __name__ == "__main__":
    sys.exit(main())

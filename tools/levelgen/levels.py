#!/usr/bin/env python3
"""Writes the ten level templates of the game (content/templates/Level1.json ... Level10.json).

    python3 tools/levelgen/levels.py [CONTENT_TEMPLATES_FOLDER] [--only N] [--check]

--check writes nothing and fails when a template differs from what the courses here make.

Odd levels are jungle rivers ending at a finish line, even levels city canals ending in a
harbour basin's parking bay. The ship starts at the origin heading +z. Difficulty rises from
level 1 (one gentle bend, one crossing boat) to level 10 (a long route with several crossings
and tight gaps). docs/levels.md shows each level's map and idea.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from course import CITY, JUNGLE, Level  # noqa: E402


def across(d):
    """The unit direction square to d = (x, z), to its right."""
    l = (d[0] ** 2 + d[1] ** 2) ** 0.5
    return (d[1] / l, -d[0] / l)


def shuttle(L, centre, heading, half, speed, start=0):
    """A traffic boat crossing the water at `centre`, square to `heading`, `half` to each side."""
    a = across(heading)
    L.crossing([(centre[0] - a[0] * half, centre[1] - a[1] * half), (centre[0] + a[0] * half, centre[1] + a[1] * half)], speed, start)


def level1():
    """The first river: a long straight reach with one crossing boat, one gentle bend to the
    right, a long reach and an easy swing back to the left before the finish."""
    L = Level(1, JUNGLE)
    L.river([(0, -20, 18, 18), (0, 60, 18, 18), (0, 190, 18, 18), (25, 255, 19, 19), (62, 325, 18, 18), (80, 410, 18, 18), (82, 520, 18, 18),
             (70, 600, 18, 18), (70, 700, 18, 18)])
    L.crossing([(-14, 36), (14, 36)], 4.4)
    L.checkpoint((0, 120), (0, 1), 24)
    L.checkpoint((30, 268), (0.5, 0.86), 18)
    L.buoy((14, 215))
    L.buoy((68, 395))
    L.checkpoint((84, 450), (0, 1), 20)
    L.music_zone((81, 500), (36, 80), "jungle_birds")
    L.finish_line((70, 660), (0, 1), 40)
    return L


def level2():
    """The first canal: under a bridge, across a side canal's boat, right at the junction,
    left into the canal to the harbour basin and into the parking bay on its far side."""
    L = Level(2, CITY)
    L.city_frame(-160, -60, 330, 420)
    L.canal(-10, -30, 10, 115)
    L.canal(-60, 42, 60, 58)
    L.canal(-10, 95, 110, 115)
    L.canal(90, 95, 110, 210)
    L.canal(60, 210, 180, 300)
    L.sail([(0, -20), (0, 105), (100, 105), (100, 220), (125, 262), (140, 280)])
    L.bridge((0, 24), 0, 24)
    L.lifting_bridge((100, 160), 0, 24)
    L.barrier((89, 202), (0, 1), 20)
    L.music_zone((120, 255), (120, 90), "city_harbour")
    shuttle(L, (0, 50), (0, 1), 45, 4.8)
    L.checkpoint((0, 78), (0, 1), 20)
    L.checkpoint((50, 105), (1, 0), 20)
    L.checkpoint((100, 185), (0, 1), 20)
    L.moored_boat((177.5, 240), 0)
    L.moored_boat((177.5, 255), 0)
    L.moored_boat((80, 297.5), 90)
    L.moored_boat((108, 125), 0)
    L.parking_bay((140, 282), (0, 1))
    return L


def level3():
    """S-bends, then a fork around an island: the checkpoint sits in the left channel; a
    crossing boat at each end and a long swing to the finish."""
    L = Level(3, JUNGLE)
    L.river([(0, -20, 16, 16), (0, 50, 16, 16), (-25, 110, 16, 16), (-30, 160, 17, 17), (0, 215, 18, 18), (10, 250, 30, 30),
             (10, 320, 30, 30), (5, 345, 18, 18), (-20, 395, 16, 16), (-25, 450, 16, 16), (-5, 505, 16, 16), (25, 555, 16, 16),
             (30, 640, 16, 16), (15, 700, 16, 16), (15, 750, 16, 16)])
    L.island((10, 285), 12)
    shuttle(L, (0, 30), (0, 1), 12, 5.2)
    shuttle(L, (-10, 372), (-0.45, 0.9), 13, 5.2, start=1)
    L.checkpoint((-22, 108), (-0.4, 0.92), 16)
    L.checkpoint((-11, 285), (0, 1), 14)
    L.checkpoint((-21, 405), (-0.1, 1), 16)
    L.checkpoint((0, 520), (0.5, 0.86), 16)
    L.checkpoint((32, 630), (0, 1), 16)
    L.buoy((-36, 150))
    L.buoy((12, 228))
    L.buoy((-12, 470))
    L.fishing_spot((-25, 440), (0, 1), 34)
    L.fishing_spot((28, 600), (0.06, 1), 30)
    L.finish_line((15, 715), (0, 1), 36)
    return L


def level4():
    """A canal grid: past boats moored along the quays and under a bridge, left at the first
    junction, right at the second, across two side canals' boats, right and left again, into
    the basin to park between two moored boats."""
    L = Level(4, CITY)
    L.city_frame(-330, -60, 200, 620)
    L.canal(-11, -30, 11, 150)
    L.canal(-60, 52, 60, 68)
    L.canal(-150, 128, 11, 150)
    L.canal(-121, 128, -99, 311)
    L.canal(-200, 212, -20, 228)
    L.canal(-121, 289, -29, 311)
    L.canal(-51, 289, -29, 420)
    L.canal(-120, 420, 30, 510)
    L.sail([(0, -20), (0, 139), (-110, 139), (-110, 300), (-40, 300), (-40, 430), (-55, 462), (-60, 478)])
    for z, x in ((20, 9.5), (35, -9.5), (90, 9.5), (105, -9.5)):
        L.moored_boat((x, z), 0)
    for z, x in ((340, -31.5), (365, -48.5)):
        L.moored_boat((x, z), 0)
    L.bridge((0, 100), 0, 26)
    L.lifting_bridge((-110, 262), 0, 26, reach=50)
    L.fishing_spot((-110, 236), (0, 1), 22)
    L.bridge((-40, 395), 0, 26)
    shuttle(L, (0, 60), (0, 1), 45, 5.6)
    shuttle(L, (-110, 220), (0, 1), 75, 5.6, start=1)
    L.checkpoint((-3, 92), (0, 1), 12)
    L.checkpoint((-60, 139), (-1, 0), 22)
    L.checkpoint((-110, 180), (0, 1), 22)
    L.checkpoint((-75, 300), (1, 0), 22)
    L.checkpoint((-40, 352), (0, 1), 12)
    L.moored_boat((-68, 478), 0)
    L.moored_boat((-52, 478), 0)
    L.moored_boat((-118, 460), 0)
    L.moored_boat((28, 450), 0, big=True)
    L.parking_bay((-60, 478), (0, 1))
    return L


def level5():
    """Narrows with rocks, then a lagoon with islands where two boats cross; the checkpoints
    sit in the gaps; a winding river after it to the finish."""
    L = Level(5, JUNGLE)
    L.river([(0, -20, 17, 17), (0, 60, 17, 17), (20, 120, 15, 15), (30, 160, 10, 10), (30, 205, 10, 10), (20, 245, 14, 14), (0, 290, 60, 60),
             (0, 360, 65, 65), (10, 420, 40, 40), (20, 460, 15, 15), (30, 530, 15, 15), (55, 590, 15, 15), (45, 650, 15, 15), (20, 700, 15, 15),
             (25, 780, 15, 15)])
    L.keep_water([(-40, 300), (-45, 360), (-20, 410)])
    L.keep_water([(40, 300), (50, 360), (35, 410)])
    L.rock((23, 172), 3.2)
    L.rock((37, 190), 3.2)
    L.rock((23, 210), 3.2)
    L.island((-20, 322), 14, trees=4)
    L.island((30, 348), 10)
    L.island((-8, 388), 8, trees=2)
    shuttle(L, (0, 25), (0, 1), 13, 6.0)
    L.crossing([(-45, 302), (45, 302)], 6.0)
    L.crossing([(40, 405), (-35, 405)], 6.0)
    shuttle(L, (48, 620), (-0.15, 1), 13, 6.0)
    L.checkpoint((15, 112), (0.32, 0.95), 16)
    L.checkpoint((30, 182), (0, 1), 12)
    L.checkpoint((7, 335), (0, 1), 14)
    L.checkpoint((12, 380), (0.3, 1), 14)
    L.checkpoint((25, 500), (0.14, 1), 16)
    L.checkpoint((58, 592), (0.3, 1), 14)
    L.log((37, 655), 80, 9)
    L.finish_line((24, 745), (0, 1), 34)
    return L


def level6():
    """A zig-zag through the rainy city: right, left, left, right, right and left again at
    the junctions, a side canal's boat crossing the route twice, bridges, moored boats; park
    in the basin while a boat crosses it."""
    L = Level(6, CITY)
    L.city_frame(-170, -60, 340, 560)
    L.canal(-10, -30, 10, 70)
    L.canal(-10, 50, 100, 70)
    L.canal(80, 50, 100, 160)
    L.canal(-20, 140, 100, 160)
    L.canal(-20, 140, 0, 270)
    L.canal(-20, 250, 130, 270)
    L.canal(110, 250, 130, 380)
    L.canal(50, 380, 200, 460)
    L.canal(37, 10, 53, 200)
    L.canal(52, 190, 68, 330)
    L.sail([(0, -20), (0, 60), (90, 60), (90, 150), (-10, 150), (-10, 260), (120, 260), (120, 390), (135, 420), (140, 440)])
    L.bridge((20, 60), 90, 24)
    L.bridge((-10, 220), 0, 24)
    L.bridge((120, 330), 0, 24)
    L.moored_boat((98, 95), 0)
    L.moored_boat((82, 115), 0)
    L.moored_boat((-1.8, 200), 0)
    L.moored_boat((128, 300), 0)
    L.moored_boat((112, 315), 0)
    shuttle(L, (45, 105), (1, 0), 90, 6.4)
    shuttle(L, (60, 260), (1, 0), 60, 6.4, start=1)
    L.fishing_spot((120, 320), (0, 1), 20)
    L.crossing([(65, 410), (185, 410)], 6.4)
    L.checkpoint((0, 40), (0, 1), 20)
    L.checkpoint((65, 60), (1, 0), 20)
    L.checkpoint((90, 105), (0, 1), 12)
    L.checkpoint((20, 150), (-1, 0), 20)
    L.checkpoint((-10, 235), (0, 1), 20)
    L.checkpoint((120, 308), (0, 1), 12)
    L.moored_boat((128, 457.5), 90)
    L.moored_boat((152, 457.5), 90)
    L.parking_bay((140, 448), (0, 1))
    return L


def level7():
    """A winding river in the rain with three forks (right channel, left, then right again),
    logs reaching out from the banks and four crossing boats."""
    L = Level(7, JUNGLE)
    L.river([(0, -20, 15, 15), (0, 40, 15, 15), (-20, 90, 15, 15), (-25, 125, 28, 28), (-25, 175, 28, 28), (-5, 215, 15, 15), (25, 250, 15, 15),
             (40, 300, 15, 15), (40, 330, 30, 30), (45, 375, 30, 30), (30, 420, 15, 15), (0, 460, 15, 15), (-10, 520, 15, 15), (-5, 570, 15, 15),
             (15, 610, 28, 28), (20, 660, 28, 28), (40, 700, 15, 15), (40, 780, 15, 15)])
    L.island((-25, 150), 11)
    L.island((42, 352), 12)
    L.island((17, 635), 11)
    L.log((10, 22), 90, 10)
    L.log((-3, 103), 35, 9)
    L.log((28, 272), 110, 9)
    L.log((9, 448), 60, 9)
    L.log((-18, 545), 95, 8)
    shuttle(L, (0, 60), (-0.3, 1), 13, 6.8)
    shuttle(L, (10, 232), (0.65, 0.75), 13, 6.8, start=1)
    shuttle(L, (-5, 490), (-0.16, 1), 13, 6.8)
    L.fishing_spot((-7, 545), (0.1, 1), 28)
    shuttle(L, (32, 690), (0.45, 0.9), 13, 6.8, start=1)
    L.checkpoint((-15, 80), (-0.37, 0.93), 14)
    L.checkpoint((-5, 150), (0, 1), 12)
    L.checkpoint((28, 258), (0.3, 0.95), 14)
    L.checkpoint((21, 352), (0, 1), 12)
    L.checkpoint((3, 468), (-0.2, 1), 14)
    L.checkpoint((37, 635), (0.1, 1), 12)
    L.finish_line((40, 745), (0, 1), 32)
    return L


def level8():
    """Narrow canals lined with moored boats on both sides, a junction where a boat crosses,
    right into a long canal with a slalom of moored boats, left and right again, and the basin;
    the gaps are tight."""
    L = Level(8, CITY)
    L.city_frame(-150, -60, 300, 560)
    L.canal(-9, -30, 9, 160)
    L.canal(-80, 102, 80, 118)
    L.canal(-9, 142, 130, 160)
    L.canal(112, 142, 130, 338)
    L.canal(40, 320, 130, 338)
    L.canal(40, 320, 58, 430)
    L.canal(0, 430, 120, 500)
    L.canal(80, 282, 170, 298)
    L.sail([(0, -20), (0, 151), (121, 151), (121, 329), (49, 329), (49, 440), (60, 470), (70, 482)])
    for z in (30, 48):
        L.moored_boat((7.6, z), 0)
        L.moored_boat((-7.6, z + 9), 0)
    L.moored_boat((6.8, 75), 0, big=True)
    L.moored_boat((-6.8, 75), 0, big=True)
    L.bridge((0, 130), 0, 22)
    for z, x in ((190, 128.5), (205, 113.5), (220, 128.5), (235, 113.5)):
        L.moored_boat((x, z), 0)
    L.bridge((60, 151), 90, 22)
    L.bridge((90, 329), 90, 22)
    L.moored_boat((56.4, 375), 0)
    L.moored_boat((41.6, 375), 0)
    shuttle(L, (0, 110), (0, 1), 70, 7.2)
    shuttle(L, (121, 290), (0, 1), 40, 7.2, start=1)
    L.checkpoint((0, 75), (0, 1), 10)
    L.checkpoint((0, 135), (0, 1), 18)
    L.checkpoint((80, 151), (1, 0), 18)
    L.checkpoint((121, 212), (0, 1), 10)
    L.checkpoint((80, 329), (-1, 0), 18)
    L.checkpoint((49, 375), (0, 1), 10)
    L.crossing([(10, 450), (110, 450)], 7.2)
    L.moored_boat((62, 490), 90)
    L.moored_boat((78, 490), 90)
    L.moored_boat((118, 470), 0, big=True)
    L.parking_bay((70, 488), (0, 1))
    return L


def level9():
    """The long river: a crossing, narrows with rocks, a lagoon with islands and boats, a
    crossing, a fork (right channel), a last crossing and a long reach with logs."""
    L = Level(9, JUNGLE)
    L.river([(0, -20, 16, 16), (0, 50, 16, 16), (30, 110, 16, 16), (45, 148, 10, 10), (45, 208, 10, 10), (30, 238, 15, 15), (0, 285, 55, 55),
             (-10, 350, 60, 60), (0, 410, 35, 35), (20, 450, 15, 15), (20, 490, 30, 30), (10, 540, 30, 30), (-10, 575, 15, 15), (-15, 640, 15, 15),
             (0, 700, 15, 15), (25, 760, 15, 15), (20, 840, 15, 15)])
    L.keep_water([(-40, 290), (-50, 350), (-25, 400)])
    L.keep_water([(35, 290), (40, 350), (25, 400)])
    L.rock((37.5, 160), 3.2)
    L.rock((52.5, 180), 3.2)
    L.rock((37.5, 200), 3.2)
    L.island((-25, 320), 13, trees=4)
    L.island((25, 345), 10)
    L.island((-10, 378), 9, trees=2)
    L.island((15, 515), 12)
    shuttle(L, (0, 28), (0, 1), 13, 7.6)
    L.crossing([(-40, 300), (40, 300)], 7.6)
    L.crossing([(45, 398), (-40, 398)], 7.6)
    shuttle(L, (18, 462), (0.2, 1), 14, 7.6, start=1)
    shuttle(L, (-12, 590), (-0.14, 1), 13, 7.6)
    shuttle(L, (14, 735), (0.4, 0.9), 13, 7.6, start=1)
    L.checkpoint((20, 95), (0.45, 0.9), 16)
    L.checkpoint((45, 170), (0, 1), 12)
    L.checkpoint((0, 332), (0, 1), 14)
    L.checkpoint((5, 378), (0.2, 1), 12)
    L.checkpoint((35, 515), (-0.1, 1), 12)
    L.checkpoint((-8, 572), (-0.4, 0.9), 16)
    L.checkpoint((-4, 690), (0.25, 1), 14)
    L.log((-24, 650), 90, 9)
    L.log((33, 770), 95, 9)
    L.finish_line((21, 805), (0, 1), 32)
    return L


def level10():
    """The long city route: four side canals with crossing boats, moored boats narrowing the
    canals to tight gaps, a slalom, bridges, a long canal east and north, and at the end the
    basin with a crossing boat and the bay between two moored boats."""
    L = Level(10, CITY)
    L.city_frame(-260, -60, 360, 560)
    L.canal(-10, -30, 10, 110)
    L.canal(-70, 40, 70, 56)
    L.canal(-110, 90, 10, 110)
    L.canal(-76, 30, -60, 180)
    L.canal(-110, 90, -90, 260)
    L.canal(-200, 192, -40, 208)
    L.canal(-110, 240, 140, 260)
    L.canal(52, 180, 68, 330)
    L.canal(120, 240, 140, 370)
    L.canal(60, 370, 210, 450)
    L.sail([(0, -20), (0, 100), (-100, 100), (-100, 250), (130, 250), (130, 380), (140, 410), (150, 428)])
    L.moored_boat((6.8, 78), 0, big=True)
    L.moored_boat((-6.8, 78), 0, big=True)
    L.bridge((0, 20), 0, 24)
    for z, x in ((135, -91.5), (155, -108.5), (175, -91.5)):
        L.moored_boat((x, z), 0)
    L.moored_boat((-98.5, 228), 0)
    L.moored_boat((-108.1, 228), 0)
    L.bridge((-40, 250), 90, 24)
    L.bridge((100, 250), 90, 24)
    L.bridge((130, 340), 0, 24)
    for z, x in ((290, 138.5), (305, 121.5)):
        L.moored_boat((x, z), 0)
    shuttle(L, (0, 48), (0, 1), 60, 8.0)
    shuttle(L, (-68, 100), (-1, 0), 65, 8.0, start=1)
    shuttle(L, (-100, 200), (0, 1), 90, 8.0)
    shuttle(L, (60, 250), (1, 0), 65, 8.0, start=1)
    L.crossing([(75, 400), (195, 400)], 8.0)
    L.checkpoint((0, 78), (0, 1), 10)
    L.checkpoint((-40, 100), (-1, 0), 20)
    L.checkpoint((-100, 155), (0, 1), 12)
    L.checkpoint((-100, 228), (0, 1), 10)
    L.checkpoint((20, 250), (1, 0), 20)
    L.checkpoint((130, 298), (0, 1), 10)
    L.moored_boat((142, 428), 0)
    L.moored_boat((158, 428), 0)
    L.moored_boat((208, 410), 0, big=True)
    L.moored_boat((62, 410), 0, big=True)
    L.parking_bay((150, 428), (0, 1))
    return L


LEVELS = {1: level1, 2: level2, 3: level3, 4: level4, 5: level5, 6: level6, 7: level7, 8: level8, 9: level9, 10: level10}


def main(argv):
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "templates")
    only = None
    check = False
    args = list(argv)
    if "--only" in args:
        i = args.index("--only")
        only = int(args[i + 1])
        del args[i:i + 2]
    if "--check" in args:
        args.remove("--check")
        check = True
    if args:
        folder = args[0]
    stale = []
    for n, make in sorted(LEVELS.items()):
        if only is not None and n != only:
            continue
        level = make()
        path = os.path.join(folder, "Level%d.json" % n)
        if check:
            try:
                with open(path) as f:
                    same = f.read() == level.text()
            except OSError:
                same = False
            if not same:
                stale.append(path)
            continue
        level.write(path)
        print("Level%d: route %.0f units, %d checkpoints, %d traffic boats" % (n, level.route_length(), len(level.checkpoints), len(level.traffic)))
    if stale:
        print("not what tools/levelgen/levels.py writes (run it again, or change the course there): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

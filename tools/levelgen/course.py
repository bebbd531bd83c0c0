"""Builds a level template (content/templates/LevelN.json) from a course description.

A course is water the ship sails on and land around it:

- rivers: a route (the line a player sails) with, per point, how far the left and the right
  bank stand from it; the banks become land boxes on their outer sides, with trees or
  buildings on them;
- canals: water rectangles (axis-aligned); the land is every rectangle of the course's frame
  that is not water, merged into few boxes (the city's blocks and quays);
- islands, rocks, buoys, logs and moored boats standing in the water;
- the checkpoints (a gate across the water, narrower than it where the player must aim),
  traffic loops (markers a boat shuttles between), bridges, and the finish line or the parking
  bay.

Every land box is checked against the water it must leave free: the route and any extra water
lines, with a clearance; a box that would cover them is made shallower.
"""

import json
import math
import random

GROUND_TOP = 1.1      # land stands this high above the water
GROUND_BOTTOM = -2.5  # and reaches this deep
LAND_DEPTH = 200.0   # how far land reaches back from a bank
CLEARANCE = 4.0       # land keeps this far from the route and the extra water lines

JUNGLE = {
    "land": [0.34, 0.5, 0.22, 1],
    "edge": [0.42, 0.34, 0.22, 1],
    "island": [0.36, 0.52, 0.24, 1],
}
CITY = {
    "land": [0.6, 0.6, 0.58, 1],
    "edge": [0.42, 0.42, 0.44, 1],
    "island": [0.6, 0.6, 0.58, 1],
}
BUILDING_COLOURS = [[0.9, 0.75, 0.6, 1], [0.75, 0.8, 0.88, 1], [0.85, 0.55, 0.45, 1], [0.92, 0.9, 0.8, 1], [0.6, 0.68, 0.62, 1]]
BOAT_COLOURS = [[0.95, 0.95, 0.95, 1], [0.9, 0.8, 0.3, 1], [0.3, 0.5, 0.85, 1], [0.85, 0.35, 0.3, 1]]


def r(v):
    """A number as the files write it: short, without float noise."""
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def vec(*vs):
    return [r(v) for v in vs]


def yaw_of(d):
    """The yaw (degrees about y) that turns +z toward the direction d = (x, z)."""
    return math.degrees(math.atan2(d[0], d[1]))


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def mul(a, s):
    return (a[0] * s, a[1] * s)


def length(a):
    return math.hypot(a[0], a[1])


def unit(a):
    l = length(a)
    return (a[0] / l, a[1] / l) if l > 1e-9 else (0.0, 1.0)


def right_of(d):
    return (d[1], -d[0])


def left_of(d):
    return (-d[1], d[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1]


def segment_distance(p, a, b):
    ab = sub(b, a)
    t = 0.0 if dot(ab, ab) < 1e-9 else max(0.0, min(1.0, dot(sub(p, a), ab) / dot(ab, ab)))
    return length(sub(p, add(a, mul(ab, t))))


class Box:
    """A box on the water plane: centre (x, z), size across (local x) and along (local z), yaw."""

    def __init__(self, centre, across, along, yaw):
        self.centre, self.across, self.along, self.yaw = centre, across, along, yaw

    def local(self, p):
        a = math.radians(self.yaw)
        d = sub(p, self.centre)
        # local x = world direction (cos, -sin), local z = (sin, cos)
        return (d[0] * math.cos(a) - d[1] * math.sin(a), d[0] * math.sin(a) + d[1] * math.cos(a))

    def contains(self, p, margin=0.0):
        lx, lz = self.local(p)
        return abs(lx) <= self.across / 2 + margin and abs(lz) <= self.along / 2 + margin


class Level:
    def __init__(self, number, look, seed=None):
        self.number = number
        self.name = "Level%d" % number
        self.look = look
        self.random = random.Random(seed if seed is not None else number * 7919)
        self.route = []          # [(x, z)] the line a player sails
        self.water_lines = []    # extra [(x, z)] polylines that must stay water
        self.land = []           # (name, Box, colour, kind)
        self.rivers = []         # route points with bank distances
        self.canals = []         # water rectangles (x0, z0, x1, z1)
        self.frame = None        # the canals' outer frame (x0, z0, x1, z1)
        self.objects = []        # finished JSON objects besides the land
        self.checkpoints = []    # (centre, yaw, width)
        self.finish = None
        self.parking = None
        self.traffic = []
        self.counts = {}

    # ----- description -------------------------------------------------------------------

    def river(self, points):
        """A river along points (x, z, left, right): the route, and banks `left` and `right`
        away from it (measured square to the route at each point)."""
        self.rivers.append(points)
        self.route.extend((p[0], p[1]) for p in points)

    def sail(self, points, basin=30.0):
        """The route a player sails where no river describes it (canals, basins). Where it turns
        by more than 45 degrees a square of water `basin` wide is cut round the corner: a
        turning basin, so that a ship can swing round without clipping the quays."""
        self.route.extend(points)
        for i in range(1, len(points) - 1):
            d0 = unit(sub(points[i], points[i - 1]))
            d1 = unit(sub(points[i + 1], points[i]))
            if dot(d0, d1) < math.cos(math.radians(45)):
                x, z = points[i]
                self.canal(x - basin / 2, z - basin / 2, x + basin / 2, z + basin / 2)

    def keep_water(self, points):
        """Another line that must stay water (the branch of a fork the route does not take)."""
        self.water_lines.append(points)

    def canal(self, x0, z0, x1, z1):
        self.canals.append((min(x0, x1), min(z0, z1), max(x0, x1), max(z0, z1)))

    def city_frame(self, x0, z0, x1, z1):
        self.frame = (x0, z0, x1, z1)

    def island(self, centre, radius, trees=3):
        n = self.next("Island")
        kids = [model("Model", "Cylinder", self.look["island"], position=(0, GROUND_TOP / 2 - 0.6, 0),
                      scale=(radius * 2, (GROUND_TOP + 1.2) / 2, radius * 2)),
                model("Sand", "Cylinder", [0.76, 0.68, 0.48, 1], position=(0, -0.25, 0), scale=(radius * 2 + 1.6, 0.4, radius * 2 + 1.6))]
        for t in range(trees):
            a = self.random.uniform(0, 2 * math.pi)
            d = self.random.uniform(0, radius * 0.6)
            kids.append(model("Tree%d" % (t + 1), "PalmTree" if t % 2 else "Tree", None,
                              position=(math.cos(a) * d, GROUND_TOP, math.sin(a) * d),
                              rotation=(0, self.random.uniform(0, 360), 0), scale=[self.random.uniform(1.8, 2.6)] * 3))
        self.objects.append(obj(n, tag="Obstacle", position=(centre[0], 0, centre[1]),
                                components=[{"type": "CapsuleCollider", "fields": {"radius": r(radius), "height": 8, "axis": "Y"}}],
                                children=kids))

    def block(self, x0, z0, x1, z1, name="Quay"):
        """A rectangle of land (a quay, a pier) standing in the water."""
        self.land.append((self.next(name), Box(((x0 + x1) / 2, (z0 + z1) / 2), abs(x1 - x0), abs(z1 - z0), 0.0), self.look["land"], "block"))

    def rock(self, at, size=2.2):
        self.objects.append(obj(self.next("Rock"), tag="Obstacle", position=(at[0], 0, at[1]),
                                rotation=(0, self.random.uniform(0, 360), 0),
                                components=[box_collider((size * 0.9, 4, size * 0.9))],
                                children=[model("Model", "Rock", [0.45, 0.43, 0.4, 1], scale=[size / 2] * 3)]))

    def buoy(self, at, colour=(0.95, 0.3, 0.1, 1)):
        self.objects.append(obj(self.next("Buoy"), tag="Obstacle", position=(at[0], 0, at[1]),
                                components=[box_collider((1.5, 3, 1.5))],
                                children=[model("Model", "Buoy", list(colour), scale=(1.5, 1.5, 1.5))]))

    def log(self, at, yaw, span=9.0):
        self.objects.append(obj(self.next("Log"), tag="Obstacle", position=(at[0], 0, at[1]), rotation=(0, yaw, 0),
                                components=[box_collider((span, 1.6, 1.4))],
                                children=[model("Model", "Cylinder", [0.45, 0.32, 0.2, 1], rotation=(0, 0, 90), scale=(1.2, span / 2, 1.2))]))

    def moored_boat(self, at, yaw, big=False):
        """A boat tied up along a quay: 5 x 2 (a big one 12 x 4, a barge)."""
        colour = BOAT_COLOURS[self.counts.get("MooredBoat", 0) % len(BOAT_COLOURS)]
        if big:
            kids = [model("Model", "Ship", colour, scale=(0.8, 0.8, 0.8))]
            size = (3.4, 3, 9.8)
        else:
            kids = [model("Model", "Boat", colour)]
            size = (2.2, 2.5, 5.2)
        self.objects.append(obj(self.next("MooredBoat"), tag="Obstacle", position=(at[0], 0, at[1]), rotation=(0, yaw, 0),
                                components=[box_collider(size)], children=kids))

    def bridge(self, at, yaw, span):
        """A bridge over the water, its deck high enough to pass under; its ends stand on land.
        The chase camera passes through the deck's height, so the bridge fades out round it."""
        self.objects.append(obj(self.next("Bridge"), position=(at[0], 0, at[1]), rotation=(0, yaw, 0),
                                components=[{"type": "MeshFilter", "fields": {"shape": "Bridge"}}, {"type": "MeshRenderer"},
                                            {"type": "CloseCameraFade", "fields": {"fadeDistance": 16, "hideDistance": 8.5}}],
                                scale=(span / 20.0, 2.2, 2)))

    def lifting_bridge(self, at, yaw, span, reach=35.0):
        """A lifting bridge: towers on both banks and a span that rests low over the water (its
        moving part at height 11) and rises while the player's ship is within `reach` of it, up
        or down the water; its trigger is tall enough to hold the ship at any height."""
        red = [0.72, 0.2, 0.16, 1]
        steel = [0.35, 0.37, 0.4, 1]
        towers = []
        for side in (-1, 1):
            x = side * (span / 2 + 1.5)
            for z in (-4, 4):
                towers.append(model("Tower%s%s" % ("L" if side < 0 else "R", "A" if z < 0 else "B"), "Box", steel,
                                    position=(x, 17, z), scale=(2, 34, 2)))
            towers.append(model("Beam" + ("L" if side < 0 else "R"), "Box", steel, position=(x, 33.5, 0), scale=(2, 1.5, 10)))
        span_parts = [model("Deck", "Box", [0.55, 0.55, 0.55, 1], position=(0, -7.6, 0), scale=(span, 0.8, 8))]
        for z in (-3.8, 3.8):
            span_parts.append(model("Girder" + ("A" if z < 0 else "B"), "Box", red, position=(0, -6.6, z), scale=(span, 1.4, 0.5)))
        lift = obj("Span", position=(0, 11, 0),
                   components=[box_collider((span, 100, reach * 2), trigger=True), {"type": "BridgeUper"}], children=span_parts)
        self.objects.append(obj(self.next("LiftingBridge"), position=(at[0], 0, at[1]), rotation=(0, yaw, 0), children=towers + [lift]))

    def barrier(self, at, heading, width):
        """A barrier pole on the left bank at `at`, its arm reaching `width` across the water
        to the right of `heading`; it swings up when the ship's underside comes within 30 units."""
        yaw = yaw_of(unit(heading))  # local +x across the water to the right, local +z along the way
        arm = obj("Arm", position=(0, 2.6, 0), components=[
            {"type": "PartMotion", "fields": {"clip": "PoleUp", "motion": "Pose", "rotation": [0, 0, 80]}}], children=[
            model("Bar", "Box", [0.95, 0.95, 0.95, 1], position=(width / 2, 0, 0), scale=(width, 0.35, 0.35)),
            model("StripeA", "Box", [0.9, 0.15, 0.1, 1], position=(width * 0.25, 0, 0), scale=(width * 0.12, 0.38, 0.38)),
            model("StripeB", "Box", [0.9, 0.15, 0.1, 1], position=(width * 0.75, 0, 0), scale=(width * 0.12, 0.38, 0.38))])
        self.objects.append(obj(self.next("Barrier"), position=(at[0], GROUND_TOP, at[1]), rotation=(0, yaw, 0),
                                components=[{"type": "Animator", "fields": {"controller": "BarrierPole"}}, {"type": "ClipPlayer"}],
                                children=[model("Post", "Box", [0.3, 0.3, 0.32, 1], position=(0, 1.4, 0), scale=(0.8, 2.8, 0.8)), arm,
                                          obj("Sensor", position=(width / 2, 0, -14), components=[
                                              box_collider((width + 6, 10, 34), trigger=True), {"type": "polemove", "fields": {"pole": ".."}}])]))

    def fishing_spot(self, at, heading, width):
        """A fishing ground across the water: the ship stops in it while the fisherman fishes."""
        kids = [model("Ground", "Cylinder", [0.2, 0.62, 0.7, 0.35], position=(0, 0.04, 0), scale=(12, 0.02, 12), shader="Unlit")]
        for k, x in enumerate((-5.0, -2.0, 2.0, 5.0)):
            kids.append(model("Float%d" % (k + 1), "Sphere", [1, 0.8, 0.1, 1], position=(x, 0.15, 5.5 if k % 2 else -5.5),
                              scale=(0.6, 0.6, 0.6)))
        self.objects.append(obj(self.next("FishingSpot"), tag="StopForFishing", position=(at[0], 0, at[1]),
                                rotation=(0, yaw_of(heading), 0), components=[box_collider((width, 6, 3), trigger=True)],
                                children=kids))

    def music_zone(self, centre, size, clip, volume=0.8):
        """Water where the music `clip` plays while the player's ship is on it."""
        name = self.next("MusicZone")
        self.objects.append(obj(name, position=(centre[0], 0, centre[1]), components=[
            box_collider((size[0], 12, size[1]), trigger=True),
            {"type": "MusicOn", "fields": {"music": "/%s/%s/Music" % (self.name, name)}}], children=[
            obj("Music", active=False, components=[{"type": "AudioSource", "fields": {"clip": clip, "loop": True, "volume": volume}}])]))

    def checkpoint(self, at, heading, width):
        """A gate across the water at `at`, facing `heading` (x, z), `width` wide."""
        self.checkpoints.append((at, yaw_of(heading), width))

    def finish_line(self, at, heading, width):
        self.finish = (at, yaw_of(heading), width)

    def parking_bay(self, at, heading):
        self.parking = (at, yaw_of(heading))

    def crossing(self, markers, speed, start=0, colour=None):
        """A traffic boat shuttling through `markers` (x, z) in turn, starting at marker `start`."""
        self.traffic.append((markers, speed, start, colour))

    def next(self, name):
        self.counts[name] = self.counts.get(name, 0) + 1
        return "%s%d" % (name, self.counts[name])

    # ----- building ----------------------------------------------------------------------

    def keepouts(self):
        """The water that land must leave free, as polylines."""
        return [self.route] + self.water_lines

    def too_close(self, box):
        for line in self.keepouts():
            for i in range(len(line) - 1):
                a, b = line[i], line[i + 1]
                n = max(1, int(length(sub(b, a)) / 1.5))
                for k in range(n + 1):
                    p = add(a, mul(sub(b, a), k / n))
                    if box.contains(p, CLEARANCE):
                        return True
        return False

    def bank_boxes(self, points, side):
        """Land boxes behind one bank: points are the bank's corners in the river's direction;
        side +1 puts the land on the right of that direction, -1 on the left."""
        boxes = []
        for i in range(len(points) - 1):
            a, b = points[i], points[i + 1]
            d = unit(sub(b, a))
            n = right_of(d) if side > 0 else left_of(d)
            ext0 = ext1 = 0.0
            # Where the bank turns away from its land, the boxes of the two segments would leave
            # a wedge of water between them: the first reaches past the corner by depth x
            # sin(turn), under the second (its water side stays behind the second's).
            if i + 2 < len(points):
                dn = unit(sub(points[i + 2], b))
                turn = math.asin(max(-1.0, min(1.0, d[0] * dn[1] - d[1] * dn[0])))
                away = (turn < 0) if side < 0 else (turn > 0)  # turning right (clockwise) with land on the left
                if away:
                    ext1 = abs(math.sin(turn))
            depth = LAND_DEPTH
            while depth > 3.0:
                e0, e1 = ext0 * depth, ext1 * depth
                seg = length(sub(b, a))
                along = seg + e0 + e1
                mid = add(add(a, mul(d, (seg + e1 - e0) / 2)), mul(n, depth / 2))
                box = Box(mid, depth, along, yaw_of(d))
                if not self.too_close(box):
                    break
                depth *= 0.8
            boxes.append((box, a, b, n, depth))
        return boxes

    def river_banks(self, points):
        """The two banks of a river, as corner points, mitred at the route's corners."""
        left, right = [], []
        for i, p in enumerate(points):
            q = (p[0], p[1])
            if i == 0:
                d = unit(sub((points[1][0], points[1][1]), q))
                nl = left_of(d)
                scale = 1.0
            elif i == len(points) - 1:
                d = unit(sub(q, (points[i - 1][0], points[i - 1][1])))
                nl = left_of(d)
                scale = 1.0
            else:
                d0 = unit(sub(q, (points[i - 1][0], points[i - 1][1])))
                d1 = unit(sub((points[i + 1][0], points[i + 1][1]), q))
                nl = unit(add(left_of(d0), left_of(d1)))
                scale = 1.0 / max(0.5, dot(nl, left_of(d0)))
            left.append(add(q, mul(nl, p[2] * scale)))
            right.append(add(q, mul(nl, -p[3] * scale)))
        return left, right

    def build_rivers(self):
        for points in self.rivers:
            left, right = self.river_banks(points)
            for side, bank, label in ((-1, left, "Left"), (1, right, "Right")):
                for box, a, b, n, depth in self.bank_boxes(bank, side):
                    self.land.append((self.next("Bank" + label), box, self.look["land"], ("bank", a, b, n, depth)))
            # The river's two ends are closed.
            for end, toward in ((0, 1), (len(points) - 1, len(points) - 2)):
                p = (points[end][0], points[end][1])
                d = unit(sub(p, (points[toward][0], points[toward][1])))
                width = length(sub(left[end], right[end])) + 8
                mid = add(mul(add(left[end], right[end]), 0.5), mul(d, 10))
                self.land.append((self.next("BankEnd"), Box(mid, width, 20, yaw_of(d)), self.look["land"], "block"))

    def build_canals(self):
        if not self.canals:
            return
        x0, z0, x1, z1 = self.frame
        xs = sorted({x0, x1} | {c[0] for c in self.canals} | {c[2] for c in self.canals})
        zs = sorted({z0, z1} | {c[1] for c in self.canals} | {c[3] for c in self.canals})
        xs = [x for x in xs if x0 <= x <= x1]
        zs = [z for z in zs if z0 <= z <= z1]

        def water(cx, cz):
            return any(c[0] <= cx <= c[2] and c[1] <= cz <= c[3] for c in self.canals)

        land = [[not water((xs[i] + xs[i + 1]) / 2, (zs[k] + zs[k + 1]) / 2) for k in range(len(zs) - 1)] for i in range(len(xs) - 1)]
        # Greedy rectangles: grow along z first, then along x while the whole column is land.
        used = [[False] * (len(zs) - 1) for _ in range(len(xs) - 1)]
        for i in range(len(xs) - 1):
            for k in range(len(zs) - 1):
                if not land[i][k] or used[i][k]:
                    continue
                k1 = k
                while k1 + 1 < len(zs) - 1 and land[i][k1 + 1] and not used[i][k1 + 1]:
                    k1 += 1
                i1 = i
                while i1 + 1 < len(xs) - 1 and all(land[i1 + 1][kk] and not used[i1 + 1][kk] for kk in range(k, k1 + 1)):
                    i1 += 1
                for ii in range(i, i1 + 1):
                    for kk in range(k, k1 + 1):
                        used[ii][kk] = True
                bx0, bx1, bz0, bz1 = xs[i], xs[i1 + 1], zs[k], zs[k1 + 1]
                self.land.append((self.next("Block"), Box(((bx0 + bx1) / 2, (bz0 + bz1) / 2), bx1 - bx0, bz1 - bz0, 0.0), self.look["land"],
                                  ("block", (bx0, bz0, bx1, bz1))))

    def water_at(self, p):
        """Whether p is water (not inside any land box or island)."""
        return not any(b.contains(p) for _, b, _, _ in self.land)

    def land_objects(self):
        out = []
        for name, box, colour, kind in self.land:
            height = GROUND_TOP - GROUND_BOTTOM
            kids = [model("Model", "Box", colour, position=(0, 0, 0), scale=(box.across, height, box.along))]
            out.append(obj(name, tag="Obstacle", position=(box.centre[0], (GROUND_TOP + GROUND_BOTTOM) / 2, box.centre[1]),
                           rotation=(0, box.yaw, 0), components=[box_collider((box.across, height, box.along))], children=kids))
        return out

    def scenery(self):
        """Trees along the jungle's banks, buildings along the city's quays, edging strips."""
        kids = []
        jungle = self.look is JUNGLE
        for name, box, colour, kind in self.land:
            if isinstance(kind, tuple) and kind[0] == "bank":
                _, a, b, n, depth = kind
                d = unit(sub(b, a))
                seg = length(sub(b, a))
                mid = mul(add(a, b), 0.5)
                kids.append(model(name + "Edge", "Box", self.look["edge"], position=(mid[0] + n[0] * 0.6, GROUND_TOP - 0.2, mid[1] + n[1] * 0.6),
                                  rotation=(0, yaw_of(d), 0), scale=(1.4, 0.5, seg)))
                step = 11.0 if jungle else 13.0
                count = int(seg / step)
                for k in range(count):
                    t = (k + 0.5 + self.random.uniform(-0.25, 0.25)) / max(count, 1)
                    for row, (lo, hi) in enumerate(((5.0, 9.0), (15.0, 26.0)) if jungle else ((8.0, 8.5),)):
                        off = self.random.uniform(lo, hi)
                        if off > depth - 3:
                            continue
                        p = add(add(a, mul(sub(b, a), t)), mul(n, off))
                        if not self.inland(p, 3.0 if jungle else 5.0):
                            continue
                        kids.append(self.prop(p, n, jungle, row))
            elif isinstance(kind, tuple) and kind[0] == "block":
                x0, z0, x1, z1 = kind[1]
                kids.extend(self.block_dressing(x0, z0, x1, z1, jungle))
        return obj("Scenery", children=kids)

    def inland(self, p, margin):
        """Whether p stands on land at least `margin` from any water the course keeps free."""
        if self.water_at(p):
            return False
        for line in self.keepouts():
            for i in range(len(line) - 1):
                if segment_distance(p, line[i], line[i + 1]) < CLEARANCE + margin + 3:
                    return False
        return True

    def prop(self, p, n, jungle, row):
        name = self.next("Prop")
        if jungle:
            shape = "PalmTree" if self.random.random() < 0.5 else "Tree"
            s = self.random.uniform(1.8, 2.9) * (1.15 if row else 1.0)
            return model(name, shape, None, position=(p[0], GROUND_TOP, p[1]), rotation=(0, self.random.uniform(0, 360), 0), scale=(s, s, s))
        colour = BUILDING_COLOURS[self.random.randrange(len(BUILDING_COLOURS))]
        return model(name, "Building", colour, position=(p[0], GROUND_TOP, p[1]), rotation=(0, yaw_of((-n[0], -n[1])), 0),
                     scale=(1, self.random.choice([0.8, 1.0, 1.35, 1.7, 2.05]), 1))

    def block_dressing(self, x0, z0, x1, z1, jungle):
        """Buildings (or trees) along the edges of a block that face water, and a kerb."""
        kids = []
        edges = (((x0, z0), (x1, z0), (0, -1)), ((x1, z0), (x1, z1), (1, 0)), ((x1, z1), (x0, z1), (0, 1)), ((x0, z1), (x0, z0), (-1, 0)))
        for a, b, out in edges:
            mid = mul(add(a, b), 0.5)
            probe = add(mid, mul(out, 2.0))
            seg = length(sub(b, a))
            if not self.water_at(probe) or seg < 6:
                continue
            d = unit(sub(b, a))
            kids.append(model(self.next("Kerb"), "Box", self.look["edge"], position=(mid[0] - out[0] * 0.6, GROUND_TOP - 0.2, mid[1] - out[1] * 0.6),
                              rotation=(0, yaw_of(d), 0), scale=(1.4, 0.5, seg)))
            step = 11.0 if jungle else 12.5
            count = int((seg - 6) / step)
            for k in range(count):
                t = (k + 0.5) / count
                p = add(add(a, mul(sub(b, a), 0.05 + 0.9 * t)), mul(out, -(6.0 if jungle else 8.5)))
                if not self.inland(p, 2.0):
                    continue
                kids.append(self.prop(p, (-out[0], -out[1]), jungle, 0))
        return kids

    def checkpoint_objects(self):
        kids = []
        n = len(self.checkpoints)
        for i, (at, yaw, width) in enumerate(self.checkpoints):
            fields = {"haveNextCheckPoint": i + 1 < n}
            if i + 1 < n:
                fields["NextCheckPoint"] = "/%s/CheckPoints/CheckPoint%d" % (self.name, i + 2)
            kids.append(obj("CheckPoint%d" % (i + 1), active=(i == 0), position=(at[0], 0, at[1]), rotation=(0, yaw, 0),
                            components=[box_collider((width, 6, 4), trigger=True), {"type": "CheckPointController", "fields": fields}],
                            children=[model("Gate", "Gate", [1, 0.8, 0.1, 1], emission=[0.25, 0.18, 0, 1], scale=(width / 8.0, 1.4, 1.4))]))
        return obj("CheckPoints", components=[
            {"type": "checkPoints", "fields": {
                "CheckPoints": ["/%s/CheckPoints/CheckPoint%d" % (self.name, i + 1) for i in range(n)],
                "CheckPointTarget": "/%s/CheckPointTarget" % self.name,
                "TargetText": "/%s/CheckPointCounter/Count:Text" % self.name}},
            {"type": "totalCheckPoints"}], children=kids)

    def counter(self):
        return obj("CheckPointCounter", components=[{"type": "Canvas", "fields": {"sortingOrder": 1, "insideScreenInset": True}}], children=[
            # Placed from the centre, as the HUD's panel that frames it is, so that the two stay
            # together however wide the canvas is (a screen inset makes it wider than 1280).
            obj("Count", position=(-620, 308, 0), components=[
                {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0, 1], "sizeDelta": [220, 60]}},
                {"type": "Text", "fields": {"text": "0 / 0", "fontSize": 40, "alignment": "MiddleCenter", "raycastTarget": False}}])])

    def traffic_objects(self):
        """Each boat starts on its first marker facing the next; it touches the marker it
        stands on in the first step, which moves it on to the next."""
        out = []
        for k, (markers, speed, start, colour) in enumerate(self.traffic):
            loop = "TrafficLoop%d" % (k + 1)
            boat = "TrafficBoat%d" % (k + 1)
            out.append(obj(loop, children=[obj("Marker%d" % m, tag="P", position=(p[0], 0, p[1]), components=[box_collider((2, 4, 2), trigger=True)])
                                           for m, p in enumerate(markers)]))
            at = markers[start]
            nxt = markers[(start + 1) % len(markers)]
            out.append(obj(boat, tag="Traffic", position=(at[0], 0, at[1]), rotation=(0, yaw_of(sub(nxt, at)), 0), components=[
                box_collider((3, 2, 5), trigger=True),
                {"type": "Traffic", "fields": {"speed": r(speed), "waypoints": "/%s/%s" % (self.name, loop), "i": start,
                                               "wheel_rotation_speed": 0,
                                               "wheels": ["/%s/%s/Wheel%d" % (self.name, boat, w) for w in range(4)]}},
                {"type": "trafficCollide"}], children=[obj("Wheel%d" % w) for w in range(4)] + [
                model("Model", "Boat", colour or [0.95, 0.95, 0.95, 1])]))
        return out

    def finish_objects(self):
        out = []
        if self.finish:
            at, yaw, width = self.finish
            # Reaching the line shows the finish view: a camera that glides from behind the
            # line to high over it and circles there; the flag over the line disappears.
            view = obj("FinishView", active=False, position=(0, 9, -24), rotation=(12, 0, 0), components=[
                {"type": "Camera", "fields": {"fieldOfView": 50, "farClipPlane": 1500, "depth": 2}},
                {"type": "cameraposition", "fields": {"Cameraa": ".", "Targetedpofrocame": "../Viewpoint"}}])
            flag = obj("Flag", position=(0, 0, 0), components=[box_collider((width, 6, 6), trigger=True), {"type": "finishScript"}],
                       children=[model("Pole", "Cylinder", [0.9, 0.9, 0.9, 1], position=(0, 14, 0), scale=(0.25, 2, 0.25)),
                                 model("Cloth", "Box", [0.1, 0.1, 0.1, 1], position=(1.6, 15.2, 0), scale=(3, 1.8, 0.1))])
            out.append(obj("Finish", position=(at[0], 0, at[1]), rotation=(0, yaw, 0),
                           components=[box_collider((width, 6, 6), trigger=True),
                                       {"type": "completelevel", "fields": {"finishView": "/%s/Finish/FinishView" % self.name}}],
                           children=[model("Gate", "Gate", [0.95, 0.95, 0.95, 1], emission=[0.2, 0.2, 0.2, 1], scale=(width / 8.0, 1.6, 1.6)),
                                     flag, view, obj("Viewpoint", position=(0, 42, 12), rotation=(85, 0, 0))]))
        if self.parking:
            at, yaw = self.parking
            out.append(parking_object(at, yaw))
        return out

    def template(self):
        """The level's template (built once: building adds the land)."""
        if getattr(self, "_template", None) is None:
            self._template = self.build()
        return self._template

    def build(self):
        self.build_rivers()
        self.build_canals()
        children = [self.checkpoint_objects(), obj("CheckPointTarget", active=False), self.counter()]
        children.append(obj("Banks", children=self.land_objects()))
        children.extend(self.objects)
        children.extend(self.traffic_objects())
        children.extend(self.finish_objects())
        children.append(self.scenery())
        return {"template": self.name, "children": children}

    def text(self):
        """The template file's text: indented one space per level, with every object or list
        that fits in a short line written on one line."""
        return dump(self.template()) + "\n"

    def write(self, path):
        with open(path, "w") as f:
            f.write(self.text())

    def route_length(self):
        return sum(length(sub(self.route[i + 1], self.route[i])) for i in range(len(self.route) - 1))


def dump(value, depth=0, width=100):
    """JSON text of `value`: short objects and lists on one line, longer ones indented."""
    flat = json.dumps(value)
    if len(flat) + depth <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (depth + 1)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k), dump(v, depth + 1, width)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * depth + "}"
    items = [pad + dump(v, depth + 1, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * depth + "]"


def parking_object(at, yaw):
    """The parking bay: the trigger the ship stands in, drawn as a bay on the water."""
    white = [0.95, 0.95, 0.95, 1]
    return obj("Parking", position=(at[0], 0, at[1]), rotation=(0, yaw, 0),
               components=[box_collider((10, 6, 12), trigger=True), {"type": "finishpoint"}],
               children=[
                   model("Bay", "Box", [0.2, 0.9, 0.4, 0.45], position=(0, 0.05, 0), scale=(10, 0.1, 12), shader="Unlit"),
                   model("LineL", "Box", white, position=(-5, 0.12, 0), scale=(0.5, 0.12, 12), shader="Unlit"),
                   model("LineR", "Box", white, position=(5, 0.12, 0), scale=(0.5, 0.12, 12), shader="Unlit"),
                   model("LineEnd", "Box", white, position=(0, 0.12, 6), scale=(10.5, 0.12, 0.5), shader="Unlit"),
                   model("PostL", "Buoy", [0.2, 0.9, 0.4, 1], position=(-5, 0, -6)),
                   model("PostR", "Buoy", [0.2, 0.9, 0.4, 1], position=(5, 0, -6)),
                   # The label: a P painted in the bay and a sign at its head, facing the way in.
                   textured("Mark", "ui/parking_sign", position=(0, 0.2, 0.5), rotation=(90, 0, 0), scale=(5, 5, 1)),
                   model("SignPost", "Cylinder", [0.85, 0.85, 0.85, 1], position=(0, 1.5, 7), scale=(0.3, 1.5, 0.3)),
                   textured("Sign", "ui/parking_sign", position=(0, 4.2, 6.8), scale=(3, 3, 1)),
               ])


def textured(name, picture, position=None, rotation=None, scale=None):
    """A flat picture (a quad facing -z) in the world, lit by nothing."""
    return obj(name, position=position, rotation=rotation, scale=scale, components=[
        {"type": "MeshFilter", "fields": {"shape": "Quad"}},
        {"type": "MeshRenderer", "fields": {"shader": "Unlit", "mainTexture": picture}}])


def box_collider(size, trigger=False):
    fields = {"size": vec(*size)}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider", "fields": fields}


def model(name, shape, colour, position=None, rotation=None, scale=None, emission=None, shader=None):
    fields = {}
    if shader:
        fields["shader"] = shader
    if colour is not None:
        fields["color"] = [r(c) for c in colour]
    if emission is not None:
        fields["emission"] = emission
    return obj(name, position=position, rotation=rotation, scale=scale,
               components=[{"type": "MeshFilter", "fields": {"shape": shape}}, {"type": "MeshRenderer", "fields": fields} if fields else {"type": "MeshRenderer"}])


def obj(name, tag=None, active=True, position=None, rotation=None, scale=None, components=None, children=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {}
    if position is not None:
        t["position"] = vec(*position)
    if rotation is not None and any(abs(v) > 1e-6 for v in rotation):
        t["rotation"] = vec(*rotation)
    if scale is not None:
        t["scale"] = vec(*scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o

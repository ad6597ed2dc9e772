"""A tiny low-poly modeller: convex parts with one colour each, written as mesh files.

Coordinates: y up, z forward, x to the right; one unit is one metre. Every part is a convex
solid; its faces are oriented so that cross(b - a, c - a) of each triangle points out of the
part, which is the engine's front-face rule. Meshes are written faceted ("flat": true) with a
palette and one palette index per vertex, numbers rounded to centimetres, so files stay small
and regenerate byte for byte.
"""
import json
import math


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _mean(points):
    n = float(len(points))
    return (sum(p[0] for p in points) / n, sum(p[1] for p in points) / n, sum(p[2] for p in points) / n)


# ---- transforms of point lists --------------------------------------------------------------

def rot_x(points, deg, pivot=(0, 0, 0)):
    """Pitch: positive turns +z toward +y (nose up)."""
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    out = []
    for x, y, z in points:
        y0, z0 = y - pivot[1], z - pivot[2]
        out.append((x, pivot[1] + y0 * c + z0 * s, pivot[2] - y0 * s + z0 * c))
    return out


def rot_y(points, deg, pivot=(0, 0, 0)):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    out = []
    for x, y, z in points:
        x0, z0 = x - pivot[0], z - pivot[2]
        out.append((pivot[0] + x0 * c + z0 * s, y, pivot[2] - x0 * s + z0 * c))
    return out


def rot_z(points, deg, pivot=(0, 0, 0)):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    out = []
    for x, y, z in points:
        x0, y0 = x - pivot[0], y - pivot[1]
        out.append((pivot[0] + x0 * c - y0 * s, pivot[1] + x0 * s + y0 * c, z))
    return out


def move(points, d):
    return [(x + d[0], y + d[1], z + d[2]) for x, y, z in points]


# ---- convex solids: (points, faces as index polygons) --------------------------------------

def hexa(corners):
    """Eight corners: bottom ring (-x-z, +x-z, +x+z, -x+z) then top ring in the same order."""
    faces = [[0, 1, 2, 3], [4, 5, 6, 7], [0, 1, 5, 4], [1, 2, 6, 5], [2, 3, 7, 6], [3, 0, 4, 7]]
    return list(corners), faces


def box(center, size):
    cx, cy, cz = center
    hx, hy, hz = size[0] / 2.0, size[1] / 2.0, size[2] / 2.0
    ring = [(-hx, -hz), (hx, -hz), (hx, hz), (-hx, hz)]
    pts = [(cx + x, cy - hy, cz + z) for x, z in ring] + [(cx + x, cy + hy, cz + z) for x, z in ring]
    return hexa(pts)


def taper(center, bottom, top, height, shift=(0, 0)):
    """A box whose top face has its own size (x, z) and may be shifted (x, z)."""
    cx, cy, cz = center
    b = [(-bottom[0] / 2, -bottom[1] / 2), (bottom[0] / 2, -bottom[1] / 2), (bottom[0] / 2, bottom[1] / 2),
         (-bottom[0] / 2, bottom[1] / 2)]
    t = [(-top[0] / 2, -top[1] / 2), (top[0] / 2, -top[1] / 2), (top[0] / 2, top[1] / 2), (-top[0] / 2, top[1] / 2)]
    pts = [(cx + x, cy - height / 2, cz + z) for x, z in b]
    pts += [(cx + x + shift[0], cy + height / 2, cz + z + shift[1]) for x, z in t]
    return hexa(pts)


def hull2d(points):
    """Convex hull of 2-D points, counter-clockwise (monotone chain)."""
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts

    def turn(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and turn(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and turn(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def side(points_zy, half_width, x=0.0):
    """A side view outline [(z, y), ...] (its convex hull) extruded across x +- half_width."""
    return prism_x([(y, z) for z, y in hull2d(points_zy)], x - half_width, x + half_width)


def beam(p0, p1, w, h, up=(0, 1, 0)):
    """A square-ended bar from p0 to p1, w wide and h thick (limbs, posts, struts)."""
    d = _sub(p1, p0)
    length = math.sqrt(_dot(d, d))
    d = (d[0] / length, d[1] / length, d[2] / length)
    if abs(_dot(d, up)) > 0.95:
        up = (0, 0, 1)
    s = _cross(d, up)
    sl = math.sqrt(_dot(s, s))
    s = (s[0] / sl, s[1] / sl, s[2] / sl)
    u = _cross(s, d)
    pts = []
    for p in (p0, p1):
        for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            pts.append(tuple(p[i] + s[i] * a * w / 2 + u[i] * b * h / 2 for i in range(3)))
    faces = [[0, 1, 2, 3], [4, 5, 6, 7], [0, 1, 5, 4], [1, 2, 6, 5], [2, 3, 7, 6], [3, 0, 4, 7]]
    return pts, faces


def prism_x(profile, x0, x1):
    """A convex side profile [(y, z), ...] in order, extruded across x from x0 to x1."""
    n = len(profile)
    pts = [(x0, y, z) for y, z in profile] + [(x1, y, z) for y, z in profile]
    faces = [list(range(n)), list(range(n, 2 * n))]
    for i in range(n):
        j = (i + 1) % n
        faces.append([i, j, n + j, n + i])
    return pts, faces


def cylinder(center, radius, length, axis="x", sides=8, radius2=None):
    """A prism (or frustum with radius2) along an axis through `center`."""
    radius2 = radius if radius2 is None else radius2
    ring0, ring1 = [], []
    for i in range(sides):
        a = 2 * math.pi * (i + 0.5) / sides
        u, v = math.cos(a), math.sin(a)
        ring0.append((u * radius, v * radius, -length / 2))
        ring1.append((u * radius2, v * radius2, length / 2))
    pts = ring0 + ring1
    if axis == "x":
        pts = [(z, u, v) for u, v, z in pts]
    elif axis == "y":
        pts = [(u, z, v) for u, v, z in pts]
    pts = move(pts, center)
    faces = [list(range(sides)), list(range(sides, 2 * sides))]
    for i in range(sides):
        j = (i + 1) % sides
        faces.append([i, j, sides + j, sides + i])
    return pts, faces


def cone(base_center, radius, height, sides=8):
    cx, cy, cz = base_center
    pts = []
    for i in range(sides):
        a = 2 * math.pi * (i + 0.5) / sides
        pts.append((cx + math.cos(a) * radius, cy, cz + math.sin(a) * radius))
    pts.append((cx, cy + height, cz))
    faces = [list(range(sides))] + [[i, (i + 1) % sides, sides] for i in range(sides)]
    return pts, faces


def ball(center, radius, rings=4, sides=6, squash=(1, 1, 1), jitter=None):
    """A low-poly sphere; `jitter(i)` may scale each vertex (rocks, foliage)."""
    pts = [(0, -1, 0)]
    for r in range(1, rings):
        phi = math.pi * r / rings - math.pi / 2
        for s in range(sides):
            th = 2 * math.pi * (s + 0.5 * (r % 2)) / sides
            pts.append((math.cos(phi) * math.cos(th), math.sin(phi), math.cos(phi) * math.sin(th)))
    pts.append((0, 1, 0))
    out = []
    for i, (x, y, z) in enumerate(pts):
        k = jitter(i) if jitter else 1.0
        out.append((center[0] + x * radius * squash[0] * k, center[1] + y * radius * squash[1] * k,
                    center[2] + z * radius * squash[2] * k))
    top = len(pts) - 1
    faces = []
    for s in range(sides):
        faces.append([0, 1 + (s + 1) % sides, 1 + s])
    for r in range(rings - 2):
        a0, b0 = 1 + r * sides, 1 + (r + 1) * sides
        for s in range(sides):
            s1 = (s + 1) % sides
            faces.append([a0 + s, a0 + s1, b0 + s1])
            faces.append([a0 + s, b0 + s1, b0 + s])
    last = 1 + (rings - 2) * sides
    for s in range(sides):
        faces.append([last + s, last + (s + 1) % sides, top])
    return out, faces


# ---- the model -------------------------------------------------------------------------------

class Model:
    def __init__(self, name):
        self.name = name
        self.vertices = []
        self.triangles = []
        self.color_index = []
        self.palette = []

    def add(self, solid, color, xform=None):
        """Adds a convex solid in one colour ("#rrggbb"); `xform` maps its point list."""
        pts, faces = solid
        if xform:
            pts = xform(pts)
        if color not in self.palette:
            self.palette.append(color)
        ci = self.palette.index(color)
        base = len(self.vertices)
        centre = _mean(pts)
        self.vertices.extend(pts)
        self.color_index.extend([ci] * len(pts))
        for poly in faces:
            ring = [pts[i] for i in poly]
            # Newell normal of the polygon, compared with the direction out of the solid.
            n = [0.0, 0.0, 0.0]
            for i in range(len(ring)):
                a, b = ring[i], ring[(i + 1) % len(ring)]
                n[0] += (a[1] - b[1]) * (a[2] + b[2])
                n[1] += (a[2] - b[2]) * (a[0] + b[0])
                n[2] += (a[0] - b[0]) * (a[1] + b[1])
            out = _dot(n, _sub(_mean(ring), centre)) >= 0
            for k in range(1, len(poly) - 1):
                tri = [poly[0], poly[k], poly[k + 1]]
                a, b, c = (pts[i] for i in tri)
                face = _cross(_sub(b, a), _sub(c, a))
                if _dot(face, face) < 1e-12:
                    continue  # degenerate corner (apex rings, collapsed faces)
                if (_dot(face, n) >= 0) != out:
                    tri = [tri[0], tri[2], tri[1]]
                self.triangles.extend(base + i for i in tri)
        return self

    def mirror_x(self, solid, color, xform=None):
        """Adds the solid and its mirror image across x = 0."""
        self.add(solid, color, xform)
        pts, faces = solid
        if xform:
            pts = xform(pts)
        return self.add(([(-x, y, z) for x, y, z in pts], faces), color)

    def to_json(self):
        def num(v):
            t = ("%.2f" % v).rstrip("0").rstrip(".")
            return "0" if t in ("-0", "") else t

        verts = ",".join(num(c) for p in self.vertices for c in p)
        tris = ",".join(str(i) for i in self.triangles)
        ci = ",".join(str(i) for i in self.color_index)
        return ('{"flat":true,"palette":%s,"colorIndex":[%s],"vertices":[%s],"triangles":[%s]}\n'
                % (json.dumps(self.palette, separators=(",", ":")), ci, verts, tris))

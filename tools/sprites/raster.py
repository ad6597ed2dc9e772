"""A small anti-aliased 2D rasteriser for our UI pictures (standard library only).

Shapes are signed distance functions in pixels (negative inside) with a bounding box; filling a
shape covers each pixel by how far its centre lies inside (a one-pixel soft edge), so curves and
diagonals come out smooth without supersampling. Pictures are straight-alpha RGBA floats; `over`
composites each fill onto what is below it."""
import math
import os
import struct
import zlib

INF = float("inf")


class Shape:
    """A signed distance function d(x, y) with the box (x0, y0, x1, y1) outside which d > 0."""

    def __init__(self, d, box):
        self.d = d
        self.box = box

    def grow(self, r):
        d = self.d
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: d(x, y) - r, (x0 - r, y0 - r, x1 + r, y1 + r))

    def __or__(self, other):
        a, b = self.d, other.d
        return Shape(lambda x, y: min(a(x, y), b(x, y)), _union_box(self.box, other.box))

    def __sub__(self, other):
        a, b = self.d, other.d
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)

    def __and__(self, other):
        a, b = self.d, other.d
        x0, y0, x1, y1 = self.box
        u0, v0, u1, v1 = other.box
        return Shape(lambda x, y: max(a(x, y), b(x, y)), (max(x0, u0), max(y0, v0), min(x1, u1), min(y1, v1)))

    def ring(self, half_width):
        """The band of `half_width` either side of the outline."""
        d = self.d
        x0, y0, x1, y1 = self.box
        r = half_width
        return Shape(lambda x, y: abs(d(x, y)) - r, (x0 - r, y0 - r, x1 + r, y1 + r))

    def sheared(self, k, y_ref):
        """Slanted right by k pixels per pixel upwards from row y_ref (italic lettering)."""
        d = self.d
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: d(x - k * (y_ref - y), y),
                     (x0 + min(k * (y_ref - y0), k * (y_ref - y1)), y0, x1 + max(k * (y_ref - y0), k * (y_ref - y1)), y1))

    def moved(self, dx, dy):
        d = self.d
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: d(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))


def union(shapes):
    out = shapes[0]
    for s in shapes[1:]:
        out = out | s
    return out


def _union_box(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    # Scaled circle distance: close enough near the edge for soft coverage.
    k = min(rx, ry)
    return Shape(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k, (cx - rx, cy - ry, cx + rx, cy + ry))


def rbox(x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return Shape(d, (x0, y0, x1, y1))


def polygon(pts):
    n = len(pts)

    def d(x, y):
        vx, vy = pts[0]
        best = (x - vx) ** 2 + (y - vy) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            ix, iy = pts[i]
            jx, jy = pts[j]
            ex, ey = jx - ix, jy - iy
            wx, wy = x - ix, y - iy
            ee = ex * ex + ey * ey
            t = (wx * ex + wy * ey) / ee if ee > 0 else 0.0
            t = 0.0 if t < 0 else 1.0 if t > 1 else t
            bx, by = wx - ex * t, wy - ey * t
            dd = bx * bx + by * by
            if dd < best:
                best = dd
            c1, c2, c3 = y >= iy, y < jy, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(best)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(d, (min(xs), min(ys), max(xs), max(ys)))


def capsule(ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    ee = ex * ex + ey * ey or 1e-9

    def d(x, y):
        wx, wy = x - ax, y - ay
        t = (wx * ex + wy * ey) / ee
        t = 0.0 if t < 0 else 1.0 if t > 1 else t
        return math.hypot(wx - ex * t, wy - ey * t) - r
    return Shape(d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def arc(cx, cy, radius, a0, a1, r):
    """A stroke of half width r along the circle from angle a0 to a1 (degrees, image axes:
    0 points right, 90 points down)."""
    a0r, a1r = math.radians(a0), math.radians(a1)
    span = (a1r - a0r) % (2 * math.pi) or 2 * math.pi
    p0 = (cx + radius * math.cos(a0r), cy + radius * math.sin(a0r))
    p1 = (cx + radius * math.cos(a1r), cy + radius * math.sin(a1r))

    def d(x, y):
        a = (math.atan2(y - cy, x - cx) - a0r) % (2 * math.pi)
        if a <= span:
            return abs(math.hypot(x - cx, y - cy) - radius) - r
        return min(math.hypot(x - p0[0], y - p0[1]), math.hypot(x - p1[0], y - p1[1])) - r
    R = radius + r
    return Shape(d, (cx - R, cy - R, cx + R, cy + R))


def star(cx, cy, r_out, r_in, points=5, turn=-90.0):
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + i * 180.0 / points)
        rr = r_out if i % 2 == 0 else r_in
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(pts)


def rotated_box(cx, cy, w, h, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    pts = []
    for px, py in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
        pts.append((cx + px * ca - py * sa, cy + px * sa + py * ca))
    return polygon(pts)


# ---- paints -------------------------------------------------------------------------------

def rgb(hex_or_tuple, a=1.0):
    if isinstance(hex_or_tuple, str):
        h = hex_or_tuple.lstrip("#")
        return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)
    r, g, b = hex_or_tuple[:3]
    return (r / 255, g / 255, b / 255, a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def shade(c, k):
    """Lighter (k > 0, towards white) or darker (k < 0, towards black)."""
    if k >= 0:
        return (c[0] + (1 - c[0]) * k, c[1] + (1 - c[1]) * k, c[2] + (1 - c[2]) * k, c[3])
    return (c[0] * (1 + k), c[1] * (1 + k), c[2] * (1 + k), c[3])


def vgrad(c0, c1, y0, y1):
    span = (y1 - y0) or 1.0

    def paint(x, y):
        t = (y - y0) / span
        return mix(c0, c1, 0.0 if t < 0 else 1.0 if t > 1 else t)
    return paint


def rgrad(c0, c1, cx, cy, r):
    def paint(x, y):
        t = math.hypot(x - cx, y - cy) / r
        return mix(c0, c1, 1.0 if t > 1 else t)
    return paint


# ---- pictures -----------------------------------------------------------------------------

class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.r = [0.0] * (w * h)
        self.g = [0.0] * (w * h)
        self.b = [0.0] * (w * h)
        self.a = [0.0] * (w * h)

    def fill(self, shape, paint, alpha=1.0):
        x0, y0, x1, y1 = shape.box
        ix0, iy0 = max(0, int(math.floor(x0 - 1))), max(0, int(math.floor(y0 - 1)))
        ix1, iy1 = min(self.w, int(math.ceil(x1 + 1))), min(self.h, int(math.ceil(y1 + 1)))
        d = shape.d
        solid = not callable(paint)
        R, G, B, A = self.r, self.g, self.b, self.a
        for y in range(iy0, iy1):
            fy = y + 0.5
            row = y * self.w
            for x in range(ix0, ix1):
                cover = 0.5 - d(x + 0.5, fy)
                if cover <= 0.0:
                    continue
                if cover > 1.0:
                    cover = 1.0
                c = paint if solid else paint(x + 0.5, fy)
                sa = c[3] * cover * alpha
                if sa <= 0.0:
                    continue
                i = row + x
                da = A[i]
                oa = sa + da * (1.0 - sa)
                k = da * (1.0 - sa)
                R[i] = (c[0] * sa + R[i] * k) / oa
                G[i] = (c[1] * sa + G[i] * k) / oa
                B[i] = (c[2] * sa + B[i] * k) / oa
                A[i] = oa

    def blit(self, other, ox, oy):
        """Copies `other` in at (ox, oy), replacing what was there."""
        for y in range(other.h):
            for x in range(other.w):
                j = y * other.w + x
                i = (oy + y) * self.w + ox + x
                self.r[i], self.g[i], self.b[i], self.a[i] = other.r[j], other.g[j], other.b[j], other.a[j]

    def pixel(self, x, y):
        i = y * self.w + x
        return (self.r[i], self.g[i], self.b[i], self.a[i])

    def set_pixel(self, x, y, c):
        i = y * self.w + x
        self.r[i], self.g[i], self.b[i], self.a[i] = c

    def rgba_bytes(self):
        out = bytearray(self.w * self.h * 4)
        for i in range(self.w * self.h):
            a = self.a[i]
            out[i * 4] = int(self.r[i] * 255 + 0.5) if a > 0 else 0
            out[i * 4 + 1] = int(self.g[i] * 255 + 0.5) if a > 0 else 0
            out[i * 4 + 2] = int(self.b[i] * 255 + 0.5) if a > 0 else 0
            out[i * 4 + 3] = int(a * 255 + 0.5)
        return bytes(out)


def write_png(path, w, h, rgba):
    rows = bytearray()
    stride = w * 4
    for y in range(h):
        rows.append(0)
        rows.extend(rgba[y * stride:(y + 1) * stride])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    data += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)

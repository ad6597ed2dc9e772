"""The game's icons and UI pictures, each drawn in a 128-unit square (or its own design box) and
scaled to its size. Every icon has a dark outline so it reads on the road and on panels."""
import math

from raster import (Picture, Shape, arc, capsule, circle, ellipse, mix, polygon, rbox, rgb, rgrad, rotated_box,
                    shade, star, union, vgrad)

GOLD = rgb("#FFC83D")
CYAN = rgb("#2EC5FF")
GREEN = rgb("#4CD964")
RED = rgb("#FF4D4D")
NAVY = rgb("#1E2A44")
OUTLINE = rgb("#0E1220")
WHITE = rgb("#FFFFFF")
ORANGE = rgb("#FF8A1F")
BLUE = rgb("#3D7BFF")
GREY = rgb("#8A94A8")
SILVER = rgb("#D5DCE8")
BRONZE = rgb("#D98A4A")
PURPLE = rgb("#A55CFF")
STEEL = rgb("#C8D2E6")


def scaled(shape, k):
    d = shape.d
    x0, y0, x1, y1 = shape.box
    return Shape(lambda x, y: d(x / k, y / k) * k, (x0 * k, y0 * k, x1 * k, y1 * k))


class Ctx:
    """Draws design-space shapes onto a picture `k` pixels per design unit."""

    def __init__(self, pic, k, outline=6.0):
        self.p, self.k, self.ow = pic, k, outline

    def fill(self, shape, paint, alpha=1.0):
        k = self.k
        if callable(paint):
            inner = paint
            paint = lambda x, y: inner(x / k, y / k)  # noqa: E731
        self.p.fill(scaled(shape, k), paint, alpha)

    def outlined(self, parts, width=None):
        """The union of the parts' shapes grown by the outline width in the outline colour, then
        each part over it."""
        w = self.ow if width is None else width
        self.fill(union([s for s, _ in parts]).grow(w), OUTLINE)
        for s, paint in parts:
            self.fill(s, paint)

    def gloss(self, shape, y0, y1, strength=0.35):
        """A soft white sheen over the upper part of a shape."""
        self.fill(shape, vgrad((1, 1, 1, strength), (1, 1, 1, 0.0), y0, y1))


# ---- reusable pieces (128-unit design space unless a box is given) ----------------------------

def coin(c, cx, cy, r, outline=True):
    face = circle(cx, cy, r)
    if outline:
        c.fill(face.grow(c.ow), OUTLINE)
    c.fill(face, shade(GOLD, -0.28))
    inner = circle(cx, cy, r * 0.8)
    c.fill(inner, vgrad(shade(GOLD, 0.45), GOLD, cy - r, cy + r))
    c.fill(circle(cx, cy, r * 0.66).ring(r * 0.04), shade(GOLD, -0.3))
    c.fill(star(cx, cy + r * 0.02, r * 0.42, r * 0.18), shade(GOLD, -0.32))
    c.fill(star(cx - r * 0.03, cy - r * 0.02, r * 0.38, r * 0.16), shade(GOLD, 0.25))
    c.fill(arc(cx, cy, r * 0.9, 200, 260, r * 0.05), (1, 1, 1, 0.8))


def canister(c, cx, cy, h, tilt=0.0, color=CYAN):
    """A nitro bottle centred at (cx, cy), h tall, with a lightning bolt on its body."""
    w = h * 0.48
    body = rbox(cx - w / 2, cy - h * 0.32, cx + w / 2, cy + h / 2, w * 0.32)
    neck = rbox(cx - w * 0.22, cy - h * 0.45, cx + w * 0.22, cy - h * 0.26, w * 0.06)
    cap = rbox(cx - w * 0.3, cy - h * 0.5, cx + w * 0.3, cy - h * 0.4, w * 0.08)
    shapes = [body, neck, cap]
    if tilt:
        shapes = [rot(s, cx, cy, tilt) for s in shapes]
        body, neck, cap = shapes
    c.fill(union(shapes).grow(c.ow), OUTLINE)
    c.fill(body, vgrad(shade(color, 0.35), shade(color, -0.35), cy - h * 0.32, cy + h / 2))
    c.fill(neck, shade(STEEL, -0.2))
    c.fill(cap, vgrad(shade(RED, 0.2), shade(RED, -0.25), cy - h * 0.5, cy - h * 0.4))
    s = h / 100.0
    bolt = polygon([(cx + 6 * s, cy - 22 * s), (cx - 12 * s, cy + 8 * s), (cx - 1 * s, cy + 8 * s),
                    (cx - 6 * s, cy + 36 * s), (cx + 13 * s, cy + 2 * s), (cx + 2 * s, cy + 2 * s),
                    (cx + 9 * s, cy - 22 * s)])
    if tilt:
        bolt = rot(bolt, cx, cy, tilt)
    c.fill(bolt.grow(2.5 * s), shade(color, -0.55))
    c.fill(bolt, WHITE)
    stripe = rbox(cx - w * 0.36, cy - h * 0.24, cx - w * 0.2, cy + h * 0.4, w * 0.08)
    if tilt:
        stripe = rot(stripe, cx, cy, tilt)
    c.fill(stripe, (1, 1, 1, 0.35))


def rot(shape, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    d = shape.d
    x0, y0, x1, y1 = shape.box
    rr = math.hypot(max(abs(x0 - cx), abs(x1 - cx)), max(abs(y0 - cy), abs(y1 - cy)))
    return Shape(lambda x, y: d(cx + (x - cx) * ca + (y - cy) * sa, cy - (x - cx) * sa + (y - cy) * ca),
                 (cx - rr, cy - rr, cx + rr, cy + rr))


def shield_shape(cx, cy, h):
    w = h * 0.84
    top = cy - h / 2
    pts = []
    # Upper edge with a shallow notch in the middle, then curved sides down to the point.
    pts += [(cx - w / 2, top + h * 0.08), (cx - w * 0.2, top), (cx, top + h * 0.06), (cx + w * 0.2, top),
            (cx + w / 2, top + h * 0.08)]
    for i in range(1, 12):
        t = i / 12
        x = cx + w / 2 * math.cos(t * math.pi / 2) ** 0.7
        y = top + h * 0.08 + (h * 0.92) * (1 - math.cos(t * math.pi / 2) ** 1.4) ** 0.9 * 1.0
        pts.append((x, min(y, cy + h / 2)))
    pts.append((cx, cy + h / 2))
    for i in range(11, 0, -1):
        t = i / 12
        x = cx - w / 2 * math.cos(t * math.pi / 2) ** 0.7
        y = top + h * 0.08 + (h * 0.92) * (1 - math.cos(t * math.pi / 2) ** 1.4) ** 0.9
        pts.append((x, min(y, cy + h / 2)))
    return polygon(pts)


def shield(c, cx, cy, h, color=GREEN):
    outer = shield_shape(cx, cy, h)
    c.fill(outer.grow(c.ow), OUTLINE)
    c.fill(outer, shade(color, -0.35))
    inner = shield_shape(cx, cy + h * 0.02, h * 0.8)
    c.fill(inner, vgrad(shade(color, 0.3), shade(color, -0.1), cy - h / 2, cy + h / 2))
    # A white star: the shield's emblem.
    s = h / 100
    emblem = star(cx, cy - 2 * s, 26 * s, 11 * s)
    c.fill(emblem.grow(2.5 * s), shade(color, -0.55))
    c.fill(emblem, (1, 1, 1, 0.95))
    c.fill(inner & rbox(cx - h, cy - h, cx, cy + h), (1, 1, 1, 0.12))


def check(cx, cy, s, r):
    return capsule(cx - 18 * s, cy, cx - 5 * s, cy + 13 * s, r) | capsule(cx - 5 * s, cy + 13 * s, cx + 20 * s,
                                                                            cy - 14 * s, r)


def cross(cx, cy, s, r):
    return capsule(cx - s, cy - s, cx + s, cy + s, r) | capsule(cx - s, cy + s, cx + s, cy - s, r)


def digit(ch, x, y, s, r):
    """A bold stroke digit in a box 1 wide and 1.6 tall (design units times s) at (x, y)."""
    w, h = s, 1.6 * s
    if ch == "1":
        return capsule(x + 0.55 * w, y, x + 0.55 * w, y + h, r) | capsule(x + 0.55 * w, y, x + 0.15 * w, y + 0.3 * h, r)
    if ch == "2":
        return (arc(x + 0.5 * w, y + 0.32 * w + 0.05 * h, 0.38 * w, 180, 30, r)
                | capsule(x + 0.82 * w, y + 0.45 * h, x + 0.1 * w, y + h, r) | capsule(x + 0.1 * w, y + h, x + 0.92 * w, y + h, r))
    if ch == "3":
        return (arc(x + 0.48 * w, y + 0.27 * h, 0.3 * w * 1.3, 180, 90, r)
                | arc(x + 0.48 * w, y + 0.7 * h, 0.34 * w * 1.3, 270, 160, r))
    raise ValueError(ch)


def letter(ch, x, y, w, h, r):
    """Bold stroke capitals for the logo, in a box w by h with its top left at (x, y)."""
    L, R, T, B, M = x, x + w, y, y + h, y + h / 2
    cx = x + w / 2
    if ch == "H":
        return capsule(L, T, L, B, r) | capsule(R, T, R, B, r) | capsule(L, M, R, M, r)
    if ch == "A":
        return capsule(L, B, cx, T, r) | capsule(cx, T, R, B, r) | capsule(L + w * 0.2, y + h * 0.62, R - w * 0.2, y + h * 0.62, r * 0.8)
    if ch == "R":
        bowl = h * 0.26
        return (capsule(L, T, L, B, r) | capsule(L, T, R - bowl, T, r) | capsule(L, T + 2 * bowl, R - bowl, T + 2 * bowl, r)
                | arc(R - bowl, T + bowl, bowl, 270, 90, r) | capsule(L + w * 0.45, T + 2 * bowl, R, B, r))
    if ch == "O":
        return rbox(L, T, R, B, w / 2).ring(r)
    if ch == "W":
        return (capsule(L, T, L + w * 0.25, B, r) | capsule(L + w * 0.25, B, cx, T + h * 0.35, r)
                | capsule(cx, T + h * 0.35, R - w * 0.25, B, r) | capsule(R - w * 0.25, B, R, T, r))
    if ch == "D":
        k = h / 2
        return (capsule(L, T, L, B, r) | capsule(L, T, R - k * 0.6, T, r) | capsule(L, B, R - k * 0.6, B, r)
                | (rbox(L - w, T, R, B, k * 0.95).ring(r) & rbox(R - k * 0.6, T - r * 2, R + r * 2, B + r * 2)))
    if ch == "L":
        return capsule(L, T, L, B, r) | capsule(L, B, R, B, r)
    if ch == "E":
        return capsule(L, T, L, B, r) | capsule(L, T, R, T, r) | capsule(L, M, R - w * 0.15, M, r) | capsule(L, B, R, B, r)
    if ch == "M":
        return (capsule(L, B, L, T, r) | capsule(L, T, cx, y + h * 0.6, r) | capsule(cx, y + h * 0.6, R, T, r)
                | capsule(R, T, R, B, r))
    if ch == "T":
        return capsule(L, T, R, T, r) | capsule(cx, T, cx, B, r)
    if ch == "I":
        return capsule(cx, T, cx, B, r)
    if ch == "N":
        return capsule(L, B, L, T, r) | capsule(L, T, R, B, r) | capsule(R, B, R, T, r)
    if ch in "CG":
        # The stadium ring of O, opened on the right above the middle (and, for C, below it too).
        ring = rbox(L, T, R, B, w / 2).ring(r)
        if ch == "C":
            return ring - rbox(cx + w * 0.05, T + h * 0.3, R + 2 * r, B - h * 0.3)
        return (ring - rbox(cx + w * 0.05, T + h * 0.3, R + 2 * r, M - r * 0.2)) | capsule(cx + w * 0.1, M + r * 0.4, R, M + r * 0.4, r)
    raise ValueError(ch)


def wheel(c, cx, cy, r):
    c.fill(circle(cx, cy, r).grow(c.ow * 0.6), OUTLINE)
    c.fill(circle(cx, cy, r), rgb("#2A2F3A"))
    c.fill(circle(cx, cy, r * 0.62), STEEL)
    c.fill(circle(cx, cy, r * 0.25), rgb("#2A2F3A"))


# ---- the icons ----------------------------------------------------------------------------------

def icon_coin(c):
    coin(c, 64, 64, 52)


def coin_pack(positions):
    def draw(c):
        for x, y, r in positions:
            coin(c, x, y, r)
    return draw


def icon_nitro(c):
    canister(c, 64, 66, 108)


def icon_nitro_pack(n):
    def draw(c):
        if n == 1:
            canister(c, 64, 66, 108)
        else:
            canister(c, 36, 72, 84, tilt=-14)
            canister(c, 92, 72, 84, tilt=14)
            canister(c, 64, 64, 104)
    return draw


def flame_shape(cx, cy, s):
    return circle(cx, cy + 8 * s, 24 * s) | polygon([(cx - 23 * s, cy + 4 * s), (cx - 6 * s, cy - 30 * s), (cx, cy - 46 * s),
                                                       (cx + 6 * s, cy - 30 * s), (cx + 23 * s, cy + 4 * s)])


def flame(c, cx, cy, s, color=CYAN):
    """Three tongues of fire, bright at the root and the colour at the tips."""
    tongues = [rot(flame_shape(cx - 14 * s, cy + 10 * s, s * 0.62), cx - 14 * s, cy + 10 * s, -28),
               rot(flame_shape(cx + 14 * s, cy + 10 * s, s * 0.62), cx + 14 * s, cy + 10 * s, 28),
               flame_shape(cx, cy, s)]
    outer = union(tongues)
    c.fill(outer.grow(c.ow), OUTLINE)
    c.fill(outer, vgrad(shade(color, -0.1), shade(color, 0.75), cy - 46 * s, cy + 32 * s))
    inner = flame_shape(cx, cy + 14 * s, s * 0.55)
    c.fill(inner, vgrad(shade(color, 0.7), WHITE, cy - 10 * s, cy + 30 * s))


def icon_N2(c):
    # The bottle burning: a flame rising behind it.
    flame(c, 64, 56, 1.15)
    canister(c, 64, 84, 70)


def icon_shield(c):
    shield(c, 64, 64, 112)


def icon_shield_pack(n):
    def draw(c):
        if n == 1:
            shield(c, 64, 64, 112)
        else:
            shield(c, 38, 70, 84)
            shield(c, 90, 70, 84)
            shield(c, 64, 62, 104)
    return draw


def glow_backdrop(c, color, cx=64, cy=64, r=62):
    c.fill(circle(cx, cy, r), rgrad((color[0], color[1], color[2], 0.75), (color[0], color[1], color[2], 0.0), cx, cy, r))
    for i in range(12):
        a = i * 30
        ray = rotated_box(cx + math.cos(math.radians(a)) * r * 0.62, cy + math.sin(math.radians(a)) * r * 0.62, r * 0.7, 5, a)
        c.fill(ray, (1, 1, 1, 0.18))


def img_SpeedShow(c):
    glow_backdrop(c, CYAN)
    for y in (40, 62, 84):
        c.fill(capsule(6, y, 30, y, 3), (1, 1, 1, 0.8))
    icon_N2(c)


def img_ShieldShow(c):
    glow_backdrop(c, GREEN)
    shield(c, 64, 64, 104)


def hud_nitro(active):
    """The HUD's nitro button face (the button gives the disc): a bottle with a flame bursting
    from it while nitro is owned, a grey empty bottle when there is none."""
    def draw(c):
        if active:
            flame(c, 64, 60, 1.15)
            canister(c, 64, 82, 78, tilt=-12)
        else:
            canister(c, 64, 70, 100, tilt=-12, color=GREY)
    return draw


def icon_gift(c):
    box = rbox(18, 56, 110, 114, 6)
    lid = rbox(12, 40, 116, 60, 6)
    bow_l = ellipse(46, 32, 20, 12)
    bow_r = ellipse(82, 32, 20, 12)
    c.fill(union([box, lid, bow_l, bow_r]).grow(c.ow), OUTLINE)
    c.fill(bow_l, shade(GOLD, -0.1))
    c.fill(bow_r, shade(GOLD, -0.1))
    c.fill(ellipse(46, 32, 10, 5), shade(GOLD, -0.45))
    c.fill(ellipse(82, 32, 10, 5), shade(GOLD, -0.45))
    c.fill(box, vgrad(shade(PURPLE, 0.1), shade(PURPLE, -0.35), 56, 114))
    c.fill(lid, vgrad(shade(PURPLE, 0.35), PURPLE, 40, 60))
    c.fill(rbox(54, 40, 74, 114), vgrad(shade(GOLD, 0.3), shade(GOLD, -0.2), 40, 114))
    c.fill(circle(64, 36, 9), GOLD)
    c.gloss(lid, 40, 60, 0.3)


def motorcycle_side(c, cx, cy, s, color=RED):
    """A side view: two wheels, a tank and seat, forks and handlebar."""
    bx = lambda v: cx + v * s  # noqa: E731
    by = lambda v: cy + v * s  # noqa: E731
    body = polygon([(bx(-34), by(4)), (bx(-18), by(-12)), (bx(10), by(-16)), (bx(26), by(-8)), (bx(30), by(6)),
                    (bx(4), by(10)), (bx(-16), by(10))])
    seat = rbox(bx(-36), by(-16), bx(-6), by(-8), 4 * s)
    fork = capsule(bx(26), by(-14), bx(36), by(16), 3.5 * s)
    bar = capsule(bx(18), by(-22), bx(28), by(-14), 3 * s)
    c.fill(union([body, seat, fork, bar]).grow(c.ow * 0.7), OUTLINE)
    wheel(c, bx(-30), by(18), 16 * s)
    wheel(c, bx(36), by(18), 16 * s)
    c.fill(fork, STEEL)
    c.fill(bar, rgb("#2A2F3A"))
    c.fill(body, vgrad(shade(color, 0.3), shade(color, -0.3), by(-16), by(10)))
    c.fill(seat, rgb("#2A2F3A"))
    c.fill(capsule(bx(-4), by(-11), bx(16), by(-12), 2.5 * s), (1, 1, 1, 0.5))


def icon_motorcycle(c):
    motorcycle_side(c, 62, 58, 1.2)


def icon_lock(c):
    shackle = arc(64, 52, 24, 180, 0, 8)
    body = rbox(28, 52, 100, 112, 12)
    c.fill((shackle | body).grow(c.ow), OUTLINE)
    c.fill(shackle, vgrad(WHITE, shade(STEEL, -0.2), 24, 60))
    c.fill(body, vgrad(shade(GOLD, 0.3), shade(GOLD, -0.3), 52, 112))
    hole = circle(64, 76, 8) | polygon([(59, 78), (69, 78), (72, 98), (56, 98)])
    c.fill(hole, shade(GOLD, -0.7))
    c.gloss(body, 52, 80)


def icon_video(c):
    body = rbox(10, 26, 118, 102, 18)
    c.fill(body.grow(c.ow), OUTLINE)
    c.fill(body, vgrad(shade(RED, 0.2), shade(RED, -0.3), 26, 102))
    tri = polygon([(50, 44), (86, 64), (50, 84)])
    c.fill(tri.grow(3), shade(RED, -0.6))
    c.fill(tri, WHITE)
    c.gloss(body, 26, 60)


def icon_close(c):
    disc = circle(64, 64, 54)
    c.fill(disc.grow(c.ow), OUTLINE)
    c.fill(disc, vgrad(shade(RED, 0.2), shade(RED, -0.35), 10, 118))
    c.fill(cross(64, 64, 22, 8).grow(2), shade(RED, -0.6))
    c.fill(cross(64, 64, 22, 8), WHITE)
    c.gloss(disc, 10, 60, 0.3)


def gear_shape(cx, cy, r_out, r_body, teeth=8):
    s = circle(cx, cy, r_body)
    for i in range(teeth):
        a = i * 360 / teeth
        s = s | rotated_box(cx + math.cos(math.radians(a)) * (r_out - 8), cy + math.sin(math.radians(a)) * (r_out - 8),
                            20, 22, a)
    return s


def icon_settings(c):
    gear = gear_shape(64, 64, 58, 42)
    c.fill(gear.grow(c.ow), OUTLINE)
    c.fill(gear - circle(64, 64, 17), vgrad(WHITE, shade(STEEL, -0.25), 6, 122))
    c.fill(circle(64, 64, 17).ring(3), shade(STEEL, -0.45))
    c.fill(circle(64, 64, 32).ring(2.5), shade(STEEL, -0.2))


def icon_garage(c):
    house = polygon([(10, 54), (64, 14), (118, 54), (118, 116), (10, 116)])
    c.fill(house.grow(c.ow), OUTLINE)
    c.fill(house, vgrad(shade(ORANGE, 0.2), shade(ORANGE, -0.3), 14, 116))
    door = rbox(28, 62, 100, 116, 4)
    c.fill(door, rgb("#2A3550"))
    for y in range(68, 112, 10):
        c.fill(rbox(32, y, 96, y + 5, 2), STEEL)
    c.fill(polygon([(10, 54), (64, 14), (118, 54), (110, 60), (64, 26), (18, 60)]), shade(ORANGE, -0.45))


def icon_store(c):
    handle = arc(64, 44, 22, 180, 0, 6)
    bag = polygon([(20, 44), (108, 44), (114, 114), (14, 114)])
    c.fill((handle | bag).grow(c.ow), OUTLINE)
    c.fill(handle, shade(ORANGE, -0.35))
    c.fill(bag, vgrad(shade(ORANGE, 0.25), shade(ORANGE, -0.3), 44, 114))
    coin(c, 64, 80, 20, outline=False)
    c.gloss(bag, 44, 70)


def icon_tasks(c):
    board = rbox(20, 16, 108, 118, 12)
    c.fill(board.grow(c.ow), OUTLINE)
    c.fill(board, vgrad(shade(BLUE, 0.1), shade(BLUE, -0.35), 16, 118))
    c.fill(rbox(30, 28, 98, 108, 6), WHITE)
    clip = rbox(44, 8, 84, 28, 6)
    c.fill(clip.grow(3), OUTLINE)
    c.fill(clip, STEEL)
    for y in (48, 70, 92):
        c.fill(check(46, y, 0.5, 3.5), GREEN)
        c.fill(capsule(60, y, 88, y, 3.5), GREY)


def icon_signin(c):
    page = rbox(12, 20, 116, 116, 14)
    c.fill(page.grow(c.ow), OUTLINE)
    c.fill(page, WHITE)
    c.fill(page & rbox(0, 0, 128, 48), vgrad(shade(RED, 0.2), shade(RED, -0.2), 20, 48))
    for x in (40, 88):
        c.fill(rbox(x - 6, 8, x + 6, 34, 5).grow(3), OUTLINE)
        c.fill(rbox(x - 6, 8, x + 6, 34, 5), STEEL)
    c.fill(check(66, 80, 1.3, 7).grow(2), shade(GREEN, -0.5))
    c.fill(check(66, 80, 1.3, 7), GREEN)


def speaker(c, mute):
    spk = polygon([(14, 48), (38, 48), (66, 22), (66, 106), (38, 80), (14, 80)])
    parts = [spk]
    if not mute:
        parts += [arc(62, 64, 24, -45, 45, 5), arc(62, 64, 42, -45, 45, 5)]
    c.fill(union(parts).grow(c.ow), OUTLINE)
    c.fill(spk, vgrad(WHITE, shade(STEEL, -0.2), 22, 106))
    if not mute:
        c.fill(arc(62, 64, 24, -45, 45, 5), WHITE)
        c.fill(arc(62, 64, 42, -45, 45, 5), WHITE)
    else:
        x = cross(96, 64, 14, 6)
        c.fill(x.grow(c.ow), OUTLINE)
        c.fill(x, RED)


def phone(c, off):
    body = rbox(40, 14, 88, 114, 10)
    waves = [arc(64, 64, 44, 150, 210, 4), arc(64, 64, 56, 155, 205, 4), arc(64, 64, 44, -30, 30, 4),
             arc(64, 64, 56, -25, 25, 4)]
    parts = [body] + ([] if off else waves)
    c.fill(union(parts).grow(c.ow), OUTLINE)
    c.fill(body, vgrad(shade(STEEL, 0.3), shade(STEEL, -0.25), 14, 114))
    c.fill(rbox(46, 24, 82, 98, 4), rgb("#2A3550"))
    c.fill(circle(64, 106, 4), rgb("#2A3550"))
    if not off:
        for w in waves:
            c.fill(w, WHITE)
    else:
        x = cross(98, 96, 12, 5.5)
        c.fill(x.grow(c.ow), OUTLINE)
        c.fill(x, RED)


def icon_language(c):
    globe = circle(64, 64, 52)
    c.fill(globe.grow(c.ow), OUTLINE)
    c.fill(globe, vgrad(shade(BLUE, 0.25), shade(BLUE, -0.3), 12, 116))
    lines = (ellipse(64, 64, 22, 50).ring(3.5) | capsule(64, 14, 64, 114, 3.5) | capsule(14, 64, 114, 64, 3.5)
             | (ellipse(64, 30, 40, 12).ring(3) & rbox(0, 0, 128, 30)) | (ellipse(64, 98, 40, 12).ring(3) & rbox(0, 98, 128, 128)))
    c.fill(lines & globe, (1, 1, 1, 0.9))
    c.gloss(globe, 12, 60, 0.25)


def icon_policy(c):
    page = polygon([(24, 10), (84, 10), (106, 32), (106, 118), (24, 118)])
    c.fill(page.grow(c.ow), OUTLINE)
    c.fill(page, WHITE)
    c.fill(polygon([(84, 10), (106, 32), (84, 32)]), STEEL)
    for y in (46, 62, 78):
        c.fill(capsule(38, y, 90, y, 3.5), GREY)
    shield(c, 82, 96, 36, color=BLUE)


def badge(c, cx, cy, r, color, mark):
    """A small round badge with a white mark (check or cross) on it, as worn by other icons."""
    disc = circle(cx, cy, r)
    c.fill(disc.grow(c.ow * 0.8), OUTLINE)
    c.fill(disc, vgrad(shade(color, 0.25), shade(color, -0.3), cy - r, cy + r))
    s = r / 30
    glyph = check(cx + s, cy - 2 * s, s, 5 * s) if mark == "check" else cross(cx, cy, 11 * s, 5 * s)
    c.fill(glyph.grow(1.5 * s), shade(color, -0.6))
    c.fill(glyph, WHITE)


def wifi(color, state=None):
    """The Wi-Fi mark: a dot and three rising arcs; `state` adds a badge ("ok" or "off")."""
    def draw(c):
        cx, cy = 64, 100
        arcs = [arc(cx, cy, radius, 225, 315, 7.5) for radius in (27, 48, 69)]
        dot = circle(cx, cy, 11)
        c.fill(union(arcs + [dot]).grow(c.ow), OUTLINE)
        for shape in [dot] + arcs:
            c.fill(shape, vgrad(shade(color, 0.35), shade(color, -0.15), cy - 76, cy + 12))
        if state == "ok":
            badge(c, 100, 98, 24, GREEN, "check")
        elif state == "off":
            badge(c, 100, 98, 24, RED, "cross")
    return draw


def img_bought(c):
    """The bought / claimed mark: a green disc with a white tick and a light rim."""
    disc = circle(64, 64, 56)
    c.fill(disc.grow(c.ow), OUTLINE)
    c.fill(disc, shade(GREEN, -0.35))
    c.fill(circle(64, 64, 48), vgrad(shade(GREEN, 0.3), shade(GREEN, -0.15), 16, 112))
    c.fill(circle(64, 64, 48).ring(2), (1, 1, 1, 0.45))
    tick = check(66, 66, 1.45, 8.5)
    c.fill(tick.grow(3), shade(GREEN, -0.6))
    c.fill(tick, WHITE)
    c.gloss(circle(64, 64, 48), 16, 62, 0.3)


def chequered_flag(c, pole_top, pole_base, flutter, side):
    """One finish flag on a slanted pole: the cloth flies from the pole's upper part towards `side`
    (-1 left, 1 right), waving, in black and white squares."""
    (tx, ty), (bx, by) = pole_top, pole_base
    cloth_w, cell, n = 92, 13, 12
    ax, ay = tx + (bx - tx) * 0.42, ty + (by - ty) * 0.42  # where the cloth's lower corner meets the pole
    wave = lambda t: flutter * math.sin(t * math.pi * 2)  # noqa: E731
    top = [(tx + side * cloth_w * i / n, ty + 4 + wave(i / n)) for i in range(n + 1)]
    bottom = [(ax + side * cloth_w * i / n, ay + wave(i / n)) for i in range(n + 1)]
    cloth = polygon(top + bottom[::-1])
    pole = capsule(tx, ty - 4, bx, by, 4.5)
    knob = circle(tx, ty - 6, 7)

    def squares(x, y):
        t = max(0.0, min(1.0, (x - tx) * side / cloth_w))
        u = (x - tx) * side
        v = y - ty - wave(t)  # rows follow the wave
        light = (int(math.floor(u / cell)) + int(math.floor(v / cell))) % 2 == 0
        return WHITE if light else rgb("#1A1E2A")
    c.fill(union([cloth, pole, knob]).grow(c.ow * 0.8), OUTLINE)
    c.fill(pole, vgrad(WHITE, shade(STEEL, -0.3), ty, by))
    c.fill(cloth, squares)
    c.fill(cloth, vgrad((1, 1, 1, 0.0), (0, 0, 0, 0.25), ty, ay + flutter))
    c.fill(knob, vgrad(shade(GOLD, 0.4), shade(GOLD, -0.3), ty - 13, ty + 1))


def img_flag(c):
    """Two crossed finish flags (a 256 by 128 box)."""
    chequered_flag(c, (100, 16), (160, 122), 6, -1)
    chequered_flag(c, (156, 16), (96, 122), 6, 1)


def img_light(c):
    """A burst of soft gold rays around a glow, shown turning behind the place on the result screen."""
    for i in range(16):
        a = math.radians(i * 22.5)
        half = math.radians(5.5)
        tip = 64
        ray = polygon([(64, 64), (64 + tip * math.cos(a - half), 64 + tip * math.sin(a - half)),
                       (64 + tip * math.cos(a + half), 64 + tip * math.sin(a + half))])
        c.fill(ray, rgrad((1.0, 0.9, 0.55, 0.55), (1.0, 0.78, 0.24, 0.0), 64, 64, 64))
    c.fill(circle(64, 64, 46), rgrad((1.0, 0.95, 0.7, 0.75), (1.0, 0.78, 0.24, 0.0), 64, 64, 46))


def img_spinner(c):
    """A loading ring: a dark track with a bright arc whose tail fades behind its head (clockwise)."""
    c.fill(circle(64, 64, 46).ring(12 + c.ow * 0.7), OUTLINE)
    c.fill(circle(64, 64, 46).ring(12), rgb("#0E1626", 0.85))
    start, span = -90.0, 300.0

    def comet(x, y):
        t = ((math.degrees(math.atan2(y - 64, x - 64)) - start) % 360.0) / span
        if t > 1.0:
            return (0, 0, 0, 0)
        return mix(CYAN[:3] + (0.0,), shade(CYAN, 0.3)[:3] + (1.0,), t ** 0.5)
    c.fill(arc(64, 64, 46, start, start + span, 10), comet)
    a = math.radians(start + span)
    c.fill(circle(64 + 46 * math.cos(a), 64 + 46 * math.sin(a), 12), WHITE)


def icon_back(c):
    """Back: a bold arrow pointing left."""
    arrow = polygon([(14, 64), (62, 18), (62, 44), (112, 44), (112, 84), (62, 84), (62, 110)])
    c.fill(arrow.grow(c.ow), OUTLINE)
    c.fill(arrow, vgrad(WHITE, shade(STEEL, -0.1), 18, 110))


def icon_arrow(c):
    tri = polygon([(24, 44), (104, 44), (64, 92)])
    c.fill(tri.grow(c.ow), OUTLINE)
    c.fill(tri, WHITE)


def red_dot(c):
    dot = circle(64, 64, 50)
    c.fill(dot.grow(14), WHITE)
    c.fill(dot, vgrad(shade(RED, 0.25), shade(RED, -0.2), 14, 114))


def toggle(on):
    def draw(c):
        # 128 x 64 design box.
        pill = rbox(4, 6, 124, 58, 26)
        c.fill(pill.grow(c.ow * 0.6), OUTLINE)
        c.fill(pill, vgrad(shade(GREEN if on else GREY, -0.1), shade(GREEN if on else GREY, 0.15), 6, 58))
        knob = circle(96 if on else 32, 32, 21)
        c.fill(knob.grow(2), shade(OUTLINE, 0.2))
        c.fill(knob, vgrad(WHITE, SILVER, 11, 53))
    return draw


def rank_badge(place):
    metal = {1: GOLD, 2: SILVER, 3: BRONZE}[place]

    def draw(c):
        ribbon_l = polygon([(34, 4), (58, 4), (66, 60), (44, 70)])
        ribbon_r = polygon([(70, 4), (94, 4), (84, 70), (62, 60)])
        medal = circle(64, 80, 42)
        c.fill(union([ribbon_l, ribbon_r, medal]).grow(c.ow), OUTLINE)
        c.fill(ribbon_l, vgrad(shade(BLUE, 0.1), shade(BLUE, -0.3), 4, 70))
        c.fill(ribbon_r, vgrad(shade(RED, 0.1), shade(RED, -0.3), 4, 70))
        c.fill(medal, shade(metal, -0.3))
        c.fill(circle(64, 80, 34), vgrad(shade(metal, 0.45), metal, 46, 114))
        glyph = digit(str(place), 50, 58, 28, 5.5)
        c.fill(glyph.grow(2.5), shade(metal, -0.55))
        c.fill(glyph, WHITE)
        c.fill(arc(64, 80, 38, 200, 250, 2.5), (1, 1, 1, 0.8))
    return draw


def img_MaxSpeed(c):
    dial = circle(64, 70, 54)
    c.fill(dial.grow(c.ow), OUTLINE)
    c.fill(dial, rgb("#2A3550"))
    c.fill(arc(64, 70, 42, 150, 250, 7), GREEN)
    c.fill(arc(64, 70, 42, 250, 330, 7), GOLD)
    c.fill(arc(64, 70, 42, 330, 30, 7), RED)
    needle = capsule(64, 70, 94, 40, 5)
    c.fill(needle.grow(2), OUTLINE)
    c.fill(needle, WHITE)
    c.fill(circle(64, 70, 9), STEEL)


def img_Acceleration(c):
    chevrons = [polygon([(x, 24), (x + 26, 24), (x + 56, 64), (x + 26, 104), (x, 104), (x + 30, 64)]) for x in (10, 44)]
    c.fill(union(chevrons).grow(c.ow), OUTLINE)
    c.fill(chevrons[0], vgrad(shade(ORANGE, 0.2), shade(ORANGE, -0.2), 24, 104))
    c.fill(chevrons[1], vgrad(shade(GOLD, 0.3), GOLD, 24, 104))


def img_Handling(c):
    bend = arc(64, 70, 40, 180, 330, 9)
    head = polygon([(86, 30), (114, 44), (92, 68)])
    c.fill((bend | head).grow(c.ow), OUTLINE)
    c.fill(bend, vgrad(shade(CYAN, 0.3), shade(CYAN, -0.2), 30, 110))
    c.fill(head, shade(CYAN, 0.3))
    wheel(c, 40, 96, 18)


def img_finger(c):
    for r, a in ((38, 0.3), (28, 0.5)):
        c.fill(circle(46, 42, r).ring(3), (1, 1, 1, a))
    fingertip = capsule(46, 42, 46, 92, 12)
    palm = rbox(40, 74, 104, 124, 18)
    knuckles = capsule(66, 78, 66, 96, 11) | capsule(84, 82, 84, 98, 11)
    hand = fingertip | palm | knuckles
    c.fill(hand.grow(c.ow), OUTLINE)
    c.fill(hand, vgrad(rgb("#FFE0C2"), rgb("#F2B48A"), 30, 124))


# ---- stretchable pictures (nine-slice) ------------------------------------------------------

def panel(color, alpha, radius=24, edge=None):
    def draw(c):
        # Drawn 1:1 in pixels (k = 1): the corners keep their radius whatever the size.
        w, h = c.p.w, c.p.h
        body = rbox(0, 0, w, h, radius)
        c.fill(body, (color[0], color[1], color[2], alpha))
        if edge:
            c.fill(body.grow(-1.5).ring(1.5), edge)
    return draw


def button(color):
    def draw(c):
        w, h = c.p.w, c.p.h
        lower = rbox(2, 6, w - 2, h - 2, 22)
        upper = rbox(2, 2, w - 2, h - 12, 22)
        c.fill(rbox(0, 0, w, h, 24), OUTLINE)
        c.fill(lower, shade(color, -0.42))
        c.fill(upper, vgrad(shade(color, 0.28), shade(color, -0.05), 2, h - 12))
        c.fill(rbox(10, 6, w - 10, (h - 12) * 0.5, 14), (1, 1, 1, 0.22))
    return draw


def round_button(color):
    def draw(c):
        disc = circle(64, 64, 58)
        c.fill(disc.grow(4), OUTLINE)
        c.fill(circle(64, 66, 58), shade(color, -0.45))
        c.fill(circle(64, 60, 56), vgrad(shade(color, 0.3), shade(color, -0.05), 4, 116))
        c.gloss(circle(64, 60, 50), 8, 58, 0.25)
    return draw


def bar(color, back=False):
    def draw(c):
        w, h = c.p.w, c.p.h
        r = h / 2
        if back:
            c.fill(rbox(0, 0, w, h, r), OUTLINE)
            c.fill(rbox(3, 3, w - 3, h - 3, r - 3), rgb("#0E1626", 0.95))
        else:
            c.fill(rbox(0, 0, w, h, r), vgrad(shade(color, 0.4), shade(color, -0.25), 0, h))
            c.fill(rbox(r * 0.5, 2, w - r * 0.5, h * 0.45, h * 0.2), (1, 1, 1, 0.35))
    return draw


def card_bg(color):
    def draw(c):
        w, h = c.p.w, c.p.h
        c.fill(rbox(0, 0, w, h, 24), OUTLINE)
        c.fill(rbox(3, 3, w - 3, h - 3, 21), vgrad(shade(color, -0.15), shade(color, -0.6), 0, h))
        c.fill(rbox(3, 3, w - 3, h * 0.4, 21), (1, 1, 1, 0.12))
    return draw


def gauge(back):
    def draw(c):
        ring = circle(64, 64, 54).ring(9)
        if back:
            c.fill(circle(64, 64, 54).ring(13), OUTLINE)
            c.fill(ring, rgb("#0E1626", 0.9))
        else:
            c.fill(ring, lambda x, y: mix(CYAN, RED, max(0.0, min(1.0, (math.atan2(x - 64, 64 - y) / math.pi + 1) / 2))))
    return draw


# ---- splash --------------------------------------------------------------------------------

def splash_bg(c):
    w, h = c.p.w, c.p.h
    sky = vgrad(rgb("#0B1230"), rgb("#FF7A45"), 0, h * 0.55)
    c.fill(rbox(0, 0, w, h), sky)
    c.fill(circle(w * 0.5, h * 0.5, w * 0.32), rgrad(rgb("#FFE08A"), rgb("#FF9A4A", 0.0), w * 0.5, h * 0.5, w * 0.32))
    hills = polygon([(0, h * 0.52), (w * 0.18, h * 0.45), (w * 0.36, h * 0.5), (w * 0.6, h * 0.42), (w * 0.8, h * 0.49),
                     (w, h * 0.44), (w, h), (0, h)])
    c.fill(hills, vgrad(rgb("#2B1E3C"), rgb("#120C1E"), h * 0.42, h * 0.6))
    ground = rbox(0, h * 0.55, w, h)
    c.fill(ground, vgrad(rgb("#1A1426"), rgb("#0C0A14"), h * 0.55, h))
    road = polygon([(w * 0.47, h * 0.55), (w * 0.53, h * 0.55), (w * 1.05, h), (-w * 0.05, h)])
    c.fill(road, vgrad(rgb("#3A3A48"), rgb("#24242E"), h * 0.55, h))
    for i in range(7):
        t0 = (i / 7) ** 1.8
        t1 = ((i + 0.5) / 7) ** 1.8
        y0, y1 = h * 0.55 + t0 * h * 0.45, h * 0.55 + t1 * h * 0.45
        hw0, hw1 = 1 + t0 * 8, 1 + t1 * 8
        c.fill(polygon([(w / 2 - hw0, y0), (w / 2 + hw0, y0), (w / 2 + hw1, y1), (w / 2 - hw1, y1)]), rgb("#FFD27A"))
    for side in (-1, 1):
        edge = polygon([(w / 2 + side * w * 0.03, h * 0.55), (w / 2 + side * w * 0.035, h * 0.55),
                        (w / 2 + side * w * 0.56, h), (w / 2 + side * w * 0.5, h)])
        c.fill(edge, rgb("#FF4D4D", 0.9))


NARROW = {"I": 0.3, " ": 0.5}  # advance of narrow characters, as a share of a letter's width


def word_glyphs(word, cx, y, lw, lh, gap, r, slant):
    """The letters of `word` centred on cx with their tops at y, one shape per letter, slanted."""
    widths = [lw * NARROW.get(ch, 1.0) for ch in word]
    x = cx - (sum(widths) + gap * (len(word) - 1)) / 2
    glyphs = []
    for ch, w in zip(word, widths):
        if ch == "I":
            glyphs.append(letter(ch, x + w / 2, y + r, 0, lh - 2 * r, r).sheared(slant, y + lh))
        elif ch != " ":
            glyphs.append(letter(ch, x + r, y + r, lw - 2 * r, lh - 2 * r, r).sheared(slant, y + lh))
        x += w + gap
    return glyphs


def lettering(c, glyphs, top, bottom, face, rim, outline):
    """Bold lettering: a dark outline, a coloured rim, the face with a sheen on its upper part.
    Each letter is filled on its own so only its own box is walked."""
    for g in glyphs:
        c.fill(g.grow(outline), OUTLINE)
    for g in glyphs:
        c.fill(g.grow(outline * 0.45), rim)
    for g in glyphs:
        c.fill(g, vgrad(shade(face, 0.7), face, top, bottom))
        c.fill(g & rbox(0, top - 20, c.p.w, top + (bottom - top) * 0.4), (1, 1, 1, 0.3))


def splash_logo(c):
    """The game's name as a picture: HARROWDALE in gold over a red speed stripe, MOTO RACING in cyan
    under it, with speed lines trailing to the left."""
    w = c.p.w
    title_top, title_h, slant = 40, 100, 0.18
    sub_top, sub_h = 214, 66
    stripe = polygon([(40, 164), (w - 24, 152), (w - 60, 190), (76, 198)])
    c.fill(stripe.grow(6), OUTLINE)
    c.fill(stripe, vgrad(shade(RED, 0.25), shade(RED, -0.35), 152, 198))
    c.fill(polygon([(64, 166), (w - 44, 155), (w - 50, 162), (68, 173)]), (1, 1, 1, 0.35))
    for y, x0, x1 in ((60, 8, 40), (92, 4, 30), (124, 14, 26)):
        line = capsule(x0, y, x1, y, 5)
        c.fill(line.grow(4), OUTLINE)
        c.fill(line, GOLD)
    # The slant pushes the tops right by slant * height: centre on the middle of the slanted word.
    title = word_glyphs("HARROWDALE", w / 2 - slant * title_h / 2 + 14, title_top, 62, title_h, 10, 9.5, slant)
    lettering(c, title, title_top, title_top + title_h, GOLD, shade(ORANGE, -0.35), 11)
    sub = word_glyphs("MOTO RACING", w / 2 - slant * sub_h / 2, sub_top, 44, sub_h, 10, 7, slant)
    lettering(c, sub, sub_top, sub_top + sub_h, CYAN, shade(BLUE, -0.45), 8)

#!/usr/bin/env python3
"""Generates the game's low-poly art: motorcycles, riders, track objects, scenery, their
materials and one display template per mesh, and enters them in assets/catalog.json.

    tools/art/make_art.py [--assets DIR]

Addresses: "Assets/Art/Meshes/<name>.mesh", "Assets/Art/Materials/<name>.mat",
"Assets/Art/Prefabs/<name>.prefab". Output is deterministic (fixed seeds), so the committed files
regenerate byte for byte.

Sizes: one unit is one metre, y up, z forward; the road is 10 wide. Motorcycles stand on y = 0
with the wheels at z = +-wheelbase/2 and the seat near y = 0.9; riders are posed for that seat
(origin on the ground under the hips), so a rider placed at a motorcycle's origin sits on it.
"""
import argparse
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from catalogedit import update_catalog  # noqa: E402
from lowpoly import (Model, ball, beam, box, cone, cylinder, move, rot_x, rot_y, side, taper)  # noqa: E402

TYRE = "#1d1d21"
RIM = "#a7adb5"
CHROME = "#d6dbe0"
DARK = "#3a3d44"
GLASS = "#7cc4ec"
LAMP = "#fff4c2"
TAIL = "#ff2d2d"


# ---- motorcycles ------------------------------------------------------------------------------

def wheel(m, z, r, width=0.16, rim=RIM, sides=10):
    m.add(cylinder((0, r, z), r, width, "x", sides), TYRE)
    m.add(cylinder((0, r, z), r * 0.55, width + 0.03, "x", sides), rim)


def forks(m, axle, top, color=CHROME, spread=0.09, thick=0.05):
    for x in (-spread, spread):
        m.add(beam((x, axle[1], axle[2]), (x, top[1], top[2]), thick, thick), color)


def handlebar(m, y, z, half=0.34, color=DARK):
    m.add(beam((-half, y, z), (half, y, z), 0.045, 0.045), color)
    for x in (-half, half):
        m.add(box((x * 1.02, y, z), (0.1, 0.06, 0.06)), "#26272b")


def bike_sport(name, paint, accent):
    m = Model(name)
    wheel(m, -0.72, 0.32, 0.19)
    wheel(m, 0.72, 0.31, 0.14)
    forks(m, (0, 0.31, 0.72), (0, 0.9, 0.5))
    m.add(box((0, 0.36, 0.08), (0.3, 0.3, 0.55)), DARK)  # engine
    m.add(side([(-0.25, 0.55), (0.42, 0.45), (0.56, 0.92), (0.2, 1.0), (-0.25, 0.86)], 0.2), paint)  # tank
    m.add(side([(0.4, 0.42), (0.98, 0.58), (0.92, 0.86), (0.56, 1.02)], 0.18), paint)  # nose
    m.add(side([(0.4, 0.62), (0.96, 0.66), (0.94, 0.74), (0.4, 0.7)], 0.185), accent)  # stripe
    m.add(side([(0.58, 1.0), (0.84, 0.88), (0.64, 1.16)], 0.13), GLASS)
    m.add(side([(-0.22, 0.74), (-0.2, 0.92), (-0.88, 0.98), (-0.84, 0.86)], 0.14), paint)  # tail
    m.add(side([(-0.5, 0.86), (-0.05, 0.84), (-0.05, 0.93), (-0.5, 0.97)], 0.15), "#202024")  # seat
    m.add(box((0, 0.92, -0.89), (0.16, 0.05, 0.04)), TAIL)
    m.add(box((0, 0.72, 0.99), (0.16, 0.08, 0.04)), LAMP)
    m.mirror_x(box((0.1, 0.34, -0.38), (0.04, 0.07, 0.72)), DARK)  # swingarm
    m.add(cylinder((0.17, 0.5, -0.55), 0.07, 0.5, "z", 8, 0.05), CHROME)  # exhaust
    handlebar(m, 0.95, 0.45, 0.28)
    return m


def bike_cruiser(name, paint, accent):
    m = Model(name)
    wheel(m, -0.85, 0.34, 0.22, CHROME)
    wheel(m, 0.92, 0.36, 0.14, CHROME)
    forks(m, (0, 0.36, 0.92), (0, 1.0, 0.62), CHROME, 0.1, 0.06)
    m.add(box((0, 0.42, 0.05), (0.34, 0.36, 0.5)), CHROME)  # V engine
    m.add(side([(-0.12, 0.58), (0.25, 0.5), (0.3, 0.72), (-0.1, 0.72)], 0.16), "#5b5f66")
    m.add(side([(-0.05, 0.7), (0.58, 0.78), (0.56, 0.95), (0.05, 0.92)], 0.19), paint)  # tank
    m.add(side([(0.0, 0.8), (0.56, 0.86), (0.56, 0.9), (0.0, 0.86)], 0.195), accent)
    m.add(side([(-0.62, 0.66), (-0.05, 0.66), (-0.05, 0.8), (-0.62, 0.76)], 0.2), "#3b2618")  # low seat
    m.add(side([(-0.5, 0.72), (-1.22, 0.48), (-1.18, 0.7), (-0.85, 0.8)], 0.17), paint)  # fender
    m.add(side([(0.7, 0.68), (1.2, 0.45), (1.1, 0.72), (0.9, 0.76)], 0.1), paint)  # front fender
    m.add(cylinder((0, 0.98, 0.74), 0.12, 0.1, "z", 8), CHROME)  # headlamp
    m.add(box((0, 0.98, 0.8), (0.16, 0.16, 0.02)), LAMP)
    for x in (-0.22, 0.22):
        m.add(cylinder((x, 0.32, -0.55), 0.07, 1.0, "z", 8), CHROME)  # twin pipes
    m.add(box((0, 0.6, -1.22), (0.12, 0.05, 0.04)), TAIL)
    m.add(beam((-0.45, 1.25, 0.5), (0.45, 1.25, 0.5), 0.045, 0.045), CHROME)  # ape bars
    for x in (-0.32, 0.32):
        m.add(beam((x, 1.0, 0.62), (x * 1.3, 1.27, 0.5), 0.04, 0.04), CHROME)
    for x in (-0.46, 0.46):
        m.add(box((x, 1.25, 0.5), (0.1, 0.06, 0.06)), "#26272b")
    return m


def bike_dirt(name, paint, accent):
    m = Model(name)
    wheel(m, -0.72, 0.38, 0.16, "#e9e9ea", 9)
    wheel(m, 0.8, 0.4, 0.12, "#e9e9ea", 9)
    forks(m, (0, 0.4, 0.8), (0, 1.12, 0.48), "#f2b705", 0.1, 0.07)
    m.add(box((0, 0.52, 0.0), (0.24, 0.3, 0.4)), DARK)
    m.add(side([(-0.2, 0.78), (0.38, 0.8), (0.42, 1.05), (-0.15, 1.02)], 0.17), paint)  # tank, shrouds
    m.add(side([(0.2, 0.85), (0.48, 0.8), (0.46, 1.02), (0.3, 1.06)], 0.21), accent)  # radiator wings
    m.add(side([(-0.75, 1.02), (-0.05, 1.02), (-0.05, 1.1), (-0.7, 1.12)], 0.12), "#222226")  # tall seat
    m.add(side([(-0.55, 0.96), (-1.1, 1.1), (-1.12, 1.16), (-0.6, 1.06)], 0.12), accent)  # high rear fender
    m.add(side([(0.6, 0.92), (1.08, 0.92), (1.1, 0.97), (0.62, 0.99)], 0.09), accent)  # high front fender
    m.add(side([(0.48, 0.9), (0.6, 0.92), (0.58, 1.18), (0.46, 1.12)], 0.14), paint)  # number plate
    m.add(cylinder((0.15, 0.95, -0.6), 0.06, 0.45, "z", 6), "#8a8f96")
    m.mirror_x(box((0.1, 0.45, -0.36), (0.04, 0.07, 0.72)), "#8a8f96")
    handlebar(m, 1.2, 0.44, 0.4)
    return m


def bike_scooter(name, paint, accent):
    m = Model(name)
    wheel(m, -0.55, 0.22, 0.14, "#c9ccd1", 8)
    wheel(m, 0.58, 0.22, 0.12, "#c9ccd1", 8)
    m.add(side([(-0.25, 0.25), (0.42, 0.25), (0.42, 0.34), (-0.25, 0.34)], 0.19), accent)  # floorboard
    m.add(side([(0.36, 0.25), (0.58, 0.5), (0.55, 1.08), (0.4, 1.1), (0.32, 0.4)], 0.22), paint)  # leg shield
    m.add(side([(-0.8, 0.3), (-0.2, 0.3), (-0.15, 0.72), (-0.78, 0.78)], 0.22), paint)  # round body
    m.add(side([(-0.7, 0.78), (-0.18, 0.74), (-0.2, 0.86), (-0.66, 0.9)], 0.17), "#7a4a2a")  # seat
    m.add(side([(0.45, 0.3), (0.78, 0.38), (0.72, 0.48), (0.5, 0.45)], 0.09), paint)  # front mudguard
    m.add(beam((0, 0.22, 0.58), (0, 1.12, 0.46), 0.07, 0.07), "#5b5f66")  # steering column
    m.add(side([(0.38, 1.05), (0.58, 1.08), (0.58, 1.2), (0.4, 1.2)], 0.1), accent)  # headset
    m.add(box((0, 1.14, 0.6), (0.14, 0.09, 0.03)), LAMP)
    m.add(box((0, 0.72, -0.8), (0.14, 0.06, 0.04)), TAIL)
    m.add(side([(-0.95, 0.88), (-0.62, 0.88), (-0.62, 1.08), (-0.95, 1.06)], 0.16), accent)  # top box
    handlebar(m, 1.15, 0.5, 0.34, "#c9ccd1")
    return m


def bike_touring(name, paint, accent):
    m = Model(name)
    wheel(m, -0.82, 0.34, 0.2)
    wheel(m, 0.82, 0.34, 0.15)
    forks(m, (0, 0.34, 0.82), (0, 0.95, 0.58))
    m.add(box((0, 0.42, 0.05), (0.44, 0.34, 0.55)), "#6d7178")  # boxer engine
    m.add(side([(-0.2, 0.6), (0.5, 0.55), (0.55, 0.98), (0.0, 1.02), (-0.2, 0.9)], 0.23), paint)
    m.add(side([(0.45, 0.45), (1.0, 0.62), (0.98, 1.05), (0.6, 1.2)], 0.3), paint)  # big fairing
    m.add(side([(0.62, 1.15), (0.92, 1.1), (0.7, 1.48)], 0.22), GLASS)  # tall screen
    m.add(box((0, 0.82, 1.0), (0.26, 0.1, 0.04)), LAMP)
    m.add(side([(-0.7, 0.88), (-0.05, 0.9), (-0.05, 1.0), (-0.7, 1.02)], 0.2), "#1f1f24")
    for x in (-0.3, 0.3):
        m.add(box((x, 0.62, -0.72), (0.2, 0.38, 0.56)), accent)  # panniers
    m.add(box((0, 1.16, -1.0), (0.46, 0.3, 0.4)), accent)  # top case
    m.add(box((0, 1.06, -1.21), (0.3, 0.06, 0.02)), TAIL)
    handlebar(m, 1.02, 0.45, 0.36)
    return m


def bike_chopper(name, paint, accent):
    m = Model(name)
    wheel(m, -0.82, 0.36, 0.26, CHROME)
    wheel(m, 1.25, 0.33, 0.1, CHROME, 12)
    forks(m, (0, 0.33, 1.25), (0, 1.1, 0.55), CHROME, 0.08, 0.05)  # raked long fork
    m.add(box((0, 0.42, 0.0), (0.3, 0.4, 0.45)), CHROME)
    m.add(side([(0.0, 0.82), (0.55, 0.9), (0.5, 1.04), (0.05, 0.98)], 0.14), paint)  # teardrop tank
    m.add(side([(0.05, 0.93), (0.52, 0.98), (0.5, 1.0), (0.05, 0.96)], 0.145), accent)
    m.add(beam((0, 0.45, -0.3), (0, 1.0, 0.55), 0.08, 0.08), paint)  # frame backbone
    m.add(side([(-0.6, 0.62), (-0.05, 0.66), (-0.05, 0.78), (-0.55, 0.76)], 0.17), "#2a1a10")
    m.add(beam((0, 0.7, -0.65), (0, 1.55, -0.8), 0.05, 0.05), CHROME)  # sissy bar
    m.add(side([(-0.6, 0.66), (-1.2, 0.5), (-1.15, 0.72)], 0.19), paint)
    for x in (-0.2, 0.2):
        m.add(beam((x, 0.35, -0.1), (x, 0.55, -1.05), 0.09, 0.09), CHROME)  # upswept pipes
    m.add(box((0, 0.64, -1.2), (0.12, 0.05, 0.04)), TAIL)
    m.add(cylinder((0, 1.0, 0.72), 0.09, 0.08, "z", 8), LAMP)
    m.add(beam((-0.5, 1.5, 0.42), (0.5, 1.5, 0.42), 0.045, 0.045), CHROME)
    for x in (-0.3, 0.3):
        m.add(beam((x, 1.1, 0.55), (x * 1.6, 1.5, 0.42), 0.04, 0.04), CHROME)
    return m


def bike_cafe(name, paint, accent):
    m = Model(name)
    wheel(m, -0.7, 0.33, 0.15, CHROME, 12)
    wheel(m, 0.7, 0.33, 0.13, CHROME, 12)
    forks(m, (0, 0.33, 0.7), (0, 0.92, 0.46))
    m.add(box((0, 0.4, 0.05), (0.3, 0.36, 0.42)), "#9aa0a6")
    m.add(side([(-0.1, 0.72), (0.45, 0.74), (0.42, 0.96), (-0.05, 0.94)], 0.17), paint)  # long tank
    m.add(side([(-0.1, 0.82), (0.44, 0.84), (0.44, 0.88), (-0.1, 0.86)], 0.175), accent)
    m.add(side([(-0.62, 0.78), (-0.1, 0.78), (-0.1, 0.86), (-0.62, 0.86)], 0.13), "#5a3a22")  # flat seat
    m.add(side([(-0.62, 0.78), (-0.86, 0.8), (-0.84, 0.96), (-0.64, 0.96)], 0.13), paint)  # seat hump
    m.add(cylinder((0, 0.92, 0.6), 0.13, 0.12, "z", 10), CHROME)  # round headlight
    m.add(cylinder((0, 0.92, 0.665), 0.11, 0.01, "z", 10), LAMP)
    m.add(cylinder((0.16, 0.32, -0.45), 0.055, 0.8, "z", 8), CHROME)
    m.add(box((0, 0.86, -0.87), (0.1, 0.05, 0.03)), TAIL)
    for x in (-0.2, 0.2):  # clip-on bars, low
        m.add(beam((x * 0.5, 0.9, 0.46), (x * 1.4, 0.86, 0.36), 0.04, 0.04), DARK)
    return m


def bike_electric(name, paint, accent):
    m = Model(name)
    wheel(m, -0.72, 0.32, 0.2, accent, 8)
    wheel(m, 0.72, 0.32, 0.16, accent, 8)
    forks(m, (0, 0.32, 0.72), (0, 0.92, 0.48), "#2b2e33")
    m.add(side([(-0.3, 0.3), (0.45, 0.34), (0.5, 0.96), (-0.2, 0.92)], 0.2), paint)  # slab battery body
    m.add(side([(-0.25, 0.45), (0.42, 0.48), (0.42, 0.56), (-0.25, 0.53)], 0.205), accent)  # glow stripe
    m.add(side([(0.45, 0.6), (0.9, 0.7), (0.88, 0.82), (0.5, 0.98)], 0.15), paint)
    m.add(box((0, 0.76, 0.9), (0.26, 0.04, 0.04)), accent)  # light bar
    m.add(side([(-0.3, 0.78), (-0.3, 0.94), (-0.92, 1.0), (-0.9, 0.9)], 0.12), paint)
    m.add(side([(-0.55, 0.9), (-0.05, 0.9), (-0.05, 0.98), (-0.55, 1.0)], 0.14), "#2b2e33")
    m.add(box((0, 0.96, -0.93), (0.22, 0.03, 0.03)), accent)
    m.mirror_x(box((0.12, 0.32, -0.36), (0.05, 0.08, 0.72)), "#2b2e33")
    handlebar(m, 0.98, 0.44, 0.3, "#2b2e33")
    return m


BIKES = [
    ("bike_01", bike_sport, "#e3262d", "#ffffff"),      # red sport
    ("bike_02", bike_cruiser, "#1f2a44", "#d4a017"),    # navy and gold cruiser
    ("bike_03", bike_dirt, "#ff7a00", "#ffffff"),       # orange dirt bike
    ("bike_04", bike_scooter, "#6fd6b5", "#f4ecd8"),    # mint scooter
    ("bike_05", bike_touring, "#1f6fd1", "#c9ccd1"),    # blue tourer
    ("bike_06", bike_chopper, "#7b2fbe", "#ffb000"),    # purple chopper
    ("bike_07", bike_cafe, "#1c7a43", "#f2f2f2"),       # racing-green cafe racer
    ("bike_08", bike_electric, "#f5f7fa", "#00d2ff"),   # white and cyan electric
]


# ---- riders -------------------------------------------------------------------------------------

def rider(name, suit, accent, helmet, visor, boots="#1b1b1f", gloves="#1b1b1f"):
    m = Model(name)
    hip_y, hip_z = 0.98, -0.22
    m.add(box((0, hip_y, hip_z), (0.36, 0.2, 0.3)), suit)  # hips on the seat
    torso = box((0, hip_y + 0.3, hip_z + 0.02), (0.42, 0.5, 0.26))
    lean = lambda p: rot_x(p, -32, (0, hip_y + 0.05, hip_z))  # noqa: E731
    m.add(torso, suit, lean)
    m.add(box((0, hip_y + 0.32, hip_z + 0.16), (0.2, 0.36, 0.02)), accent, lean)  # chest stripe
    m.add(box((0, hip_y + 0.3, hip_z - 0.14), (0.3, 0.3, 0.03)), accent, lean)  # back number panel
    head = (0, 1.62, 0.08)
    m.add(ball(head, 0.17, 4, 8, (1.0, 1.0, 1.12)), helmet)
    m.add(box((0, head[1] + 0.01, head[2] + 0.15), (0.24, 0.09, 0.05)), visor)
    m.add(box((0, head[1] + 0.13, head[2] - 0.02), (0.05, 0.06, 0.32)), accent)  # helmet crest
    for sx in (-1, 1):
        sh = (sx * 0.24, 1.38, 0.02)
        el = (sx * 0.3, 1.2, 0.28)
        hand = (sx * 0.3, 1.06, 0.48)
        m.add(beam(sh, el, 0.12, 0.12), suit)
        m.add(beam(el, hand, 0.1, 0.1), suit)
        m.add(box(hand, (0.1, 0.1, 0.12)), gloves)
        hip = (sx * 0.14, hip_y, hip_z + 0.05)
        knee = (sx * 0.24, 1.02, 0.28)
        foot = (sx * 0.24, 0.5, 0.12)
        m.add(beam(hip, knee, 0.16, 0.16), suit)
        m.add(beam(knee, foot, 0.13, 0.13), suit)
        m.add(box((knee[0] * 1.05, knee[1], knee[2] + 0.02), (0.15, 0.14, 0.14)), accent)  # knee slider
        m.add(box((foot[0], foot[1] - 0.03, foot[2] + 0.06), (0.12, 0.14, 0.26)), boots)
    return m


RIDERS = [
    ("rider_01", "#d81e2a", "#ffffff", "#ffd400", "#202632"),   # red suit, yellow helmet
    ("rider_02", "#1e5fd8", "#ffd400", "#ffffff", "#202632"),   # blue suit, white helmet
    ("rider_03", "#1a1a1e", "#3dff6e", "#3dff6e", "#101214"),   # black suit, green helmet
    ("rider_04", "#ff8a00", "#1a1a1e", "#1a1a1e", "#ff8a00"),   # orange suit, black helmet
    ("rider_05", "#ffffff", "#e3262d", "#e3262d", "#202632"),   # white suit, red helmet
    ("rider_06", "#8a2be2", "#00e5ff", "#ff4fa3", "#202632"),   # purple suit, pink helmet
]


# ---- track objects ------------------------------------------------------------------------------

def belt(name="belt_01", w=4.0, length=6.0):
    m = Model(name)
    m.add(box((0, 0.03, 0), (w, 0.06, length)), "#1b3f8f")
    m.add(box((-w / 2 + 0.05, 0.05, 0), (0.12, 0.1, length)), "#ffd400")
    m.add(box((w / 2 - 0.05, 0.05, 0), (0.12, 0.1, length)), "#ffd400")
    lanes = max(1, int(round(w / 4.0)))
    arm = 1.3 * min(1.0, w / lanes / 4.0)
    for z in (-0.3 * length, 0.0, 0.3 * length):  # chevrons pointing forward, a column per 4 units of width
        for c in range(lanes):
            x = -w / 2 + (c + 0.5) * w / lanes
            for sx in (-1, 1):
                m.add(beam((x + sx * arm, 0.075, z - 0.6), (x, 0.075, z + 0.5), 0.38, 0.03), "#00e5ff")
    return m


def ramp(name="ramp_01", w=4.0, length=6.0, h=1.2):
    m = Model(name)
    m.add(side([(-length / 2, 0), (length / 2, 0), (length / 2, h)], w / 2), "#e08a1e")
    for i in range(5):  # hazard stripes down the flanks
        z0 = -length / 2 + (i + 0.3) * length / 5
        z1 = z0 + 0.5
        y0, y1 = h * (z0 / length + 0.5), h * (z1 / length + 0.5)
        for sx in (-1, 1):
            m.add(side([(z0, 0.0), (z1, 0.0), (z1, y1 - 0.02), (z0, y0 - 0.02)], 0.01, sx * (w / 2 + 0.01)), "#1b1b1f")
    m.add(box((0, h / 2, length / 2 - 0.05), (w, h, 0.1)), "#b8661a")  # back wall
    m.add(side([(-length / 2, 0.0), (length / 2, h), (length / 2, h + 0.04), (-length / 2, 0.04)], 0.3), "#ffd400")
    return m


def trap_spikes():
    m = Model("trap_spikes")
    m.add(box((0, 0.04, 0), (4.0, 0.08, 0.8)), "#2c2f35")
    for i in range(9):
        x = -1.8 + i * 0.45
        for z in (-0.18, 0.18):
            m.add(cone((x + (0.22 if z > 0 else 0), 0.08, z), 0.12, 0.42, 4), "#c8ccd2")
    m.add(box((-2.05, 0.12, 0), (0.1, 0.24, 0.9)), "#ff2d2d")
    m.add(box((2.05, 0.12, 0), (0.1, 0.24, 0.9)), "#ff2d2d")
    return m


def trap_barrier():
    m = Model("trap_barrier")
    for x in (-1.7, 1.7):
        m.add(box((x, 0.55, 0), (0.16, 1.1, 0.16)), "#3a3d44")
        m.add(box((x, 0.04, 0), (0.5, 0.08, 0.6)), "#3a3d44")
    for row, y in enumerate((0.55, 0.95)):
        for i in range(8):  # red and white stripes
            x0 = -1.9 + i * 0.475
            m.add(box((x0 + 0.2375, y, 0), (0.475, 0.24, 0.1)), "#e3262d" if (i + row) % 2 == 0 else "#ffffff")
    m.add(cylinder((-1.7, 1.22, 0), 0.09, 0.12, "y", 6), "#ffb000")  # warning lamps
    m.add(cylinder((1.7, 1.22, 0), 0.09, 0.12, "y", 6), "#ffb000")
    return m


def trap_barrels():
    m = Model("trap_barrels")
    spots = [(-1.2, 0), (-0.4, 0.1), (0.4, -0.05), (1.2, 0.08), (-0.8, 0.05, 1), (0.0, 0.02, 1), (0.8, 0.0, 1)]
    for s in spots:
        x, z = s[0], s[1]
        y = 0.45 if len(s) == 2 else 1.35
        m.add(cylinder((x, y, z), 0.38, 0.9, "y", 8), "#d3261d")
        m.add(cylinder((x, y + 0.2, z), 0.395, 0.08, "y", 8), "#ffd400")
        m.add(cylinder((x, y - 0.2, z), 0.395, 0.08, "y", 8), "#ffd400")
    return m


def breakable_crates():
    m = Model("breakable_crates")
    rng = random.Random(7)
    spots = [(-1.1, 0.4, 0), (0.0, 0.4, 0), (1.1, 0.4, 0), (-0.55, 1.2, 0), (0.55, 1.2, 0), (0.0, 2.0, 0)]
    for x, y, z in spots:
        turn = rng.uniform(-8, 8)
        spin = lambda p, x=x, y=y, z=z, t=turn: rot_y(p, t, (x, y, z))  # noqa: E731
        m.add(box((x, y, z), (0.8, 0.8, 0.8)), "#b5793a", spin)
        m.add(box((x, y, z), (0.84, 0.14, 0.84)), "#7a4b1e", spin)  # plank band
        m.add(box((x, y, z), (0.14, 0.84, 0.84)), "#8a5a2b", spin)
    return m


def breakable_hay():
    m = Model("breakable_hay")
    for x in (-1.3, 0.0, 1.3):
        m.add(cylinder((x, 0.55, 0), 0.55, 1.1, "x", 8), "#e8c547")
        m.add(cylinder((x, 0.55, 0), 0.565, 0.08, "x", 8), "#a8842a")
    m.add(box((-0.65, 1.25, 0), (1.1, 0.5, 0.7)), "#e0bb3f")
    m.add(box((0.65, 1.25, 0), (1.1, 0.5, 0.7)), "#d9b23a")
    return m


# Loose pieces (trap-group pieces, breakable fragments) are centred on their origin: they tumble
# about their middle, and their collider is centred there too.

def barrel_piece():
    m = Model("barrel_01")
    m.add(cylinder((0, 0, 0), 0.45, 1.1, "y", 8), "#d3261d")
    m.add(cylinder((0, 0.25, 0), 0.465, 0.09, "y", 8), "#ffd400")
    m.add(cylinder((0, -0.25, 0), 0.465, 0.09, "y", 8), "#ffd400")
    m.add(cylinder((0, 0.56, 0), 0.3, 0.03, "y", 8), "#8e1812")  # lid
    return m


def cone_piece():
    m = Model("cone_01")
    m.add(box((0, -0.56, 0), (0.9, 0.08, 0.9)), "#1b1b1f")  # base plate
    m.add(cylinder((0, -0.05, 0), 0.36, 0.94, "y", 8, 0.07), "#ff6a00")
    m.add(cylinder((0, 0.02, 0), 0.215, 0.18, "y", 8, 0.18), "#ffffff")  # reflective band
    return m


def crate_piece():
    m = Model("crate_01")
    m.add(box((0, 0, 0), (0.92, 0.92, 0.92)), "#b5793a")
    m.add(box((0, 0, 0), (0.96, 0.14, 0.96)), "#7a4b1e")
    m.add(box((0, 0, 0), (0.14, 0.96, 0.96)), "#8a5a2b")
    return m


def fence_piece():
    m = Model("fence_panel")
    for x in (-0.42, 0.42):
        m.add(box((x, 0, 0), (0.14, 1.0, 0.14)), "#8a5a2b")
    for y in (-0.15, 0.3):
        m.add(box((0, y, 0), (1.0, 0.16, 0.07)), "#b5793a")
    m.add(beam((-0.4, -0.4, 0.05), (0.4, 0.4, 0.05), 0.1, 0.05), "#c98a4a")  # brace
    return m


def chequer_line(name="line_chequer", w=10.0, depth=0.8):
    m = Model(name)
    n = 20
    for i in range(n):
        for row in range(2):
            x = -w / 2 + (i + 0.5) * w / n
            z = -depth / 4 + row * depth / 2
            m.add(box((x, 0.0, z), (w / n, 0.02, depth / 2)), "#111114" if (i + row) % 2 else "#ffffff")
    return m


def billboard_post():
    """Centred on its node, 4 tall."""
    m = Model("billboard_post")
    m.add(box((0, 0, 0), (0.3, 4.0, 0.3)), "#6d7178")
    m.add(box((0, -1.85, 0), (0.6, 0.3, 0.6)), "#3a3d44")
    return m


def billboard_board():
    """Centred on its node; the printed side faces -z."""
    m = Model("billboard_board")
    m.add(box((0, 0, 0.05), (7.4, 2.6, 0.2)), "#f2f2f2")
    m.add(box((0, 0, 0.16), (7.6, 2.8, 0.06)), "#3a3d44")  # frame back
    m.add(box((-1.4, 0.1, -0.08), (3.6, 1.4, 0.04)), "#e3262d")  # logo panel
    m.add(box((2.2, 0.4, -0.08), (2.2, 0.4, 0.04)), "#1f2a44")  # slogan bars
    m.add(box((2.2, -0.3, -0.08), (2.2, 0.4, 0.04)), "#1f6fd1")
    return m


def grandstand_seats():
    """Centred on its node 2 above the ground; the rows face -z and climb toward +z."""
    m = Model("grandstand_seats")
    w = 14.0
    for i in range(4):
        top = -2.0 + 1.0 * (i + 1)
        m.add(box((0, (top - 2.0) / 2, -1.5 + i * 1.0), (w, top + 2.0, 1.0)), "#9aa0a6" if i % 2 else "#b9bec4")
        m.add(box((0, top + 0.2, -1.5 + i * 1.0 - 0.1), (w - 0.4, 0.4, 0.5)), ("#1f6fd1", "#e3262d")[i % 2])
    for x in (-w / 2, w / 2):
        m.add(box((x, 0, 0), (0.3, 4.0, 4.0)), "#6d7178")  # end walls
    return m


def grandstand_roof():
    """Centred on its node 7 above the ground, with posts down to the ground."""
    m = Model("grandstand_roof")
    m.add(taper((0, 0, 0), (15.0, 5.0), (15.0, 4.0), 0.3, (0, 0.4)), "#d8322a")
    for x in (-6.8, 0.0, 6.8):
        m.add(box((x, -3.5, 1.8), (0.25, 7.0, 0.25)), "#3a3d44")
    return m


def gate(name, banner, stripe):
    m = Model(name)
    span, height = 12.0, 5.2
    for x in (-span / 2, span / 2):
        m.add(box((x, height / 2, 0), (0.6, height, 0.6)), "#e9e9ea")
        m.add(box((x, 0.3, 0), (0.9, 0.6, 0.9)), "#3a3d44")
        m.add(cone((x, height, 0), 0.4, 0.6, 4), stripe)
    m.add(box((0, height - 0.6, 0), (span, 1.2, 0.3)), banner)
    n = 16
    for i in range(n):  # chequered strip under the banner
        x0 = -span / 2 + (i + 0.5) * span / n
        m.add(box((x0, height - 1.35, 0), (span / n, 0.3, 0.32)), "#111114" if i % 2 else "#ffffff")
    m.add(box((0, height - 0.6, 0.0), (span * 0.5, 0.5, 0.34)), stripe)
    return m


# ---- scenery ----------------------------------------------------------------------------------

def tree_pine():
    m = Model("tree_pine")
    m.add(cylinder((0, 0.6, 0), 0.2, 1.2, "y", 6), "#6b4423")
    for i, (y, r, h) in enumerate(((1.0, 1.5, 2.0), (2.2, 1.15, 1.8), (3.3, 0.8, 1.6))):
        m.add(cone((0, y, 0), r, h, 7), ("#1f7a3a", "#23873f", "#2a9a48")[i])
    return m


def tree_round():
    m = Model("tree_round")
    rng = random.Random(11)
    m.add(cylinder((0, 0.9, 0), 0.22, 1.8, "y", 6), "#7a4f2a")
    m.add(ball((0, 2.6, 0), 1.3, 4, 7, jitter=lambda i: rng.uniform(0.9, 1.1)), "#4caf3a")
    m.add(ball((0.7, 2.2, 0.3), 0.8, 3, 6, jitter=lambda i: rng.uniform(0.9, 1.1)), "#5cc246")
    return m


def rock(name, seed, size, color):
    m = Model(name)
    rng = random.Random(seed)
    m.add(ball((0, size * 0.45, 0), size, 4, 7, (1.2, 0.75, 1.0), lambda i: rng.uniform(0.8, 1.15)), color)
    m.add(ball((size * 0.9, size * 0.25, size * 0.4), size * 0.45, 3, 5, (1, 0.8, 1), lambda i: rng.uniform(0.85, 1.1)),
          color)
    return m


def house():
    m = Model("building_house")
    m.add(box((0, 1.5, 0), (6.0, 3.0, 5.0)), "#f2e3c6")
    m.add(side([(-2.8, 3.0), (2.8, 3.0), (0, 5.0)], 3.3), "#c0392b")  # gable roof
    m.add(box((0, 1.0, 2.52), (1.0, 2.0, 0.06)), "#7a4a2a")  # door
    for x in (-2.0, 2.0):
        m.add(box((x, 1.8, 2.52), (1.0, 0.9, 0.06)), GLASS)
    m.add(box((1.8, 4.6, -1.0), (0.6, 1.4, 0.6)), "#8a5a44")  # chimney
    return m


def tower():
    m = Model("building_tower")
    m.add(box((0, 7.0, 0), (6.0, 14.0, 6.0)), "#8fa3b8")
    for y in range(1, 7):
        m.add(box((0, y * 2.0, 0), (6.1, 0.9, 6.1)), "#3b5b7a")  # window bands
    m.add(box((0, 14.3, 0), (4.0, 0.6, 4.0)), "#5e6b78")
    m.add(box((1.2, 15.2, 1.2), (0.3, 1.4, 0.3)), "#c8ccd2")
    return m


def fence():
    m = Model("fence_01")
    for i in range(5):
        m.add(box((0, 0.55, -4.0 + i * 2.0), (0.14, 1.1, 0.14)), "#8a5a2b")
    for y in (0.4, 0.85):
        m.add(box((0, y, 0), (0.06, 0.14, 8.2)), "#b5793a")
    return m


def hill():
    m = Model("hill_01")
    rng = random.Random(5)
    m.add(ball((0, 0, 0), 14.0, 4, 9, (1.4, 0.45, 1.0), lambda i: rng.uniform(0.92, 1.08)), "#6aa84f")
    m.add(ball((9, -1, 5), 8.0, 3, 7, (1.2, 0.5, 1.0), lambda i: rng.uniform(0.9, 1.1)), "#7fba5a")
    return m


def track_and_scenery():
    return [belt(), belt("belt_lane", 3.0, 8.0), belt("belt_wide", 10.0, 8.0),
            ramp(), ramp("ramp_lane", 3.0, 6.0, 1.5), ramp("ramp_wide", 10.0, 8.0, 2.0), trap_spikes(), trap_barrier(), trap_barrels(), breakable_crates(), breakable_hay(),
            barrel_piece(), cone_piece(), crate_piece(), fence_piece(), chequer_line(),
            gate("gate_start", "#1c9c4a", "#ffd400"), gate("gate_end", "#d81e2a", "#ffffff"),
            tree_pine(), tree_round(), rock("rock_01", 3, 0.8, "#8c8f94"), rock("rock_02", 4, 1.8, "#a39382"),
            house(), tower(), fence(), hill(), billboard_post(), billboard_board(), grandstand_seats(),
            grandstand_roof()]


# ---- materials --------------------------------------------------------------------------------

# The art meshes carry their colours per vertex; they draw with this white material.
MATERIALS = {
    "vertex_color": {"shader": "Vessa/VertexLit", "color": "#ffffff"},
    "road_asphalt": {"shader": "Standard", "color": "#4a4d54", "floats": {"_Glossiness": 0.1}},
    "road_line": {"shader": "Standard", "color": "#f2f2f2"},
    "road_kerb": {"shader": "Standard", "color": "#d8322a"},
    "road_dirt": {"shader": "Standard", "color": "#9a6b43"},
    "road_snow": {"shader": "Standard", "color": "#dfe7ee"},
    "terrain_grass": {"shader": "Standard", "color": "#5fa743"},
    "terrain_sand": {"shader": "Standard", "color": "#e2c98f"},
    "terrain_snow": {"shader": "Standard", "color": "#f4f8fb"},
    "terrain_rock": {"shader": "Standard", "color": "#7d7f86"},
}


# ---- output -----------------------------------------------------------------------------------

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    args = ap.parse_args()

    models = [fn(name, paint, accent) for name, fn, paint, accent in BIKES]
    models += [rider(*r) for r in RIDERS]
    models += track_and_scenery()

    entries = {}
    for name, mat in MATERIALS.items():
        write(os.path.join(args.assets, "Art", "Materials", name + ".mat"), json.dumps(mat) + "\n")
        entries["Assets/Art/Materials/%s.mat" % name] = {"file": "Art/Materials/%s.mat" % name, "kind": "material"}
    sizes, prefabs = [], {}
    for m in models:
        text = m.to_json()
        write(os.path.join(args.assets, "Art", "Meshes", m.name + ".mesh"), text)
        sizes.append((len(text), m.name, len(m.triangles) // 3))
        entries["Assets/Art/Meshes/%s.mesh" % m.name] = {"file": "Art/Meshes/%s.mesh" % m.name, "kind": "mesh"}
        prefab = {"name": m.name, "components": [
            {"type": "vessa.MeshFilter", "mesh": "Assets/Art/Meshes/%s.mesh" % m.name},
            {"type": "vessa.MeshRenderer", "materials": ["Assets/Art/Materials/vertex_color.mat"]}]}
        write(os.path.join(args.assets, "Art", "Prefabs", m.name + ".prefab"), json.dumps(prefab) + "\n")
        prefabs["Assets/Art/Prefabs/%s.prefab" % m.name] = {"file": "Art/Prefabs/%s.prefab" % m.name,
                                                          "kind": "template"}
    entries.update(prefabs)
    # Only the art folders are ours: the track maps under Assets/Art/Map belong to track_content.py.
    update_catalog(os.path.join(args.assets, "catalog.json"),
                   ("Assets/Art/Meshes/", "Assets/Art/Materials/", "Assets/Art/Prefabs/"), entries)
    total = sum(s for s, _, _ in sizes)
    for size, name, tris in sorted(sizes, reverse=True):
        print("%-18s %6d bytes %5d triangles" % (name, size, tris))
    print("%d meshes, %d bytes in all" % (len(sizes), total))


if __name__ == "__main__":
    main()

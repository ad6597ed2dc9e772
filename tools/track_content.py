#!/usr/bin/env python3
"""Track content generator: levels, track maps and the track objects placed along them.

Writes, from the recipes below, each level's scene resources (its pieces in placing order), its
track map (the map template with the track spline, the road generator and the settings stored for
both, and the map data asset with its render and light settings), its ground (the collider and a
wider drawn mesh, Ground_NN.mesh) and its scenery pieces; the level list; the start and end pieces; the templates of the traps, trap groups,
breakables, belts and ramps with the rows of the sheets Obstacle, AccelerationBelt and
JumpPlatform; the level scene's track components; and their entries in the catalog (other entries
are kept).

  track_content.py [--assets DIR]          the shipped content (assets/)
  track_content.py --pack DIR              the small test pack (tests/fixtures/racing/tracks/)

A track recipe is a list of sections (length, turn in degrees, climb in units): the heading turns
evenly over a section and the height follows a smooth step, so curves and hills join without
kinks. Control points are laid every POINT_SPACING units; the spline through them is a uniform
Catmull-Rom curve, which the ground collider follows too. Run it after changing a recipe and commit
its output.
"""
import argparse
import csv
import io
import json
import math
import os

POINT_SPACING = 80.0
ROAD_WIDTH = 10.0
GROUND_WIDTH = 18.0
# Object layers of the project settings (ProjectSettings/TagsAndLayers.json), written as numbers.
ACCELERATE = 8
SLOPE = 9

MAP_ROOT = "Assets/Art/Map"
SHARED = MAP_ROOT + "/Shared"
OBJECTS = SHARED + "/TrackObjects"
SCENERY = SHARED + "/Scenery"
START_END = SHARED + "/MapCore/StartAndEnd"
LEVEL_LIST = "Assets/GameData/AllScenesResource/AllScenesResource.asset"
LEVEL_SCENE = "Assets/Project_Assets/Scenes/Level.vessa"
ART_MESHES = "Assets/Art/Meshes"
MATERIALS = "Assets/Art/Materials"
VERTEX_COLOUR = MATERIALS + "/vertex_color.mat"
# The drawn ground reaches this far to each side of the track (the collider only GROUND_WIDTH / 2).
GROUND_VIEW_HALF = 60.0

# id, name, sections, "no_obstacle" ranges (percents), look (sky, fog, fog colour, light colour,
# light pitch and yaw, ambient sky colour), scenery kinds used along the track.
LEVELS = [
    (1, "Harbour Run", [(500, 0, 0), (600, 70, 6), (500, -50, -4), (500, 80, 10), (600, -40, -8)], [],
     ("Sky_Day", False, (0.70, 0.80, 0.90), (1.00, 0.96, 0.88), 50, -30, (0.45, 0.55, 0.70)), ["TreeRow_01", "Billboard_01"]),
    (2, "Pine Ridge", [(400, 0, 0), (700, -60, 25), (600, 90, 18), (700, -70, -20), (500, 40, -15), (300, 0, 0)],
     [(0.42, 0.52)],
     ("Sky_Morning", True, (0.75, 0.80, 0.78), (1.00, 0.92, 0.80), 35, 20, (0.50, 0.58, 0.60)), ["TreeRow_01", "RockCluster_01"]),
    (3, "Desert Loop", [(600, 0, 0), (800, 110, 8), (700, -90, -6), (800, 120, 12), (700, -60, -10), (400, 0, 0)], [],
     ("Sky_Noon", False, (0.95, 0.85, 0.70), (1.00, 0.98, 0.90), 70, 60, (0.70, 0.62, 0.50)), ["RockCluster_01", "Billboard_01"]),
    (4, "Canyon Drop", [(500, 0, 0), (900, -80, -30), (800, 100, 20), (900, -120, -25), (600, 60, 10), (300, 0, 0)],
     [(0.30, 0.38), (0.70, 0.76)],
     ("Sky_Dusk", True, (0.85, 0.60, 0.45), (1.00, 0.75, 0.55), 20, -70, (0.60, 0.45, 0.40)), ["RockCluster_01", "TreeRow_01"]),
    (5, "Coastal Highway", [(800, 0, 0), (900, 45, 5), (900, -60, 12), (800, 75, -10), (900, -45, 8), (600, 30, -5)], [],
     ("Sky_Day", False, (0.70, 0.82, 0.95), (1.00, 0.97, 0.90), 55, 10, (0.45, 0.60, 0.78)), ["Billboard_01", "TreeRow_01"]),
    (6, "Alpine Pass", [(600, 0, 0), (900, 120, 40), (800, -100, 30), (1000, 140, -20), (900, -90, -30), (700, 50, -15)],
     [(0.48, 0.58)],
     ("Sky_Snow", True, (0.88, 0.90, 0.95), (0.95, 0.97, 1.00), 40, 120, (0.70, 0.74, 0.82)), ["TreeRow_01", "RockCluster_01"]),
    (7, "Night City", [(700, 0, 0), (800, 90, 0), (900, -90, 6), (1000, 90, -6), (900, -90, 10), (800, 45, -10), (300, 0, 0)],
     [],
     ("Sky_Night", True, (0.15, 0.18, 0.28), (0.60, 0.70, 1.00), 60, -120, (0.15, 0.18, 0.30)), ["Billboard_01", "Grandstand_01"]),
    (8, "Volcano Rally", [(700, 0, 0), (1000, -110, 35), (1000, 130, -20), (900, -80, 30), (1100, 100, -35), (900, -60, 10),
                          (300, 0, 0)],
     [(0.20, 0.27), (0.62, 0.70)],
     ("Sky_Ash", True, (0.45, 0.30, 0.25), (1.00, 0.60, 0.40), 25, 150, (0.40, 0.28, 0.22)), ["RockCluster_01", "Billboard_01"]),
]

# Each level's road surface and ground, by level id: the road's own material, then the terrain.
THEMES = {
    1: ("road_asphalt", "terrain_grass"),
    2: ("road_asphalt", "terrain_grass"),
    3: ("road_dirt", "terrain_sand"),
    4: ("road_dirt", "terrain_rock"),
    5: ("road_asphalt", "terrain_sand"),
    6: ("road_asphalt", "terrain_snow"),
    7: ("road_asphalt", "terrain_rock"),
    8: ("road_dirt", "terrain_rock"),
}
# The road generator's channels draw with these material slots of its renderer.
CHANNEL_MATERIAL = {"Road": 0, "CenterLine": 1, "Barrier_L": 2, "Barrier_R": 2}

# The test pack: two short tracks (the second with a "no_obstacle" range) and one object of each kind.
PACK_LEVELS = [
    (1, "Pack Oval", [(300, 0, 0), (400, 60, 4), (300, -30, -4)], [],
     ("Sky_Day", False, (0.7, 0.8, 0.9), (1, 1, 1), 50, 0, (0.5, 0.5, 0.5)), ["TreeRow_01"]),
    (2, "Pack Hill", [(400, 0, 0), (500, -45, 12), (300, 30, -6)], [(0.40, 0.60)],
     ("Sky_Dusk", True, (0.8, 0.6, 0.5), (1, 0.8, 0.6), 30, 90, (0.5, 0.4, 0.4)), ["RockCluster_01"]),
]

# Track objects: sheet, id, template name, kind. Ramps with ids up to 3 and belt 1 are lane objects
# (the loader moves their first child to a lane); the others span the road.
OBJECTS_TABLE = [
    ("Obstacle", 1, "Trap_Spikes_01", "trap"),
    ("Obstacle", 2, "Trap_Barrier_01", "trap"),
    ("Obstacle", 3, "TrapGroup_Barrels_01", "trap_group"),
    ("Obstacle", 4, "TrapGroup_Cones_01", "trap_group"),
    ("Obstacle", 5, "Breakable_Crates_01", "breakable"),
    ("Obstacle", 6, "Breakable_Fence_01", "breakable"),
    ("AccelerationBelt", 1, "Belt_Lane_01", "belt_lane"),
    ("AccelerationBelt", 2, "Belt_Wide_01", "belt_wide"),
    ("JumpPlatform", 1, "Ramp_Lane_01", "ramp_lane"),
    ("JumpPlatform", 2, "Ramp_Lane_02", "ramp_lane"),
    ("JumpPlatform", 3, "Ramp_Lane_03", "ramp_lane"),
    ("JumpPlatform", 4, "Ramp_Wide_01", "ramp_wide"),
]
PACK_OBJECTS = [
    ("Obstacle", 1, "Trap_Spikes_01", "trap"),
    ("Obstacle", 2, "TrapGroup_Barrels_01", "trap_group"),
    ("Obstacle", 3, "Breakable_Crates_01", "breakable"),
    ("AccelerationBelt", 1, "Belt_Lane_01", "belt_lane"),
    ("JumpPlatform", 1, "Ramp_Lane_01", "ramp_lane"),
]


def file_of(address, kind=None):
    """Documents are stored as JSON beside their address; mesh files under their own name."""
    return address[len("Assets/"):] + ("" if kind == "mesh" else ".json")


def r(v, digits=3):
    return round(v, digits) + 0.0


# ---- the track curve ------------------------------------------------------------------------

def control_points(sections):
    """Points every POINT_SPACING units along the recipe, starting at the origin heading +z."""
    pts = [(0.0, 0.0, 0.0)]
    x = y = z = 0.0
    heading = 0.0
    for length, turn, climb in sections:
        steps = max(1, int(round(length / POINT_SPACING)))
        step = length / steps
        y0 = y
        for i in range(1, steps + 1):
            heading += math.radians(turn) / steps
            t = i / steps
            y = y0 + climb * (t * t * (3 - 2 * t))
            x += math.sin(heading) * step
            z += math.cos(heading) * step
            pts.append((x, y, z))
    return pts


def catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return tuple(0.5 * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3)
                 for a, b, c, d in zip(p0, p1, p2, p3))


def dense_curve(pts, per_segment=8):
    """Points on the uniform Catmull-Rom curve through pts (ends mirrored)."""
    ext = [tuple(2 * a - b for a, b in zip(pts[0], pts[1]))] + pts + [tuple(2 * a - b for a, b in zip(pts[-1], pts[-2]))]
    out = []
    for seg in range(len(pts) - 1):
        p0, p1, p2, p3 = ext[seg], ext[seg + 1], ext[seg + 2], ext[seg + 3]
        for k in range(per_segment):
            out.append(catmull(p0, p1, p2, p3, k / per_segment))
    out.append(pts[-1])
    return out


def curve_length(curve):
    return sum(math.dist(a, b) for a, b in zip(curve, curve[1:]))


def frame_at(curve, i):
    a = curve[max(0, i - 1)]
    b = curve[min(len(curve) - 1, i + 1)]
    fx, fz = b[0] - a[0], b[2] - a[2]
    n = math.hypot(fx, fz) or 1.0
    fx, fz = fx / n, fz / n
    return (fx, fz), (fz, -fx)  # forward and right in the ground plane


def point_at_distance(curve, d):
    acc = 0.0
    for i in range(len(curve) - 1):
        seg = math.dist(curve[i], curve[i + 1])
        if acc + seg >= d:
            return i, curve[i]
        acc += seg
    return len(curve) - 1, curve[-1]


# ---- templates ------------------------------------------------------------------------------

def box(size, center=(0, 0, 0), trigger=False):
    return {"type": "vessa.BoxCollider", "isTrigger": trigger, "center": list(center), "size": list(size)}


def renderer():
    return {"type": "vessa.MeshRenderer"}


class Look:
    """What the templates draw. The shipped content shows the art meshes (origins as the art puts
    them: on the ground, loose pieces centred); the test pack keeps bare renderers, as its catalog
    holds no art."""

    def __init__(self, art):
        self.art = art

    def shows(self, mesh, material=VERTEX_COLOUR):
        if not self.art:
            return [renderer()]
        address = mesh if mesh.startswith("Assets/") else "%s/%s.mesh" % (ART_MESHES, mesh)
        return [{"type": "vessa.MeshFilter", "mesh": address},
                {"type": "vessa.MeshRenderer", "materials": [material]}]

    def part(self):
        """A node whose look its parent's mesh already carries."""
        return [] if self.art else [renderer()]


# The art mesh of each track object's visible nodes.
OBJECT_ART = {
    "Trap_Spikes_01": "trap_spikes", "Trap_Barrier_01": "trap_barrier",
    "TrapGroup_Barrels_01": "barrel_01", "TrapGroup_Cones_01": "cone_01",
    "Breakable_Crates_01": "crate_01", "Breakable_Fence_01": "fence_panel",
    "Belt_Lane_01": "belt_lane", "Belt_Wide_01": "belt_wide",
    "Ramp_Lane_01": "ramp_lane", "Ramp_Lane_02": "ramp_lane", "Ramp_Lane_03": "ramp_lane", "Ramp_Wide_01": "ramp_wide",
}


def object_template(name, kind, look):
    mesh = OBJECT_ART.get(name, "")
    if kind == "trap":
        return {"name": name, "tag": "BigTrap",
                "components": [box((4, 1.5, 1.5), (0, 0.75, 0))] + look.shows(mesh),
                "children": [{"name": "Spikes", "position": [0, 0.3, 0], "components": look.part()}]}
    if kind == "trap_group":
        pieces = []
        for i, x in enumerate((-3.0, -1.0, 1.0, 3.0)):
            pieces.append({"name": "Piece_%d" % (i + 1), "tag": "CanHitTrap", "position": [x, 0.6, 0],
                           "components": [{"type": "vessa.Rigidbody", "mass": 2, "useGravity": True,
                                           "isKinematic": False, "constraints": 126},
                                          box((1.2, 1.2, 1.2))] + look.shows(mesh)})
        return {"name": name, "children": pieces}
    if kind == "breakable":
        fragments = []
        for i, (x, y) in enumerate(((-2.5, 0.5), (0, 0.5), (2.5, 0.5), (-1.2, 1.5), (1.2, 1.5))):
            fragments.append({"name": "Fragment_%d" % (i + 1), "position": [x, y, 0],
                              "components": [{"type": "vessa.Rigidbody", "mass": 1, "useGravity": False,
                                              "isKinematic": True}, box((1, 1, 1))] + look.shows(mesh)})
        return {"name": name, "tag": "Impact",
                "components": [box((9, 2.5, 1.5), (0, 1.25, 0), trigger=True), {"type": "Harrowdale.ImpactRestore"}],
                "children": fragments}
    if kind == "belt_lane":
        return {"name": name, "children": [
            {"name": "Belt", "layer": ACCELERATE,
             "components": [box((3, 0.4, 8), (0, 0.2, 0), trigger=True)] + look.shows(mesh),
             "children": [{"name": "Arrows", "position": [0, 0.05, 0], "components": look.part()}]}]}
    if kind == "belt_wide":
        return {"name": name, "layer": ACCELERATE,
                "components": [box((ROAD_WIDTH, 0.4, 8), (0, 0.2, 0), trigger=True)] + look.shows(mesh),
                "children": [{"name": "Arrows", "position": [0, 0.05, 0], "components": look.part()}]}
    if kind == "ramp_lane":
        return {"name": name, "children": [
            {"name": "Ramp", "layer": SLOPE,
             "components": [box((3, 1.5, 6), (0, 0.75, 0), trigger=True)] + look.shows(mesh)}]}
    if kind == "ramp_wide":
        return {"name": name, "layer": SLOPE,
                "components": [box((ROAD_WIDTH, 2, 8), (0, 1, 0), trigger=True)] + look.shows(mesh),
                "children": [{"name": "Deck", "components": look.part()}]}
    raise ValueError(kind)


def scenery_templates(look):
    """Scenery beside the road. Its pieces face the road with their -z side (see scenery_pieces)."""
    return {
        "TreeRow_01": {"name": "TreeRow_01", "children": [
            {"name": "Tree_%d" % i, "position": [0, 0, 6 * i], "components": look.shows(("tree_pine", "tree_round")[i % 2]),
             "children": [{"name": "Crown", "position": [0, 4, 0], "components": look.part()}]} for i in range(4)]},
        "RockCluster_01": {"name": "RockCluster_01", "children": [
            {"name": "Rock_%d" % i, "position": [3 * i, 0, 0], "scale": [2, 1.5, 2],
             "components": look.shows(("rock_01", "rock_02")[i % 2])} for i in range(3)]},
        "Billboard_01": {"name": "Billboard_01", "children": [
            {"name": "Post_L", "position": [-3, 2, 0], "components": look.shows("billboard_post")},
            {"name": "Post_R", "position": [3, 2, 0], "components": look.shows("billboard_post")},
            {"name": "Board", "position": [0, 5, 0], "components": look.shows("billboard_board"),
             "children": [{"name": "Logo", "position": [0, 0, -0.1], "components": look.part()}]}]},
        "Grandstand_01": {"name": "Grandstand_01", "children": [
            {"name": "Seats", "position": [0, 2, 0], "components": look.shows("grandstand_seats")},
            {"name": "Roof", "position": [0, 7, 0], "components": look.shows("grandstand_roof")}]},
    }


SCENERY_TEMPLATES = scenery_templates(Look(False))  # the node layout, the same in either look


def descendants(node):
    out = []
    for c in node.get("children", []):
        out.append(c)
        out.extend(descendants(c))
    return out


def start_end_template(name, look):
    gate = "gate_start" if name.startswith("Start") else "gate_end"
    return {"name": name, "children": [
        {"name": "Gate", "position": [0, 0, 0], "components": look.shows(gate),
         "children": [{"name": "Banner", "position": [0, 6, 0], "components": look.part()}]},
        {"name": "Line", "position": [0, 0.02, 0], "components": look.shows("line_chequer")}]}


CHANNELS = [
    # name, type, autoCount, count, clip range, mesh placement
    ("Road", 0, True, 1, (0.0, 1.0), {"scale": [ROAD_WIDTH, 1, 1]}),
    ("CenterLine", 1, False, 0, (0.0, 1.0), {"scale": [0.3, 1, 3], "offset": [0, 0.02, 0]}),
    ("Barrier_L", 0, True, 1, (0.0, 1.0), {"scale": [0.5, 1, 1], "offset": [-ROAD_WIDTH / 2 - 0.5, 0.5, 0],
                                          "rotation": [0, 0, 90]}),
    ("Barrier_R", 0, True, 1, (0.0, 1.0), {"scale": [0.5, 1, 1], "offset": [ROAD_WIDTH / 2 + 0.5, 0.5, 0],
                                          "rotation": [0, 0, -90]}),
]


def map_template(name, pts, guards, length, look, road="road_asphalt"):
    spline_ref = {"ref": "Track", "type": "vessa.SplineComputer"}
    mesh_ref = {"ref": "Track/Road", "type": "vessa.SplineMesh"}
    groups = []
    if guards:
        triggers = []
        for a, b in guards:
            triggers += [{"name": "no_obstacle_begin", "position": a}, {"name": "no_obstacle_end", "position": b}]
        groups.append({"name": "no_obstacle", "triggers": triggers})
    channels, stored = [], []
    for cname, ctype, auto, count, clip, placement in CHANNELS:
        if cname == "CenterLine":
            count = int(length // 12)
        mesh = {"planeSegments": 4}
        mesh.update(placement)
        # Authored values that the stored settings replace when the map is placed.
        channel = {"name": cname, "type": 0, "autoCount": True, "count": 1, "clipFrom": 0, "clipTo": 1,
                   "meshes": [mesh]}
        if look.art and CHANNEL_MATERIAL[cname]:
            channel["targetMaterialId"] = CHANNEL_MATERIAL[cname]
        channels.append(channel)
        stored.append({"channelName": cname, "type": ctype, "autoCount": auto, "count": count,
                       "clipFrom": clip[0], "clipTo": clip[1]})
    return {"name": name,
            "components": [{"type": "Harrowdale.Map", "useSplit": False, "curvexs": [spline_ref], "startPercent": 0,
                            "_computerDatas": [{"curvex": spline_ref, "type": 0, "space": 0, "sampleMode": 1,
                                                "updateMode": 0, "sampleRate": 10}],
                            "_meshDatas": [{"splineMesh": mesh_ref, "channels": stored}]}],
            # The map builds its spline and road once its stored settings are applied, not on waking.
            "children": [{"name": "Track",
                          "components": [{"type": "vessa.SplineComputer", "sampleRate": 4, "updateMode": 0,
                                          "rebuildOnAwake": False,
                                          "points": [[r(x), r(y), r(z)] for x, y, z in pts],
                                          "triggerGroups": groups}],
                          "children": [{"name": "Road",
                                        "components": [{"type": "vessa.SplineMesh", "buildOnAwake": False,
                                                        "autoUpdate": True, "channels": channels},
                                                       road_renderer(look, road)]}]}]}


def road_renderer(look, road):
    if not look.art:
        return renderer()
    return {"type": "vessa.MeshRenderer",
            "materials": ["%s/%s.mat" % (MATERIALS, m) for m in (road, "road_line", "road_kerb")]}


def ground_mesh(curve):
    """The drawn ground: a strip GROUND_VIEW_HALF to each side of the track, at the collider's
    heights, written as a mesh file (faces up). Columns at the collider's edges keep the two
    surfaces in one plane where the riders are."""
    xs = (-GROUND_VIEW_HALF, -GROUND_WIDTH / 2, 0.0, GROUND_WIDTH / 2, GROUND_VIEW_HALF)
    cols = len(xs)
    verts, tris = [], []
    for i, p in enumerate(curve):
        _, (rx, rz) = frame_at(curve, i)
        for x in xs:
            verts += [r(p[0] + rx * x, 2), r(p[1] - 0.05, 2), r(p[2] + rz * x, 2)]
        if i:
            for c in range(cols - 1):
                a, b = (i - 1) * cols + c, (i - 1) * cols + c + 1  # left and right, one row back
                cc, d = i * cols + c, i * cols + c + 1
                tris += [a, cc, b, b, cc, d]

    def num(v):
        t = ("%.2f" % v).rstrip("0").rstrip(".")
        return "0" if t in ("-0", "") else t

    return ('{"vertices":[%s],"triangles":[%s]}\n'
            % (",".join(num(v) for v in verts), ",".join(str(i) for i in tris)))


def ground_template(name, curve, look=None, mesh=None, terrain=None):
    verts, idx = [], []
    half = GROUND_WIDTH / 2
    for i, p in enumerate(curve):
        _, (rx, rz) = frame_at(curve, i)
        verts.append([r(p[0] - rx * half, 2), r(p[1] - 0.05, 2), r(p[2] - rz * half, 2)])
        verts.append([r(p[0] + rx * half, 2), r(p[1] - 0.05, 2), r(p[2] + rz * half, 2)])
        if i:
            a, b, c, d = 2 * i - 2, 2 * i - 1, 2 * i, 2 * i + 1
            idx += [a, c, b, b, c, d]
    components = [{"type": "vessa.MeshCollider", "vertices": verts, "indices": idx}]
    if look and look.art:
        components += look.shows(mesh, "%s/%s.mat" % (MATERIALS, terrain))
    return {"name": name, "components": components}


def map_data(level, map_address):
    _, title, _, _, look, _ = level
    sky, fog, fog_colour, light_colour, pitch, yaw, ambient = look
    half_p, half_y = math.radians(pitch) / 2, math.radians(yaw) / 2
    cy, sy, cx, sx = math.cos(half_y), math.sin(half_y), math.cos(half_p), math.sin(half_p)
    q = (cy * sx, cx * sy, -sy * sx, cy * cx)  # yaw about y, then pitch about x; x, y, z, w
    probe = []
    for channel in range(3):
        probe += [r(ambient[channel] * 0.9)] + [0.0] * 8
    return {"type": "Harrowdale.MapData", "mapName": title, "startPercent": 0,
            "cameraLocalPosition": [0, 4, -9], "cameraLocalEulerAngles": [12, 0, 0],
            "mapPrefab": map_address, "skybox": "",
            "subtractiveShadowColor": [0.42, 0.48, 0.63, 1], "ambientIntensity": 1, "reflectionIntensity": 1,
            "ambientSkyColor": list(ambient) + [1], "ambientLight": list(ambient) + [1], "ambientMode": 1,
            "ambientProbe": probe,
            "ambientEquatorColor": [r(c * 0.6) for c in ambient] + [1],
            "ambientGroundColor": [r(c * 0.3) for c in ambient] + [1],
            "fog": fog, "fogColor": list(fog_colour) + [1], "fogMode": 3, "fogDensity": 0.004 if fog else 0.0,
            "fogStartDistance": 0, "fogEndDistance": 800, "haloStrength": 0.5, "flareFadeSpeed": 3,
            "flareStrength": 1, "lightPos": [0, 120, 0], "lightQuaternion": [r(v, 5) for v in q],
            "lightType": 1, "lightColor": list(light_colour) + [1], "lightmapBakeType": 4,
            "lightIntensity": 0.6 if sky == "Sky_Night" else 1.1, "lightIndirectMultiplier": 1,
            "lightShadows": 2, "lightStrength": 0.8, "lightResolution": 2, "lightBias": 0.05,
            "lightNormalBias": 0.4, "lightNearPlane": 0.2, "lightCookieSize": 10, "lightDrawHalo": False,
            "lightRenderMode": 0, "lightCullingMask": -1}


def scenery_pieces(level, curve, length):
    """Scenery set beside the road every 350 units, alternating sides, with stored child poses."""
    lid, _, _, _, _, kinds = level
    pieces = []
    d, n = 150.0, 0
    while d < length - 150:
        kind = kinds[n % len(kinds)]
        i, p = point_at_distance(curve, d)
        (fx, fz), (rx, rz) = frame_at(curve, i)
        side = 1 if n % 2 == 0 else -1
        off = ROAD_WIDTH / 2 + 9
        pos = [r(p[0] + rx * off * side, 2), r(p[1], 2), r(p[2] + rz * off * side, 2)]
        yaw = math.degrees(math.atan2(fx, fz)) + (90 if side > 0 else -90)
        nodes = descendants(SCENERY_TEMPLATES[kind])
        child = []
        for k, node in enumerate(nodes):
            s = 1.0 + 0.15 * (((n + k) * 7 + lid) % 5 - 2) / 2
            base = node.get("position", [0, 0, 0])
            child.append({"childPos": base, "childScale": [r(s), r(s), r(s)],
                          "childEulerAngles": [0, r(((n * 37 + k * 53 + lid * 11) % 360) if "Tree" in node["name"]
                                                    or "Rock" in node["name"] else 0), 0]})
        # Every third piece stores only part of its children: the rest keep their authored poses.
        if n % 3 == 2:
            child = child[:max(1, len(child) // 2)]
        pieces.append({"pos": pos, "scale": [1, 1, 1], "eulerAngles": [0, r(yaw % 360), 0],
                       "name": "%s_%d" % (kind, n), "path": SCENERY + "/" + kind + ".prefab", "prefabType": 0,
                       "childData": child})
        d += 350.0
        n += 1
    return pieces


def level_scene(offset):
    return {"name": "Level", "roots": [
        {"name": "Directional Light", "position": [0, 120, 0], "rotation": [50, -30, 0],
         "components": [{"type": "vessa.Light", "intensity": 1.1, "shadows": 2}]},
        {"name": "LoadMapManger",
         "components": [{"type": "Harrowdale.LoadMapManger",
                         "path": LEVEL_LIST, "createObstacleDistanceOffset": offset,
                         "light": {"ref": "Directional Light", "type": "vessa.Light"}}]},
        {"name": "GameEntry",
         "components": [{"type": "Harrowdale.GameEntry",
                         "FigmentPoolGroups": [{"IsGlobal": True, "PoolId": 1, "PoolName": "Common"}]}]}]}


def build(levels, objects, shipped):
    written = {}  # address -> (kind, document; a mesh's text)
    look = Look(art=shipped)

    def put(address, kind, doc):
        written[address] = (kind, doc)

    for sheet, oid, name, kind in objects:
        put(OBJECTS + "/" + name + ".prefab", "template", object_template(name, kind, look))
    for name, tree in scenery_templates(look).items():
        put(SCENERY + "/" + name + ".prefab", "template", tree)
    put(START_END + "/Start_01.prefab", "template", start_end_template("Start_01", look))
    put(START_END + "/End_01.prefab", "template", start_end_template("End_01", look))

    entries, summary = [], []
    for level in levels:
        lid, title, sections, guards, _, _ = level
        folder = "%s/Track_%02d" % (MAP_ROOT, lid)
        pts = control_points(sections)
        curve = dense_curve(pts)
        length = curve_length(curve)
        map_name = "Map_%02d" % lid
        map_prefab = folder + "/" + map_name + ".prefab"
        map_asset = "Assets/GameData/Maps/%s.asset" % map_name
        ground = folder + "/Ground_%02d.prefab" % lid
        road, terrain = THEMES.get(lid, THEMES[1])
        put(map_prefab, "template", map_template(map_name, pts, guards, length, look, road))
        put(map_asset, "data", map_data(level, map_prefab))
        ground_view = folder + "/Ground_%02d.mesh" % lid
        if look.art:
            put(ground_view, "mesh", ground_mesh(curve))
        put(ground, "template", ground_template("Ground_%02d" % lid, curve, look, ground_view, terrain))
        pieces = [{"pos": [0, 0, 0], "scale": [1, 1, 1], "eulerAngles": [0, 0, 0], "name": map_name, "path": map_asset,
                   "prefabType": 1, "childData": []},
                  {"pos": [0, 0, 0], "scale": [1, 1, 1], "eulerAngles": [0, 0, 0], "name": "Ground_%02d" % lid,
                   "path": ground, "prefabType": 0, "childData": []}]
        if shipped and lid % 4 == 3:
            i, p = point_at_distance(curve, 60.0)
            (fx, fz), (rx, rz) = frame_at(curve, i)
            pieces.append({"pos": [r(p[0] - rx * 16, 2), r(p[1], 2), r(p[2] - rz * 16, 2)], "scale": [1, 1, 1],
                           "eulerAngles": [0, r((math.degrees(math.atan2(fx, fz)) - 90) % 360), 0],
                           "name": "Grandstand", "path": SCENERY + "/Grandstand_01.prefab", "prefabType": 0,
                           "childData": []})
        pieces += scenery_pieces(level, curve, length)
        key = "ScenesResource_%d" % lid
        res = "Assets/GameData/AllScenesResource/%s.asset" % key
        put(res, "data", {"type": "Harrowdale.ScenesResource", "sceneDataList": pieces})
        entries.append({"key": key, "value": res})
        summary.append((lid, title, round(length), len(pieces), guards))
    put(LEVEL_LIST, "data", {"type": "Harrowdale.AllScenesResources", "scenesResources": entries})
    return written, summary


def sheet_rows(objects):
    rows = {"Obstacle": [], "AccelerationBelt": [], "JumpPlatform": []}
    for sheet, oid, name, _ in objects:
        rows[sheet].append((oid, name, OBJECTS + "/" + name + ".prefab"))
    return rows


def write_docs(root, written):
    for address, (kind, doc) in written.items():
        path = os.path.join(root, file_of(address, kind))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            if kind == "mesh":
                f.write(doc)
                continue
            f.write(json.dumps(doc, ensure_ascii=False, separators=(",", ":") if kind == "template" and
                               ("/Track_" in address) else None, indent=None if "/Track_" in address else 1) + "\n")


def write_catalog(catalog_path, written, extra=None):
    catalog = {"addresses": {}, "resources": {}}
    if os.path.exists(catalog_path):
        with open(catalog_path, encoding="utf-8") as f:
            catalog = json.load(f)
    for address, (kind, _) in written.items():
        catalog["addresses"][address] = {"file": file_of(address, kind), "kind": kind}
    for address, entry in (extra or {}).items():
        catalog["addresses"][address] = entry
    catalog["addresses"] = dict(sorted(catalog["addresses"].items()))
    with open(catalog_path, "w", encoding="utf-8", newline="\n") as f:
        f.write("{\n  \"addresses\": {\n")
        f.write(",\n".join("    %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in catalog["addresses"].items()))
        f.write("\n  },\n  \"resources\": {\n")
        f.write(",\n".join("    %s: %s" % (json.dumps(k), json.dumps(v, ensure_ascii=False))
                           for k, v in catalog.get("resources", {}).items()))
        f.write("\n  }\n}\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    ap.add_argument("--pack", help="write the test pack into this folder instead")
    args = ap.parse_args()

    if args.pack:
        root = os.path.abspath(args.pack)
        written, summary = build(PACK_LEVELS, PACK_OBJECTS, shipped=False)
        scene = level_scene(60)
        written[LEVEL_SCENE] = ("scene", scene)
        write_docs(root, written)
        tables = {}
        for sheet, rows in sheet_rows(PACK_OBJECTS).items():
            tables[sheet] = {"Data": [{"Id": i, "Name": n, "LoadPath": p} for i, n, p in rows],
                             "IntKeys": {"id": {str(i): k for k, (i, _, _) in enumerate(rows)}}, "StringKeys": {}}
        with open(os.path.join(root, "tables.json"), "w", encoding="utf-8", newline="\n") as f:
            f.write(json.dumps(tables, indent=1) + "\n")
        write_catalog(os.path.join(root, "catalog.json"), written)
    else:
        root = os.path.abspath(args.assets)
        written, summary = build(LEVELS, OBJECTS_TABLE, shipped=True)
        scene_address = LEVEL_SCENE
        scene = level_scene(150)
        path = os.path.join(root, "Project_Assets/Scenes/Level.vessa")
        # The level scene is shared with the race's own components: only the track roots are ours.
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                existing = json.load(f)
            ours = {n["name"] for n in scene["roots"]}
            scene["roots"] = [n for n in existing.get("roots", []) if n["name"] not in ours] + scene["roots"]
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("{\"name\": \"Level\", \"roots\": [\n")
            f.write(",\n".join(" " + json.dumps(n, ensure_ascii=False) for n in scene["roots"]))
            f.write("]}\n")
        write_docs(root, written)
        for sheet, rows in sheet_rows(OBJECTS_TABLE).items():
            out = io.StringIO()
            w = csv.writer(out, lineterminator="\n")
            w.writerow(["Id", "Name", "LoadPath"])
            w.writerows(rows)
            with open(os.path.join(root, "tables", sheet + ".csv"), "w", encoding="utf-8", newline="") as f:
                f.write(out.getvalue())
        write_catalog(os.path.join(root, "catalog.json"), written,
                      {scene_address: {"file": "Project_Assets/Scenes/Level.vessa", "kind": "scene"}})
    for lid, title, length, pieces, guards in summary:
        print("level %d %-16s %5d units, %2d pieces%s" % (lid, title, length, pieces,
                                                          ", no_obstacle %s" % guards if guards else ""))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Track content checker: verifies what the map loader and the track-object streaming rely on.

  check_track_content.py [--assets DIR] [--catalog FILE] [--tables FILE] [--base DIR] [--min-length L]
                         [--max-length L] [--bare-renderers]

Checks: every address the content names is in the catalog with the right kind and a readable file;
the level list holds at least two levels keyed ScenesResource_1..n in order; each level has exactly
one track map among its pieces, a ground piece and nothing empty; each map template carries a Map
whose track spline is its first spline, a stored record for every spline, road generator and
channel, a positive sample rate, a track length within the bounds and well-formed "no_obstacle"
ranges; the sheets Obstacle, AccelerationBelt and JumpPlatform are not empty, their ids are unique
and each row's Name is the object name of the template at its LoadPath; the start and end pieces
exist; tags and layers are declared; and the level scene holds the loader (with a spawn-ahead
distance above 0 and its light) and a global Common pool group. Every template and scene in the
catalog draws what its renderers promise: each MeshRenderer sits beside a MeshFilter whose mesh is a
mesh of the catalog, or beside a road generator (SplineMesh), and every material it names is a
material of the catalog (--bare-renderers lets renderers stand without a mesh, for content packs
that carry no art). Prints every fault; exits 1 on any.
"""
import argparse
import csv
import json
import math
import os
import sys

LEVEL_LIST = "Assets/GameData/AllScenesResource/AllScenesResource.asset"
LEVEL_SCENE = "Assets/Project_Assets/Scenes/Level.vessa"
START_END = ["Assets/Art/Map/Shared/MapCore/StartAndEnd/Start_01.prefab",
             "Assets/Art/Map/Shared/MapCore/StartAndEnd/End_01.prefab"]
SHEETS = ["Obstacle", "AccelerationBelt", "JumpPlatform"]


class Checker:
    def __init__(self, catalog_path, settings):
        self.folder = os.path.dirname(os.path.abspath(catalog_path))
        with open(catalog_path, encoding="utf-8") as f:
            self.catalog = json.load(f)["addresses"]
        self.faults = []
        self.cache = {}
        self.tags, self.layers = settings
        self.base = set()

    def fault(self, text):
        self.faults.append(text)

    def load(self, address, kind, who):
        entry = self.catalog.get(address)
        if entry is None:
            self.fault("%s names %s, which is not in the catalog" % (who, address))
            return None
        if entry["kind"] != kind:
            self.fault("%s: %s is a %s, expected a %s" % (who, address, entry["kind"], kind))
            return None
        if address in self.cache:
            return self.cache[address]
        self.cache[address] = None
        path = os.path.join(self.folder, entry["file"])
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError) as e:
            self.fault("%s: %s cannot be read: %s" % (who, address, e))
            doc = None
        self.cache[address] = doc
        self.check_addresses(address, doc)
        return doc

    def check_addresses(self, owner, value):
        """Every asset address that a document names is in the catalog."""
        if isinstance(value, dict):
            for v in value.values():
                self.check_addresses(owner, v)
        elif isinstance(value, list):
            for v in value:
                self.check_addresses(owner, v)
        elif isinstance(value, str) and value.startswith("Assets/") and value not in self.catalog \
                and value not in self.base:
            self.fault("%s names %s, which is not in the catalog" % (owner, value))

    def nodes(self, node, path=""):
        yield path, node
        for c in node.get("children", []):
            yield from self.nodes(c, (path + "/" if path else "") + c["name"])

    def check_tree(self, address, tree):
        for path, node in self.nodes(tree):
            if self.tags is not None and node.get("tag", "Untagged") not in self.tags:
                self.fault("%s: node '%s' has the undeclared tag %s" % (address, path, node.get("tag")))
            layer = node.get("layer")
            if self.layers is None or layer is None:
                continue
            named = self.layers[layer] if isinstance(layer, int) and 0 <= layer < len(self.layers) else layer
            if not isinstance(named, str) or not named or named not in self.layers:
                self.fault("%s: node '%s' has the undeclared layer %s" % (address, path, layer))

    def components(self, tree, type_name):
        return [(path, c) for path, node in self.nodes(tree) for c in node.get("components", [])
                if c.get("type") == type_name]

    def check_renderers(self, bare):
        """Every renderer of every template and scene has something to draw and materials to draw it."""
        for address, entry in sorted(self.catalog.items()):
            if entry.get("kind") not in ("template", "scene"):
                continue
            doc = self.load(address, entry["kind"], "the catalog")
            if not isinstance(doc, dict):
                continue
            trees = doc.get("roots", []) if entry["kind"] == "scene" else [doc]
            for tree in trees:
                for path, node in self.nodes(tree):
                    self.check_node_look(address, path or tree.get("name", ""), node, bare)

    def check_node_look(self, address, path, node, bare):
        comps = node.get("components", [])
        types = [c.get("type") for c in comps]
        for c in comps:
            if c.get("type") == "vessa.MeshFilter":
                mesh = c.get("mesh")
                if not mesh:
                    self.fault("%s: node '%s' has a MeshFilter with no mesh" % (address, path))
                elif mesh in self.catalog and self.catalog[mesh].get("kind") != "mesh":
                    self.fault("%s: node '%s' names %s as its mesh, which is a %s"
                               % (address, path, mesh, self.catalog[mesh].get("kind")))
            if c.get("type") != "vessa.MeshRenderer":
                continue
            for m in c.get("materials", []) or []:
                if not isinstance(m, str) or m not in self.catalog:
                    self.fault("%s: node '%s' draws with the material %s, which is not in the catalog" % (address, path, m))
                elif self.catalog[m].get("kind") != "material":
                    self.fault("%s: node '%s' draws with %s, which is a %s, not a material"
                               % (address, path, m, self.catalog[m].get("kind")))
            if "vessa.SplineMesh" in types or bare:
                continue
            if "vessa.MeshFilter" not in types:
                self.fault("%s: node '%s' has a MeshRenderer with no MeshFilter: it draws nothing" % (address, path))
            elif not c.get("materials"):
                self.fault("%s: node '%s' has a MeshRenderer with no materials" % (address, path))

    def check_map(self, level, map_address, lo, hi):
        data = self.load(map_address, "data", level)
        if not data:
            return
        if data.get("type") != "Harrowdale.MapData":
            self.fault("%s: %s is not a MapData" % (level, map_address))
            return
        prefab = data.get("mapPrefab")
        tree = self.load(prefab, "template", map_address) if prefab else None
        if not tree:
            if not prefab:
                self.fault("%s: %s has no mapPrefab" % (level, map_address))
            return
        self.check_tree(prefab, tree)
        maps = self.components(tree, "Harrowdale.Map")
        if len(maps) != 1 or maps[0][0] != "":
            self.fault("%s: the map template needs one Map on its root" % prefab)
            return
        m = maps[0][1]
        splines = self.components(tree, "vessa.SplineComputer")
        meshes = self.components(tree, "vessa.SplineMesh")
        curvexs = m.get("curvexs") or []
        if not curvexs:
            self.fault("%s: the Map names no spline" % prefab)
            return
        track_path = curvexs[0].get("ref")
        by_path = dict(splines)
        if track_path not in by_path:
            self.fault("%s: the track spline '%s' is not a spline of the template" % (prefab, track_path))
            return
        stored = {d.get("curvex", {}).get("ref"): d for d in m.get("_computerDatas", [])}
        for path, spline in splines:
            rec = stored.get(path)
            if rec is None:
                self.fault("%s: the spline '%s' has no stored record" % (prefab, path))
            elif not isinstance(rec.get("sampleRate"), int) or rec["sampleRate"] <= 0 or rec.get("type") not in (0, 1, 2, 3):
                self.fault("%s: the stored record of '%s' needs a spline type and a sample rate above 0" % (prefab, path))
        mesh_records = {d.get("splineMesh", {}).get("ref"): d for d in m.get("_meshDatas", [])}
        for path, mesh in meshes:
            rec = mesh_records.get(path)
            if rec is None:
                self.fault("%s: the road generator '%s' has no stored record" % (prefab, path))
                continue
            names = {c.get("channelName") for c in rec.get("channels", [])}
            for ch in mesh.get("channels", []):
                if ch.get("name", "Channel") not in names:
                    self.fault("%s: channel '%s' of '%s' has no stored record" % (prefab, ch.get("name"), path))
        pts = by_path[track_path].get("points", [])
        if len(pts) < 2:
            self.fault("%s: the track spline has fewer than two points" % prefab)
            return
        length = sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))
        if not lo <= length <= hi:
            self.fault("%s: the track is %.0f units long, outside %g to %g" % (prefab, length, lo, hi))
        heights = [p[1] for p in pts]
        turn = 0.0
        for a, b, c in zip(pts, pts[1:], pts[2:]):
            h1 = math.atan2(b[0] - a[0], b[2] - a[2])
            h2 = math.atan2(c[0] - b[0], c[2] - b[2])
            turn += abs((h2 - h1 + math.pi) % (2 * math.pi) - math.pi)
        if max(heights) - min(heights) < 3 or math.degrees(turn) < 45:
            self.fault("%s: the track needs curves and hills" % prefab)
        for g in by_path[track_path].get("triggerGroups", []):
            if g.get("name") != "no_obstacle":
                continue
            t = [x.get("position", 0.5) for x in g.get("triggers", [])]
            if len(t) % 2 or any(not 0 <= p <= 1 for p in t) or any(a >= b for a, b in zip(t, t[1:])):
                self.fault("%s: the no_obstacle triggers must come in increasing pairs of percents" % prefab)
        return length

    def run(self, tables, lo, hi):
        levels = self.load(LEVEL_LIST, "data", "the level list") or {}
        entries = levels.get("scenesResources", [])
        if len(entries) < 2:
            self.fault("the level list holds %d levels; the next-level draw needs at least two" % len(entries))
        tracks = set()
        for n, e in enumerate(entries, 1):
            key = e.get("key")
            if key != "ScenesResource_%d" % n:
                self.fault("level list entry %d is keyed %s, expected ScenesResource_%d" % (n, key, n))
            res = self.load(e.get("value", ""), "data", key) or {}
            pieces = res.get("sceneDataList", [])
            maps = [p for p in pieces if p.get("prefabType") == 1]
            if len(maps) != 1:
                self.fault("%s: %d track maps among its pieces, expected one" % (key, len(maps)))
            for p in pieces:
                if p.get("prefabType") == 1:
                    length = self.check_map(key, p.get("path", ""), lo, hi)
                    tracks.add((p.get("path"), round(length or 0)))
                else:
                    tree = self.load(p.get("path", ""), "template", key)
                    if tree:
                        self.check_tree(p["path"], tree)
                        count = sum(1 for _ in self.nodes(tree)) - 1
                        if len(p.get("childData", [])) > count:
                            self.fault("%s: piece %s stores %d child poses for %d descendants"
                                       % (key, p.get("name"), len(p["childData"]), count))
            if not any(p.get("prefabType") == 0 and "Ground" in p.get("path", "") for p in pieces):
                self.fault("%s: no ground piece" % key)
        if len({t[0] for t in tracks}) != len(tracks):
            self.fault("two levels share one track map")
        for address in START_END:
            tree = self.load(address, "template", "the start-up core sources")
            if tree:
                self.check_tree(address, tree)
        for sheet in SHEETS:
            rows = tables.get(sheet, [])
            if not rows:
                self.fault("sheet %s has no rows: pool preloading would never complete" % sheet)
            ids = [r["Id"] for r in rows]
            if len(set(ids)) != len(ids):
                self.fault("sheet %s repeats an Id" % sheet)
            for r in rows:
                tree = self.load(r["LoadPath"], "template", "%s row %s" % (sheet, r["Id"]))
                if tree:
                    self.check_tree(r["LoadPath"], tree)
                    if tree.get("name") != r["Name"]:
                        self.fault("%s row %s: Name %s differs from the template's object name %s"
                                   % (sheet, r["Id"], r["Name"], tree.get("name")))
        scene = self.load(LEVEL_SCENE, "scene", "start-up") or {}
        roots = scene.get("roots", [])
        loaders = [c for root in roots for _, c in self.components(root, "Harrowdale.LoadMapManger")]
        if len(loaders) != 1:
            self.fault("the level scene needs one LoadMapManger, found %d" % len(loaders))
        else:
            if not loaders[0].get("createObstacleDistanceOffset", 0) > 0:
                self.fault("the level scene's LoadMapManger needs a spawn-ahead distance above 0")
            light = loaders[0].get("light")
            names = {r["name"] for r in roots}
            if not light or light.get("ref", "").split("/")[0] not in names:
                self.fault("the level scene's LoadMapManger needs its light")
        entries = [c for root in roots for _, c in self.components(root, "Harrowdale.GameEntry")]
        if len(entries) != 1 or not any(g.get("IsGlobal") and g.get("PoolId") == 1
                                        for g in entries[0].get("FigmentPoolGroups", [])):
            self.fault("the level scene needs one GameEntry with a global Common pool group")


def read_tables(path):
    if path.endswith(".json"):
        with open(path, encoding="utf-8") as f:
            d = json.load(f)
        return {s: d.get(s, {}).get("Data", []) for s in SHEETS}
    out = {}
    for s in SHEETS:
        with open(os.path.join(path, s + ".csv"), encoding="utf-8") as f:
            out[s] = [{"Id": int(r["Id"]), "Name": r["Name"], "LoadPath": r["LoadPath"]} for r in csv.DictReader(f)]
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    ap.add_argument("--catalog")
    ap.add_argument("--tables", help="a tables.json of the three sheets, or a folder of sheet files")
    ap.add_argument("--settings", help="TagsAndLayers.json")
    ap.add_argument("--base", help="the content a pack lies over: addresses of its catalog count as present")
    ap.add_argument("--min-length", type=float, default=2500)
    ap.add_argument("--max-length", type=float, default=6000)
    ap.add_argument("--bare-renderers", action="store_true",
                    help="renderers may stand without a mesh (a content pack with no art)")
    args = ap.parse_args()
    assets = os.path.abspath(args.assets)
    settings_path = args.settings or os.path.join(assets, "ProjectSettings", "TagsAndLayers.json")
    tags = layers = None
    if os.path.exists(settings_path):
        with open(settings_path, encoding="utf-8") as f:
            s = json.load(f)
        tags, layers = set(s["tags"]), list(s["layers"])
    checker = Checker(args.catalog or os.path.join(assets, "catalog.json"), (tags, layers))
    if args.base:
        with open(os.path.join(args.base, "catalog.json"), encoding="utf-8") as f:
            checker.base = set(json.load(f)["addresses"])
    checker.run(read_tables(args.tables or os.path.join(assets, "tables")), args.min_length, args.max_length)
    checker.check_renderers(args.bare_renderers)
    for f in checker.faults:
        print("fault: " + f)
    if checker.faults:
        return 1
    print("track content ok: %d addresses checked" % len(checker.cache))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Race content checker: verifies what the race flow and the computer riders rely on.

  check_race_content.py [--assets DIR] [--pack DIR]

With --pack, the pack's catalog is laid over the shipped one (as the race harness plays it) and
the pack's level scene is checked with the shipped scene's race objects it lacks.

Checks: the level scene holds one level manager (with its computer-rider template, roster and
mission list), one player racer with both virtual cameras, a main camera and the touch input;
every level of the level list has its mission (mission id = level id modulo 101, plus 1) with
rewards for first, second and later places and no more computer riders than the roster holds;
every roster entry has start points, riders and motorcycles that exist, and a motorcycle of every
grade a mission asks for (any entry may be drawn for any rider); every motorcycle a computer rider
can ride has its computer-rider tuning. Prints every fault; exits 1 on any.
"""
import argparse
import json
import os
import sys

LEVEL_LIST = "Assets/GameData/AllScenesResource/AllScenesResource.asset"
LEVEL_SCENE = "Assets/Project_Assets/Scenes/Level.vessa"
GRADES = {1: "S", 2: "A", 3: "B", 4: "C"}


class Content:
    def __init__(self, folders):
        self.entries = {}
        for folder in folders:
            with open(os.path.join(folder, "catalog.json"), encoding="utf-8") as f:
                for address, entry in json.load(f)["addresses"].items():
                    self.entries[address] = (folder, entry)
        self.faults = []
        self.cache = {}

    def fault(self, text):
        self.faults.append(text)

    def load(self, address, who, kind="data"):
        if not isinstance(address, str) or address not in self.entries:
            self.fault("%s names %s, which is not in the catalog" % (who, address))
            return None
        folder, entry = self.entries[address]
        if entry.get("kind") != kind:
            self.fault("%s: %s is a %s, expected a %s" % (who, address, entry.get("kind"), kind))
            return None
        if address not in self.cache:
            try:
                with open(os.path.join(folder, entry["file"]), encoding="utf-8") as f:
                    self.cache[address] = json.load(f)
            except (OSError, ValueError) as e:
                self.fault("%s: %s cannot be read: %s" % (who, address, e))
                self.cache[address] = None
        return self.cache[address]


def components(node, type_name):
    for c in node.get("components", []):
        if c.get("type") == type_name:
            yield c
    for child in node.get("children", []):
        yield from components(child, type_name)


def scene_roots(content, shipped_scene):
    scene = content.load(LEVEL_SCENE, "the level scene", "scene") or {}
    roots = scene.get("roots", [])
    if shipped_scene is not None:
        present = {r["name"] for r in roots}
        roots = roots + [r for r in shipped_scene.get("roots", []) if r["name"] not in present]
    return roots


def check(content, roots):
    def one(type_name):
        found = [c for r in roots for c in components(r, type_name)]
        if len(found) != 1:
            content.fault("the level scene needs one %s, found %d" % (type_name, len(found)))
            return None
        return found[0]

    names = {r["name"] for r in roots}
    manager = one("LevelManager")
    player = one("MainCharacterController")
    one("InputHandler")
    if not any(r.get("tag") == "MainCamera" and any(components(r, "vessa.Camera")) for r in roots):
        content.fault("the level scene needs a camera tagged MainCamera")
    if player:
        for field in ("characterVirtualCamera", "winVirtualCamera"):
            ref = player.get(field) or {}
            if ref.get("ref", "").split("/")[0] not in names:
                content.fault("the player racer's %s names no object of the level scene" % field)
    if not manager:
        return
    ai = content.load(manager.get("aiCharacterPrefab"), "the level manager's computer-rider template", "template")
    if ai is not None and not any(components(ai, "AICharacterController")):
        content.fault("the computer-rider template carries no AICharacterController")

    roster = []
    for address in manager.get("canBeSelectedAiCharacterArray", []):
        entry = content.load(address, "the roster")
        if entry is not None:
            roster.append((address, entry))
    missions = {}
    mission_list = content.load(manager.get("missionListDetails"), "the level manager's mission list") or {}
    for address in mission_list.get("missionDetails", []):
        m = content.load(address, "the mission list")
        if m is None:
            continue
        if m.get("MissionId") in missions:
            content.fault("mission id %s appears twice" % m.get("MissionId"))
        missions[m.get("MissionId")] = m

    levels = (content.load(LEVEL_LIST, "the level list") or {}).get("scenesResources", [])
    grades_wanted = set()
    for n in range(1, len(levels) + 1):
        mid = n % 101 + 1
        m = missions.get(mid)
        if m is None:
            content.fault("level %d has no mission %d" % (n, mid))
            continue
        for field in ("FirstReward", "SecondReward", "ThirdAndLaterReward"):
            if not m.get(field):
                content.fault("mission %d has no %s" % (mid, field))
        riders = 0
        for row in m.get("MissionAiCarConfigs", []):
            grade, count = row.get("aiCarDegree"), row.get("aiCarValue", 0)
            if grade not in GRADES or not isinstance(count, int) or count < 0:
                content.fault("mission %d asks for %s riders of grade %s" % (mid, count, grade))
                continue
            riders += count
            if count:
                grades_wanted.add(grade)
        if riders > len(roster):
            content.fault("mission %d asks for %d computer riders; the roster holds %d" % (mid, riders, len(roster)))

    for address, entry in roster:
        if not entry.get("bornPositionArray"):
            content.fault("%s has no start points" % address)
        riders = entry.get("characterDetailsList", [])
        if not riders:
            content.fault("%s has no riders" % address)
        for r in riders:
            content.load(r, address)
        grades = set()
        for moto_address in entry.get("vehicleDetailsSoList", []):
            moto = content.load(moto_address, address)
            if not moto:
                continue
            tuning = content.load(moto.get("aiVehicleDetails"), moto_address + "'s computer-rider tuning")
            if tuning:
                grades.add(tuning.get("aiCarDegree"))
        for g in sorted(grades_wanted - grades):
            content.fault("%s has no motorcycle of grade %s, which a mission asks for" % (address, GRADES[g]))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    ap.add_argument("--pack")
    args = ap.parse_args()
    shipped = Content([os.path.abspath(args.assets)])
    if args.pack:
        shipped_scene = shipped.load(LEVEL_SCENE, "the shipped level scene", "scene")
        content = Content([os.path.abspath(args.assets), os.path.abspath(args.pack)])
        content.faults += shipped.faults
        check(content, scene_roots(content, shipped_scene or {}))
    else:
        content = shipped
        check(content, scene_roots(content, None))
    for f in content.faults:
        print(f)
    print("%d fault%s" % (len(content.faults), "" if len(content.faults) == 1 else "s"))
    return 1 if content.faults else 0


if __name__ == "__main__":
    sys.exit(main())

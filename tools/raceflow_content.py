#!/usr/bin/env python3
"""Race-flow content: the mission list (one mission per id 1..101), the computer-rider roster, the
computer-rider template, and the race objects of the level scene (level manager with its hubs,
route handler, the player's racer, touch input). Run after track_content.py, which writes the
level scene; this adds its objects to the shipped scene (the race harness adds them to a content
pack's scene when it plays one).

  raceflow_content.py                the shipped content (assets/)
  raceflow_content.py --pack DIR     the test pack (tests/fixtures/racing/tracks/): two missions (those
                                     of its two levels), two roster entries and the race objects of its
                                     level scene, the level manager drawing from those two; run after
                                     track_content.py --pack
"""
import argparse
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")
SO = "Project_Assets/FetchableBundleRes/ScriptObjectAssets"
MISSIONS = SO + "/Missions"
ROSTER = SO + "/AICharacters"
AI_TEMPLATE = "Project_Assets/FetchableBundleRes/Prefabs/Characters/AICharacter.prefab"
MOTOS = [f"Assets/{SO}/Vehicle/Moto_{i:02d}.asset" for i in range(1, 9)]
RIDERS = [f"Assets/{SO}/Characters/Rider_{i:02d}.asset" for i in range(1, 7)]
ROSTER_SIZE = 5

# Grades: S 1, A 2, B 3, C 4. Early missions meet slower riders; each fifth one adds an S rider.
def mission(mid):
    tier = min(3, (mid - 1) // 25)
    rows = [[(4, 2), (3, 1)], [(3, 2), (2, 1)], [(2, 2), (3, 1), (4, 1)], [(1, 1), (2, 2), (3, 1)]][tier]
    if mid % 5 == 0 and tier < 3:
        rows = rows + [(1, 1)]
    rows = [r for r in rows][:4]
    while sum(v for _, v in rows) > ROSTER_SIZE:
        rows[-1] = (rows[-1][0], rows[-1][1] - 1)
        rows = [r for r in rows if r[1] > 0]
    base = 200 + 10 * (mid - 1)
    return {
        "type": "MissionDetailsSO",
        "MissionId": mid,
        "FirstReward": [{"rewardType": 0, "rewardValue": base}],
        "SecondReward": [{"rewardType": 0, "rewardValue": base * 6 // 10}],
        "ThirdAndLaterReward": [{"rewardType": 0, "rewardValue": base * 3 // 10}],
        "MissionAiCarConfigs": [{"aiCarDegree": g, "aiCarValue": v} for g, v in rows],
    }


def roster(i):
    lanes = [-3.0, -1.0, 1.0, 3.0]
    return {
        "type": "AICharacterDetailsSO",
        "bornPositionArray": [[lanes[(i + k) % 4], 0, 14 + 4 * ((i + k) % 3)] for k in range(3)],
        "horizontalSpeed": 1.5 + 0.25 * i,
        "horizontalMoveTime": 1.5,
        "horizontalMoveInterval": 3.0,
        "characterDetailsList": [RIDERS[(i + k) % len(RIDERS)] for k in range(2)],
        "vehicleDetailsSoList": MOTOS,
    }


def ai_template():
    return {
        "name": "AICharacter",
        "tag": "AICar",
        "layer": 10,
        "components": [
            {"type": "vessa.Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "vessa.BoxCollider", "isTrigger": True, "size": [1.2, 1.8, 3.0]},
            {"type": "vessa.SplineFollower"},
            {"type": "Ferno.Harrowdale.BaseCharacterMovingX"},
            {"type": "AICharacterController"},
        ],
    }


def race_roots():
    return [
        {"name": "InputHandler", "components": [
            {"type": "General_Framework.InputModule.Events.InputTouchBeginEvent"},
            {"type": "General_Framework.InputModule.Events.InputTouchMoveEvent"},
            {"type": "General_Framework.InputModule.Events.InputTouchReleaseEvent"},
            {"type": "General_Framework.InputModule.Events.InputAxisMoveEvent"},
            {"type": "InputHandler"}]},
        {"name": "MainCharacter", "tag": "Player", "layer": 11, "components": [
            {"type": "vessa.Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "vessa.BoxCollider", "isTrigger": True, "size": [1.2, 1.8, 3.0]},
            {"type": "vessa.SplineFollower"},
            {"type": "Ferno.Harrowdale.BaseCharacterMovingX"},
            {"type": "MainCharacterController",
             "currentCharacterDetails": f"Assets/{SO}/Characters/CurrentCharacterDetails.asset",
             "characterVirtualCamera": {"ref": "CharacterVirtualCamera", "type": "vessa.VirtualCamera"},
             "winVirtualCamera": {"ref": "WinVirtualCamera", "type": "vessa.VirtualCamera"},
             "shieldObj": {"ref": "MainCharacter/Shield"},
             "speedLines": {"ref": "MainCharacter/SpeedLines", "type": "SpeedLines"}}],
         "children": [
            # Shown while a shield is up: a ring of sparks around the rider.
            {"name": "Shield", "active": False, "position": [0, 1.0, 0], "components": [
                {"type": "vessa.ParticleSystem", "loop": True, "playOnAwake": True}]},
            # Shown while a belt or nitro boost runs: streaks ahead of the camera.
            {"name": "SpeedLines", "active": False, "position": [0, 1.6, 3.0], "components": [
                {"type": "SpeedLines"},
                {"type": "vessa.ParticleSystem", "loop": True, "playOnAwake": True}]}]},
        # The camera that draws the race, driven by the live one of the two virtual cameras below:
        # behind the rider while it rides, in front of it after the finish.
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -7], "components": [
            {"type": "vessa.Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 600,
             "backgroundColor": [0.55, 0.75, 0.95, 1]}]},
        {"name": "CharacterVirtualCamera", "components": [
            {"type": "vessa.VirtualCamera", "priority": 0, "followOffset": [0, 4.2, -8.0], "lookAtOffset": [0, 0, 4],
             "positionDamping": [0.3, 0.3, 0.08], "rotationDamping": 0.15, "fieldOfView": 60}]},
        {"name": "WinVirtualCamera", "components": [
            {"type": "vessa.VirtualCamera", "priority": 0, "followOffset": [2.5, 1.8, 6.0], "lookAtOffset": [0, 1, 0],
             "positionDamping": [0.6, 0.6, 0.6], "rotationDamping": 0.4, "fieldOfView": 50}]},
        {"name": "RouteHandler", "components": [
            {"type": "RouteGeneratedEvent"},
            {"type": "RouteHandler"},
            {"type": "RouteGenerated"}]},
        {"name": "LevelManager", "components": [
            {"type": "LevelGenerateEvent"},
            {"type": "LaunchLevelEvent"},
            {"type": "LevelManager",
             "aiCharacterPrefab": "Assets/" + AI_TEMPLATE,
             "canBeSelectedAiCharacterArray": [f"Assets/{ROSTER}/AIRoster_{i:02d}.asset"
                                               for i in range(1, ROSTER_SIZE + 1)],
             "missionListDetails": f"Assets/{MISSIONS}/MissionList.asset",
             "routeHandler": {"ref": "RouteHandler", "type": "RouteHandler"},
             "mainCharacterController": {"ref": "MainCharacter", "type": "MainCharacterController"}},
            {"type": "LevelGenerate"},
            {"type": "LaunchLevel"}]},
    ]


def write(root, rel, obj):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write("\n")


def patch_scene(root, rel):
    path = os.path.join(root, rel)
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    mine = {r["name"] for r in race_roots()}
    scene["roots"] = [r for r in scene["roots"] if r["name"] not in mine] + race_roots()
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")


def pack_mission(mid):
    m = mission(mid)
    # Levels 1 and 2 of the pack: missions 2 and 3, as many riders as the two roster entries.
    m["MissionAiCarConfigs"] = [{"aiCarDegree": 4, "aiCarValue": 1}, {"aiCarDegree": 3, "aiCarValue": 1}] \
        if mid == 2 else [{"aiCarDegree": 4, "aiCarValue": 2}]
    return m


def write_missions_and_roster(root, missions, roster_ids, extra=None):
    """Each mission, the mission list in the given order and the roster entries, entered in the
    folder's catalog with the `extra` entries."""
    entries = dict(extra or {})
    for m in missions:
        rel = f"{MISSIONS}/Mission_{m['MissionId']:03d}.asset"
        write(root, rel + ".json", m)
        entries["Assets/" + rel] = {"file": rel + ".json", "kind": "data"}
    write(root, f"{MISSIONS}/MissionList.asset.json", {
        "type": "Project_Assets.Scripts.Missions.MissionListDetailsSO",
        "missionDetails": [f"Assets/{MISSIONS}/Mission_{m['MissionId']:03d}.asset" for m in missions]})
    entries[f"Assets/{MISSIONS}/MissionList.asset"] = {"file": f"{MISSIONS}/MissionList.asset.json", "kind": "data"}
    for i in roster_ids:
        rel = f"{ROSTER}/AIRoster_{i:02d}.asset"
        write(root, rel + ".json", roster(i))
        entries["Assets/" + rel] = {"file": rel + ".json", "kind": "data"}
    cat_path = os.path.join(root, "catalog.json")
    with open(cat_path, encoding="utf-8") as f:
        catalog = json.load(f)
    catalog["addresses"].update(entries)
    write_catalog(cat_path, catalog)


def write_pack(root):
    """The pack's own missions and roster, with the race objects of its scene drawing from them."""
    write_missions_and_roster(root, [pack_mission(2), pack_mission(3)], (1, 2))
    roots = race_roots()
    for r in roots:
        for c in r["components"]:
            if c["type"] == "LevelManager":
                c["canBeSelectedAiCharacterArray"] = [f"Assets/{ROSTER}/AIRoster_{i:02d}.asset" for i in (1, 2)]
    path = os.path.join(root, "Project_Assets/Scenes/Level.vessa.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    mine = {r["name"] for r in roots}
    scene["roots"] = [r for r in scene["roots"] if r["name"] not in mine] + roots
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("{\"name\": \"Level\", \"roots\": [\n")
        f.write(",\n".join(" " + json.dumps(n, ensure_ascii=False) for n in scene["roots"]))
        f.write("]}\n")


def write_catalog(cat_path, catalog):
    catalog["addresses"] = dict(sorted(catalog["addresses"].items()))
    with open(cat_path, "w", encoding="utf-8") as f:
        f.write("{\n  \"addresses\": {\n")
        items = [f"    {json.dumps(k, ensure_ascii=False)}: {json.dumps(v, ensure_ascii=False)}"
                 for k, v in catalog["addresses"].items()]
        f.write(",\n".join(items))
        f.write("\n  }")
        for k, v in catalog.items():
            if k != "addresses":
                inner = ",\n".join(f"    {json.dumps(a, ensure_ascii=False)}: {json.dumps(b, ensure_ascii=False)}"
                                   for a, b in v.items())
                f.write(f",\n  {json.dumps(k)}: {{\n{inner}\n  }}")
        f.write("\n}\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pack", help="write the test pack's missions and roster into this folder")
    args = ap.parse_args()
    if args.pack:
        write_pack(os.path.abspath(args.pack))
        return
    write(ASSETS, AI_TEMPLATE + ".json", ai_template())
    write_missions_and_roster(ASSETS, [mission(mid) for mid in range(1, 102)], range(1, ROSTER_SIZE + 1),
                              {"Assets/" + AI_TEMPLATE: {"file": AI_TEMPLATE + ".json", "kind": "template"}})
    patch_scene(ASSETS, "Project_Assets/Scenes/Level.vessa")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Racing content generator: motorcycles, riders and the racing tuning.

Writes, from the tables below, every motorcycle's data asset, computer-rider tuning, body and
model templates, every rider's data asset and template, the two lists, the player's fallback
asset, the tuning asset, the rider and motorcycle animator controllers, the rows of the sheets
Motorcycle and Driver, and their entries in assets/catalog.json (other entries are kept).

  racing_content.py [--assets DIR]

Run it after changing a number here and commit its output.
"""
import argparse
import csv
import io
import json
import os

ROOT = "Assets/Project_Assets/FetchableBundleRes"
SO = ROOT + "/ScriptObjectAssets"
PREFABS = ROOT + "/Prefabs"
ANIM = ROOT + "/Animators"

# id, name, unlock, unlock cost, upgrade price, max level, handling (base, inc, max),
# top speed (base, inc, max), acceleration (base, inc, max), nitro boost, brake, grade, AI shares
# (top speed, acceleration, route percent of the change, new top speed).
# Top speeds straddle the contact speed 60: the first two start below it and reach it by upgrades.
MOTOS = [
    (1, "Sparrow", "Coin", 0, 120, 10, (200, 40, 600), (52, 3, 82), (12, 1, 22), 20.0, 60, "C", (0.85, 0.85, 0.80, 0.90)),
    (2, "Kestrel", "Coin", 1200, 150, 10, (260, 40, 660), (56, 3, 86), (13, 1, 23), 22.0, 62, "C", (0.90, 0.90, 0.80, 0.95)),
    (3, "Viper", "Video", 3, 180, 10, (320, 40, 720), (62, 3, 92), (14, 1, 24), 24.0, 64, "B", (0.92, 0.92, 0.75, 1.00)),
    (4, "Falcon", "Coin", 2500, 210, 10, (380, 40, 780), (66, 3, 96), (15, 1, 25), 25.0, 66, "B", (0.95, 0.95, 0.75, 1.00)),
    (5, "Mamba", "Coin", 4000, 250, 10, (440, 40, 840), (70, 3, 100), (16, 1, 26), 27.0, 68, "A", (0.98, 0.98, 0.70, 1.05)),
    (6, "Raptor", "Video", 6, 290, 10, (500, 40, 900), (75, 3, 105), (17, 1, 27), 29.0, 70, "A", (1.00, 1.00, 0.70, 1.05)),
    (7, "Tempest", "Coin", 6500, 340, 10, (560, 40, 960), (80, 3, 110), (18, 1, 28), 31.0, 72, "S", (1.02, 1.02, 0.65, 1.10)),
    (8, "Phantom", "Coin", 9000, 400, 10, (620, 38, 1000), (88, 3, 118), (19, 1, 29), 34.0, 75, "S", (1.05, 1.05, 0.65, 1.10)),
]
GRADES = {"None": 0, "S": 1, "A": 2, "B": 3, "C": 4}

# id, name, unlock, unlock cost, first listed motorcycle.
RIDERS = [
    (1, "Ace", "Coin", 0, 1),
    (2, "Blaze", "Coin", 800, 2),
    (3, "Comet", "Video", 3, 3),
    (4, "Dash", "Coin", 1500, 4),
    (5, "Echo", "Coin", 2500, 5),
    (6, "Flint", "Video", 5, 7),
]

TUNING = {
    "type": "GlobalConfigSO", "isDev": False, "roadWidth": 10,
    "allAiCarSlowerThreshold_PlayerToLastAiCarDisPercent": 0.30000001192092896,
    "allAiCarMaxSpeed_ToPlayerMaxSpeedPercent": 0.5, "allAiCarAcceleration_ToPlayerAccelerationPercent": 0.6,
    "allAiCarRecoverThreshold_PlayerToLastAiCarDisPercent": 0.30000001192092896,
    "AorSAiCar_SpeedUpThreshold_ToPlayerPercent": 0.20000000298023224, "AorSAiCar_SpeedUpPercent": 1.3,
    "acceleratePropDuration": 3, "extraAccelerateProp": 0.2, "slopeAngle": 15, "slopeHight": 2,
    "shieldValidDuration": 5, "UIShowScaleMultiple": 1.5, "waitForSecondsTobeResurrected": 2,
    "beforehandResurrectedDistance": 100,
}

RIDER_TRIGGERS = ["Trigger_Dead", "Trigger_Finish", "Trigger_DriveStart", "Trigger_DriveStart2", "Trigger_Jump",
                  "Trigger_TurnL", "Trigger_TurnR", "Trigger_Hello", "Trigger_Show", "TriggerDriving"]


def rider_controller():
    def to(state, *conds, duration=0.1):
        return {"to": state, "duration": duration, "conditions": list(conds)}

    def trig(name):
        return {"parameter": name, "mode": "If"}

    def jump(n):
        return {"parameter": "Jump_ID", "mode": "Equals", "threshold": n}

    back = [to("Anim_Drive", duration=0.15)]
    states = [
        {"name": "Anim_Idle", "length": 1, "transitions": [to("Anim_Drive", trig("TriggerDriving"))]},
        {"name": "Anim_Drive", "length": 1, "loop": True, "transitions": []},
        {"name": "Anim_TurnL_01", "length": 0.4, "loop": False, "transitions": [dict(back[0], hasExitTime=True)]},
        {"name": "Anim_TurnR_01", "length": 0.4, "loop": False, "transitions": [dict(back[0], hasExitTime=True)]},
        {"name": "Anim_Jump_01", "length": 0.8, "loop": False, "transitions": [dict(back[0], hasExitTime=True)]},
    ]
    for n in (3, 4, 5, 6):
        states.append({"name": "Anim_Jump_0%d" % n, "length": 0.6, "loop": False,
                       "transitions": [dict(back[0], hasExitTime=True)]})
    states += [
        {"name": "Anim_Dead", "length": 1.2, "loop": False,
         "transitions": [to("Anim_Drive", trig("TriggerDriving"), {"parameter": "NoDead", "mode": "If"})]},
        {"name": "Anim_Finish", "length": 1, "loop": True, "transitions": []},
    ]
    any_state = [
        to("Anim_Dead", trig("Trigger_Dead")),
        to("Anim_Finish", trig("Trigger_Finish")),
        to("Anim_TurnL_01", trig("Trigger_TurnL")),
        to("Anim_TurnR_01", trig("Trigger_TurnR")),
        to("Anim_Jump_01", trig("Trigger_Jump"), jump(1)),
    ] + [to("Anim_Jump_0%d" % n, trig("Trigger_Jump"), jump(n)) for n in (3, 4, 5, 6)]
    params = [{"name": n, "type": "Trigger"} for n in RIDER_TRIGGERS]
    params += [{"name": "Jump_ID", "type": "Int"}, {"name": "NoDead", "type": "Bool", "default": True}]
    return {"parameters": params, "defaultState": "Anim_Idle", "states": states, "anyState": any_state}


def moto_controller():
    return {"parameters": [{"name": n, "type": "Trigger"} for n in ("Moto_Forward", "Moto_RightMove", "Moto_LeftMove")],
            "defaultState": "Moto_Idle",
            "states": [{"name": "Moto_Idle", "transitions": [
                {"to": "Moto_Drive", "duration": 0.1, "conditions": [{"parameter": "Moto_Forward", "mode": "If"}]}]},
                       {"name": "Moto_Drive", "length": 0.5, "loop": True}]}


# Where a motorcycle body holds its rider. The art places bike and rider on one origin (the
# ground under the bike), so the rider's model sits this much below and behind the holder.
CHARACTER_HOLDER = (0, 0.85, -0.15)
ART_MESHES = "Assets/Art/Meshes"
VERTEX_COLOUR = "Assets/Art/Materials/vertex_color.mat"


def art(mesh):
    return [{"type": "vessa.MeshFilter", "mesh": "%s/%s.mesh" % (ART_MESHES, mesh)},
            {"type": "vessa.MeshRenderer", "materials": [VERTEX_COLOUR]}]


def moto_body(i):
    return {"name": "MotoBody_%02d" % i,
            "components": [
                {"type": "vessa.Rigidbody", "mass": 180, "useGravity": False, "isKinematic": True},
                {"type": "Project_Assets.Scripts.Vehicle.VehicleLean", "LerpSpeed": 20},
                {"type": "vessa.Animator", "controller": ANIM + "/Moto.controller"},
                {"type": "Vehicle", "characterHolder": {"ref": "CharacterHolder"}, "modelRoot": {"ref": "ModelRoot"},
                 "sprintVFX": {"ref": "SprintVFX"}}],
            "children": [
                {"name": "ModelRoot"},
                {"name": "CharacterHolder", "position": list(CHARACTER_HOLDER)},
                {"name": "SprintVFX", "active": False, "position": [0, 0.4, -1.2],
                 "components": [{"type": "vessa.ParticleSystem", "duration": 1, "loop": True, "playOnAwake": True,
                                 "emission": {"enabled": True, "rateOverTime": 60}}]}]}


def moto_model(i, wheelbase):
    half = wheelbase / 2
    return {"name": "MotoModel_%02d" % i, "components": art("bike_%02d" % i),
            "children": [
                {"name": "Frame", "position": [0, 0.55, 0]},
                {"name": "Wheel_F", "position": [0, 0.33, half], "components": [{"type": "VehicleWheel"}]},
                {"name": "Wheel_B", "position": [0, 0.33, -half], "components": [{"type": "VehicleWheel"}]}]}


def rider_template(i):
    return {"name": "Rider_%02d" % i,
            "components": [
                {"type": "vessa.Rigidbody", "mass": 70, "useGravity": True, "isKinematic": True},
                {"type": "Character", "characterDetails": SO + "/Characters/Rider_%02d.asset" % i}],
            "children": [{"name": "Model", "position": [-c for c in CHARACTER_HOLDER], "components": [
                {"type": "vessa.Animator", "controller": ANIM + "/Rider.controller"}] + art("rider_%02d" % i)}]}


def file_of(address):
    return address[len("Assets/"):] + ".json"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    args = ap.parse_args()
    assets = os.path.abspath(args.assets)
    written = {}  # address -> (kind, document)

    def put(address, kind, doc):
        written[address] = (kind, doc)

    put(SO + "/Global/GlobalConfig.asset", "data", TUNING)
    put(ANIM + "/Rider.controller", "animator", rider_controller())
    put(ANIM + "/Moto.controller", "animator", moto_controller())
    for (i, name, unlock, cost, upgrade, maxlv, hand, top, acc, nitro, brake, grade, ai) in MOTOS:
        put(SO + "/Vehicle/AIVehicle_%02d.asset" % i, "data",
            {"type": "AIVehicleDetailsSO", "aiCarDegree": GRADES[grade], "MaxSpeedPercentage": ai[0],
             "AccelerationPercentage": ai[1], "AlterMaxSpeedDistancePercentage": ai[2], "AlterMaxSpeedPercentage": ai[3]})
        put(SO + "/Vehicle/Moto_%02d.asset" % i, "data",
            {"type": "VehicleDetailsSO", "vehicleId": i, "vehicleMaxSpeed": top[0], "vehicleAcceleration": acc[0],
             "brakeSpeed": brake, "maxGroundFriction": 10, "horizontalMoveSensitivity": 0.5, "horizontalMoveSpeed": 30,
             "startDistance": 30, "vehicleTemplatePrefab": PREFABS + "/Vehicle/MotoBody_%02d.prefab" % i,
             "vehicleModelPrefab": PREFABS + "/Vehicle/MotoModel_%02d.prefab" % i,
             "aiVehicleDetails": SO + "/Vehicle/AIVehicle_%02d.asset" % i})
        put(PREFABS + "/Vehicle/MotoBody_%02d.prefab" % i, "template", moto_body(i))
        put(PREFABS + "/Vehicle/MotoModel_%02d.prefab" % i, "template", moto_model(i, 1.35 + 0.02 * i))
    put(SO + "/Vehicle/AllMotoDetails.asset", "data",
        {"type": "AllMotoDetailsSO", "motoList": [SO + "/Vehicle/Moto_%02d.asset" % m[0] for m in MOTOS]})
    for (i, name, unlock, cost, moto) in RIDERS:
        put(SO + "/Characters/Rider_%02d.asset" % i, "data",
            {"type": "Ferno.Harrowdale.CharacterDetailsSO", "characterName": name, "characterId": i,
             "characterPrefab": PREFABS + "/Characters/Rider_%02d.prefab" % i,
             "vehicleList": [SO + "/Vehicle/Moto_%02d.asset" % moto]})
        put(PREFABS + "/Characters/Rider_%02d.prefab" % i, "template", rider_template(i))
    put(SO + "/Characters/AllCharacterDetails.asset", "data",
        {"type": "AllCharacterDetailsSO", "characterList": [SO + "/Characters/Rider_%02d.asset" % r[0] for r in RIDERS]})
    put(SO + "/Characters/CurrentCharacterDetails.asset", "data",
        {"type": "CurrentCharacterDetailsSO", "characterDetails": SO + "/Characters/Rider_01.asset",
         "vehicleDetails": SO + "/Vehicle/Moto_01.asset", "bornPosition": [0, 0, 10]})

    for address, (kind, doc) in written.items():
        path = os.path.join(assets, file_of(address))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(json.dumps(doc, ensure_ascii=False, indent=1) + "\n")

    catalog_path = os.path.join(assets, "catalog.json")
    with open(catalog_path, encoding="utf-8") as f:
        catalog = json.load(f)
    for address, (kind, _) in written.items():
        catalog["addresses"][address] = {"file": file_of(address), "kind": kind}
    catalog["addresses"] = dict(sorted(catalog["addresses"].items()))
    with open(catalog_path, "w", encoding="utf-8", newline="\n") as f:
        f.write("{\n  \"addresses\": {\n")
        f.write(",\n".join("    %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in catalog["addresses"].items()))
        f.write("\n  },\n  \"resources\": {\n")
        f.write(",\n".join("    %s: %s" % (json.dumps(k), json.dumps(v, ensure_ascii=False))
                           for k, v in catalog["resources"].items()))
        f.write("\n  }\n}\n")

    def write_csv(name, header, rows):
        out = io.StringIO()
        w = csv.writer(out, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)
        with open(os.path.join(assets, "tables", name), "w", encoding="utf-8", newline="") as f:
            f.write(out.getvalue())

    write_csv("Motorcycle.csv",
              ["Id", "Name", "Unlock", "UnlockCost", "ImgPath", "UpgradeMoney", "MaxLevel", "Handling", "HandlingInc",
               "HandlingMax", "TopSpeed", "TopSpeedInc", "TopSpeedMax", "Acceleration", "AccelerationInc",
               "AccelerationMax", "AccelerationNitrogen"],
              [(i, name, unlock, cost, "moto_icon_%02d" % i, upgrade, maxlv, hand[0], hand[1], hand[2], top[0], top[1],
                top[2], acc[0], acc[1], acc[2], nitro)
               for (i, name, unlock, cost, upgrade, maxlv, hand, top, acc, nitro, brake, grade, ai) in MOTOS])
    write_csv("Driver.csv", ["Id", "Name", "Unlock", "UnlockCost", "ImgPath"],
              [(i, name, unlock, cost, "driver_icon_%02d" % i) for (i, name, unlock, cost, moto) in RIDERS])


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Authors the game's asset groups as data assets and their catalog entries:

- the icon groups "MainIcons" and "CommonIcons" (BrindleAssetsGroup.SpriteGrouping) holding every
  sprite of our sheets by its name (see tools/sprites/make_sprites.py), and the core icon source
  "Assets/Project_Assets/FetchableBundleRes/AssetGroup/AppCoreSource.asset" naming the two;
- the sound group "Assets/GameData/AssetGroup/SoundGroup/SoundGroup.asset"
  (BrindleAssetsGroup.AudioClipGrouping): one clip per SoundName key that has a sound file.

Main icons are what the screens show of the game's things (currency, products, places,
attributes, motorcycles and riders); common icons are the interface's own pieces and the
transparent "icon_alpha0" that a failed look-up falls back to.

  python3 tools/make_asset_groups.py           # writes the assets and catalog entries
  python3 tools/make_asset_groups.py --check   # fails when they are stale
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "sprites"))

import catalog_merge  # noqa: E402
import make_sprites  # noqa: E402

ROOT = os.path.join(HERE, "..")
ASSETS = os.path.join(ROOT, "assets")
GROUP_DIR = "Project_Assets/FetchableBundleRes/AssetGroup"
CORE = "Assets/" + GROUP_DIR + "/AppCoreSource.asset"
MAIN = "Assets/" + GROUP_DIR + "/MainIcons.asset"
COMMON = "Assets/" + GROUP_DIR + "/CommonIcons.asset"
SOUNDS = "Assets/GameData/AssetGroup/SoundGroup/SoundGroup.asset"

MAIN_PREFIXES = ("icon_coin", "icon_nitro", "icon_shield", "icon_Shield", "icon_N2", "icon_gift", "icon_motorcycle",
                 "img_", "moto_icon_", "driver_icon_", "bg_")


def is_main(name):
    return name.startswith(MAIN_PREFIXES)


def group(kind, folders, keys_and_addresses):
    return {"type": "BrindleAssetsGroup." + kind, "m_Folders": folders,
            "m_Objects": [a for _, a in keys_and_addresses], "m_Paths": [k for k, _ in keys_and_addresses],
            "OnlyTopDirectory": True, "KeyUseFullPath": False, "ErrorInfo": ""}


def sound_keys():
    text = open(os.path.join(ROOT, "game", "services", "SoundName.h"), encoding="utf-8").read()
    body = re.search(r"VESSA_ENUM\(Harrowdale::SoundName, \"Harrowdale.SoundName\",\s*\((.*?)\)\)", text, re.S).group(1)
    return [k.strip() for k in body.split(",")]


def documents(catalog):
    names = sorted(make_sprites.sprite_names(ASSETS))
    sprite = lambda n: make_sprites.ADDRESS_PREFIX + n + ".png"  # noqa: E731
    folders = ["Assets/" + make_sprites.SPRITE_DIR]
    sounds = []
    for key in sound_keys():
        for ext in (".wav", ".ogg"):
            if "Assets/Audio/" + key + ext in catalog["addresses"]:
                sounds.append((key, "Assets/Audio/" + key + ext))
                break
    return {
        MAIN: group("SpriteGrouping", folders, [(n, sprite(n)) for n in names if is_main(n)]),
        COMMON: group("SpriteGrouping", folders, [(n, sprite(n)) for n in names if not is_main(n)]),
        CORE: {"type": "Harrowdale.AppCoreSource", "MainIcons": MAIN, "CommonIcons": COMMON},
        SOUNDS: group("AudioClipGrouping", ["Assets/Audio"], sounds),
    }


def file_of(address):
    return address[len("Assets/"):] + ".json"


def main():
    path = os.path.join(ASSETS, "catalog.json")
    with open(path, encoding="utf-8") as f:
        catalog = json.load(f)
    docs = documents(catalog)
    stale = []
    for address, doc in docs.items():
        text = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
        target = os.path.join(ASSETS, file_of(address))
        if "--check" in sys.argv:
            if not os.path.exists(target) or open(target, encoding="utf-8").read() != text:
                stale.append(address)
            if catalog["addresses"].get(address) != {"file": file_of(address), "kind": "data"}:
                stale.append(address + " (catalog)")
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        catalog["addresses"][address] = {"file": file_of(address), "kind": "data"}
    if stale:
        print("stale asset groups (run tools/make_asset_groups.py): " + ", ".join(stale))
        return 1
    if "--check" not in sys.argv:
        catalog_merge.write(catalog, path)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Draws every icon and UI picture of the game and packs them into the UI atlas.

Writes assets/Project_Assets/FetchableBundleRes/Sprites/UIAtlas_<n>.png, the sheet
UIAtlas.sheet.json (per sprite: page, rectangle from the page's bottom-left, nine-slice border
left/bottom/right/top, pixels per unit) and one catalog entry of kind "sprite" per picture at
"Assets/Project_Assets/FetchableBundleRes/Sprites/<name>.png". The motorcycle and rider pictures
(moto_icon_NN, driver_icon_NN) are rendered from their 3D models by tools/sprites/render_portraits.sh
into Portraits.sheet.json beside it; their catalog entries are written here too.

  python3 tools/sprites/make_sprites.py            # writes the atlas, sheet and catalog entries
  python3 tools/sprites/make_sprites.py --check    # fails when the committed output is stale

Sprites for screen authors (address: Assets/Project_Assets/FetchableBundleRes/Sprites/<name>.png;
set an Image's "m_Sprite" to the address, "m_Type" 1 (sliced) for the nine-slice ones):

  nine-slice: panel_navy (dark navy #1E2A44 at 90 %, 24 px corners), panel_card (lighter card
    inside a panel), panel_dim (full-screen dimmer), btn_primary (orange), btn_secondary (blue),
    btn_green, btn_disabled (grey), bar_back (progress bar groove), bg_money, bg_nitro, bg_shield,
    bg_gift (store card backgrounds)
  fill bars (Image type 3, horizontal): bar_fill (gold), bar_fill_cyan, bar_fill_green;
    gauge_back + gauge_fill (radial 360 speed gauge)
  buttons/discs: btn_round_blue, btn_round_orange, btn_round_navy (128 discs for icon buttons)
  currency: icon_coin, icon_nitro, icon_shield, icon_N2, icon_Shield, img_SpeedShow,
    img_ShieldShow, img_Nitrogen01 (HUD nitro, owned), img_Nitrogen02 (HUD nitro, none)
  products: icon_coins_1..icon_coins_4, icon_nitro_1, icon_nitro_2, icon_shield_1,
    icon_shield_2, icon_gift_starter, icon_motorcycle
  places: img_rank01, img_rank02, img_rank03
  attributes: img_MaxSpeed, img_Acceleration, img_Handling
  marks: red_dot, icon_lock, icon_video, icon_close, icon_arrow, icon_back, toggle_on, toggle_off,
    img_finger, img_bought (green tick badge), img_flag (crossed finish flags, 256x128),
    img_light (gold ray burst to turn behind a badge), img_spinner (loading ring, turns clockwise),
    icon_wifi, icon_wifi_ok, icon_wifi_off (network: connecting, connected, no connection)
  menu: icon_settings, icon_garage, icon_store, icon_tasks, icon_signin, icon_sound_on,
    icon_sound_off, icon_vibration_on, icon_vibration_off, icon_language, icon_policy
  splash: splash_bg (360x640, stretch to the screen), splash_logo
  icon_alpha0: the transparent placeholder
  moto_icon_01..08, driver_icon_01..06: motorcycle and rider pictures (Portraits sheet)

Text over the race: a "vessa.Inkline" takes "m_FontStyle" 1 (bold; a <b> tag does the same for a
run), "m_OutlineWidth" (canvas units, 2-3 reads well) with "m_OutlineColor", and "m_ShadowOffset"
(e.g. [3, -3]) with "m_ShadowColor".
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, ".."))

import icons as I  # noqa: E402
from raster import Picture, write_png  # noqa: E402

SPRITE_DIR = "Project_Assets/FetchableBundleRes/Sprites"
ADDRESS_PREFIX = "Assets/Project_Assets/FetchableBundleRes/Sprites/"
SHEET = "UIAtlas.sheet.json"
PORTRAITS = "Portraits.sheet.json"
PAGE = 2048
PAD = 4


class Spec:
    def __init__(self, name, size, draw, design=128, border=None):
        self.name = name
        self.w, self.h = size if isinstance(size, tuple) else (size, size)
        self.draw = draw
        self.design = design  # design units across the width; None draws 1:1 in pixels
        self.border = border  # left, bottom, right, top in pixels


def specs():
    out = []
    add = lambda *a, **k: out.append(Spec(*a, **k))  # noqa: E731
    # Stretchable pieces, drawn in pixels.
    add("panel_navy", 96, I.panel(I.NAVY, 0.9, edge=(1, 1, 1, 0.10)), None, (32, 32, 32, 32))
    add("panel_card", 96, I.panel(I.shade(I.NAVY, 0.18), 0.95, radius=18, edge=(1, 1, 1, 0.12)), None, (28, 28, 28, 28))
    add("panel_dim", 16, I.panel((0.02, 0.03, 0.06, 1), 0.7, radius=0), None, (4, 4, 4, 4))
    for name, color in (("btn_primary", I.ORANGE), ("btn_secondary", I.BLUE), ("btn_green", I.GREEN),
                        ("btn_disabled", I.GREY)):
        add(name, (128, 104), I.button(color), None, (30, 38, 30, 30))
    add("bar_back", (128, 32), I.bar(None, back=True), None, (16, 15, 16, 15))
    add("bar_fill", (256, 32), I.bar(I.GOLD), None)
    add("bar_fill_cyan", (256, 32), I.bar(I.CYAN), None)
    add("bar_fill_green", (256, 32), I.bar(I.GREEN), None)
    for name, color in (("bg_money", I.GOLD), ("bg_nitro", I.CYAN), ("bg_shield", I.GREEN), ("bg_gift", I.PURPLE)):
        add(name, 128, I.card_bg(color), None, (32, 32, 32, 32))
    add("gauge_back", 256, I.gauge(True))
    add("gauge_fill", 256, I.gauge(False))
    for name, color in (("btn_round_blue", I.BLUE), ("btn_round_orange", I.ORANGE), ("btn_round_navy", I.shade(I.NAVY, 0.2))):
        add(name, 128, I.round_button(color))
    # Currency and props.
    add("icon_coin", 128, I.icon_coin)
    add("icon_nitro", 128, I.icon_nitro)
    add("icon_shield", 128, I.icon_shield)
    add("icon_N2", 128, I.icon_N2)
    add("icon_Shield", 128, I.icon_shield_pack(1))
    add("img_SpeedShow", 192, I.img_SpeedShow)
    add("img_ShieldShow", 192, I.img_ShieldShow)
    add("img_Nitrogen01", 128, I.hud_nitro(True))
    add("img_Nitrogen02", 128, I.hud_nitro(False))
    add("icon_coins_1", 128, I.coin_pack([(46, 74, 34), (82, 56, 34)]))
    add("icon_coins_2", 128, I.coin_pack([(34, 80, 28), (94, 80, 28), (64, 48, 34)]))
    add("icon_coins_3", 128, I.coin_pack([(28, 92, 24), (64, 96, 24), (100, 92, 24), (44, 58, 26), (84, 58, 26), (64, 28, 24)]))
    add("icon_coins_4", 128, I.coin_pack([(22, 100, 20), (52, 104, 20), (82, 104, 20), (108, 98, 18), (36, 72, 22),
                                          (68, 74, 22), (98, 70, 20), (52, 44, 22), (84, 42, 22), (68, 18, 16)]))
    add("icon_nitro_1", 128, I.icon_nitro_pack(1))
    add("icon_nitro_2", 128, I.icon_nitro_pack(3))
    add("icon_shield_1", 128, I.icon_shield_pack(1))
    add("icon_shield_2", 128, I.icon_shield_pack(3))
    add("icon_gift_starter", 128, I.icon_gift)
    add("icon_motorcycle", 128, I.icon_motorcycle)
    for place in (1, 2, 3):
        add("img_rank0%d" % place, 128, I.rank_badge(place))
    add("img_MaxSpeed", 96, I.img_MaxSpeed)
    add("img_Acceleration", 96, I.img_Acceleration)
    add("img_Handling", 96, I.img_Handling)
    add("red_dot", 32, I.red_dot)
    add("icon_lock", 96, I.icon_lock)
    add("icon_video", 96, I.icon_video)
    add("icon_close", 96, I.icon_close)
    add("icon_arrow", 64, I.icon_arrow)
    add("icon_back", 64, I.icon_back)
    add("toggle_on", (128, 64), I.toggle(True))
    add("toggle_off", (128, 64), I.toggle(False))
    add("img_finger", 128, I.img_finger)
    add("img_bought", 128, I.img_bought)
    add("img_flag", (256, 128), I.img_flag, 256)
    add("img_light", 256, I.img_light)
    add("img_spinner", 128, I.img_spinner)
    add("icon_wifi", 128, I.wifi(I.CYAN))
    add("icon_wifi_ok", 128, I.wifi(I.GREEN, "ok"))
    add("icon_wifi_off", 128, I.wifi(I.GREY, "off"))
    add("icon_settings", 96, I.icon_settings)
    add("icon_garage", 96, I.icon_garage)
    add("icon_store", 96, I.icon_store)
    add("icon_tasks", 96, I.icon_tasks)
    add("icon_signin", 96, I.icon_signin)
    add("icon_sound_on", 96, lambda c: I.speaker(c, False))
    add("icon_sound_off", 96, lambda c: I.speaker(c, True))
    add("icon_vibration_on", 96, lambda c: I.phone(c, False))
    add("icon_vibration_off", 96, lambda c: I.phone(c, True))
    add("icon_language", 96, I.icon_language)
    add("icon_policy", 96, I.icon_policy)
    add("splash_bg", (360, 640), I.splash_bg, None)
    add("splash_logo", (800, 320), I.splash_logo, None)
    add("icon_alpha0", 4, lambda c: None, None)
    return out


def draw(spec):
    pic = Picture(spec.w, spec.h)
    k = 1.0 if spec.design is None else spec.w / spec.design
    spec.draw(I.Ctx(pic, k))
    return pic


def pack(sizes):
    """Shelf packing, tallest first: [(page, x, y)] per input (top-left origin)."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    places = [None] * len(sizes)
    page, x, y, shelf = 0, 0, 0, 0
    for i in order:
        w, h = sizes[i][0] + 2 * PAD, sizes[i][1] + 2 * PAD
        if x + w > PAGE:
            x, y, shelf = 0, y + shelf, 0
        if y + h > PAGE:
            page, x, y, shelf = page + 1, 0, 0, 0
        places[i] = (page, x + PAD, y + PAD)
        x += w
        shelf = max(shelf, h)
    return places


def build(out_dir):
    """Writes the pages and the sheet; returns {file name: bytes} of everything written."""
    sp = specs()
    pics = [draw(s) for s in sp]
    places = pack([(s.w, s.h) for s in sp])
    pages = max(p[0] for p in places) + 1
    heights = [0] * pages
    for s, (pg, x, y) in zip(sp, places):
        heights[pg] = max(heights[pg], y + s.h + PAD)
    buffers = [bytearray(PAGE * h * 4) for h in heights]
    sheet = {"pages": ["UIAtlas_%d.png" % i for i in range(pages)], "sprites": {}}
    for s, pic, (pg, x, y) in zip(sp, pics, places):
        buf, ph = buffers[pg], heights[pg]
        data = pic.rgba_bytes()
        # The picture, with its edge pixels repeated into the padding so filtering never bleeds.
        for yy in range(-PAD, s.h + PAD):
            sy = min(max(yy, 0), s.h - 1)
            for xx in range(-PAD, s.w + PAD):
                sx = min(max(xx, 0), s.w - 1)
                j = (sy * s.w + sx) * 4
                i = ((y + yy) * PAGE + x + xx) * 4
                buf[i:i + 4] = data[j:j + 4]
        entry = {"page": pg, "rect": [x, ph - (y + s.h), s.w, s.h]}
        if s.border:
            entry["border"] = list(s.border)
        sheet["sprites"][s.name] = entry
    files = {}
    for i, (buf, h) in enumerate(zip(buffers, heights)):
        path = os.path.join(out_dir, "UIAtlas_%d.png" % i)
        write_png(path, PAGE, h, bytes(buf))
        files[os.path.basename(path)] = open(path, "rb").read()
    text = json.dumps(sheet, indent=1, sort_keys=False) + "\n"
    with open(os.path.join(out_dir, SHEET), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    files[SHEET] = text.encode()
    return files


def sprite_names(assets_root):
    """Every sprite name of our sheets: the UI atlas and, when rendered, the portraits."""
    names = {}
    for sheet in (SHEET, PORTRAITS):
        path = os.path.join(assets_root, SPRITE_DIR, sheet)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            for name in json.load(f)["sprites"]:
                names[name] = SPRITE_DIR + "/" + sheet
    return names


def catalog_entries(assets_root):
    return {ADDRESS_PREFIX + name + ".png": {"file": sheet, "kind": "sprite"} for name, sheet in sorted(sprite_names(assets_root).items())}


def main():
    root = os.path.join(HERE, "..", "..", "assets")
    out_dir = os.path.join(root, SPRITE_DIR)
    if "--check" in sys.argv:
        import tempfile
        with tempfile.TemporaryDirectory() as tmp:
            fresh = build(tmp)
        stale = [n for n, data in fresh.items()
                 if not os.path.exists(os.path.join(out_dir, n)) or open(os.path.join(out_dir, n), "rb").read() != data]
        if stale:
            print("stale sprite output (run tools/sprites/make_sprites.py): " + ", ".join(stale))
            return 1
        return 0
    os.makedirs(out_dir, exist_ok=True)
    build(out_dir)
    write_catalog(root)
    return 0


def write_catalog(root):
    """Replaces our sprite entries in the catalog, keeping it one entry a line, sorted."""
    import catalog_merge
    path = os.path.join(root, "catalog.json")
    with open(path, encoding="utf-8") as f:
        catalog = json.load(f)
    addresses = {a: e for a, e in catalog.get("addresses", {}).items() if not a.startswith(ADDRESS_PREFIX)}
    addresses.update(catalog_entries(root))
    catalog["addresses"] = addresses
    catalog_merge.write(catalog, path)


if __name__ == "__main__":
    sys.exit(main())

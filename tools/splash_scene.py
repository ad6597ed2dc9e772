#!/usr/bin/env python3
"""Writes the first scene, assets/Project_Assets/Scenes/Splash.vessa: the start-up driver with the
splash screen under it (laid out at 1080x1920, the splash's design size), GameStartIn and the task
manager. Run it after changing the layout below; tests check the written file is current.

    python3 tools/splash_scene.py [--check]
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "Project_Assets", "Scenes", "Splash.vessa")

BG_TINT = [0.42, 0.46, 0.62, 1.0]  # darkens the picture so white text reads over it
WHITE = [1, 1, 1, 1]
ITEMS = 10                              # progress items of the bar
BAR_W, BAR_H, BAR_Y = 840, 44, -560


def rect(pos=(0, 0), size=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {"type": "vessa.RectTransform", "m_AnchoredPosition": list(pos), "m_SizeDelta": list(size),
            "m_AnchorMin": list(amin), "m_AnchorMax": list(amax)}


SPRITES = "Assets/Project_Assets/FetchableBundleRes/Sprites/"


def image(color, sprite=None, sliced=False, aspect=False):
    c = {"type": "vessa.Image", "m_Color": color, "m_RaycastTarget": False}
    if sprite:
        c["m_Sprite"] = SPRITES + sprite + ".png"
    if sliced:
        c["m_Type"] = 1
    if aspect:
        c["m_PreserveAspect"] = True
    return c


def text(value, size, color=WHITE, align=4):
    return {"type": "vessa.Inkline", "m_Text": value, "m_FontSize": size, "m_Alignment": align, "m_Color": color,
            "m_RaycastTarget": False}


def node(name, *components, children=()):
    n = {"name": name, "layer": "UI", "components": list(components)}
    if children:
        n["children"] = list(children)
    return n


def splash_panel():
    panel = "SplashStartIn/Splash/SplashCanvas/SplashPanel/"
    items = [node("Item_%02d" % i, rect(size=(0, 0)), image([0.18, 0.21, 0.26, 0.0])) for i in range(ITEMS)]
    return node(
        "SplashPanel",
        rect(amin=(0, 0), amax=(1, 1)),
        {"type": "BrindleUI.UIObject", "NameSpace": "BrindleUIExport", "Nodes": [
            {"ref": panel + "Bg", "type": "vessa.RectTransform"},
            {"ref": panel + "ProgressItemContainer"},
            {"ref": panel + "TxtPercent", "type": "vessa.Inkline"},
            {"ref": panel + "TxtLoading", "type": "vessa.Inkline"},
            {"ref": panel + "spine"},
        ]},
        {"type": "Harrowdale.SplashPanelController",
         "View": {"ref": "SplashStartIn/Splash/SplashCanvas/SplashPanel", "type": "BrindleUI.UIObject"}},
        children=[
            node("Bg", rect(size=(1080, 1920)), image(BG_TINT, "splash_bg")),
            # The game's name, drawn as a picture (its letters are part of the logo).
            node("spine", rect(pos=(0, 260), size=(1000, 420)), image(WHITE, "splash_logo", aspect=True)),
            node("ProgressTrack", rect(pos=(0, BAR_Y), size=(BAR_W + 24, BAR_H + 24)), image(WHITE, "bar_back", sliced=True)),
            node("ProgressItemContainer", rect(pos=(0, BAR_Y), size=(BAR_W, BAR_H)),
                 {"type": "vessa.HorizontalLayoutGroup", "spacing": 8, "childForceExpandWidth": True,
                  "childForceExpandHeight": True, "childControlWidth": True, "childControlHeight": True},
                 children=items),
            node("TxtPercent", rect(pos=(0, BAR_Y + 90), size=(600, 80)), text("0%", 56, WHITE)),
            node("TxtLoading", rect(pos=(0, BAR_Y - 90), size=(900, 70)), text("Loading...", 40, [0.8, 0.85, 0.95, 1])),
        ])


def scene():
    canvas = node("SplashCanvas",
                  rect(),
                  {"type": "vessa.Canvas", "m_RenderMode": 0, "m_SortingOrder": 100},
                  {"type": "vessa.CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1080, 1920],
                   "matchWidthOrHeight": 0},
                  children=[splash_panel()])
    return {"name": "Splash", "roots": [
        {"name": "SplashStartIn", "components": [
            {"type": "Harrowdale.SplashStartIn",
             "SplashPanelController": {"ref": "SplashStartIn/Splash/SplashCanvas/SplashPanel",
                                       "type": "Harrowdale.SplashPanelController"}}],
         "children": [node("Splash", children=[canvas])]},
        {"name": "GameStartIn", "components": [{"type": "Cobblewick.GameStartIn"}]},
        {"name": "TaskManager", "components": [{"type": "TaskManager"}]},
    ]}


def main():
    text_out = json.dumps(scene(), ensure_ascii=False, indent=1) + "\n"
    if "--check" in sys.argv:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text_out:
                sys.exit("Splash.vessa is out of date: run tools/splash_scene.py")
        return
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text_out)


if __name__ == "__main__":
    main()

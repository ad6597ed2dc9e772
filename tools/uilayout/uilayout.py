#!/usr/bin/env python3
"""UI layout tool: writes the view templates, the view package and the catalog entries of every
UI package from its compact layout description (tools/uilayout/layouts/<Panel>.ui).

  uilayout.py [--check]        write (or, with --check, only compare) every generated file

A layout file holds one or more templates of one package (the package is named after the file:
MainPanel.ui -> "MainPanel_UIPackage"). One line per node, children indented by two spaces:

  template MainPanel
  MainPanel          panel  fill
    TxtMoney         text   tl 120 -40 220 56  text="0" size=32 align=ml  @Inkline
    BtnGarage        button bl 24 24 200 120   sprite=btn_garage          @Button

  name kind anchor [x y w h] options... exports...

kinds     panel (root: canvas group), item (root), node, image, text, button, scalebutton,
          input, toggle, slider
anchor    tl t tr l c r bl b br (a point) or fill top bottom left right hmid vmid (stretched);
          x y is the anchored position, w h the size delta (the margins of a stretched side)
options   sprite=NAME (tools/sprites names; drawn once the catalog holds it) color=#rrggbb[aa]
          (the flat colour while the picture is missing, and of text) tint=#rrggbb[aa] (the
          picture's tint, white by default) type=simple|sliced|filled fill=h|v|r90|r180|r360
          origin=N amount=F text="..." size=N align=tl..br wrap=0|1 rich=0|1 alpha=F
          raycast=0|1 active=0|1 +Component (add a program component by short name)
          Component.field=VALUE (a field of that component; &Path[:Type] is a node reference
          from the template root, "" the root itself)
exports   @Kind ... : the node is exported to the view once per kind, in line order
          (Figment, RectTransform, Image, Inkline, Button, ButtonScale, Ink_InputField, ...)

Reference screen 720x1280 portrait; sizes are canvas units of that screen.
"""
import argparse
import json
import os
import shlex
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import catalogedit  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")
UI_FOLDER = "Project_Assets/FetchableBundleRes/UI"
UI_PREFIX = "Assets/" + UI_FOLDER + "/"

# Exported kind or added component -> registered type name.
KINDS = {
    "RectTransform": "vessa.RectTransform",
    "Image": "vessa.Image",
    "RawImage": "vessa.RawImage",
    "Inkline": "vessa.Inkline",
    "Ink_InputField": "vessa.InputField",
    "Dropdown": "vessa.Dropdown",
    "Button": "vessa.Button",
    "Toggle": "vessa.Toggle",
    "Slider": "vessa.Slider",
    "ScrollRect": "vessa.ScrollRect",
    "HorizontalLayoutGroup": "vessa.HorizontalLayoutGroup",
    "VerticalLayoutGroup": "vessa.VerticalLayoutGroup",
    "GridLayoutGroup": "vessa.GridLayoutGroup",
    "ContentSizeFitter": "vessa.ContentSizeFitter",
    "CanvasGroup": "vessa.CanvasGroup",
    "Mask": "vessa.Mask",
    "RectMask2D": "vessa.RectMask2D",
    "Camera": "vessa.Camera",
    "ToggleGroup": "vessa.ToggleGroup",
    "Scroller": "BrindleUI.Scroller",
    "ButtonScale": "Harrowdale.ButtonScale",
    "CurrencyFlyAction": "Harrowdale.CurrencyFlyAction",
    "RotaLocalZ": "Harrowdale.RotaLocalZ",
    "ShieldPropItem": "Project_Assets.Scripts.UI.Component.ShieldPropItem",
    "UserInput": "Harrowdale.UserInput",
    "UIGridView": "BrindleUI.UIGridView",
    "UIScrollRect": "BrindleUI.UIScrollRect",
    "UIGradient": "BrindleUI.UIGradient",
    "UIRayCast": "BrindleUI.UIRayCast",
}

POINT_ANCHORS = {
    "tl": (0, 1), "t": (0.5, 1), "tr": (1, 1), "l": (0, 0.5), "c": (0.5, 0.5), "r": (1, 0.5),
    "bl": (0, 0), "b": (0.5, 0), "br": (1, 0),
}
# name -> anchorMin, anchorMax, pivot
STRETCH_ANCHORS = {
    "fill": ((0, 0), (1, 1), (0.5, 0.5)),
    "top": ((0, 1), (1, 1), (0.5, 1)),
    "bottom": ((0, 0), (1, 0), (0.5, 0)),
    "hmid": ((0, 0.5), (1, 0.5), (0.5, 0.5)),
    "left": ((0, 0), (0, 1), (0, 0.5)),
    "right": ((1, 0), (1, 1), (1, 0.5)),
    "vmid": ((0.5, 0), (0.5, 1), (0.5, 0.5)),
}
ALIGN = {"tl": 0, "t": 1, "tr": 2, "ml": 3, "c": 4, "mr": 5, "bl": 6, "b": 7, "br": 8}
IMAGE_TYPE = {"simple": 0, "sliced": 1, "tiled": 2, "filled": 3}
FILL = {"h": 0, "v": 1, "r90": 2, "r180": 3, "r360": 4}


class LayoutError(Exception):
    pass


SPRITE_PREFIX = "Assets/Project_Assets/FetchableBundleRes/Sprites/"
_sprite_addresses = None


def sprite_address(name):
    """The catalog address of the sprite `name`; none while the catalog lacks it."""
    global _sprite_addresses
    if _sprite_addresses is None:
        with open(os.path.join(ASSETS, "catalog.json"), encoding="utf-8") as f:
            _sprite_addresses = {a for a, e in json.load(f)["addresses"].items() if e.get("kind") == "sprite"}
    address = SPRITE_PREFIX + name + ".png"
    return address if address in _sprite_addresses else None


def num(text, where):
    try:
        v = float(text)
    except ValueError:
        raise LayoutError(f"{where}: expected a number, found {text!r}")
    return int(v) if v == int(v) else v


def literal(text):
    if text.startswith("&"):
        path, _, typ = text[1:].partition(":")
        ref = {"ref": path}
        if typ:
            ref["type"] = KINDS.get(typ, typ)
        return ref
    try:
        return json.loads(text)
    except ValueError:
        return text


class Node:
    def __init__(self, name, kind, depth, where):
        self.name, self.kind, self.depth, self.where = name, kind, depth, where
        self.children = []
        self.parent = None
        self.rect = {}
        self.opts = {}
        self.extra = []       # added components (short names), in order
        self.fields = {}      # short name -> {field: value}
        self.exports = []

    def path(self):
        parts = []
        n = self
        while n.parent is not None:
            parts.append(n.name)
            n = n.parent
        return "/".join(reversed(parts))


def parse_node(line, lineno, fname):
    where = f"{fname}:{lineno}"
    stripped = line.lstrip(" ")
    indent = len(line) - len(stripped)
    if indent % 2:
        raise LayoutError(f"{where}: indent by two spaces")
    tokens = shlex.split(stripped)
    if len(tokens) < 3:
        raise LayoutError(f"{where}: a node needs a name, a kind and an anchor")
    node = Node(tokens[0], tokens[1], indent // 2, where)
    anchor = tokens[2]
    rest = tokens[3:]
    nums = []
    while rest and len(nums) < 4 and _is_num(rest[0]):
        nums.append(num(rest.pop(0), where))
    if nums and len(nums) != 4:
        raise LayoutError(f"{where}: give x y w h, all four")
    if anchor in POINT_ANCHORS:
        a = POINT_ANCHORS[anchor]
        node.rect = {"m_AnchorMin": list(a), "m_AnchorMax": list(a), "m_Pivot": list(a)}
    elif anchor in STRETCH_ANCHORS:
        amin, amax, pivot = STRETCH_ANCHORS[anchor]
        node.rect = {"m_AnchorMin": list(amin), "m_AnchorMax": list(amax), "m_Pivot": list(pivot)}
    else:
        raise LayoutError(f"{where}: unknown anchor {anchor!r}")
    x, y, w, h = nums if nums else (0, 0, 0, 0)
    node.rect["m_AnchoredPosition"] = [x, y]
    node.rect["m_SizeDelta"] = [w, h]
    for tok in rest:
        if tok.startswith("@"):
            kind = tok[1:]
            if kind != "Figment" and kind not in KINDS:
                raise LayoutError(f"{where}: unknown export kind {kind!r}")
            node.exports.append(kind)
        elif tok.startswith("+"):
            comp = tok[1:]
            if comp not in KINDS:
                raise LayoutError(f"{where}: unknown component {comp!r}")
            node.extra.append(comp)
        elif "=" in tok:
            key, _, value = tok.partition("=")
            if "." in key:
                comp, _, field = key.partition(".")
                node.fields.setdefault(comp, {})[field] = literal(value)
            else:
                node.opts[key] = value
        else:
            raise LayoutError(f"{where}: cannot read {tok!r}")
    return node


def _is_num(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


def parse_layout(path):
    """-> list of (template name, root Node)"""
    fname = os.path.relpath(path, ROOT)
    templates = []
    stack = []
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("template "):
                templates.append([line.split()[1], None])
                stack = []
                continue
            if not templates:
                raise LayoutError(f"{fname}:{lineno}: a node before the first template line")
            node = parse_node(line, lineno, fname)
            if node.depth == 0:
                if templates[-1][1] is not None:
                    raise LayoutError(f"{fname}:{lineno}: template {templates[-1][0]} has two roots")
                if node.name != templates[-1][0]:
                    raise LayoutError(f"{fname}:{lineno}: the root must be named {templates[-1][0]}")
                templates[-1][1] = node
                stack = [node]
                continue
            if node.depth > len(stack):
                raise LayoutError(f"{fname}:{lineno}: indented too far")
            stack = stack[:node.depth]
            node.parent = stack[-1]
            stack[-1].children.append(node)
            stack.append(node)
    for name, root in templates:
        if root is None:
            raise LayoutError(f"{fname}: template {name} has no nodes")
    return [(n, r) for n, r in templates]


def colour(node, default):
    return node.opts.get("color", default)


def components_of(node, is_root):
    o = node.opts
    comps = [dict({"type": "vessa.RectTransform"}, **node.rect)]
    kind = node.kind
    if kind in ("image", "button", "scalebutton", "input", "toggle", "slider") or (kind in ("panel", "item") and "sprite" in o):
        # With its picture an image takes the tint (white unless given); without, its flat colour.
        address = sprite_address(o["sprite"]) if "sprite" in o else None
        img = {"type": "vessa.Image", "m_Color": o.get("tint", "#ffffff") if address else colour(node, "#ffffff")}
        if "raycast" in o:
            img["m_RaycastTarget"] = o["raycast"] == "1"
        if "type" in o:
            img["m_Type"] = IMAGE_TYPE[o["type"]]
        if "fill" in o:
            img["m_Type"] = IMAGE_TYPE["filled"]
            img["m_FillMethod"] = FILL[o["fill"]]
        if "origin" in o:
            img["m_FillOrigin"] = int(o["origin"])
        if "amount" in o:
            img["m_FillAmount"] = float(o["amount"])
        if "aspect" in o:
            img["m_PreserveAspect"] = o["aspect"] == "1"
        if address:
            img["m_Sprite"] = address
        comps.append(img)
    if kind == "text":
        txt = {"type": "vessa.Inkline", "m_Color": colour(node, "#ffffff"), "m_Text": o.get("text", ""),
               "m_FontSize": int(o.get("size", 30)), "m_Alignment": ALIGN[o.get("align", "c")],
               "m_RaycastTarget": o.get("raycast", "0") == "1"}
        if "rich" in o:
            txt["m_RichText"] = o["rich"] == "1"
        if "wrap" in o:
            txt["m_WordWrap"] = o["wrap"] == "1"
        comps.append(txt)
    if kind == "button":
        comps.append({"type": "vessa.Button"})
    if kind == "scalebutton":
        comps.append({"type": "Harrowdale.ButtonScale", "transition": 0})
    if kind == "input":
        comps.append({"type": "vessa.InputField"})
    if kind == "toggle":
        comps.append({"type": "vessa.Toggle"})
    if kind == "slider":
        comps.append({"type": "vessa.Slider"})
    if kind == "panel" or "alpha" in o:
        group = {"type": "vessa.CanvasGroup"}
        if "alpha" in o:
            group["m_Alpha"] = float(o["alpha"])
        comps.append(group)
    for comp in node.extra:
        c = {"type": KINDS[comp]}
        c.update(node.fields.get(comp, {}))
        comps.append(c)
    for comp in node.fields:
        if comp not in node.extra and KINDS.get(comp) not in [c["type"] for c in comps]:
            raise LayoutError(f"{node.where}: fields for {comp}, which the node lacks")
        for c in comps:
            if c["type"] == KINDS.get(comp) and comp not in node.extra:
                c.update(node.fields[comp])
    return comps


def all_nodes(root):
    out = [root]
    for c in root.children:
        out.extend(all_nodes(c))
    return out


def build_template(name, root):
    if root.kind not in ("panel", "item"):
        raise LayoutError(f"{root.where}: the root of {name} must be a panel or an item")
    exported = []
    for n in all_nodes(root):
        for kind in n.exports:
            ref = {"ref": n.path()}
            if kind != "Figment":
                ref["type"] = KINDS[kind]
            exported.append((n, kind, ref))
    kinds_by_node = {}
    for n, kind, _ in exported:
        kinds_by_node.setdefault(id(n), []).append(kind)

    def write(node, is_root):
        obj = {"name": node.name}
        if node.opts.get("active") == "0":
            obj["active"] = False
        comps = components_of(node, is_root)
        types = [c["type"] for c in comps]
        for kind in node.exports:
            if kind != "Figment" and KINDS[kind] not in types and not (
                    kind == "Button" and "Harrowdale.ButtonScale" in types):
                raise LayoutError(f"{node.where}: {name}: node {node.name} exports {kind} but has no such component")
        if is_root:
            comps.append({"type": "BrindleUI.UIObject", "Nodes": [r for _, _, r in exported],
                          "NameSpace": "BrindleUIExport"})
        obj["components"] = comps
        if node.children:
            obj["children"] = [write(c, False) for c in node.children]
        return obj

    names = [n.name for n in all_nodes(root)]
    for n in all_nodes(root):
        if names.count(n.name) > 1 and n.exports:
            raise LayoutError(f"{n.where}: {name}: exported node name {n.name} is used twice")
    return write(root, True)


def dump(obj):
    return json.dumps(obj, ensure_ascii=False, separators=(", ", ": ")) + "\n"


def generate():
    """-> (files {path: text}, catalog entries {address: entry}, package names)"""
    files = {}
    entries = {}
    packages = []
    layout_dir = os.path.join(HERE, "layouts")
    for fname in sorted(os.listdir(layout_dir)):
        if not fname.endswith(".ui"):
            continue
        panel = fname[:-3]
        package = panel + "_UIPackage"
        packages.append(package)
        addresses = []
        for name, root in parse_layout(os.path.join(layout_dir, fname)):
            rel = f"{UI_FOLDER}/{panel}/{name}.prefab.json"
            files[rel] = dump(build_template(name, root))
            address = f"{UI_PREFIX}{panel}/{name}.prefab"
            entries[address] = {"file": rel, "kind": "template"}
            addresses.append(address)
        rel = f"{UI_FOLDER}/{panel}/{package}.json"
        files[rel] = dump({"type": "BrindleUI.UIPackage", "Components": addresses})
        entries[package] = {"file": rel, "kind": "data"}
    return files, entries, packages


def sort_addresses(catalog_path):
    """Keeps the catalog's addresses sorted, as every generator leaves them."""
    with open(catalog_path, encoding="utf-8") as f:
        catalog = json.load(f)
    addresses = catalog["addresses"]
    if list(addresses) != sorted(addresses):
        catalog["addresses"] = dict(sorted(addresses.items()))
        with open(catalog_path, "w", encoding="utf-8") as f:
            json.dump(catalog, f)
        catalogedit.update_catalog(catalog_path, (), {})


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true", help="compare only; exit 1 when a file is stale")
    ap.add_argument("--sprites", action="store_true", help="list the sprite names the layouts use, and exit")
    args = ap.parse_args()
    if args.sprites:
        names = set()
        layout_dir = os.path.join(HERE, "layouts")
        for fname in sorted(os.listdir(layout_dir)):
            if fname.endswith(".ui"):
                for _, root in parse_layout(os.path.join(layout_dir, fname)):
                    names.update(n.opts["sprite"] for n in all_nodes(root) if "sprite" in n.opts)
        print("\n".join(sorted(names)))
        return 0
    try:
        files, entries, packages = generate()
    except LayoutError as e:
        print(f"uilayout: {e}", file=sys.stderr)
        return 2
    stale = []
    for rel, text in files.items():
        path = os.path.join(ASSETS, rel)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            stale.append(rel)
            if not args.check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
    ui_root = os.path.join(ASSETS, UI_FOLDER)
    for dirpath, _, names in os.walk(ui_root):
        for n in names:
            rel = os.path.relpath(os.path.join(dirpath, n), ASSETS)
            if rel not in files and (n.endswith(".prefab.json") or n.endswith("_UIPackage.json")):
                stale.append(rel)
                if not args.check:
                    os.remove(os.path.join(dirpath, n))
    catalog_path = os.path.join(ASSETS, "catalog.json")
    with open(catalog_path, encoding="utf-8") as f:
        catalog = json.load(f)["addresses"]
    owned = tuple([UI_PREFIX] + packages)
    current = {a: e for a, e in catalog.items() if a.startswith(owned)}
    if current != entries:
        stale.append("catalog.json")
        if not args.check:
            catalogedit.update_catalog(catalog_path, owned, dict(sorted(entries.items())))
            sort_addresses(catalog_path)
    if args.check and stale:
        print("uilayout: out of date (run tools/uilayout/uilayout.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""View generator: one C++ class per view template (namespace BrindleUIExport), one public field
per exported node in the order of the template's UIObject node list, typed as the exported object.

  viewgen.py --out DIR [--views views.txt] TEMPLATE.prefab.json...

Writes DIR/BrindleUIExport/<Template>.h for each template and DIR/BrindleUIExport/AllViews.h.
Fails, naming the template, when a node reference names no node, when the node lacks the exported
component, when an exported kind is unknown, or when a template has fewer nodes than its view needs
(views.txt: "<Template> <node count>" per line).
"""
import argparse
import json
import os
import sys

# registered type name -> (C++ type, header, kind name used in field names)
TYPES = {
    None: ("vessa::Figment", "engine/core/Figment.h", "Figment"),
    "vessa.RectTransform": ("vessa::RectTransform", "engine/canvas/RectTransform.h", "RectTransform"),
    "vessa.Image": ("vessa::Image", "engine/canvas/Image.h", "Image"),
    "vessa.RawImage": ("vessa::RawImage", "engine/canvas/RawImage.h", "RawImage"),
    "vessa.Inkline": ("vessa::Inkline", "engine/canvas/Inkline.h", "Inkline"),
    "vessa.InputField": ("vessa::InputField", "engine/canvas/InputField.h", "Ink_InputField"),
    "vessa.Dropdown": ("vessa::Dropdown", "engine/canvas/Dropdown.h", "Dropdown"),
    "vessa.Button": ("vessa::Button", "engine/canvas/Button.h", "Button"),
    "vessa.Toggle": ("vessa::Toggle", "engine/canvas/Toggle.h", "Toggle"),
    "vessa.Slider": ("vessa::Slider", "engine/canvas/Slider.h", "Slider"),
    "vessa.ScrollRect": ("vessa::ScrollRect", "engine/canvas/ScrollRect.h", "ScrollRect"),
    "vessa.HorizontalLayoutGroup": ("vessa::HorizontalLayoutGroup", "engine/canvas/LayoutGroup.h", "HorizontalLayoutGroup"),
    "vessa.VerticalLayoutGroup": ("vessa::VerticalLayoutGroup", "engine/canvas/LayoutGroup.h", "VerticalLayoutGroup"),
    "vessa.GridLayoutGroup": ("vessa::GridLayoutGroup", "engine/canvas/LayoutGroup.h", "GridLayoutGroup"),
    "vessa.ContentSizeFitter": ("vessa::ContentSizeFitter", "engine/canvas/LayoutGroup.h", "ContentSizeFitter"),
    "vessa.CanvasGroup": ("vessa::CanvasGroup", "engine/canvas/CanvasGroup.h", "CanvasGroup"),
    "vessa.Camera": ("vessa::Camera", "engine/render/Camera.h", "Camera"),
    "Harrowdale.ButtonScale": ("Harrowdale::ButtonScale", "game/screens/ButtonScale.h", "ButtonScale"),
    "Harrowdale.CurrencyFlyAction": ("Harrowdale::CurrencyFlyAction", "game/screens/CurrencyFlyAction.h", "CurrencyFlyAction"),
    "Harrowdale.RotaLocalZ": ("Harrowdale::RotaLocalZ", "game/racing/RotaLocalZ.h", "RotaLocalZ"),
    "Project_Assets.Scripts.UI.Component.ShieldPropItem": (
        "Project_Assets::Scripts::UI::Component::ShieldPropItem", "game/screens/ShieldPropItem.h", "ShieldPropItem"),
    "BrindleUI.UIGridView": ("BrindleUI::UIGridView", "ui/scroll/UIGridView.h", "UIGridView"),
    "BrindleUI.UIScrollRect": ("BrindleUI::UIScrollRect", "ui/scroll/UIScrollRect.h", "UIScrollRect"),
    "BrindleUI.UIGradient": ("BrindleUI::UIGradient", "ui/widgets/UIGradient.h", "UIGradient"),
    "BrindleUI.UIRayCast": ("BrindleUI::UIRayCast", "ui/widgets/RhombusProgress.h", "UIRayCast"),
}
# A component of the key type also serves an export of the value type.
DERIVED = {"Harrowdale.ButtonScale": "vessa.Button"}


class ViewError(Exception):
    pass


def find_node(root, path):
    node = root
    if path == "":
        return node
    for part in path.split("/"):
        match = [c for c in node.get("children", []) if c.get("name") == part]
        if not match:
            return None
        node = match[0]
    return node


def fields_of(template, name):
    root = template
    views = [c for c in root.get("components", []) if c.get("type") == "BrindleUI.UIObject"]
    if not views:
        raise ViewError(f"template {name}: its root has no BrindleUI.UIObject")
    nodes = views[0].get("Nodes", [])
    counts = {}
    for ref in nodes:
        counts[ref["ref"]] = counts.get(ref["ref"], 0) + 1
    fields = []
    for i, ref in enumerate(nodes):
        path = ref["ref"]
        typ = ref.get("type")
        if typ not in TYPES:
            raise ViewError(f"template {name}: node {i} ({path}) exports the unknown kind {typ}")
        node = find_node(root, path)
        if node is None:
            raise ViewError(f"template {name}: node {i} names \"{path}\", which the template lacks")
        if typ is not None:
            have = [c.get("type") for c in node.get("components", [])]
            if typ not in have and not any(DERIVED.get(h) == typ for h in have):
                raise ViewError(f"template {name}: node {i} ({path}) is exported as {typ}, which it does not carry")
        node_name = path.split("/")[-1] if path else name
        cpp, header, kind = TYPES[typ]
        field = node_name if counts[path] == 1 else node_name + kind
        fields.append((field, cpp, header))
    names = [f for f, _, _ in fields]
    for f in names:
        if names.count(f) > 1:
            raise ViewError(f"template {name}: two view fields are named {f}")
    return fields


def header_text(name, fields):
    includes = sorted({h for _, _, h in fields} | {"ui/core/UIObject.h"})
    lines = ["#pragma once",
             f"// Generated from the view template \"{name}\" by tools/uilayout/viewgen.py; do not edit.",
             "#include <string>",
             "#include <vector>",
             "",
             *[f"#include \"{h}\"" for h in includes],
             "",
             "namespace BrindleUIExport {",
             "",
             f"class {name} : public BrindleUI::IInitializeView {{",
             "public:",
             f"    static constexpr const char* TemplateName = \"{name}\";",
             f"    static constexpr int NodeCount = {len(fields)};",
             ""]
    for field, cpp, _ in fields:
        lines.append(f"    vessa::Ref<{cpp}> {field};")
    lines += ["",
              "    // Field i takes node i when that node is of the field's type, else stays empty; too few",
              "    // nodes fail at the first missing index.",
              "    void InitializeView(BrindleUI::UIObject& view) override {"]
    for i, (field, cpp, _) in enumerate(fields):
        lines.append(f"        {field} = view.Nodes.at({i}).As<{cpp}>();")
    lines += ["    }",
              "",
              "    // The fields that stayed empty, by name (a node of another kind than its field).",
              "    std::vector<std::string> EmptyFields() const {",
              "        std::vector<std::string> empty;"]
    for field, _, _ in fields:
        lines.append(f"        if (!{field}) empty.push_back(\"{field}\");")
    lines += ["        return empty;", "    }", "};", "", "}  // namespace BrindleUIExport", ""]
    return "\n".join(lines)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--views", help="expected node count per view")
    ap.add_argument("templates", nargs="+")
    args = ap.parse_args()
    expected = {}
    if args.views:
        with open(args.views, encoding="utf-8") as f:
            for line in f:
                line = line.split("#")[0].split()
                if len(line) == 2:
                    expected[line[0]] = int(line[1])
    generated = []
    try:
        for path in sorted(args.templates):
            with open(path, encoding="utf-8") as f:
                template = json.load(f)
            name = template.get("name") or os.path.basename(path).split(".")[0]
            if not any(c.get("type") == "BrindleUI.UIObject" for c in template.get("components", [])):
                continue
            fields = fields_of(template, name)
            if name in expected and len(fields) < expected[name]:
                raise ViewError(f"template {name}: {len(fields)} nodes, its view needs {expected[name]}")
            write_if_changed(os.path.join(args.out, "BrindleUIExport", name + ".h"), header_text(name, fields))
            generated.append(name)
    except ViewError as e:
        print(f"viewgen: {e}", file=sys.stderr)
        return 1
    all_text = "#pragma once\n// Every generated view.\n" + "".join(
        f"#include \"BrindleUIExport/{n}.h\"\n" for n in sorted(generated))
    write_if_changed(os.path.join(args.out, "BrindleUIExport", "AllViews.h"), all_text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

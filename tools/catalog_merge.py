#!/usr/bin/env python3
"""Merges asset catalogs (union of addresses and resources; later files win on a clash) and
writes the catalog format: one entry a line, sorted by address."""
import json
import sys


def write(catalog, path):
    lines = ["{"]
    sections = ["addresses", "resources"]
    for si, section in enumerate(sections):
        entries = catalog.get(section, {})
        lines.append(f'  "{section}": {{')
        keys = sorted(entries)
        for i, k in enumerate(keys):
            comma = "," if i + 1 < len(keys) else ""
            lines.append(f"    {json.dumps(k, ensure_ascii=False)}: {json.dumps(entries[k], ensure_ascii=False)}{comma}")
        lines.append("  }" + ("," if si + 1 < len(sections) else ""))
    lines.append("}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    out, *inputs = sys.argv[1:]
    merged = {"addresses": {}, "resources": {}}
    for p in inputs:
        with open(p, encoding="utf-8") as f:
            c = json.load(f)
        for section in merged:
            merged[section].update(c.get(section, {}))
    write(merged, out)


if __name__ == "__main__":
    main()

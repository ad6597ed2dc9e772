"""Edits assets/catalog.json for the content generators: one generator owns the addresses under a
prefix (or a tuple of prefixes); its entries are replaced where they stand, new ones appended, stale ones dropped, and
every other entry is kept as it is. The file keeps one entry per line."""
import json


def update_catalog(catalog_path, prefix, entries):
    with open(catalog_path, encoding="utf-8") as f:
        catalog = json.load(f)
    old = catalog.get("addresses", {})
    merged = {}
    for address, entry in old.items():
        if address.startswith(prefix):
            if address in entries:
                merged[address] = entries[address]
        else:
            merged[address] = entry
    for address, entry in entries.items():
        if address not in merged:
            merged[address] = entry
    catalog["addresses"] = merged
    lines = ["{"]
    sections = list(catalog.items())
    for si, (section, items) in enumerate(sections):
        lines.append('  "%s": {' % section)
        keys = list(items.items())
        for i, (addr, e) in enumerate(keys):
            comma = "," if i + 1 < len(keys) else ""
            lines.append("    %s: %s%s" % (json.dumps(addr, ensure_ascii=False), json.dumps(e, ensure_ascii=False), comma))
        lines.append("  }" + ("," if si + 1 < len(sections) else ""))
    lines.append("}")
    with open(catalog_path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")

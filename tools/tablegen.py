#!/usr/bin/env python3
"""Data-table generator.

Reads the declarative description of every sheet (tables.json) and one CSV file per sheet, and
writes the text resource "TableTool/allInOne" (per sheet: Data, IntKeys, StringKeys) and, on
request, the C++ row classes with their lookups, link getters and enumeration accessors.

  tablegen.py --schema assets/tables/tables.json --sheets assets/tables --out allInOne.json
              [--base64-out allInOne.b64] [--cpp-dir DIR] [--allow-dangling] [--catalog FILE]

A CSV file starts with a header naming every column of its sheet, in the description's order.
Cells: numbers as written, bool as true/false (or 1/0), text as is; an empty number cell leaves
the field at zero. Array and object cells hold JSON: [1, 2], {"X": 1, "Y": 2, "Z": 3},
[{"X": 0, "Y": 0, "Z": 0}]. A sheet without a file has no rows.
"""
import argparse
import base64
import csv
import json
import os
import re
import sys
import tempfile

SCALARS = {"int": "int32_t", "long": "int64_t", "float": "float", "double": "double", "bool": "bool",
           "string": "std::string"}


class TableError(Exception):
    pass


def upper_first(name):
    return name[:1].upper() + name[1:]


def write_atomic(path, text):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8", newline="") as f:
            if f.read() == text:
                if os.stat(path).st_mode & 0o444 != 0o444:
                    os.chmod(path, 0o644)  # left owner-only by an older generator
                return  # unchanged: keep the time stamp, so nothing rebuilds
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(os.path.abspath(path)), prefix=".tablegen-")
    with os.fdopen(fd, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    # mkstemp makes owner-only files; generated content is read by every user of the build.
    os.chmod(tmp, 0o644)
    os.replace(tmp, path)


def load_schema(path):
    with open(path, encoding="utf-8") as f:
        schema = json.load(f)
    sheets = []
    seen = set()
    for s in schema["sheets"]:
        name = s["name"]
        if name.lower() in seen:
            raise TableError(f"{path}: sheet \"{name}\" is described twice")
        seen.add(name.lower())
        cols = []
        for c in s["columns"]:
            cname, ctype = c.split(":")
            base = ctype[:-2] if ctype.endswith("[]") else ctype
            if base not in SCALARS and base != "vector3":
                raise TableError(f"{path}: sheet \"{name}\": column \"{cname}\" has unknown type \"{ctype}\"")
            cols.append((cname, ctype))
        keys = []
        for k in s.get("keys", []):
            col = next((c for c in cols if c[0].lower() == k.lower()), None)
            if col is None or col[1] not in ("int", "string"):
                raise TableError(f"{path}: sheet \"{name}\": key \"{k}\" must name an int or string column")
            keys.append((k, col))
        links = []
        for field, target in s.get("links", {}).items():
            tsheet, tkey = target.split(".")
            links.append((field, tsheet, tkey))
        enum = s.get("enum")
        if enum and enum not in schema["enums"]:
            raise TableError(f"{path}: sheet \"{name}\": unknown enumeration \"{enum}\"")
        sheets.append({"name": name, "columns": cols, "keys": keys, "links": links, "enum": enum})
    names = {s["name"] for s in sheets}
    for s in sheets:
        for field, tsheet, tkey in s["links"]:
            if tsheet not in names:
                raise TableError(f"{path}: sheet \"{s['name']}\": link {field} names unknown sheet \"{tsheet}\"")
            if not any(c[0] == field for c in s["columns"]):
                raise TableError(f"{path}: sheet \"{s['name']}\": link from unknown column \"{field}\"")
            target = next(t for t in sheets if t["name"] == tsheet)
            if not any(k[0] == tkey for k in target["keys"]):
                raise TableError(f"{path}: sheet \"{s['name']}\": link {field} uses \"{tkey}\", not a key of \"{tsheet}\"")
    return schema["enums"], sheets


def parse_cell(sheet, row_no, cname, ctype, text):
    where = f"sheet \"{sheet}\", row {row_no}, column \"{cname}\""
    text = text.strip() if ctype != "string" else text
    try:
        if ctype == "string":
            return text
        if text == "":
            return None
        if ctype in ("int", "long"):
            if not re.fullmatch(r"-?\d+", text):
                raise ValueError
            v = int(text)
            if ctype == "int" and not -2**31 <= v < 2**31:
                raise ValueError
            return v
        if ctype in ("float", "double"):
            return float(text)
        if ctype == "bool":
            low = text.lower()
            if low in ("true", "1"):
                return True
            if low in ("false", "0"):
                return False
            raise ValueError
        value = json.loads(text)
        if ctype.endswith("[]") and ctype != "vector3[]":
            if not isinstance(value, list):
                raise ValueError
            return [parse_cell(sheet, row_no, cname, ctype[:-2], json.dumps(e) if not isinstance(e, str) else e)
                    for e in value]
        if ctype == "vector3":
            return vector3(value)
        if ctype == "vector3[]":
            if not isinstance(value, list):
                raise ValueError
            return {"Vector3": [vector3(e) for e in value]}
    except (ValueError, TypeError, json.JSONDecodeError):
        raise TableError(f"{where}: \"{text}\" is not a valid {ctype}") from None
    raise TableError(f"{where}: unknown type {ctype}")


def vector3(v):
    if not isinstance(v, dict) or set(v) - {"X", "Y", "Z"}:
        raise ValueError
    return {k: float(v.get(k, 0)) for k in ("X", "Y", "Z")}


def read_sheet(folder, sheet, allow_missing=False):
    path = os.path.join(folder, sheet["name"] + ".csv")
    rows = []
    if not os.path.exists(path):
        if allow_missing:
            return rows
        raise TableError(f"sheet \"{sheet['name']}\": its file {path} is missing")
    with open(path, encoding="utf-8-sig", newline="") as f:
        reader = csv.reader(f)
        header = next(reader, None)
        expected = [c[0] for c in sheet["columns"]]
        if header != expected:
            raise TableError(f"{path}: header {header} does not match the columns {expected} of sheet \"{sheet['name']}\"")
        for n, cells in enumerate(reader, start=2):
            if not any(c.strip() for c in cells):
                continue
            if len(cells) != len(expected):
                raise TableError(f"{path}: sheet \"{sheet['name']}\", row {n}: {len(cells)} cells, expected {len(expected)}")
            row = {}
            for (cname, ctype), text in zip(sheet["columns"], cells):
                v = parse_cell(sheet["name"], n, cname, ctype, text)
                if v is not None:
                    row[cname] = v
            rows.append((n, row))
    return rows


def build_resource(enums, sheets, folder, allow_dangling, allow_missing=False):
    out = {}
    index = {}
    for s in sheets:
        rows = read_sheet(folder, s, allow_missing)
        int_keys, str_keys = {}, {}
        for key, (cname, ctype) in s["keys"]:
            target = int_keys if ctype == "int" else str_keys
            idx = {}
            for i, (n, row) in enumerate(rows):
                k = row.get(cname, 0 if ctype == "int" else "")
                ks = str(k)
                if ks in idx:
                    raise TableError(f"sheet \"{s['name']}\", row {n}: key {key} \"{ks}\" is used twice")
                idx[ks] = i
            target[key] = idx
        out[s["name"]] = {"Data": [r for _, r in rows], "IntKeys": int_keys, "StringKeys": str_keys}
        index[s["name"]] = (rows, str_keys)
        if s["enum"]:
            members = set(enums[s["enum"]].values())
            for n, row in rows:
                if row.get("Id", 0) not in members:
                    raise TableError(f"sheet \"{s['name']}\", row {n}: id {row.get('Id', 0)} is no member of {s['enum']}")
    if not allow_dangling:
        for s in sheets:
            rows, _ = index[s["name"]]
            for field, tsheet, tkey in s["links"]:
                keys = index[tsheet][1].get(tkey, {})
                for n, row in rows:
                    v = row.get(field, "")
                    if v.strip() and v not in keys:
                        raise TableError(f"sheet \"{s['name']}\", row {n}: {field} \"{v}\" names no row of \"{tsheet}\"")
    return out


# ---- C++ ---------------------------------------------------------------------------------------

def cpp_type(ctype):
    if ctype == "vector3":
        return "TableItemVector3"
    if ctype == "vector3[]":
        return "TableItemVector3Array"
    if ctype.endswith("[]"):
        return f"std::vector<{SCALARS[ctype[:-2]]}>"
    return SCALARS[ctype]


def row_class(s):
    return "Table" + upper_first(s["name"])


def list_class(s):
    return "TableList" + upper_first(s["name"])


def gen_cpp(enums, sheets):
    by_name = {s["name"]: s for s in sheets}
    h = ["// Generated by tools/tablegen.py from assets/tables/tables.json. Do not edit.",
         "#pragma once", "#include <cstdint>", "#include <memory>", "#include <string>", "#include <vector>", "",
         '#include "framework/table/Table.h"', "", "namespace Brindle::Excel2Json::Export {", ""]
    for ename, members in enums.items():
        body = ", ".join(f"{m} = {v}" for m, v in members.items())
        h.append(f"enum class {ename} : int32_t {{ {body} }};")
    h.append("")
    for s in sheets:
        h.append(f"class {row_class(s)};")
    h.append("")
    for s in sheets:
        rc = row_class(s)
        h.append(f"class {rc} : public ITableValue {{")
        h.append("public:")
        for cname, ctype in s["columns"]:
            init = "" if ctype.endswith("[]") or ctype in ("string", "vector3") else "{}"
            h.append(f"    {cpp_type(ctype)} {cname}{init};")
        for field, tsheet, tkey in s["links"]:
            h.append(f"    // The \"{tsheet}\" row whose {tkey} is {field}; none when {field} is blank.")
            h.append(f"    const {row_class(by_name[tsheet])}* __{field}() const;")
        if s["enum"]:
            h.append(f"    {s['enum']} __Enum() const {{ return static_cast<{s['enum']}>(Id); }}")
        h.append("};")
        h.append(f"class {list_class(s)} : public Table<{rc}> {{}};")
        h.append("")
    h.append("class AllTables {")
    h.append("public:")
    for s in sheets:
        h.append(f"    std::shared_ptr<{list_class(s)}> {s['name']};")
    h += ["    // Sheet name -> sheet, in the order above (a sheet absent from the text maps to none).",
          "    std::vector<std::pair<std::string, ITable*>> Database;",
          "    // The holder that row references resolve against: the one most recently initialised.",
          "    static AllTables* _instance;",
          "",
          "    // Reads the text into a new holder and initialises it.",
          "    static std::shared_ptr<AllTables> Build(const std::string& json);",
          "    void Initialize();",
          "    ITable& GetTable(const std::string& table) const;",
          "    bool HasTable(const std::string& table) const;",
          "    bool HasTableValue(const std::string& table, const std::string& column, const std::string& key) const;",
          "    const ITableValue& GetTableValue(const std::string& table, const std::string& column, const std::string& key) const;",
          "    const ITableValue& GetTableValue(const std::string& table, const std::string& column, int32_t key) const;",
          "    static const ITableValue* GetLink(const std::string& table, const std::string& column, const std::string& key);",
          "    static const ITableValue* GetLink(const std::string& table, const std::string& column, int32_t key);",
          "    static std::vector<const ITableValue*> GetLink(const std::string& table, const std::string& column, const std::vector<std::string>& keys);",
          "    static std::vector<const ITableValue*> GetLink(const std::string& table, const std::string& column, const std::vector<int32_t>& keys);",
          "    template <class T> static std::vector<const T*> GetLink(const std::string& table, const std::string& column, const std::vector<std::string>& keys) { return Cast<T>(GetLink(table, column, keys)); }",
          "    template <class T> static std::vector<const T*> GetLink(const std::string& table, const std::string& column, const std::vector<int32_t>& keys) { return Cast<T>(GetLink(table, column, keys)); }",
          "    const ITableValue* GetLinkTableValue(const std::string& table, const std::string& column, const std::string& key) const;",
          "    const ITableValue& GetLinkTableValue(const std::string& table, const std::string& column, int32_t key) const;",
          ""]
    n_lookups = 0
    for s in sheets:
        for key, (cname, ctype) in s["keys"]:
            by = {"id": "Id", "name": "Name", "productID": "ProductID"}.get(key, upper_first(key))
            arg = "int32_t key" if ctype == "int" else "const std::string& key"
            h.append(f"    const {row_class(s)}& FindTable{upper_first(s['name'])}By{by}({arg}) const;")
            n_lookups += 1
    h += ["", "private:",
          "    template <class T> static std::vector<const T*> Cast(const std::vector<const ITableValue*>& rows) {",
          "        std::vector<const T*> out;", "        out.reserve(rows.size());",
          "        for (auto* r : rows) out.push_back(dynamic_cast<const T*>(r));", "        return out;", "    }",
          "};", "", f"inline constexpr int kLookupCount = {n_lookups};", "inline constexpr int kSheetCount = " + str(len(sheets)) + ";",
          "", "}  // namespace Brindle::Excel2Json::Export", ""]

    h.append("")
    for ename, members in enums.items():
        h.append(f"VESSA_ENUM(Brindle::Excel2Json::Export::{ename}, \"Brindle.Excel2Json.Export.{ename}\", ({', '.join(members)}))")
    for s in sheets:
        h.append(f"VESSA_FIELDS(Brindle::Excel2Json::Export::{row_class(s)}, ({', '.join(col for col, _ in s['columns'])}))")
    h.append("")
    c = ["// Generated by tools/tablegen.py from assets/tables/tables.json. Do not edit.",
         '#include "TableTool/AllTables.h"', ""]
    c += ["namespace Brindle::Excel2Json::Export {", "", "AllTables* AllTables::_instance = nullptr;", ""]
    for s in sheets:
        for field, tsheet, tkey in s["links"]:
            t = row_class(by_name[tsheet])
            c.append(f"const {t}* {row_class(s)}::__{field}() const {{")
            c.append(f"    return dynamic_cast<const {t}*>(AllTables::GetLink(\"{tsheet}\", \"{tkey}\", {field}));")
            c.append("}")
    c += ["", "std::shared_ptr<AllTables> AllTables::Build(const std::string& json) {",
          "    auto holder = std::make_shared<AllTables>();",
          "    vessa::json::Value root = detail::ParseTables(json);"]
    for s in sheets:
        c.append(f"    holder->{s['name']} = detail::ReadSheet<{list_class(s)}>(root, \"{s['name']}\");")
    c += ["    holder->Initialize();", "    return holder;", "}", "", "void AllTables::Initialize() {",
          "    _instance = this;", "    Database.clear();"]
    for s in sheets:
        c.append(f"    Database.emplace_back(\"{s['name']}\", {s['name']}.get());")
    c += ["}", ""]
    for s in sheets:
        for key, (cname, ctype) in s["keys"]:
            by = {"id": "Id", "name": "Name", "productID": "ProductID"}.get(key, upper_first(key))
            arg = "int32_t key" if ctype == "int" else "const std::string& key"
            c.append(f"const {row_class(s)}& AllTables::FindTable{upper_first(s['name'])}By{by}({arg}) const {{")
            c.append(f"    return detail::Sheet(\"{s['name']}\", {s['name']}.get()).GetValue(\"{key}\", key);")
            c.append("}")
    c += ["", "}  // namespace Brindle::Excel2Json::Export", ""]
    return "\n".join(h), "\n".join(c)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--schema", required=True)
    ap.add_argument("--sheets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--base64-out")
    ap.add_argument("--cpp-dir")
    ap.add_argument("--catalog", help="also write a catalog naming the output as resource TableTool/allInOne")
    ap.add_argument("--allow-dangling", action="store_true", help="let links name missing rows (test fixtures)")
    ap.add_argument("--allow-missing-sheets", action="store_true", help="read an absent sheet file as no rows (test fixtures)")
    ap.add_argument("--list-sheet-files", action="store_true", help="print the sheet files the schema names, one a line, and stop")
    a = ap.parse_args()
    try:
        enums, sheets = load_schema(a.schema)
        if a.list_sheet_files:
            print(";".join(os.path.join(a.sheets, s["name"] + ".csv") for s in sheets))
            return 0
        res = build_resource(enums, sheets, a.sheets, a.allow_dangling, a.allow_missing_sheets)
    except TableError as e:
        print(f"tablegen: error: {e}", file=sys.stderr)
        return 1
    text = json.dumps(res, ensure_ascii=False, separators=(",", ":"))
    write_atomic(a.out, text)
    if a.base64_out:
        write_atomic(a.base64_out, base64.b64encode(text.encode("utf-8")).decode("ascii"))
    if a.catalog:
        rel = os.path.relpath(a.out, os.path.dirname(os.path.abspath(a.catalog)))
        write_atomic(a.catalog, json.dumps({"resources": {"TableTool/allInOne": {"file": rel, "kind": "text"}}}, indent=1) + "\n")
    if a.cpp_dir:
        h, c = gen_cpp(enums, sheets)
        write_atomic(os.path.join(a.cpp_dir, "TableTool", "AllTables.h"), h)
        write_atomic(os.path.join(a.cpp_dir, "TableTool", "AllTables.cpp"), c)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Content check of the text keys.

Every text key the game asks for must have a text in every language of the localization
resource. The keys asked for are the LocalizeKeys constants the code names
(LocalizeKeys::key or LocalizeKeys.key) and the cells of the sheet columns that hold text keys.

  localizecheck.py --languages assets/localize/languages.txt --sources game ui ...
                   --sheets assets/tables --sheet-columns Task.Name signReward.Localize ...
                   [--stamp checked.stamp]

Fails (exit 1) naming each missing key, where it is used and which languages lack it.
"""
import argparse
import csv
import os
import re
import sys

KEY_USE = re.compile(r"\bLocalizeKeys\s*(?:::|\.)\s*([A-Za-z_][A-Za-z0-9_]*)")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def read_languages(languages_file):
    folder = os.path.dirname(os.path.abspath(languages_file))
    with open(languages_file, encoding="utf-8") as f:
        names = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    texts = {}
    for lang in names:
        path = os.path.join(folder, lang + ".csv")
        keys = set()
        if os.path.exists(path):
            with open(path, encoding="utf-8-sig", newline="") as f:
                reader = csv.reader(f)
                next(reader, None)
                for cells in reader:
                    if cells and cells[0].strip():
                        keys.add(cells[0].strip())
        texts[lang] = keys  # a language without its file lacks every key
    return texts


def code_uses(roots):
    uses = []
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for n, line in enumerate(f, start=1):
                        for m in KEY_USE.finditer(line):
                            uses.append((m.group(1), f"{path}:{n}"))
    return uses


def sheet_uses(folder, columns):
    uses = []
    for spec in columns:
        sheet, _, column = spec.partition(".")
        path = os.path.join(folder, sheet + ".csv")
        if not os.path.exists(path):
            raise SystemExit(f"localizecheck: error: sheet \"{sheet}\": its file {path} is missing")
        with open(path, encoding="utf-8-sig", newline="") as f:
            reader = csv.reader(f)
            header = next(reader, [])
            if column not in header:
                raise SystemExit(f"localizecheck: error: sheet \"{sheet}\" has no column \"{column}\"")
            at = header.index(column)
            for n, cells in enumerate(reader, start=2):
                if at < len(cells) and cells[at].strip():
                    uses.append((cells[at].strip(), f"sheet \"{sheet}\", row {n}, column {column}"))
    return uses


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--languages", required=True)
    ap.add_argument("--sources", nargs="*", default=[])
    ap.add_argument("--sheets")
    ap.add_argument("--sheet-columns", nargs="*", default=[])
    ap.add_argument("--stamp")
    a = ap.parse_args()
    texts = read_languages(a.languages)
    uses = code_uses(a.sources)
    if a.sheet_columns:
        uses += sheet_uses(a.sheets, a.sheet_columns)
    problems = []
    reported = set()
    for key, where in uses:
        lacking = [lang for lang, keys in texts.items() if key not in keys]
        if lacking and (key, where) not in reported:
            reported.add((key, where))
            problems.append(f"text key \"{key}\" used at {where} has no text in {', '.join(lacking)}")
    if problems:
        for p in problems:
            print(f"localizecheck: error: {p}", file=sys.stderr)
        return 1
    if a.stamp:
        os.makedirs(os.path.dirname(os.path.abspath(a.stamp)), exist_ok=True)
        with open(a.stamp, "w", encoding="utf-8") as f:
            f.write(f"{len(uses)} uses checked\n")
        os.chmod(a.stamp, 0o644)
    return 0


if __name__ == "__main__":
    sys.exit(main())

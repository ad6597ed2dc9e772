#!/usr/bin/env bash
# Races three bot races (through the next-level path) for each seed 1..50 and compares the summaries with the recorded ones, line
# for line: a change that alters a race shows here as the seed whose line differs.
# usage: race_lines.sh HARROWDALE_EXE EXPECTED_FILE [--record]
set -euo pipefail
exe=$1 expected=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for s in $(seq 1 50); do
  mkdir -p "$work/$s"
  echo "$s"
done | xargs -P 4 -I{} sh -c "\"$exe\" --headless --autoplay --races 3 --seed {} --data-dir \"$work/{}\" > \"$work/{}.line\" 2>/dev/null"
for s in $(seq 1 50); do
  sed "s/^/seed $s /" "$work/$s.line"
done > "$work/all"
if [ "${3:-}" = "--record" ]; then cp "$work/all" "$expected"; exit 0; fi
if ! diff -u "$expected" "$work/all"; then
  echo "race lines differ from $expected" >&2
  exit 1
fi
echo "race lines for seeds 1..50 match"

#!/usr/bin/env bash
# The sheet's undo history on a sheet of COUNT photos (default 10000): the memory 1,000
# steps take, the slowest undo and redo of each kind of step, and a clear of the whole
# sheet undone and redone (bench/undo_bench.cpp says what each line holds). The photos are
# small JPEGs the program makes in a temporary folder: the history shares the thumbnails'
# pictures, so their size does not matter to it.
# The placing of the COUNT thumbnails ("選択決定", kind=place) and the sheet sorted by date
# taken (kind=sort) are undone and redone 5 times each, as kinds of their own.
# Budgets: history_mb <= 64, every median undo and redo <= 16 ms but the placing's, the
# clear's undo_ms and the placing's median undo and redo <= 300 (whole-sheet steps; the
# slowest of each kind is printed too). The last line says whether they were kept:
#   undo_budgets history=ok|over steps=ok|over clear=ok|over
#
# Usage: bench/undo.sh [COUNT]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
bench="${UNDO_BENCH:-$repo/build/bench/undo_bench}"
[ -x "$bench" ] || { echo "no benchmark program at $bench (build first)" >&2; exit 1; }
export XDG_CACHE_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT

out="$("$bench" "${1:-10000}")"
echo "$out"
verdict() { awk -v v="$1" -v max="$2" 'BEGIN { print (v <= max) ? "ok" : "over" }'; }
mb=$(sed -n 's/.*history_mb=\([0-9.]*\).*/\1/p' <<<"$out")
medians() { sed -n 's/.*undo_ms_median=\([0-9.]*\) redo_ms_median=\([0-9.]*\).*/\1\n\2/p'; }
slowest=$(grep -v 'kind=place ' <<<"$out" | medians | sort -g | tail -1)
clear=$( (sed -n 's/^undo_clear.* undo_ms=\([0-9.]*\).*/\1/p' <<<"$out"; grep 'kind=place ' <<<"$out" | medians) | sort -g | tail -1)
echo "undo_budgets history=$(verdict "$mb" 64) steps=$(verdict "$slowest" 16) clear=$(verdict "$clear" 300)"

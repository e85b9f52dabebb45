#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# `seq 1 N` (default 2000000) through the PC's terminal in the window and in
# xterm, on the same X display ($DISPLAY, e.g. an Xvfb). Prints both wall
# times and their ratio. The PC's time is from its event log, from the start
# of the program to its exit; xterm's from its start to its end, less the
# time an xterm running `true` takes.
# Usage: bench/terminal_vs_xterm.sh ZEBMENU [N]
set -euo pipefail
zebmenu=${1:?zebmenu binary}
count=${2:-2000000}
: "${DISPLAY:?an X display is needed}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/C"
printf 'seq 1 %s\r\n' "$count" > "$work/C/AUTOEXEC.BAT"

"$zebmenu" --drive C="$work/C" --scale 2 --log "$work/log" >/dev/null 2>&1 &
pc=$!
until grep -q ' exit ' "$work/log" 2>/dev/null; do sleep 0.1; done
kill "$pc"
wait "$pc" 2>/dev/null || true
pc_seconds=$(awk '$2 == "exec" { start = $1 } $2 == "exit" { print $1 - start; exit }' "$work/log")

now() { date +%s.%N; }
start=$(now); xterm -geometry 80x25 -e true; empty=$(echo "$(now) - $start" | bc)
start=$(now); xterm -geometry 80x25 -e seq 1 "$count"; full=$(echo "$(now) - $start" | bc)
xterm_seconds=$(echo "$full - $empty" | bc)

echo "seq 1 $count: PC terminal ${pc_seconds} s, xterm ${xterm_seconds} s" \
  "(xterm start-up ${empty} s left out), PC / xterm = $(echo "scale=2; $pc_seconds / $xterm_seconds" | bc)"

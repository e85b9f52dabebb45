#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The CPU the window uses while a program on its terminal waits, against
# xterm in the same run on the same X display ($DISPLAY, e.g. an Xvfb): for
# SECONDS (default 30) each, with bash idle at its prompt and with `top -d 1`.
# CPU time is summed over every thread of the window's process (and of
# xterm's) from /proc/PID/task/*/schedstat, so it is exact to the nanosecond.
# Usage: bench/terminal_idle_cpu.sh ZEBMENU [SECONDS]
set -euo pipefail
zebmenu=${1:?zebmenu binary}
seconds=${2:-30}
settle=3
: "${DISPLAY:?an X display is needed}"
work=$(mktemp -d)
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Nanoseconds of CPU used so far by every thread of process $1.
cpu_ns() {
  local total=0 ns
  for stat in /proc/"$1"/task/*/schedstat; do
    read -r ns _ < "$stat" || continue
    total=$((total + ns))
  done
  echo "$total"
}

# Percent of one core process $1 uses over $seconds, after $settle.
measure() {
  sleep "$settle"
  local before after
  before=$(cpu_ns "$1")
  sleep "$seconds"
  after=$(cpu_ns "$1")
  echo "scale=3; ($after - $before) / ($seconds * 10000000)" | bc
}

# The window running `$1` on its terminal.
window_cpu() {
  rm -rf "$work/C" && mkdir -p "$work/C"
  printf '%s\r\n' "$1" > "$work/C/AUTOEXEC.BAT"
  "$zebmenu" --drive C="$work/C" --scale 2 >/dev/null 2>&1 &
  local pc=$!
  started+=("$pc")
  measure "$pc"
  kill "$pc"
  wait "$pc" 2>/dev/null || true
}

xterm_cpu() {
  # shellcheck disable=SC2086 # the command's words
  xterm -geometry 80x25 -e $1 &
  local xterm=$!
  started+=("$xterm")
  measure "$xterm"
  kill "$xterm"
  wait "$xterm" 2>/dev/null || true
}

for program in "bash --norc -i" "top -d 1"; do
  pc=$(window_cpu "$program")
  xt=$(xterm_cpu "$program")
  echo "$program, ${seconds} s: window ${pc} % of a core, xterm ${xt} %"
done

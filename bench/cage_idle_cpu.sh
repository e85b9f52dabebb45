#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The CPU the window uses on the menu's main screen (the clock changes once a
# second, nothing else) and with bash idle at its prompt on the text page, as
# cage's one client on its headless backend, through XWayland
# (SDL_VIDEODRIVER=x11) and natively (SDL_VIDEODRIVER=wayland): for
# SECONDS (default 30) each, summed over the window's threads from
# /proc/PID/task/*/schedstat, with utime + stime of /proc/PID/stat beside it.
# cage refuses to run as root: as root it runs as ZEB_CAGE_USER (default nobody).
# Usage: bench/cage_idle_cpu.sh ZEBMENU [SECONDS]
set -euo pipefail
zebmenu=$(realpath "${1:?zebmenu binary}")
seconds=${2:-30}
settle=4
as=()
if [ "$(id -u)" -eq 0 ]; then
  user=${ZEB_CAGE_USER:-nobody}
  as=(runuser -u "$user" --)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
[ ${#as[@]} -eq 0 ] || chown "$user" "$work"

cat >"$work/inside" <<EOF2
#!/bin/bash
# cage's client: zebmenu on its main screen, measured, then powered off.
cd "$work"
export XDG_DATA_HOME="$work/data"
if [ "\$SCENE" = menu ]; then
  "$zebmenu" install --drive "C=$work/C" >/dev/null
else
  mkdir -p "$work/C" && printf 'bash --norc -i\r\n' >"$work/C/AUTOEXEC.BAT"
fi
"$zebmenu" --fullscreen --drive "C=$work/C" 2>"$work/err" &
pid=\$!
cpu_ns() {
  local total=0 ns
  for stat in /proc/\$pid/task/*/schedstat; do
    read -r ns _ < "\$stat" || continue
    total=\$((total + ns))
  done
  echo "\$total"
}
ticks() { awk '{ print \$14 + \$15 }' /proc/\$pid/stat; }
sleep $settle
ns0=\$(cpu_ns) t0=\$(ticks)
sleep $seconds
ns1=\$(cpu_ns) t1=\$(ticks)
kill -TERM \$pid
wait \$pid || true
echo "\$((ns1 - ns0)) \$((t1 - t0))" >"$work/result"
EOF2
chmod 755 "$work/inside"

for scene in menu bash; do
for driver in x11 wayland; do
  rm -rf "${work:?}/data" "$work/C" "$work/result"
  runtime="$work/runtime-$scene-$driver"
  mkdir -m 700 "$runtime"
  [ ${#as[@]} -eq 0 ] || chown "$user" "$runtime" "$work"
  timeout $((seconds + 60)) "${as[@]}" env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=2 WLR_LIBINPUT_NO_DEVICES=1 \
    SDL_VIDEODRIVER=$driver SCENE=$scene cage -- "$work/inside" >"$work/cage.log" 2>&1 || true
  [ -s "$work/result" ] || {
    echo "$driver: no measurement" >&2
    tail -5 "$work/cage.log" "$work/err" >&2
    continue
  }
  read -r ns ticks <"$work/result"
  hz=$(getconf CLK_TCK)
  echo "$scene, $driver, ${seconds} s: window $(echo "scale=3; $ns / ($seconds * 10000000)" | bc) % of a core" \
    "(utime+stime $ticks ticks of 1/$hz s)"
done
done

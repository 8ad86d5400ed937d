#!/usr/bin/env bash
# The program on a bare X server with no window manager, driven by keys as a
# person would: full screen fills the screen with the area scaled and
# centred, the margin in the background's grey; each zoom step makes the
# window a quarter larger; Ctrl+0 and Esc give back the window as laid out.
# Screenshots of each step go to the folder named second.
# Usage: shown_window_test.sh ZARION SHOTS SCENE
set -euo pipefail
zarion=$1 shots=$2 scene=$3
for tool in Xvfb xdotool import /usr/bin/convert; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
mkdir -p "$shots"

xvfb_pid="" app_pid=""
display_file=$(mktemp)
finish() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  [ -z "$app_pid" ] || wait "$app_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || wait "$xvfb_pid" 2>/dev/null || true
  rm -f "$display_file"
}
trap finish EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || { echo "the virtual display did not start"; exit 1; }
export DISPLAY=":$(cat "$display_file")"
unset QT_QPA_PLATFORM

"$zarion" "$scene" &
app_pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" --name 'Зарион' | head -n 1)
sleep 0.5
xdotool windowfocus --sync "$win"
xdotool mousemove --window "$win" 180 9 click 1
sleep 1

fail=0
size() { xdotool getwindowgeometry "$win" | sed -n 's/ *Geometry: //p'; }
expect_size() {
  local got
  got=$(size)
  if [ "$got" != "$1" ]; then
    echo "after $2 the window is $got, not $1"
    fail=1
  fi
}
pixel() { /usr/bin/convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
key() {
  xdotool key --clearmodifiers "$1"
  sleep 0.7
}

expect_size 497x353 "start"
import -window "$win" "$shots/laid-out.png"

key F11
expect_size 1024x768 "F11"
import -window root "$shots/full-screen.png"
# The area at 1024/497 is 727 pixels high, 20 rows of margin above it.
for at in "512 5" "512 762"; do
  # shellcheck disable=SC2086
  got=$(pixel "$shots/full-screen.png" $at)
  [ "$got" = C0C0C0 ] || { echo "the margin at $at is $got"; fail=1; }
done
# The strip scaled: the first button reaches past 2.06 times its 47 pixels.
got=$(pixel "$shots/full-screen.png" 60 25)
[ "$got" != C0C0C0 ] || { echo "no button at 60,25 on the full screen"; fail=1; }
key Escape
expect_size 497x353 "Esc"

for z in 125 150 175 200; do
  key ctrl+equal
  expect_size "$(( (497 * z + 50) / 100 ))x$(( (353 * z + 50) / 100 ))" "zoom to $z %"
  import -window "$win" "$shots/zoom-$z.png"
done
key ctrl+equal
expect_size 994x706 "a zoom past what the screen holds"
key ctrl+minus
expect_size 870x618 "Ctrl+-"
key ctrl+0
expect_size 497x353 "Ctrl+0"
import -window "$win" "$shots/back.png"
if cmp -s <(/usr/bin/convert "$shots/laid-out.png" rgb:-) <(/usr/bin/convert "$shots/back.png" rgb:-); then
  :
else
  echo "the window given back differs from the window as laid out"
  fail=1
fi
[ "$fail" = 0 ] && echo "shown as expected; screenshots in $shots"
exit "$fail"

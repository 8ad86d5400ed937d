#!/usr/bin/env bash
# The program on a bare X server with no window manager, driven by keys as a
# person would: full screen fills the screen with the area scaled and
# centred, the margin in the background's grey, the circles drawn at the
# scale; each zoom step makes the window a quarter larger; Ctrl+0 and Esc
# give back the window as laid out; with the picture following the charges,
# a drag alone redraws the lines. Screenshots of each step go to the folder
# named second. The scene is the quadrupole example.
# Usage: shown_window_test.sh ZARION SHOTS SCENE ZARION-TRACE
set -euo pipefail
zarion=$1 shots=$2 scene=$3 trace=$4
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
# The first charge, at 221.8, 158.8 pixels as laid out, stands at 457, 348,
# its circle 13.7 pixels across where laid out it is 6.7: red 11 pixels
# from its centre, and no longer red 17 pixels away.
for at in "457 348 FF0000" "468 348 FF0000" "457 337 FF0000"; do
  # shellcheck disable=SC2086
  set -- $at
  got=$(pixel "$shots/full-screen.png" "$1" "$2")
  [ "$got" = "$3" ] || { echo "full screen: $got at $1,$2, not $3"; fail=1; }
done
got=$(pixel "$shots/full-screen.png" 474 348)
[ "$got" != FF0000 ] || { echo "full screen: the circle reaches 17 pixels from its centre"; fail=1; }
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
# With the picture following, the first charge dragged from its centre to
# 150, 100 (2250, 1500 twips) with no press of "строй": the area below the
# strip then shows what zarion-trace draws for the scene with it there.
key ctrl+r
xdotool mousemove --window "$win" 222 159 mousedown 1
for p in "210 150" "190 130" "170 115" "150 100"; do
  # shellcheck disable=SC2086
  xdotool mousemove --window "$win" $p
  sleep 0.1
done
xdotool mouseup 1
sleep 2
import -window "$win" "$shots/followed.png"
moved=$(mktemp --suffix=.txt)
sed 's/^3327.5 2382.5 12$/2250 1500 12/' "$scene" >"$moved"
"$trace" --png "$moved" >"$shots/followed-expected.png"
rm -f "$moved"
# The inscription in the corner is a control of its own, no part of the area.
below() {
  /usr/bin/convert "$1" -fill '#C0C0C0' -draw 'rectangle 455,339 496,352' \
    -crop 497x335+0+18 +repage rgb:-
}
if ! cmp -s <(below "$shots/followed.png") <(below "$shots/followed-expected.png"); then
  echo "after a drag with the picture following, the area is not the picture of the moved scene"
  fail=1
fi

[ "$fail" = 0 ] && echo "shown as expected; screenshots in $shots"
exit "$fail"

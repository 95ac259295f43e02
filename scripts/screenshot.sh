#!/usr/bin/env bash
# Takes docs/screenshot.png: the program under a virtual display with a German
# locale, a few Starts, and the solution shown; docs/ueben.png: practice mode
# after a wrong answer and two rungs of a hint; Entdecken; the sheet dialog, a
# sheet, the page and its worksheet view.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --desktop-tools
bash scripts/build.sh >/dev/null
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x700x24 -nolisten tcp >/dev/null 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT
export DISPLAY=$display
# Settings of their own, so that the user's practice mode or zoom stays out.
export XDG_CONFIG_HOME=$(mktemp -d)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & pids+=($!)
sleep 1
LANG=de_DE.UTF-8 "${STRAHLEN_BUILD_DIR:-build}/src/app/strahlensaetze" >/dev/null 2>&1 & pids+=($!)
sleep 2
presses=${1:-3}
for _ in $(seq "$presses"); do xdotool mousemove 40 683 click 1; sleep 0.3; done
xdotool mousemove 124 683 click 1
sleep 0.5
mkdir -p docs
import -window root docs/screenshot.png
echo "docs/screenshot.png"
kill "${pids[-1]}"

# Practice mode: a task by its number, a wrong answer for a, checked with
# Enter, then "Tipp" twice (Alt+T).
LANG=de_DE.UTF-8 "${STRAHLEN_BUILD_DIR:-build}/src/app/strahlensaetze" --ueben \
  --aufgabe 2A70-ZFN1-QV >/dev/null 2>&1 & pids+=($!)
sleep 2
xdotool type --delay 50 "21"
xdotool key Return
sleep 0.3
xdotool key alt+t
sleep 0.3
xdotool key alt+t
sleep 0.5
import -window root docs/ueben.png
echo "docs/ueben.png"
kill "${pids[-1]}"

# A word problem in practice mode, answered without its unit:
# docs/sachaufgabe.png.
LANG=de_DE.UTF-8 "${STRAHLEN_BUILD_DIR:-build}/src/app/strahlensaetze" --ueben \
  --aufgabe Y000-0006-P63 >/dev/null 2>&1 & pids+=($!)
sleep 2
xdotool type --delay 50 "20"
xdotool key Return
sleep 0.5
import -window root docs/sachaufgabe.png
echo "docs/sachaufgabe.png"
kill "${pids[-1]}"

# The window's sheet dialog (Extras → Arbeitsblatt …, Alt+E A) with sheet
# number 2026: docs/arbeitsblatt-dialog.png.
LANG=de_DE.UTF-8 "${STRAHLEN_BUILD_DIR:-build}/src/app/strahlensaetze" >/dev/null 2>&1 & pids+=($!)
sleep 2
xdotool key alt+e
sleep 0.3
xdotool key a
sleep 1
xdotool key alt+b ctrl+a
xdotool type --delay 50 "2026"
sleep 0.5
import -window "$(xdotool search --name '^Arbeitsblatt$' | head -1)" docs/arbeitsblatt-dialog.png
echo "docs/arbeitsblatt-dialog.png"
kill "${pids[-1]}"

# Entdecken (Alt+E E) on a task by its number, the parallel AB moved out by
# five units: docs/entdecken.png.
LANG=de_DE.UTF-8 "${STRAHLEN_BUILD_DIR:-build}/src/app/strahlensaetze" \
  --aufgabe X001-0P2T-VAJ >/dev/null 2>&1 & pids+=($!)
sleep 2
xdotool key alt+e
sleep 0.3
xdotool key e
sleep 0.5
xdotool key Tab Tab Tab Up Up Up Up Up
sleep 0.5
import -window root docs/entdecken.png
echo "docs/entdecken.png"
kill "${pids[-1]}"

# And a rendered worksheet: docs/arbeitsblatt.png.
tmp=$(mktemp -d)
LANG=de_DE.UTF-8 "${STRAHLEN_BUILD_DIR:-build}/tools/blatt/strahlen-blatt" --seed 2026 --types 0,1,2,3,4 \
  --output "$tmp/blatt.pdf" >/dev/null
pdftoppm -r 70 -f 1 -l 1 -png "$tmp/blatt.pdf" "$tmp/page"
cp "$tmp/page-1.png" docs/arbeitsblatt.png
rm -rf "$tmp"
echo "docs/arbeitsblatt.png"

# Word problems on a sheet: docs/sachaufgabe-blatt.png.
tmp=$(mktemp -d)
LANG=de_DE.UTF-8 "${STRAHLEN_BUILD_DIR:-build}/tools/blatt/strahlen-blatt" --seed 2026 \
  --types baum,fluss,daumen,lochkamera --count 4 --output "$tmp/blatt.pdf" >/dev/null
pdftoppm -r 70 -f 1 -l 1 -png "$tmp/blatt.pdf" "$tmp/page"
cp "$tmp/page-1.png" docs/sachaufgabe-blatt.png
rm -rf "$tmp"
echo "docs/sachaufgabe-blatt.png"

# The manual's schema of the package's settings in Moodle: docs/moodle-scorm.png.
chromium --headless --disable-gpu --no-sandbox --hide-scrollbars --window-size=964,300 \
  --screenshot=docs/moodle-scorm.png "file://$PWD/scripts/moodle_schema.html" >/dev/null 2>&1
echo "docs/moodle-scorm.png"

# And the browser version in headless Chromium: docs/browser.png, and its
# worksheet view: docs/browser-blatt.png.
bash scripts/install-deps.sh --web-tests
bash scripts/web.sh --no-serve >/dev/null
/usr/bin/python3 scripts/web_screenshot.py "${STRAHLEN_WEB_BUILD_DIR:-build-web}/site" docs/browser.png \
  docs/browser-blatt.png

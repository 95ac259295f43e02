#!/usr/bin/env bash
# Start-up benchmark: time from launching the program to its first painted
# frame, and its peak memory, under a virtual display with a window manager
# (openbox), every window maximised; in its default mode and with --ueben,
# beside three floors, all taken in turn in one run: an empty Qt window, the
# same window writing one line of text (Qt's font system started), and a main
# window with a menu bar and one label in the program's font (the least a
# window like the program's needs). Goals: first frame in under 150 ms, within
# 1.1 times the menu-bar window in the default mode, peak memory under 40 MB.
# With --instructions it counts instead, once each under callgrind, the
# instructions up to the first frame (all threads).
# Usage: bench/startup.sh [runs] [--instructions]   (builds first if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=10
instructions=false
for a in "$@"; do
  case $a in
    --instructions) instructions=true ;;
    *) runs=$a ;;
  esac
done
bash scripts/install-deps.sh --desktop-tools
bash scripts/build.sh >/dev/null
build=${STRAHLEN_BUILD_DIR:-build}
program=$build/src/app/strahlensaetze
floor=$build/bench/strahlen_empty_window
# Settings of a run of its own: nothing read from or left in the user's.
export XDG_CONFIG_HOME=$(mktemp -d)

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=($!)
# Until openbox manages the screen.
for _ in $(seq 50); do
  xprop -display "$display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

names=(floor text menu program ueben)
launch() { # NAME: the command line of that launch
  case $1 in
    floor) echo "$floor" ;;
    text) echo "$floor --text" ;;
    menu) echo "$floor --menu" ;;
    program) echo "$program" ;;
    ueben) echo "$program --ueben" ;;
  esac
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

if $instructions; then
  declare -A ir
  for n in "${names[@]}"; do
    out=$(mktemp -d)
    # shellcheck disable=SC2046
    DISPLAY=$display STRAHLEN_FIRST_FRAME_EXIT=1 valgrind --tool=callgrind \
      --callgrind-out-file="$out/cg.%p" --dump-before='*firstFrameShown*' \
      $(launch "$n") >/dev/null 2>&1 || true
    # The part dumped at the first frame; a child that Qt forks never gets there.
    ir[$n]=$(awk '/^summary:/ {print $2; exit}' "$out"/cg.*.1 2>/dev/null || true)
    rm -rf "$out"
    [ -n "${ir[$n]}" ] || { echo "no frame reported by $(launch "$n")" >&2; exit 1; }
    echo "instructions up to the first frame, $n: ${ir[$n]}"
  done
  echo "program / menu window: $(ratio "${ir[program]}" "${ir[menu]}")"
  echo "--ueben / menu window: $(ratio "${ir[ueben]}" "${ir[menu]}")"
  exit 0
fi

# first_frame COMMAND...: one launch; prints ms and peak KB.
first_frame() {
  local log start frame rss
  log=$(mktemp)
  start=$(date +%s%N)
  DISPLAY=$display STRAHLEN_FIRST_FRAME_EXIT=1 /usr/bin/time -f "maxrss-kb %M" "$@" 2>"$log" || true
  frame=$(awk '/first-frame-ns/ {print $2}' "$log")
  rss=$(awk '/maxrss-kb/ {print $2}' "$log")
  rm -f "$log"
  [ -n "$frame" ] || { echo "no frame reported by $*" >&2; exit 1; }
  echo "$(( (frame - start) / 1000000 )) $rss"
}

declare -A best total peak
for n in "${names[@]}"; do best[$n]=""; total[$n]=0; peak[$n]=0; done
for i in $(seq "$runs"); do
  line="run $i:"
  for n in "${names[@]}"; do
    # shellcheck disable=SC2046
    read -r ms rss < <(first_frame $(launch "$n"))
    total[$n]=$(( ${total[$n]} + ms ))
    if [ -z "${best[$n]}" ] || [ "$ms" -lt "${best[$n]}" ]; then best[$n]=$ms; fi
    if [ "$rss" -gt "${peak[$n]}" ]; then peak[$n]=$rss; fi
    line="$line $n $ms ms"
  done
  echo "$line"
done
for n in "${names[@]}"; do
  echo "first frame $n: best ${best[$n]} ms, mean $(( ${total[$n]} / runs )) ms," \
       "peak memory $(( ${peak[$n]} / 1024 )) MB"
done
echo "program / menu window (means): $(ratio "${total[program]}" "${total[menu]}") (goal <= 1.1)"
echo "--ueben / menu window (means): $(ratio "${total[ueben]}" "${total[menu]}")"
echo "program / empty window (means): $(ratio "${total[program]}" "${total[floor]}")"
echo "program / window with text (means): $(ratio "${total[program]}" "${total[text]}")"
echo "goals: first frame < 150 ms, peak memory < 40 MB"

#!/usr/bin/env bash
# Start-up benchmark: time from launching the program to its first painted
# frame, and its peak memory, under a virtual display; in its default mode and
# with --ueben, beside an empty Qt window (the floor) and the same window
# writing one line of text (Qt's font system started, as any window with a
# menu needs), all taken in turn in one run. Goals: first frame in under 150 ms and within 1.2 times the
# floor in both modes, peak memory under 40 MB.
# Usage: bench/startup.sh [runs]   (builds first if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
bash scripts/install-deps.sh --desktop-tools
bash scripts/build.sh >/dev/null
build=${STRAHLEN_BUILD_DIR:-build}
program=$build/src/app/strahlensaetze
floor=$build/bench/strahlen_empty_window
# Settings of a run of its own: nothing read from or left in the user's.
export XDG_CONFIG_HOME=$(mktemp -d)

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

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
names=(floor text program ueben)
for n in "${names[@]}"; do best[$n]=""; total[$n]=0; peak[$n]=0; done
for i in $(seq "$runs"); do
  line="run $i:"
  for n in "${names[@]}"; do
    case $n in
      floor) read -r ms rss < <(first_frame "$floor") ;;
      text) read -r ms rss < <(first_frame "$floor" --text) ;;
      program) read -r ms rss < <(first_frame "$program") ;;
      ueben) read -r ms rss < <(first_frame "$program" --ueben) ;;
    esac
    total[$n]=$(( ${total[$n]} + ms ))
    if [ -z "${best[$n]}" ] || [ "$ms" -lt "${best[$n]}" ]; then best[$n]=$ms; fi
    if [ "$rss" -gt "${peak[$n]}" ]; then peak[$n]=$rss; fi
    line="$line $n $ms ms"
  done
  echo "$line"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
for n in "${names[@]}"; do
  echo "first frame $n: best ${best[$n]} ms, mean $(( ${total[$n]} / runs )) ms," \
       "peak memory $(( ${peak[$n]} / 1024 )) MB"
done
echo "program / floor (means): $(ratio "${total[program]}" "${total[floor]}") (goal <= 1.2)"
echo "--ueben / floor (means): $(ratio "${total[ueben]}" "${total[floor]}") (goal <= 1.2)"
echo "program / floor with text (means): $(ratio "${total[program]}" "${total[text]}")"
echo "--ueben / floor with text (means): $(ratio "${total[ueben]}" "${total[text]}")"
echo "goals: first frame < 150 ms, peak memory < 40 MB"

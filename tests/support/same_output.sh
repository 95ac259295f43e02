#!/usr/bin/env bash
# same_output.sh A [A's own args] -- B [B's own args] -- shared args:
# runs both programs with the shared arguments and fails unless their standard
# output is the same, byte for byte; on a difference it shows the first line
# that differs, around the place where it does.
set -euo pipefail
a=(); b=()
while [ "$1" != "--" ]; do a+=("$1"); shift; done; shift
while [ "$1" != "--" ]; do b+=("$1"); shift; done; shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"${a[@]}" "$@" >"$tmp/a"
"${b[@]}" "$@" >"$tmp/b"
if cmp -s "$tmp/a" "$tmp/b"; then
  echo "same output: $(wc -l <"$tmp/a") lines"
  exit 0
fi
line=$(cmp "$tmp/a" "$tmp/b" | sed -n 's/.* line \([0-9]*\).*/\1/p' || true)
la=$(sed -n "${line:-1}p" "$tmp/a")
lb=$(sed -n "${line:-1}p" "$tmp/b")
# The lines are long; the first difference can lie far into them.
same=0
while [ "${la:same:1}" == "${lb:same:1}" ] && [ "$same" -lt "${#la}" ]; do same=$((same + 1)); done
from=$((same > 300 ? same - 300 : 0))
echo "outputs differ from line ${line:-?}, character $((same + 1)):" >&2
echo "< ${la:from:1000}" >&2
echo "> ${lb:from:1000}" >&2
exit 1

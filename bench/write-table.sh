#!/usr/bin/env bash
# Builds the program, its benchmarks and the page, runs every benchmark and
# writes docs/benchmarks.md anew: one table of this run (bench/write_table.py).
# Usage: bench/write-table.sh [--skip-startup] [--skip-web] [--skip-soak]
#        [--repetitions N] [--runs N] [--loads N]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --desktop-tools --web-tests
bash scripts/build.sh >/dev/null
build=${STRAHLEN_BUILD_DIR:-build}
web=${STRAHLEN_WEB_BUILD_DIR:-build-web}
case " $* " in
  *" --skip-web "*) ;;
  *) bash scripts/web.sh --no-serve >/dev/null ;;
esac
exec /usr/bin/python3 bench/write_table.py "$build" "$web/site" "$@"

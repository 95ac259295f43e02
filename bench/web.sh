#!/usr/bin/env bash
# The browser version's benchmark (bench/web_bench.py): builds the page and the
# desktop benchmark first. Usage: bench/web.sh [loads]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --web-tests
bash scripts/build.sh >/dev/null
bash scripts/web.sh --no-serve >/dev/null
exec /usr/bin/python3 bench/web_bench.py "${STRAHLEN_WEB_BUILD_DIR:-build-web}/site" "${STRAHLEN_BUILD_DIR:-build}/bench/strahlen_bench_raster" "$@"

#!/usr/bin/env bash
# The SCORM package's benchmark (bench/scorm_bench.py): builds the page and
# strahlen-blatt first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --web-tests
bash scripts/build.sh >/dev/null
bash scripts/web.sh --no-serve >/dev/null
exec /usr/bin/python3 bench/scorm_bench.py "${STRAHLEN_WEB_BUILD_DIR:-build-web}/site" \
  "${STRAHLEN_BUILD_DIR:-build}/tools/blatt/strahlen-blatt" .web-tests/node_modules/scorm-again

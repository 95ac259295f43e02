#!/usr/bin/env bash
# The browser version: installs what is missing, builds the core for
# WebAssembly and puts the page together in build-web/site/ (with the single
# file build-web/site/strahlensaetze.html), then serves it on
# http://127.0.0.1:8080/ until Ctrl+C, compressed where the browser accepts
# gzip. --no-serve only builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --web
source scripts/emscripten-env.sh
build_dir=${STRAHLEN_WEB_BUILD_DIR:-build-web}
strahlen_configure_wasm "$build_dir" -DSTRAHLEN_BUILD_TESTS=OFF
cmake --build "$build_dir" -j "$(nproc)" --target site
site=$build_dir/site
echo "Seite: $site/index.html, eine Datei für USB-Stick und file://: $site/strahlensaetze.html"
[ "${1:-}" = "--no-serve" ] && exit 0
port=${STRAHLEN_WEB_PORT:-8080}
echo "Im Browser öffnen: http://127.0.0.1:$port/  (beenden mit Strg+C)"
# Each file's .gz beside it goes out compressed where the browser asks for it.
exec /usr/bin/python3 scripts/serve_site.py "$site" "$port"

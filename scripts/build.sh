#!/usr/bin/env bash
# Configures and builds into ${STRAHLEN_BUILD_DIR:-build}. STRAHLEN_SANITIZE=ON
# builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${STRAHLEN_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTRAHLEN_WERROR=ON -DSTRAHLEN_SANITIZE="${STRAHLEN_SANITIZE:-OFF}" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

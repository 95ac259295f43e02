#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and only
# those that are missing. Runs apt-get as root, or through sudo.
# Options add the packages of the screenshots (--desktop-tools), of the browser
# version (--web) and of its tests (--web-tests), which also put a pinned
# scorm-again (the learning platform's side of a SCORM package) into
# .web-tests/ of the project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scorm_again=scorm-again@3.4.3
web_tests=false

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev          # Qt 6 Widgets, Gui, PrintSupport, Test
  qt6-translations-l10n           # Qt's German key names and buttons
  libgtest-dev googletest         # GoogleTest
  libbenchmark-dev                # Google Benchmark
  fonts-liberation fonts-dejavu-core fontconfig  # the program's font and its fallback
  poppler-utils                   # pdftotext and pdftoppm for the worksheet tests
  locales                         # de_DE.UTF-8, for the tests that need a decimal comma
  clang-format                    # CI checks the sources' formatting
)
for option in "$@"; do
  case "$option" in
    --desktop-tools)
      # Screenshots and the start-up benchmark under a virtual display.
      packages+=(xvfb xauth xdotool imagemagick x11-utils time openbox) ;;
    --web)
      # The browser version: Emscripten (with clang, lld, binaryen, node and
      # node-acorn), Debian's python3 to put the page together and serve it and
      # terser to minify its script.
      packages+=(emscripten python3 terser) ;;
    --web-tests)
      # Its tests in a real browser, driven from Python.
      packages+=(emscripten python3 terser chromium chromium-driver python3-selenium)
      command -v npm >/dev/null 2>&1 || packages+=(npm)
      web_tests=true ;;
    *)
      echo "install-deps.sh: unknown option '$option'" >&2
      exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
german_missing=false
locale -a 2>/dev/null | grep -qix 'de_DE.utf8' || german_missing=true
# The platform's SCORM runtime for the package's tests, from npm's registry,
# into the project only.
npm_packages() {
  $web_tests || return 0
  local have
  have=$(node -p "require('$root/.web-tests/node_modules/scorm-again/package.json').version" 2>/dev/null || true)
  [ "$have" = "${scorm_again#*@}" ] && return 0
  echo "Installing $scorm_again into .web-tests/"
  mkdir -p "$root/.web-tests"
  npm install --prefix "$root/.web-tests" --no-audit --no-fund --ignore-scripts --no-save \
    "$scorm_again" >/dev/null
}
if [ ${#missing[@]} -eq 0 ] && ! $german_missing; then
  npm_packages
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  $german_missing && missing+=("the locale de_DE.UTF-8")
  echo "Missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  echo "Generating the locale de_DE.UTF-8"
  "${sudo[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
fi
npm_packages

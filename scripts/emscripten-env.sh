# Sourced by the scripts that build the browser version. Emscripten's tools run
# their JavaScript parts with node and need Debian's node-acorn, which a node
# from elsewhere (not Debian's package) only finds through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# strahlen_configure_wasm DIR [cmake args]: configures DIR for WebAssembly.
strahlen_configure_wasm() {
  local dir=$1
  shift
  local log
  log=$(mktemp)
  if ! emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSTRAHLEN_WERROR=ON "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}

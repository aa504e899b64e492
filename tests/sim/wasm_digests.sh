#!/usr/bin/env bash
# Compiles the simulation and the simulator to WebAssembly with Debian's emscripten, runs it
# under node and requires the same lines (digests included) as the native simulator.
# usage: wasm_digests.sh SOURCE_DIR WORK_DIR NATIVE_SIM
set -euo pipefail
source_dir="$1" work="$2" native="$3"
command -v emcmake >/dev/null || { echo "emcmake is missing (package emscripten)" >&2; exit 1; }
command -v node >/dev/null || { echo "node is missing (package nodejs)" >&2; exit 1; }
# emcc's JavaScript tools need Debian's node modules, whichever node runs them.
export NODE_PATH=/usr/share/nodejs

# One file, the WebAssembly inside: a newer node would fetch a separate .wasm as a URL and fail.
emcmake cmake -S "$source_dir" -B "$work" -DCMAKE_BUILD_TYPE=Release -DSOLVANE_SIM_ONLY=ON \
    -DCMAKE_EXE_LINKER_FLAGS="-sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1" >"$work.log" 2>&1 ||
    { cat "$work.log" >&2; exit 1; }
cmake --build "$work" --target solvane-sim -j "${SOLVANE_JOBS:-4}" >>"$work.log" 2>&1 ||
    { tail -n 40 "$work.log" >&2; exit 1; }

args=(--seed 1 --count 20 --bot auto --max-ticks 12000)
diff <("$native" "${args[@]}") <(node "$work/solvane-sim.js" "${args[@]}")
echo "WebAssembly digests match the native build for 20 seeds"

#!/usr/bin/env bash
# Cross-compiles the simulation and the simulator for aarch64, runs it under qemu-user and
# requires the same lines (digests included) as the native simulator for 20 autopilot seeds.
# usage: arm64_digests.sh SOURCE_DIR WORK_DIR NATIVE_SIM
set -euo pipefail
source_dir="$1" work="$2" native="$3"
compiler="$(command -v aarch64-linux-gnu-g++ || true)"
qemu="$(command -v qemu-aarch64 || command -v qemu-aarch64-static || true)"
[ -n "$compiler" ] || { echo "aarch64-linux-gnu-g++ is missing (package g++-aarch64-linux-gnu)" >&2; exit 1; }
[ -n "$qemu" ] || { echo "qemu-aarch64 is missing (package qemu-user)" >&2; exit 1; }

cmake -S "$source_dir" -B "$work" -DCMAKE_BUILD_TYPE=Release -DSOLVANE_SIM_ONLY=ON \
    -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64 -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_EXE_LINKER_FLAGS=-static >"$work.log" 2>&1 || { cat "$work.log" >&2; exit 1; }
cmake --build "$work" --target solvane-sim -j "$(nproc)" >>"$work.log" 2>&1 || { tail -n 40 "$work.log" >&2; exit 1; }
file_info="$(od -An -tx1 -j18 -N2 "$work/solvane-sim" | tr -d ' ')"
[ "$file_info" = "b700" ] || { echo "the cross build is not an aarch64 binary" >&2; exit 1; }

args=(--seed 1 --count 20 --bot auto --max-ticks 12000)
diff <("$native" "${args[@]}") <("$qemu" "$work/solvane-sim" "${args[@]}")
echo "aarch64 digests match the native build for 20 seeds"

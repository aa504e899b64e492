#!/usr/bin/env bash
# Builds the game for a browser into build/web/: index.html, solvane.js, solvane.wasm and the
# packed assets (solvane.data with its loader solvane-data.js). Serve the folder over HTTP(S);
# `solvane-server --web build/web` does, under /web/.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
source "$ROOT/scripts/web-deps.sh"
# emcc's JavaScript tools need Debian's node modules, whichever node runs them.
export NODE_PATH=/usr/share/nodejs

setup_all
DEPS="$(web_deps_prefix)"
echo "libraries for WebAssembly: $DEPS"

# The assets are made by the native generators; the same options as test.sh keep one build.
configure_build release Release -DSOLVANE_BENCH=ON
compile_build release

step "packing the assets"
STAGE="$ROOT/build/web-stage"
OUT="$ROOT/build/web"
rm -rf "$STAGE" "$OUT"
mkdir -p "$STAGE/assets" "$STAGE/fonts" "$OUT"
cp -r "$ROOT/assets/." "$STAGE/assets/"
cp -r "$ROOT/build/release/assets/." "$STAGE/assets/"
for family in fredoka nunito; do
    mkdir -p "$STAGE/fonts/node_modules/@fontsource-variable/$family/files"
    cp "$FONT_DIR/node_modules/@fontsource-variable/$family/files/$family-latin-wght-normal.woff2" \
        "$STAGE/fonts/node_modules/@fontsource-variable/$family/files/"
done
mkdir -p "$STAGE/symbols"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$STAGE/symbols/"
(cd "$STAGE" && python3 /usr/share/emscripten/tools/file_packager.py "$OUT/solvane.data" --preload assets@/assets \
    fonts@/fonts symbols@/usr/share/fonts/truetype/dejavu --js-output="$OUT/solvane-data.js" >/dev/null) ||
    fail "the assets could not be packed"

step "building the game for WebAssembly"
emcmake cmake -S "$ROOT" -B "$ROOT/build/web-wasm" -DCMAKE_BUILD_TYPE=Release -DSOLVANE_WEB_DEPS="$DEPS" \
    -DSOLVANE_FONT_DIR=/fonts >"$ROOT/build/web-wasm.log" 2>&1 || {
    tail -n 40 "$ROOT/build/web-wasm.log" >&2
    fail "cmake could not configure build/web-wasm"
}
compile_build web-wasm
cp "$ROOT/build/web-wasm/solvane.js" "$ROOT/build/web-wasm/solvane.wasm" "$OUT/"
cp "$ROOT/web/index.html" "$OUT/"
echo "built $OUT: $(du -sh "$OUT" | cut -f1), $(cat "$OUT"/solvane.{js,wasm,data} "$OUT"/solvane-data.js | gzip -9 | wc -c) bytes gzipped"

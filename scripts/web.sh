#!/usr/bin/env bash
# Builds the game for a browser into build/web/: the page (index.html), its manifest and service
# worker, and beside them a folder named after the build's hash with everything else (the page's
# script and style, solvane.js, solvane.wasm, the packed assets solvane.data with their loader
# solvane-data.js, the icons). A file in that folder never changes, so it may be cached for
# good; the three outside it must be asked for again each time. Serve the folder over HTTPS;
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
FILES="$ROOT/build/web-files"
rm -rf "$STAGE" "$OUT" "$FILES"
mkdir -p "$STAGE/assets" "$STAGE/fonts" "$OUT" "$FILES"
cp -r "$ROOT/assets/." "$STAGE/assets/"
cp -r "$ROOT/build/release/assets/." "$STAGE/assets/"
for family in fredoka nunito; do
    mkdir -p "$STAGE/fonts/node_modules/@fontsource-variable/$family/files"
    cp "$FONT_DIR/node_modules/@fontsource-variable/$family/files/$family-latin-wght-normal.woff2" \
        "$STAGE/fonts/node_modules/@fontsource-variable/$family/files/"
done
mkdir -p "$STAGE/symbols"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$STAGE/symbols/"
(cd "$STAGE" && python3 /usr/share/emscripten/tools/file_packager.py "$FILES/solvane.data" --preload assets@/assets \
    fonts@/fonts symbols@/usr/share/fonts/truetype/dejavu --js-output="$FILES/solvane-data.js" >/dev/null) ||
    fail "the assets could not be packed"

step "building the game for WebAssembly"
emcmake cmake -S "$ROOT" -B "$ROOT/build/web-wasm" -DCMAKE_BUILD_TYPE=Release -DSOLVANE_WEB_DEPS="$DEPS" \
    -DSOLVANE_FONT_DIR=/fonts >"$ROOT/build/web-wasm.log" 2>&1 || {
    tail -n 40 "$ROOT/build/web-wasm.log" >&2
    fail "cmake could not configure build/web-wasm"
}
compile_build web-wasm

step "naming the build"
cp "$ROOT/build/web-wasm/solvane.js" "$ROOT/build/web-wasm/solvane.wasm" "$ROOT/web/page.js" "$ROOT/web/page.css" \
    "$ROOT"/build/release/web-icons/*.png "$FILES/"
BUILD="$(cd "$FILES" && sha256sum $(ls | sort) | sha256sum | cut -c1-16)"
mv "$FILES" "$OUT/$BUILD"
LISTED="$(cd "$OUT/$BUILD" && ls | sort | sed "s|.*|\"$BUILD/&\"|" | paste -sd, | sed 's/,/, /g')"
for file in index.html manifest.webmanifest sw.js; do
    sed -e "s|@BUILD@|$BUILD|g" -e "s|@FILES@|$LISTED|" "$ROOT/web/$file" >"$OUT/$file"
done
echo "built $OUT (build $BUILD): $(du -sh "$OUT" | cut -f1), $(cat "$OUT/$BUILD"/* | gzip -9 | wc -c) bytes gzipped"

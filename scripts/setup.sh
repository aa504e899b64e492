# Shared set-up of play.sh and test.sh: Debian packages, fonts, and helpers to fail loudly.
# Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${SOLVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}"

fail() {
    echo "error: $*" >&2
    exit 1
}

step() {
    echo "== $*"
}

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo "$@"; else
        fail "installing packages needs root or sudo: $*"
    fi
}

install_packages() {
    local wanted missing=()
    mapfile -t wanted < <(grep -v '^\s*#' "$ROOT/scripts/debian-packages.txt" | grep -v '^\s*$')
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    # npm may come with a nodejs of another origin, which Debian's npm package conflicts with.
    command -v npm >/dev/null || missing+=(npm)
    [ ${#missing[@]} -eq 0 ] && return 0
    step "installing Debian packages: ${missing[*]}"
    as_root apt-get update -qq || fail "apt-get update failed"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
        fail "apt-get install failed for: ${missing[*]}"
}

# Open-licence fonts from the npm registry, kept out of the repository.
FONT_DIR="$ROOT/build/fonts"
install_fonts() {
    local fredoka="$FONT_DIR/node_modules/@fontsource-variable/fredoka/files/fredoka-latin-wght-normal.woff2"
    local nunito="$FONT_DIR/node_modules/@fontsource-variable/nunito/files/nunito-latin-wght-normal.woff2"
    [ -f "$fredoka" ] && [ -f "$nunito" ] && return 0
    step "installing fonts (Fredoka, Nunito)"
    mkdir -p "$FONT_DIR"
    (cd "$FONT_DIR" && npm install --silent --no-audit --no-fund --prefix . \
        @fontsource-variable/fredoka@5 @fontsource-variable/nunito@5 >/dev/null) ||
        fail "npm could not install the fonts"
    [ -f "$fredoka" ] && [ -f "$nunito" ] || fail "fonts missing after npm install"
}

# configure_build DIR TYPE [cmake options...]
configure_build() {
    local dir="$1" type="$2"
    shift 2
    cmake -S "$ROOT" -B "$ROOT/build/$dir" -DCMAKE_BUILD_TYPE="$type" -DSOLVANE_FONT_DIR="$FONT_DIR" "$@" >/dev/null ||
        fail "cmake could not configure build/$dir"
}

compile_build() {
    local dir="$1"
    step "building build/$dir"
    cmake --build "$ROOT/build/$dir" -j "$JOBS" >"$ROOT/build/$dir.log" 2>&1 || {
        tail -n 60 "$ROOT/build/$dir.log" >&2
        fail "build/$dir did not build (full log: build/$dir.log)"
    }
}

setup_all() {
    install_packages
    install_fonts
}

# The libraries the web game links, compiled for WebAssembly from Debian's own source packages.
# Sourced by web.sh after setup.sh, not run.
#
# Sources come through apt with a private configuration in the build folder (the machine's apt
# sources are only read, never changed); apt checks every file against the signed archive index
# before dpkg-source unpacks it and applies Debian's patches. The result is kept in a cache
# folder named after this script and the compiler, so any change to either builds afresh, and a
# half-built cache is never used: it only takes its name once everything is installed.

WEB_DEPS_SOURCES=(libsdl2 freetype harfbuzz libogg libvorbis brotli)
WEB_CACHE="${SOLVANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/solvane-web}"

web_deps_key() {
    { cat "${BASH_SOURCE[0]}"; emcc --version | head -n 1; } | sha256sum | cut -c1-16
}

# The machine's Debian archives as deb-src entries in a private apt folder. The security
# archive is left out: not every mirror serves its sources, and the main archive's are enough.
private_apt_sources() {
    local apt="$1"
    mkdir -p "$apt/parts"
    : >"$apt/sources.list"
    : >"$apt/parts/archives.sources"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*deb/ && !/Suites:[^\n]*-security/' "$f" |
            sed -e 's/^Types:.*/Types: deb-src/' >>"$apt/parts/archives.sources"
    done
    if [ -f /etc/apt/sources.list ]; then
        grep '^deb ' /etc/apt/sources.list | grep -v -- '-security' | sed 's/^deb /deb-src /' >"$apt/sources.list" || true
    fi
    [ -s "$apt/sources.list" ] || [ -s "$apt/parts/archives.sources" ] ||
        fail "no Debian archive in /etc/apt to take source packages from"
}

fetch_web_sources() {
    local work="$1" apt="$1/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$work/src"
    private_apt_sources "$apt"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
    step "fetching Debian sources: ${WEB_DEPS_SOURCES[*]}"
    apt-get "${options[@]}" -qq update >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get update (sources) failed"; }
    (cd "$work/src" && apt-get "${options[@]}" -qq source --download-only "${WEB_DEPS_SOURCES[@]}") >>"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log" >&2; fail "apt-get source failed"; }
    local dsc
    for dsc in "$work"/src/*.dsc; do
        (cd "$work/src" && dpkg-source -x "$(basename "$dsc")") >>"$work/apt.log" 2>&1 ||
            { cat "$work/apt.log" >&2; fail "dpkg-source could not unpack $dsc"; }
    done
    ls "$work/src"/*.dsc | xargs -n1 basename >"$work/versions.txt"
}

source_dir() { ls -d "$1"/src/"$2"-*/ | head -n 1; }

# compile_objects OUT_LIB COMPILER FLAGS... -- SOURCES...: a static library from a file list.
compile_objects() {
    local lib="$1" cc="$2" flags=() objects=() src obj
    shift 2
    while [ "$1" != -- ]; do flags+=("$1"); shift; done
    shift
    mkdir -p "$lib.objects"
    for src in "$@"; do
        obj="$lib.objects/$(basename "${src%.*}").o"
        objects+=("$obj")
        "$cc" -O2 "${flags[@]}" -c "$src" -o "$obj" &
        [ "$(jobs -r | wc -l)" -lt "$JOBS" ] || wait -n || true
    done
    wait
    for obj in "${objects[@]}"; do [ -f "$obj" ] || fail "could not compile $(basename "$obj" .o) for $lib"; done
    emar rcs "$lib" "${objects[@]}"
}

# cmake_library WORK PREFIX NAME SOURCE [cmake options...]: configure, build and install with emcmake.
cmake_library() {
    local work="$1" prefix="$2" name="$3" source="$4"
    shift 4
    emcmake cmake -S "$source" -B "$work/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        "$@" >"$work/$name.log" 2>&1 &&
        cmake --build "$work/build/$name" -j "$JOBS" >>"$work/$name.log" 2>&1 &&
        cmake --install "$work/build/$name" >>"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; fail "$name did not build for the web"; }
}

build_sdl2() {
    step "building SDL2 for WebAssembly"
    cmake_library "$1" "$2" sdl2 "$(source_dir "$1" libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF
}

build_brotli_decoder() {
    local work="$1" prefix="$2" dir
    dir="$(source_dir "$work" brotli)"
    step "building the Brotli decoder (WOFF2 fonts) for WebAssembly"
    compile_objects "$prefix/lib/libbrotlidec.a" emcc -I"$dir/c/include" -- "$dir"/c/common/*.c "$dir"/c/dec/*.c
    cp -r "$dir/c/include/brotli" "$prefix/include/"
}

build_freetype() {
    local prefix="$2"
    step "building FreeType for WebAssembly"
    cmake_library "$1" "$prefix" freetype "$(source_dir "$1" freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_BROTLI=ON -DBROTLIDEC_INCLUDE_DIRS="$prefix/include" \
        -DBROTLIDEC_LIBRARIES="$prefix/lib/libbrotlidec.a"
}

build_harfbuzz() {
    local work="$1" prefix="$2" dir
    dir="$(source_dir "$work" harfbuzz)"
    step "building HarfBuzz for WebAssembly"
    # The amalgamated source is one large unit: it builds alone, with FreeType's glue.
    compile_objects "$prefix/lib/libharfbuzz.a" em++ -std=c++17 -fno-exceptions -fno-rtti -DHAVE_FREETYPE \
        -I"$prefix/include/freetype2" -- "$dir/src/harfbuzz.cc"
    mkdir -p "$prefix/include/harfbuzz"
    cp "$dir"/src/hb.h "$dir"/src/hb-*.h "$prefix/include/harfbuzz/"
}

build_ogg_vorbis() {
    local work="$1" prefix="$2" ogg vorbis
    ogg="$(source_dir "$work" libogg)"
    vorbis="$(source_dir "$work" libvorbis)"
    step "building libogg and libvorbis for WebAssembly"
    mkdir -p "$prefix/include/ogg" "$prefix/include/vorbis"
    sed -e 's/@INCLUDE_INTTYPES_H@/0/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/0/' \
        -e 's/@SIZE16@/int16_t/; s/@USIZE16@/uint16_t/; s/@SIZE32@/int32_t/; s/@USIZE32@/uint32_t/' \
        -e 's/@SIZE64@/int64_t/; s/@USIZE64@/uint64_t/' "$ogg/include/ogg/config_types.h.in" \
        >"$prefix/include/ogg/config_types.h"
    cp "$ogg/include/ogg/ogg.h" "$ogg/include/ogg/os_types.h" "$prefix/include/ogg/"
    cp "$vorbis"/include/vorbis/*.h "$prefix/include/vorbis/"
    compile_objects "$prefix/lib/libogg.a" emcc -I"$prefix/include" -- "$ogg"/src/*.c
    local lib_sources=()
    for src in "$vorbis"/lib/*.c; do
        case "$(basename "$src")" in barkmel.c | psytune.c | tone.c) ;; *) lib_sources+=("$src") ;; esac
    done
    compile_objects "$prefix/lib/libvorbis.a" emcc -I"$prefix/include" -I"$vorbis/lib" -- "${lib_sources[@]}"
}

# The header-only libraries as Debian installs them, seen through the prefix so the web build
# never puts the host's /usr/include (and its C library) on the include path.
link_header_libraries() {
    local prefix="$1"
    ln -sfn /usr/include/glm "$prefix/include/glm"
    ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
    ln -sfn /usr/include/stb "$prefix/include/stb"
    ln -sfn /usr/include/tiny_gltf.h "$prefix/include/tiny_gltf.h"
}

# Prints the prefix that holds the libraries, building it first when the cache lacks it.
web_deps_prefix() {
    local key prefix work partial
    key="$(web_deps_key)"
    prefix="$WEB_CACHE/deps-$key"
    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        return 0
    fi
    work="$ROOT/build/web-deps"
    partial="$prefix.partial.$$"
    rm -rf "$work" "$partial"
    mkdir -p "$work" "$partial/include" "$partial/lib"
    fetch_web_sources "$work" >&2
    build_sdl2 "$work" "$partial" >&2
    build_brotli_decoder "$work" "$partial" >&2
    build_freetype "$work" "$partial" >&2
    build_harfbuzz "$work" "$partial" >&2
    build_ogg_vorbis "$work" "$partial" >&2
    link_header_libraries "$partial"
    cp "$work/versions.txt" "$partial/versions.txt"
    touch "$partial/.complete"
    # Another build may have finished the same key meanwhile; either copy is whole.
    mv -T "$partial" "$prefix" 2>/dev/null || rm -rf "$partial"
    echo "$prefix"
}

# Sourced by scripts/play and scripts/test. Picks the CMake generator (Ninja when it is
# installed: it keeps every core busy where make's recursive targets leave most idle) and
# starts a build folder afresh when it was configured with another generator or compiler, which
# CMake refuses or only takes after throwing its cache away noisily.
#   prepare_build_dir DIR [-DCMAKE_CXX_COMPILER=NAME]
#                           sets the array `generator` to the -G arguments for DIR

prepare_build_dir() {
    local dir="$1" compiler_option="${2:-}" wanted="Unix Makefiles" cached="" compiler=""
    if command -v ninja >/dev/null 2>&1; then wanted="Ninja"; fi
    if [[ -f "$dir/CMakeCache.txt" ]]; then
        cached="$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$dir/CMakeCache.txt")"
        if [[ "$cached" != "$wanted" ]]; then
            echo "== $dir was configured for ${cached:-an unknown generator}; starting it afresh with $wanted" >&2
            rm -rf "$dir"
        elif [[ -n "$compiler_option" ]]; then
            compiler="$(command -v "${compiler_option#-DCMAKE_CXX_COMPILER=}" || true)"
            cached="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")"
            if [[ -n "$compiler" && "$(readlink -f "$cached")" != "$(readlink -f "$compiler")" ]]; then
                echo "== $dir was configured for ${cached:-another compiler}; starting it afresh with $compiler" >&2
                rm -rf "$dir"
            fi
        fi
    fi
    mkdir -p "$dir"
    generator=(-G "$wanted")
}

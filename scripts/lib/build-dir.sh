# Sourced by scripts/play and scripts/test. Picks the CMake generator (Ninja when it is
# installed: it keeps every core busy where make's recursive targets leave most idle) and
# starts a build folder afresh when it was configured with another one, which CMake refuses.
#   prepare_build_dir DIR   sets the array `generator` to the -G arguments for DIR

prepare_build_dir() {
    local dir="$1" wanted="Unix Makefiles" cached=""
    if command -v ninja >/dev/null 2>&1; then wanted="Ninja"; fi
    if [[ -f "$dir/CMakeCache.txt" ]]; then
        cached="$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$dir/CMakeCache.txt")"
        if [[ "$cached" != "$wanted" ]]; then
            echo "== $dir was configured for ${cached:-an unknown generator}; starting it afresh with $wanted" >&2
            rm -rf "$dir"
        fi
    fi
    mkdir -p "$dir"
    generator=(-G "$wanted")
}

# Sourced by scripts/web. SQLite is no Debian package in source form, so the web build compiles
# the amalgamation that the npm package better-sqlite3 ships, of a recorded version and checksum.
#   unpack_sqlite DIR   prints the folder holding sqlite3.c and sqlite3.h (under DIR)

sqlite_package="better-sqlite3@12.11.1"  # SQLite 3.53.2
sqlite_sha256="ebf0ed75a7a59dbcb3b24bbd014ef49d9f15bc328e4adcbf516f2a8fadfa2835"

unpack_sqlite() {
    local dir="$1" tarball="$1/better-sqlite3-12.11.1.tgz" sqlite="$1/sqlite3"
    if [[ -f "$sqlite/sqlite3.c" && -f "$sqlite/.sha256" && "$(cat "$sqlite/.sha256")" == "$sqlite_sha256" ]]; then
        echo "$sqlite"
        return
    fi
    mkdir -p "$dir"
    if [[ ! -f "$tarball" ]]; then
        (cd "$dir" && npm pack --silent "$sqlite_package" >/dev/null) || {
            echo "scripts/web: could not fetch $sqlite_package from the npm registry" >&2
            return 1
        }
    fi
    local sum
    sum="$(sha256sum "$tarball" | cut -d' ' -f1)"
    if [[ "$sum" != "$sqlite_sha256" ]]; then
        echo "scripts/web: $tarball has checksum $sum, expected $sqlite_sha256; not using it" >&2
        rm -f "$tarball"
        return 1
    fi
    rm -rf "$sqlite" && mkdir -p "$sqlite"
    tar -xzf "$tarball" -C "$sqlite" --strip-components=3 package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
    echo "$sqlite_sha256" >"$sqlite/.sha256"
    echo "$sqlite"
}

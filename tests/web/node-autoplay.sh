#!/usr/bin/env bash
# The WebAssembly build under node plays the same game as the desktop build: 30 autoplay levels
# with seed 1 write the same balance report, byte for byte, and the same log apart from the
# memory figures.
#   node-autoplay.sh DESKTOP_SQUADRUN WEB_HEADLESS_JS
set -euo pipefail
native="$1"
web="$2"
[[ -f "$web" ]] || { echo "no $web: build it with scripts/web" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/native-save" "$work/web-save"

args=(--headless --autoplay --levels 30 --seed 1)
"$native" "${args[@]}" --save-dir "$work/native-save" --report "$work/native.json" >"$work/native.log" 2>&1
node --no-experimental-fetch "$web" "${args[@]}" --save-dir "$work/web-save" --report "$work/web.json" \
    >"$work/web.log" 2>&1

status=0
if ! cmp -s "$work/native.json" "$work/web.json"; then
    echo "the reports differ:" >&2
    diff "$work/native.json" "$work/web.json" | head -40 >&2
    status=1
fi
strip_memory() { sed -E 's/, resident memory [0-9]+ KiB//' "$1"; }
if ! diff <(strip_memory "$work/native.log") <(strip_memory "$work/web.log") >"$work/log.diff"; then
    echo "the logs differ:" >&2
    head -40 "$work/log.diff" >&2
    status=1
fi
levels="$(grep -c 'autoplay: level [0-9]* finished' "$work/web.log" || true)"
if [[ "$levels" != 30 ]]; then
    echo "the web run finished $levels levels, expected 30" >&2
    status=1
fi
[[ $status -eq 0 ]] && echo "node and desktop agree over 30 levels ($(wc -c <"$work/web.json") bytes of report)"
exit "$status"

# Sourced by scripts/play and scripts/balance. Runs a build command with its whole output in a
# log and shows the build's progress line ("[120/303] Building CXX object ...") as it goes:
# rewritten in place on a terminal, one line per tenth of the steps elsewhere.
#   run_with_progress NAME LOG COMMAND...   returns the command's status

run_with_progress() {
    local name="$1" log="$2"
    shift 2
    local tty=0
    [[ -t 2 ]] && tty=1
    "$@" 2>&1 | tee "$log" | awk -v tty="$tty" -v name="$name" '
        # Ninja prints "[done/total] what", make "[ 45%] what". The glob check runs on every
        # build, even one with nothing to do: it is no news.
        /Re-checking globbed directories/ { next }
        match($0, /^\[ *[0-9]+(\/[0-9]+|%)\]/) {
            step = substr($0, RSTART + 1, RLENGTH - 2)
            gsub(/ /, "", step)
            if (step ~ /%$/) { percent = step + 0 } else { split(step, part, "/"); percent = part[2] > 0 ? int(100 * part[1] / part[2]) : 0 }
            line = name ": " substr($0, 1, 100)
            if (tty) { printf "\r%s\033[K", line > "/dev/stderr"; shown = 1 }
            else if (percent >= next_shown) { print line > "/dev/stderr"; next_shown = (int(percent / 10) + 1) * 10 }
            fflush("/dev/stderr")
        }
        END { if (shown) printf "\n" > "/dev/stderr" }'
    return "${PIPESTATUS[0]}"
}

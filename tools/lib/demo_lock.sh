#!/usr/bin/env bash
# One demo folder serves one ./tools/run at a time. A run holds a lock (flock) on the file
# run.lock of the folder for as long as it runs; the system drops the lock when the run ends,
# killed or not, so a file left behind by a run that was killed blocks nothing. The file
# names the process id of the run that holds it, for the message of a second start.
# Sourced by tools/run.
set -euo pipefail

# zentoria_demo_lock <demo folder>: takes the folder's lock on a file descriptor of this shell
# (its number in ZENTORIA_DEMO_LOCK_FD), held until the shell ends or closes it. When another
# run holds the lock, says so and how to go on, and returns 1 with the folder as it was.
zentoria_demo_lock() {
    local state="$1" file="$1/run.lock" holder=""
    mkdir -p "$state"
    # Read and write: the file is made when missing, and the holder's process id is kept.
    exec {ZENTORIA_DEMO_LOCK_FD}<>"$file"
    if flock --nonblock "$ZENTORIA_DEMO_LOCK_FD"; then
        printf '%s\n' "$$" >"$file"
        return 0
    fi
    exec {ZENTORIA_DEMO_LOCK_FD}>&-
    read -r holder <"$file" || true
    # A run that has not yet written its own id leaves that of an earlier one, which has ended.
    if [[ "$holder" =~ ^[1-9][0-9]*$ ]] && [ -d "/proc/$holder" ]; then
        holder=" (process $holder)"
    else
        holder=""
    fi
    echo "The demo school in $state is already in use by a running ./tools/run$holder." >&2
    echo "Close the program of that run first, or set ZENTORIA_DEMO_DIR to another folder to start" \
        "a demo school of its own beside it." >&2
    return 1
}

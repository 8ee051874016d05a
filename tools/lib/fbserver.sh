#!/usr/bin/env bash
# A Firebird server on 127.0.0.1:3050 for the tests, with a random SYSDBA password.
# zentoria_fbserver_start <work dir> exports KD_TEST_FB_HOST, KD_TEST_FB_PASSWORD and
# KD_TEST_FB_DIR (a folder the server may create databases in); zentoria_fbserver_stop stops it.
set -euo pipefail

FB_SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb

zentoria_fbserver_stop() {
    local dir="${ZENTORIA_FB_WORK:-}"
    [ -n "$dir" ] || return 0
    if [ -f "$dir/firebird.pid" ]; then
        start-stop-daemon --stop --quiet --oknodo --retry 15 --pidfile "$dir/firebird.pid" || true
        rm -f "$dir/firebird.pid"
    fi
}

zentoria_fbserver_start() {
    local dir="$1" pw i
    if [ "$(id -u)" -ne 0 ]; then
        echo "The Firebird test server needs root (run tools/test as root)" >&2
        return 1
    fi
    # A server left running by the package or an earlier run holds the security database.
    start-stop-daemon --stop --quiet --oknodo --retry 15 --exec /usr/sbin/fbguard >/dev/null 2>&1 || true
    start-stop-daemon --stop --quiet --oknodo --retry 15 --exec /usr/sbin/firebird >/dev/null 2>&1 || true
    mkdir -p "$dir/lock" "$dir/db"
    chmod 1777 "$dir/db"
    export ZENTORIA_FB_WORK="$dir"
    pw=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
    # Set the password on the security database through the embedded engine, before the server starts.
    printf "alter user SYSDBA password '%s';\ncommit;\n" "$pw" \
        | FIREBIRD_LOCK="$dir/lock" isql-fb -q -user SYSDBA "$FB_SECURITY_DB" >/dev/null
    chown -R firebird:firebird /var/lib/firebird/3.0/system
    mkdir -p /run/firebird3.0 && chown firebird:firebird /run/firebird3.0
    start-stop-daemon --start --quiet --background --make-pidfile --pidfile "$dir/firebird.pid" \
        --chuid firebird:firebird --exec /usr/sbin/firebird
    for i in $(seq 1 100); do
        if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
            export KD_TEST_FB_HOST=127.0.0.1
            export KD_TEST_FB_PORT=3050
            export KD_TEST_FB_PASSWORD="$pw"
            export KD_TEST_FB_DIR="$dir/db"
            return 0
        fi
        sleep 0.1
    done
    echo "The Firebird test server did not start" >&2
    zentoria_fbserver_stop
    return 1
}

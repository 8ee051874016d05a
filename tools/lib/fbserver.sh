#!/usr/bin/env bash
# A private Firebird server for the tests, beside any other Firebird server on the machine.
# Everything it uses lies in its work dir: a root folder of its own (the FIREBIRD variable
# points the server there, to its own firebird.conf and databases.conf), its own security
# database with a random SYSDBA password, its own lock and temporary folders and a pid file.
# It listens on a free port of 127.0.0.1, stops no other server and writes no system file
# (only the Firebird log, which every Firebird process on the machine shares).
#
#   zentoria_fbserver_start <work dir>
#       starts it and exports KD_TEST_FB_HOST, KD_TEST_FB_PORT, KD_TEST_FB_PASSWORD,
#       KD_TEST_FB_DIR (a folder the server may create databases in) and ZENTORIA_FB_WORK;
#   zentoria_fbserver_stop [<work dir>]
#       stops the server named by the work dir's pid file (by default ZENTORIA_FB_WORK's).
#
# Run as root, the server runs as the user firebird, as the package's server does; run as
# another user, it runs as that user. It runs without the guardian (fbguard): nothing starts
# it again behind its pid file.

ZENTORIA_FB_PROGRAM=/usr/sbin/firebird

# The folder of the installed firebird.msg, intl/ and plugins.conf.
zentoria_fb_install_root() {
    local candidate
    for candidate in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0; do
        if [ -f "$candidate/firebird.msg" ]; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

# True when nothing accepts connections on 127.0.0.1:<port>.
zentoria_fb_port_free() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# True when the server on 127.0.0.1:<port> takes SYSDBA with <password>.
zentoria_fb_server_answers() {
    ISC_USER=SYSDBA ISC_PASSWORD="$2" timeout -k 2 10 fbsvcmgr "127.0.0.1/$1:service_mgr" info_server_version \
        >/dev/null 2>&1
}

zentoria_fb_pid_alive() {
    local pid
    pid=$(cat "$1" 2>/dev/null) || return 1
    [ -n "$pid" ] && [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$ZENTORIA_FB_PROGRAM" ]
}

zentoria_fbserver_stop() {
    local dir="${1:-${ZENTORIA_FB_WORK:-}}"
    [ -n "$dir" ] || return 0
    [ -f "$dir/firebird.pid" ] || return 0
    # Only the process the pid file names, and only while it is the Firebird server.
    if ! start-stop-daemon --stop --quiet --oknodo --retry 15 --pidfile "$dir/firebird.pid" \
        --exec "$ZENTORIA_FB_PROGRAM"; then
        echo "The Firebird test server in $dir could not be stopped" >&2
        return 1
    fi
    rm -f "$dir/firebird.pid"
    if [ "$dir" = "${ZENTORIA_FB_WORK:-}" ]; then
        unset KD_TEST_FB_HOST KD_TEST_FB_PORT KD_TEST_FB_PASSWORD KD_TEST_FB_DIR
    fi
    return 0
}

# Writes the private root folder, an empty lock and temporary folder and a security database
# whose SYSDBA has <password>, through the embedded engine, before the server starts.
zentoria_fb_prepare() {
    local dir="$1" port="$2" password="$3" install
    install=$(zentoria_fb_install_root) || {
        echo "Firebird 3.0 is not installed (no firebird.msg under /usr/lib)" >&2
        return 1
    }
    rm -rf "$dir/root" "$dir/lock" "$dir/tmp" "$dir/security3.fdb"
    mkdir -p "$dir/root" "$dir/lock" "$dir/tmp" "$dir/db" || return 1
    chmod 1777 "$dir/db"
    ln -s "$install/firebird.msg" "$dir/root/firebird.msg"
    ln -s "$install/intl" "$dir/root/intl"
    cp -L "$install/plugins.conf" "$dir/root/plugins.conf" || return 1
    cat >"$dir/root/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
UdfAccess = None
EOF
    cat >"$dir/root/databases.conf" <<EOF
security.db = $dir/security3.fdb
{
	RemoteAccess = false
}
EOF
    printf "create database '%s' user SYSDBA;\ncommit;\ncreate user SYSDBA password '%s' using plugin Srp;\ncommit;\n" \
        "$dir/security3.fdb" "$password" \
        | FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" isql-fb -q -b -user SYSDBA >/dev/null ||
        {
            echo "The security database of the Firebird test server could not be made" >&2
            return 1
        }
    if [ "$(id -u)" -eq 0 ]; then
        chown -R firebird:firebird "$dir/root" "$dir/lock" "$dir/tmp" "$dir/db" "$dir/security3.fdb" || return 1
        if ! runuser -u firebird -- test -r "$dir/root/firebird.conf"; then
            echo "The user firebird cannot reach $dir: its parent folders must be open to other users" >&2
            return 1
        fi
    fi
}

zentoria_fbserver_start() {
    local dir pw port attempt i pid user=()
    case "$1" in
    '' | *"'"* | *$'\n'*)
        echo "zentoria_fbserver_start: a work dir without quotes or line breaks is needed" >&2
        return 1
        ;;
    esac
    mkdir -p "$1" && dir=$(cd "$1" && pwd) || return 1
    if zentoria_fb_pid_alive "$dir/firebird.pid"; then
        echo "A Firebird test server already runs in $dir" >&2
        return 1
    fi
    rm -f "$dir/firebird.pid"
    if [ "$(id -u)" -eq 0 ]; then
        user=(--chuid firebird:firebird)
        [ "$(stat -c %U "$dir")" = root ] && [ -z "$(ls -A "$dir")" ] && chown firebird:firebird "$dir"
    fi
    pw=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
    for attempt in 1 2 3 4 5; do
        # A port below the kernel's range for outgoing connections, which nothing listens on.
        port=$((20000 + RANDOM % 12768))
        zentoria_fb_port_free "$port" || continue
        zentoria_fb_prepare "$dir" "$port" "$pw" || return 1
        (cd / && FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" \
            start-stop-daemon --start --quiet --background --make-pidfile --pidfile "$dir/firebird.pid" \
            "${user[@]}" --exec "$ZENTORIA_FB_PROGRAM") || return 1
        # start-stop-daemon may return before its child has written the pid file and become the
        # server: wait for that, then for the port, or for the child to end.
        for i in $(seq 1 100); do
            pid=$(cat "$dir/firebird.pid" 2>/dev/null) || pid=
            if zentoria_fb_pid_alive "$dir/firebird.pid"; then
                zentoria_fb_port_free "$port" || break
            elif [ -n "$pid" ] && [ ! -e "/proc/$pid" ]; then
                break
            fi
            sleep 0.1
        done
        # Whoever answers on the port must be this server, with this password.
        if zentoria_fb_pid_alive "$dir/firebird.pid" && zentoria_fb_server_answers "$port" "$pw"; then
            export ZENTORIA_FB_WORK="$dir"
            export KD_TEST_FB_HOST=127.0.0.1
            export KD_TEST_FB_PORT="$port"
            export KD_TEST_FB_PASSWORD="$pw"
            export KD_TEST_FB_DIR="$dir/db"
            return 0
        fi
        # Taken meanwhile by another program, or the server did not come up: try another port.
        zentoria_fbserver_stop "$dir" || return 1
    done
    echo "The Firebird test server did not start" >&2
    return 1
}

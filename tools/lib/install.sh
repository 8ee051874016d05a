#!/usr/bin/env bash
# Installs the Debian packages of tools/packages.txt that are missing.
# Sourced by tools/run and tools/test; needs root when something is missing.
set -euo pipefail

zentoria_missing_packages() {
    local list="$1" pkg missing=()
    while read -r pkg; do
        pkg="${pkg%%#*}"; pkg="${pkg//[[:space:]]/}"
        [ -n "$pkg" ] || continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done <"$list"
    printf '%s\n' "${missing[@]+"${missing[@]}"}"
}

# zentoria_install_packages <root> [list]: the list is tools/packages.txt unless told.
zentoria_install_packages() {
    local root="$1"
    local list="${2:-$root/tools/packages.txt}"
    local missing
    missing=$(zentoria_missing_packages "$list")
    if [ -n "$missing" ]; then
        if [ "$(id -u)" -ne 0 ]; then
            echo "These packages are missing; run as root to install them:" >&2
            echo "$missing" >&2
            return 1
        fi
        export DEBIAN_FRONTEND=noninteractive
        # The Firebird server package asks for a SYSDBA password: hand it a random
        # one so that the install never prompts and no fixed password exists.
        if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q "install ok installed"; then
            local pw
            pw=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
            printf '%s\n' \
                "firebird3.0-server shared/firebird/sysdba_password/first_install password $pw" \
                "firebird3.0-server shared/firebird/sysdba_password/upgrade_reconfigure password $pw" \
                | debconf-set-selections
        fi
        echo "Installing: $(echo $missing)"
        apt-get update -qq
        # shellcheck disable=SC2086
        apt-get install -y -qq --no-install-recommends $missing
    fi
    # The music font comes from the npm registry; npm itself may come from Debian.
    if ! command -v npm >/dev/null 2>&1; then
        if [ "$(id -u)" -ne 0 ]; then
            echo "npm is missing; run as root to install it" >&2
            return 1
        fi
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
    fi
}

#!/usr/bin/env bash
# Configure and build helpers shared by tools/run, tools/test, tools/fuzz and .ci/run.
set -euo pipefail

zentoria_root() { cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd; }

# The music font comes unchanged from its npm package, pinned by version and checksum.
BRAVURA_VERSION=1.0.2
BRAVURA_INTEGRITY="sha512-n3KC5hpv1CEoZCbMJ43WeUq71cIIycOUlWe2RU5OOIIKrQ9V8n0KV8v/oX/MDHokTXvUyTo4vJ2dsoMyMBeg4w=="

zentoria_fetch_bravura() {
    local cache="$1/bravura-$BRAVURA_VERSION"
    if [ -f "$cache/package/bravura.otf" ] && [ -f "$cache/package/LICENSE.txt" ]; then
        return 0
    fi
    # A folder of its own for each fetch, since two builds (CI's test and fuzz builds) may
    # fetch at once; the first complete copy moved into place is kept.
    local tmp tgz sum
    mkdir -p "$1"
    tmp=$(mktemp -d "$cache.tmp.XXXXXX")
    (cd "$tmp" && npm pack --silent "@vexflow-fonts/bravura@$BRAVURA_VERSION" >/dev/null)
    tgz=$(ls "$tmp"/*.tgz)
    sum="sha512-$(openssl dgst -sha512 -binary "$tgz" | base64 -w0)"
    if [ "$sum" != "$BRAVURA_INTEGRITY" ]; then
        rm -rf "$tmp"
        echo "The Bravura package does not match its pinned checksum" >&2
        return 1
    fi
    tar -xzf "$tgz" -C "$tmp"
    if [ -e "$cache" ] && ! [ -f "$cache/package/bravura.otf" ]; then
        rm -rf "$cache"
    fi
    mv -T "$tmp" "$cache" 2>/dev/null || rm -rf "$tmp"
    if ! [ -f "$cache/package/bravura.otf" ] || ! [ -f "$cache/package/LICENSE.txt" ]; then
        echo "The Bravura package could not be put in $cache" >&2
        return 1
    fi
}

# The compiler cache that every build of every checkout shares.
zentoria_ccache_dir() { echo "${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zentoria/ccache}"; }

# zentoria_build <build dir> [cmake args...]
zentoria_build() {
    local build="$1"; shift
    zentoria_build_target "$build" "" "$@"
}

# zentoria_build_target <build dir> <target, empty for all> [cmake args...]: the cmake
# arguments configure a build folder that has not been configured yet.
zentoria_build_target() {
    local root build target jobs
    root=$(zentoria_root)
    build="$1"; target="$2"; shift 2
    zentoria_fetch_bravura "$root/.cache"
    CCACHE_DIR="$(zentoria_ccache_dir)"
    export CCACHE_DIR
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
    # Paths below the checkout are hashed relative to it, so another clone or work tree
    # of the same sources reuses what this one compiled.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
    # The string builder check's plugin lies in the build folder; the digest of its source,
    # an argument of its own on the compile line, stands for it in the hash.
    case " ${CCACHE_IGNOREOPTIONS:-} " in
    *" -fplugin=* "*) ;;
    *) export CCACHE_IGNOREOPTIONS="${CCACHE_IGNOREOPTIONS:+$CCACHE_IGNOREOPTIONS }-fplugin=*" ;;
    esac
    # rcc writes each file's modification time into the C++ it makes; a fixed time makes a
    # clone's resources compile to what the cache already holds (nothing reads these times).
    export QT_RCC_SOURCE_DATE_OVERRIDE="${QT_RCC_SOURCE_DATE_OVERRIDE:-1}"
    jobs="${ZENTORIA_JOBS:-$(nproc)}"
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DKD_BRAVURA_DIR="$root/.cache/bravura-$BRAVURA_VERSION/package" "$@"
    fi
    if [ -n "$target" ]; then
        cmake --build "$build" --parallel "$jobs" --target "$target"
    else
        cmake --build "$build" --parallel "$jobs"
    fi
}

# zentoria_sanitizer_options <checkout>: exports the run-time options of the sanitizer build
# (tools/test --sanitize) with the suppressions of tools/sanitize/, which list only findings in
# code that is not ours, each with its reason.
zentoria_sanitizer_options() {
    local supp="$1/tools/sanitize"
    # A finding ends the program with a non-zero status and its stack; a leak is reported
    # when the program exits. The order in which libraries construct their globals is checked.
    # gcc 12's runtime takes a block of dynamic thread-local storage that happens to start
    # at a certain offset in its page for the header of a glibc before 2.25 and reads the
    # words before it; the leak check at exit then dies now and then ("Tracer caught signal
    # 11") in a program that leaks nothing. Its interception of __tls_get_addr stays off.
    # Qt's web engine (Debian's, built without the sanitizers) deletes objects of its own
    # through a base whose size differs from theirs when a page goes; such a report cannot be
    # suppressed by library, so the check is off. The compiler's -Wdelete-non-virtual-dtor
    # (in -Wall) reports our own deletes of that kind.
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:intercept_tls_get_addr=0:new_delete_type_mismatch=0:suppressions=$supp/asan.supp"
    export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
    # Every check of UndefinedBehaviorSanitizer is compiled fatal (-fno-sanitize-recover), which
    # no suppression reaches: a report from Qt's inline code is met at our call site instead.
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
}

# The configuration of tools/test's build: every target, tests and benchmarks included.
zentoria_test_build_options=(-DCMAKE_BUILD_TYPE=Release)
# The configuration of what tools/run starts: the programs and the local cloud service, with
# the test build's flags and definitions and no test or benchmark program, so that each
# compile of one build is the same compile in the other and the compiler cache serves it.
zentoria_run_build_options=("${zentoria_test_build_options[@]}" -DKD_BUILD_TESTS=OFF -DKD_BUILD_BENCHMARKS=OFF)

# zentoria_build_programs <build dir>: builds what tools/run starts in that folder; .ci/run
# builds it through this function too. A folder configured otherwise before (with the tests
# or benchmarks, or another build type) is switched over.
zentoria_build_programs() {
    local build="$1"
    if [ -f "$build/CMakeCache.txt" ] &&
        { grep -Eq '^KD_BUILD_(TESTS|BENCHMARKS):BOOL=ON' "$build/CMakeCache.txt" ||
            ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; }; then
        cmake -S "$(zentoria_root)" -B "$build" "${zentoria_run_build_options[@]}" >/dev/null
    fi
    zentoria_build "$build" "${zentoria_run_build_options[@]}"
}

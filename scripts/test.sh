#!/usr/bin/env bash
# Installs what Tombolix needs, builds everything (program, tests, benchmarks)
# and runs every test.
#   --sanitize   the whole suite once more under AddressSanitizer and
#                UndefinedBehaviorSanitizer, built in ./build-sanitize (no benchmarks)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build="$here/build"
options=()
deps=()
skip=()
case "${1:-}" in
  "") ;;
  --sanitize)
    build="$here/build-sanitize"
    options=(-DTOMBOLIX_SANITIZE=ON -DTOMBOLIX_BUILD_BENCH=OFF)
    deps=(--sanitize)
    # The kill test proves what a killed save leaves on disk, which the sanitizers
    # do not change; under them it alone takes minutes.
    skip=(-E "^GameFileKillTest\\.")
    # Any report fails the test it comes from.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    ;;
  *) echo "usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
esac

"$here/scripts/setup-deps.sh" "${deps[@]}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure --timeout 300 -j "$(nproc)" "${skip[@]}"

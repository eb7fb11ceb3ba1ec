#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) into ./build-fuzz and runs them.
#
#   scripts/fuzz.sh                       every target once over each input of its
#                                         committed corpus fuzz/corpus/TARGET (seconds)
#   scripts/fuzz.sh SECONDS [TARGET...]   fuzz each target (all by default) for that
#                                         long at the lowest priority, growing a working
#                                         corpus in build-fuzz/corpus/TARGET; findings
#                                         land in build-fuzz/findings
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build-fuzz"
targets=(open_bytes structured_game players_csv)

"$here/scripts/setup-deps.sh" --fuzz
CC=clang-14 CXX=clang++-14 cmake -S "$here" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOMBOLIX_FUZZ=ON >/dev/null
cmake --build "$build"

# A small quarantine and short allocation stacks keep the targets fast.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=8}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-14 || true)}"

if [ $# -eq 0 ]; then
  for target in "${targets[@]}"; do
    inputs=("$here/fuzz/corpus/$target"/*)
    echo "fuzz_$target: ${#inputs[@]} inputs"
    "$build/fuzz/fuzz_$target" "${inputs[@]}" 2>"$build/fuzz_$target.log" ||
      { tail -n 60 "$build/fuzz_$target.log"; exit 1; }
  done
  exit 0
fi

seconds="$1"
shift
[ $# -gt 0 ] && targets=("$@")
mkdir -p "$build/findings"
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  nice -n 19 "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" \
    "$build/corpus/$target" "$here/fuzz/corpus/$target"
done

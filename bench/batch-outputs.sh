#!/usr/bin/env bash
# Wall-clock time of the program's batch outputs on the largest game, as whole
# processes: start-up, opening the game (its key derivation included), the output and
# exit. `--version` is timed too and taken off, leaving what each output adds to a
# bare start of the program.
#
#   bench/batch-outputs.sh [--build DIR] [--runs N]
#
# The game is written by build/bench/tombolix_largest_game: 264 named lines of 20
# picks, highest number 54, every second number drawn, a start date. The program runs
# from a copy in a scratch folder, because the outputs write beside it (the per-game
# folder, the workbook's emblem), with its own settings folder and Qt's offscreen
# platform. Each command runs once to warm the caches and then N times (10); the
# median of the N is reported.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/../build"
runs=10
while [[ $# -gt 0 ]]; do
    case "$1" in
    --build) build="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "batch-outputs.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "batch-outputs.sh: --runs takes a number" >&2; exit 2; }
for f in "$build/tombolix" "$build/bench/tombolix_largest_game"; do
    [[ -x "$f" ]] || { echo "batch-outputs.sh: no $f (build the program and the benchmarks)" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build/tombolix" "$work/tombolix"
"$build/bench/tombolix_largest_game" "$work/Largest.tbx"
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"

# time_command LABEL ARGS...: runs the program once, then `runs` times, and prints
# the median wall time in milliseconds.
time_command() {
    local label="$1"
    shift
    if ! (cd "$work" && ./tombolix "$@" >/dev/null 2>"$work/err"); then
        echo "batch-outputs.sh: $label failed: $(cat "$work/err")" >&2
        exit 1
    fi
    local i start end times=()
    for ((i = 0; i < runs; ++i)); do
        start=$(date +%s%N)
        (cd "$work" && ./tombolix "$@" >/dev/null 2>&1)
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 }
        END { m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "%.1f\n", m / 1000 }'
}

version=$(time_command --version --version)
text=$(time_command --text-report --text-report Largest.tbx Largest.txt)
sheet=$(time_command --spreadsheet --spreadsheet Largest.tbx Largest.xlsx)
pdf=$(time_command --print-pdf --print-pdf Largest.tbx Largest.pdf)

echo "median wall time of $runs runs, milliseconds"
printf '%-16s %10s %16s\n' command ms 'ms - --version'
printf '%-16s %10s %16s\n' --version "$version" -
for row in "--text-report $text" "--spreadsheet $sheet" "--print-pdf $pdf"; do
    set -- $row
    printf '%-16s %10s %16s\n' "$1" "$2" "$(awk -v a="$2" -v b="$version" 'BEGIN { printf "%.1f", a - b }')"
done

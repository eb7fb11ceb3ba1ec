#!/usr/bin/env bash
# Instructions per iteration of the model's benchmarks under callgrind: a figure that,
# unlike the times, does not move with the machine's load.
#
#   bench/callgrind.sh [--build DIR] [--filter REGEX] [--out FILE] [--compare FILE]
#
# How the figure is made. Google Benchmark 1.7 (Debian's) has no fixed iteration
# count on the command line, and a whole-process total would mix in the start-up and
# the benchmark's own set-up (the largest game is built anew for every run). So
# callgrind dumps its counters on leaving State::StartKeepRunning and on entering
# State::FinishKeepRunning: each second dump holds exactly one run's timed loop, the
# work between PauseTiming and ResumeTiming included. One warm-up run comes first
# (--benchmark_min_warmup_time), then the runner's usual runs: 1 iteration, then more
# until --benchmark_min_time is met. Both those runs start from a fresh fixture in a
# warm process, so the last loop minus the first, over (iterations - 1), is the
# steady cost of one iteration, whatever count the runner settled on (it depends on
# the machine; the figure does not, to a few instructions). A benchmark whose first
# iteration already meets the minimum time is run again with a longer one.
#
# Left out: the runs that start processes (BM_PrintPdfProcessOnLargestGame) or last a
# fixed long play (BM_LongRandomPlay), the key derivation alone (BM_DeriveGameKey*, a
# fixed amount of hashing timed as it is), and the game file benchmarks that open a new
# file in every run: their first open derives the file's key (PBKDF2, over 90 % of
# the run) and a steady figure would take minutes. BM_SaveLargestGame derives no key
# and stays.
#
# The table is "name  instructions_per_iteration". --compare FILE prints each figure
# over the one recorded in FILE and exits 1 when any is more than 10 % above it.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/../build"
filter=""
out=""
compare=""
while [[ $# -gt 0 ]]; do
    case "$1" in
    --build) build="$2"; shift 2 ;;
    --filter) filter="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --compare) compare="$2"; shift 2 ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "callgrind.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done

bench="$build/bench/tombolix_bench"
[[ -x "$bench" ]] || { echo "callgrind.sh: no $bench (build the benchmarks first)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "callgrind.sh: valgrind is not installed" >&2; exit 2; }
[[ -z "$compare" || -r "$compare" ]] || { echo "callgrind.sh: cannot read $compare" >&2; exit 2; }

excluded='^BM_(PrintPdfProcessOnLargestGame|LongRandomPlay|DeriveGameKey|DeriveGameKeyLibcrypto|OpenAndLoadLargestGame|OpenAndLoadGameWithLongLog|OpenGameCommandLargestGame|SaveAsNewNameLargestGame)(/|$)'
mapfile -t names < <("$bench" --benchmark_list_tests | grep -Ev "$excluded" |
    { if [[ -n "$filter" ]]; then grep -E -- "$filter" || true; else cat; fi; })
[[ ${#names[@]} -gt 0 ]] || { echo "callgrind.sh: no benchmark matches" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A JSON field of the one benchmark in the runner's output.
field() { sed -n "s/^ *\"$2\": \"\{0,1\}\([^\",]*\)\"\{0,1\},\{0,1\}$/\1/p" "$1" | head -n1; }

# measure NAME MIN_TIME: prints "iterations per_iteration cpu_seconds_per_iteration",
# or nothing when the run failed.
measure() {
    local name="$1" min_time="$2" dir
    dir="$(mktemp -d "$work/run.XXXX")"
    # Anchored, with the regex characters of a name (BM_X/3) taken literally.
    local pattern="^$(sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$1")\$"
    (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$dir/cg.out" --dump-instr=no \
        --dump-after='benchmark::State::StartKeepRunning*' \
        --dump-before='benchmark::State::FinishKeepRunning*' \
        "$bench" --benchmark_filter="$pattern" --benchmark_min_time="$min_time" \
        --benchmark_min_warmup_time=0.000001 \
        --benchmark_out="$dir/out.json" --benchmark_out_format=json) >"$dir/log" 2>&1 || {
        echo "callgrind.sh: $name failed, see below" >&2
        tail -n 20 "$dir/log" >&2
        return 0
    }
    if grep -q '"error_occurred": true' "$dir/out.json"; then
        echo "callgrind.sh: $name reported an error: $(field "$dir/out.json" error_message)" >&2
        return 0
    fi
    local n cpu unit
    n="$(field "$dir/out.json" iterations)"
    cpu="$(field "$dir/out.json" cpu_time)"
    unit="$(field "$dir/out.json" time_unit)"
    # The loops in the order they ran: warm-up, 1 iteration, ..., the reported run.
    local loops=()
    local i
    for ((i = 1; ; ++i)); do
        [[ -f "$dir/cg.out.$i" ]] || break
        if grep -q '^desc: Trigger: --dump-before' "$dir/cg.out.$i"; then
            loops+=("$(sed -n 's/^summary: \([0-9]*\).*/\1/p' "$dir/cg.out.$i")")
        fi
    done
    rm -rf "$dir"
    [[ ${#loops[@]} -ge 2 && -n "$n" ]] || return 0
    awk -v n="$n" -v first="${loops[1]}" -v last="${loops[-1]}" -v cpu="$cpu" -v unit="$unit" 'BEGIN {
        scale = unit == "ns" ? 1e-9 : unit == "us" ? 1e-6 : unit == "ms" ? 1e-3 : 1
        per = n > 1 ? (last - first) / (n - 1) : 0
        printf "%d %.0f %.6f\n", n, per, cpu * scale
    }'
}

results="$work/results"
printf '%-44s %s\n' name instructions_per_iteration >"$results"
failed=0
for name in "${names[@]}"; do
    min_time=0.1
    read -r n per cpu < <(measure "$name" "$min_time"; echo) || true
    if [[ -n "${n:-}" && "$n" -lt 3 ]]; then
        # One iteration met the minimum: ask for about six.
        min_time="$(awk -v c="$cpu" 'BEGIN { printf "%.3f", c * 4 }')"
        read -r n per cpu < <(measure "$name" "$min_time"; echo) || true
    fi
    if [[ -z "${n:-}" || "$n" -lt 2 ]]; then
        echo "callgrind.sh: no steady figure for $name" >&2
        failed=1
        continue
    fi
    printf '%-44s %s\n' "$name" "$per" | tee -a "$results"
done

[[ -z "$out" ]] || cp "$results" "$out"

status=$failed
if [[ -n "$compare" ]]; then
    echo
    printf '%-44s %14s %14s %7s\n' name baseline now ratio
    awk -v limit=1.10 '
        NR == FNR { if (FNR > 1 && NF >= 2) base[$1] = $2; next }
        FNR == 1 { next }
        {
            if (!($1 in base) || base[$1] <= 0) { printf "%-44s %14s %14s %7s\n", $1, "-", $2, "new"; next }
            ratio = $2 / base[$1]
            flag = ratio > limit ? "  SLOWER" : ""
            if (ratio > limit) worse = 1
            printf "%-44s %14s %14s %7.3f%s\n", $1, base[$1], $2, ratio, flag
        }
        END { exit worse ? 1 : 0 }' "$compare" "$results" || status=1
fi
exit "$status"

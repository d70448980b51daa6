#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (built with clang by the fuzz preset).
#   scripts/fuzz.sh TARGET SECONDS   one target for that long, e.g. scripts/fuzz.sh scoring 600
#   scripts/fuzz.sh --smoke          every target for about 60 s; fails on any finding
#   scripts/fuzz.sh --list           the target names
# The seeds in fuzz/corpus/TARGET are read, never written: what a run learns goes to
# build-fuzz/corpus/TARGET, findings (crash-*, leak-*, timeout-*) to
# build-fuzz/findings/TARGET, the run's output to build-fuzz/logs/TARGET.log.
# FUZZ_SMOKE_SECONDS changes the smoke time; FUZZ_ARGS adds libFuzzer options.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
targets=(report_list group_file windows1252 scoring whole_number editor_portion cli_batch season_pool report_text division_list owner_file)
build="$root/build-fuzz"

usage() {
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

build_fuzzers() {
    scripts/setup.sh fuzz
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake --preset fuzz >/dev/null
    fi
    cmake --build --preset fuzz -j "$(nproc)"
}

# run_target NAME SECONDS: fuzzes one target; returns non-zero on a finding.
run_target() {
    local name=$1 seconds=$2
    local binary="$build/fuzz/fuzz_$name"
    local corpus="$build/corpus/$name" findings="$build/findings/$name" log="$build/logs/$name.log"
    mkdir -p "$corpus" "$findings" "$build/logs"
    local status=0
    # The first corpus folder takes the new inputs; the seeds stay as they are.
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}" \
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        "$binary" "$corpus" "$root/fuzz/corpus/$name" \
        -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" ${FUZZ_ARGS:-} >"$log" 2>&1 || status=$?
    local executed
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$status" -eq 0 ]; then
        printf '%-16s ok        %10s runs in %s s\n' "$name" "${executed:-?}" "$seconds"
    else
        printf '%-16s FINDING   see %s and %s\n' "$name" "$log" "$findings" >&2
        grep -E 'ERROR|check failed|runtime error|SUMMARY|Test unit written' "$log" | head -8 >&2 || true
    fi
    return "$status"
}

case "${1:-}" in
--list)
    printf '%s\n' "${targets[@]}"
    ;;
--smoke)
    seconds=${FUZZ_SMOKE_SECONDS:-60}
    build_fuzzers
    failed=0
    start=$SECONDS
    for name in "${targets[@]}"; do
        run_target "$name" "$seconds" || failed=1
    done
    echo "fuzz smoke: ${#targets[@]} targets in $((SECONDS - start)) s"
    exit "$failed"
    ;;
"" | -h | --help)
    usage
    ;;
*)
    name=$1
    seconds=${2:-}
    if [[ ! " ${targets[*]} " == *" $name "* ]]; then
        echo "unknown fuzz target: $name (scripts/fuzz.sh --list)" >&2
        exit 2
    fi
    [[ "$seconds" =~ ^[0-9]+$ ]] || usage
    build_fuzzers
    run_target "$name" "$seconds"
    ;;
esac

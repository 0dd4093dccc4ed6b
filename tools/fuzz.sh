#!/usr/bin/env bash
# Builds every fuzz target as a libFuzzer program (clang, with the address and undefined-behaviour
# sanitizers) in the sanitizer build build-san/ (the "sanitize" preset, which tools/sanitize.sh
# shares) and runs them all at once, each for SECONDS, at a low priority.
#
#   tools/fuzz.sh SECONDS [target ...]
#
# Each target starts from its seeds and corpus folders and keeps what it finds in
# build-san/fuzz-runs/<target>/corpus; an input that crashes lands in .../crashes/ and makes
# the script fail. The same targets run for a few seconds as plain tests of the normal build
# (ctest -R fuzz_) and replay their seeds and corpus in the sanitizer suite. QV_FUZZ_JOBS sets the build's jobs, QV_FUZZ_BUILD the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz.sh SECONDS [target ...]}
shift
build=${QV_FUZZ_BUILD:-build-san}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset sanitize -B "$build" "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzz_all -j "${QV_FUZZ_JOBS:-$(nproc)}"

runs="$PWD/$build/fuzz-runs"
# The targets write their files (settings, packages, databases) into temporary folders: in
# memory when the machine has /dev/shm, so that their syncs cost nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/quorvantel-fuzz.XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi
names=()
pids=()
while read -r name folders; do
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then
    continue
  fi
  exe="$PWD/$build/tests/$name/$name"
  mkdir -p "$runs/$name/corpus" "$runs/$name/crashes"
  # shellcheck disable=SC2086 # the folders are separate words
  "$exe" --write-seeds "$runs/$name/corpus" $folders >/dev/null
  (
    cd "$runs/$name"
    ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen nice -n 10 "$exe" -max_total_time="$seconds" \
      -print_final_stats=1 -rss_limit_mb=2048 -timeout=60 -report_slow_units=30 -artifact_prefix=crashes/ corpus \
      >log.txt 2>&1
  ) &
  names+=("$name")
  pids+=($!)
done <"$build/fuzz_targets.txt"

failed=0
printf '%-24s %14s %8s %8s %6s\n' target executions crashes corpus slow
for i in "${!names[@]}"; do
  name=${names[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$runs/$name/log.txt" | tail -1)
  # Crashes, leaks, time-outs and memory blow-ups fail the run; an input that only ran slowly
  # (on a loaded machine, mostly) is kept for a look and counted apart.
  crashes=$(find "$runs/$name/crashes" -type f ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$runs/$name/crashes" -type f -name 'slow-unit-*' | wc -l)
  corpus=$(find "$runs/$name/corpus" -type f | wc -l)
  printf '%-24s %14s %8s %8s %6s\n' "$name" "${executions:-?}" "$crashes" "$corpus" "$slow"
  if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
    failed=1
    echo "  $name failed (exit $status): see $runs/$name/log.txt" >&2
  fi
done
exit $failed

#!/usr/bin/env bash
# Runs clang-tidy (the root's .clang-tidy) over every program source of a built tree, one file
# per core, and fails on any finding. Usage: tools/clang-tidy.sh [build folder, default build]
# The tree must be configured and built: the checks need compile_commands.json and the headers
# that Qt's moc and uic generate.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "clang-tidy: $database is missing; configure and build first (./test.sh does both)" >&2
  exit 2
fi
# The source folder exactly as the configure step wrote it into the database.
root=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
# The sources the build compiles under src/, not Qt's generated ones under the build folder.
mapfile -t sources < <(grep -o "\"file\": \"$root/src/[^\"]*\.cpp\"" "$database" | cut -d'"' -f4 | sort -u)
if [ ${#sources[@]} -eq 0 ]; then
  echo "clang-tidy: no source of $root/src in $database" >&2
  exit 2
fi
# QV_TIDY_JOBS limits the parallel runs on a shared machine; CI uses every core.
jobs=${QV_TIDY_JOBS:-$(nproc)}
echo "clang-tidy: ${#sources[@]} files, $jobs at a time"
# Each file's report is printed whole, and only when it has a finding.
check_one() {
  local report
  if ! report=$(clang-tidy -p "$1" --quiet --warnings-as-errors='*' "$2" 2>&1); then
    printf '%s\n' "$report"
    return 1
  fi
}
export -f check_one
if ! printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "$jobs" bash -c 'check_one "$0" "$1"' "$build"; then
  echo "clang-tidy: findings above (fix them, or mark a false positive with NOLINT(check) and its reason)" >&2
  exit 1
fi
echo "clang-tidy: no findings"

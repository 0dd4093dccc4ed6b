# Sourced by test.sh and tools/sanitize.sh: splits their arguments into the number of jobs
# (-jN or -j N, left empty when not given) and the rest, which goes to ctest.
# Sets: jobs, ctest_args. Expects: script (the caller's name, for its messages).
jobs=""
ctest_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j)
      [ $# -ge 2 ] || { echo "$script: -j needs a number" >&2; exit 2; }
      jobs="$2"; shift 2 ;;
    -j*)
      jobs="${1#-j}"; shift ;;
    *)
      ctest_args+=("$1"); shift ;;
  esac
done
if [ -n "$jobs" ] && ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "$script: -j takes a whole number of jobs, not '$jobs'" >&2
  exit 2
fi

#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
# qt6-translations-l10n: Qt's own texts (the Yes/No/OK/Cancel of message boxes) per language;
# fonts-liberation2, fonts-comic-neue, fonts-dejavu-core: the faces the windows are drawn in
# (Liberation Sans for "Arial" and "aa.ttf" of the program folder, Comic Neue for "Comic Sans MS",
# DejaVu Sans and DejaVu Sans Mono); fonts-urw-base35: the faces the fonts test prefers on purpose;
# xdg-utils: "xdg-open", which opens the FAQ documents and the links.
# clang-tidy, clang-format: the static checks and the format check that .ci/run applies
# (tools/clang-tidy.sh, tools/check-format.sh).
# clang, libclang-rt-14-dev: the sanitizer build of tools/sanitize.sh and the libFuzzer programs
# of tools/fuzz.sh (-fsanitize=fuzzer); llvm: llvm-symbolizer, which names the functions and
# lines of a sanitizer's report; lld: the linker of that build (its programs link in a fraction of
# the time).
set -euo pipefail
packages=(qt6-base-dev libqt6sql6-sqlite libzip-dev pkgconf cmake g++ ninja-build
          libgtest-dev libbenchmark-dev libxcb1-dev xvfb xauth fonts-liberation2 fonts-comic-neue
          fonts-dejavu-core fonts-urw-base35 xdg-utils libgif-dev
          qt6-translations-l10n clang-tidy clang-format clang libclang-rt-14-dev llvm lld)
# One query and no process per package: run.sh calls this on every start.
declare -A installed=()
while read -r status name; do
  if [ "$status" = "ii" ]; then installed[${name%%:*}]=1; fi
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"

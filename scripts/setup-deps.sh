#!/usr/bin/env bash
# Installs every Debian package Tombolix needs to build, test and run.
# Packages already present are skipped, so a second run costs a second.
#   --fuzz       also clang 14 with libFuzzer and the sanitizer runtimes, and the
#                symbolizer for readable reports (scripts/fuzz.sh)
#   --sanitize   also the fuzzer's byte-reader header, so the sanitized build can
#                replay the fuzz corpus (scripts/test.sh --sanitize)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev
  libqt6svg6 qt6-qpa-plugins
  libsqlcipher-dev sqlcipher libssl-dev
  libxlsxwriter-dev
  # reading and writing players and the draw log as CSV
  libcsv-dev
  # the help: qhelpgenerator builds its collection at build time, the help window
  # reads it through Qt Help, whose engine keeps the collection in SQLite
  qt6-documentation-tools qt6-tools-dev libqt6help6 libqt6sql6-sqlite
  # the workbook read-back test
  python3 python3-openpyxl
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation fonts-liberation2
  xvfb xauth poppler-utils
  # to drive the real window by hand under Xvfb and take screenshots of it
  xdotool imagemagick
  # the .tbx file association: the desktop's type and program caches, and
  # xdg-open (with the MIME lookup it uses outside a desktop) to try it by hand
  shared-mime-info desktop-file-utils xdg-utils libfile-mimeinfo-perl
)
for option in "$@"; do
  case "$option" in
    --fuzz) packages+=(clang-14 libclang-rt-14-dev llvm-14) ;;
    --sanitize) packages+=(libclang-rt-14-dev) ;;
    *) echo "setup-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs what Tombolix needs, builds it, installs it into its program folder
# (default ~/Tombolix, or $TOMBOLIX_HOME) and starts it. A game file given
# after the command is opened.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program_folder="${TOMBOLIX_HOME:-$HOME/Tombolix}"

"$here/scripts/setup-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" --target tombolix
cmake --install "$here/build" --prefix "$program_folder" >/dev/null

args=()
if [ $# -gt 0 ]; then
  # The program works from its own folder; a relative game path is made absolute here.
  args+=("$(realpath -m -- "$1")")
fi
cd "$program_folder"
exec "$program_folder/tombolix" "${args[@]}"

#!/usr/bin/env bash
# Builds the program and starts it with the bundled sample plan (offscreen when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
fi
sample=""
[ -f data/samples/SAMPLE.KV ] && sample="$PWD/data/samples/SAMPLE.KV"
exec build/bin/kvwin ${sample:+"$sample"} "$@"

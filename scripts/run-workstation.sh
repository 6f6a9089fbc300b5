#!/usr/bin/env bash
# Installs what is needed, builds, lays out a program folder under run/ (programs, language
# files, a default settings file) with its drive folders and starts the workstation.
# Without a display it runs under a virtual screen of 1600 x 1200 x 24 at 96 dpi.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
PROGRAM_DIR="${PROGRAM_DIR:-$ROOT/run/Lumbra}"
"$ROOT/scripts/install-deps.sh"
BUILD_DIR="$BUILD_DIR" "$ROOT/scripts/build.sh"
cmake --install "$BUILD_DIR" --prefix "$PROGRAM_DIR" >/dev/null
# The default settings name the drives D: (work), E: (backup), O: (archive) and F:
# (temporary archive); each letter is a folder of drives/ beside the program folder.
for drive in D E F O; do
  mkdir -p "$PROGRAM_DIR/../drives/$drive"
done
cd "$PROGRAM_DIR"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96" ./Lumbra
fi
exec ./Lumbra

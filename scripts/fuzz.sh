#!/usr/bin/env bash
# Runs the fuzz targets for longer than the tests do, from their seeds and the corpus they
# have grown so far (build/fuzz/runs/<target>/corpus):
#   bash scripts/fuzz.sh [seconds per target, default 600] [target ...]
# Without target names every target runs, one after the other. Build first (scripts/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
seconds="${1:-600}"
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  for f in "$BUILD_DIR"/fuzz/targets/*_fuzz; do targets+=("$(basename "${f%_fuzz}")"); done
fi
"$BUILD_DIR/fuzz/xr_fuzz_seeds" "$BUILD_DIR/fuzz/seeds" "$ROOT"
for t in "${targets[@]}"; do
  echo "== $t for ${seconds} s"
  "$ROOT/fuzz/run_target.sh" "$BUILD_DIR/fuzz/targets/${t}_fuzz" "$BUILD_DIR/fuzz/seeds/$t" \
    "$BUILD_DIR/fuzz/runs/$t" "$seconds"
done

#!/usr/bin/env bash
# Runs the tests of the code that starts threads under ThreadSanitizer, in a build of its
# own (build-tsan, or $TSAN_BUILD_DIR). Fails when a test fails or when a report names a
# frame of this project; reports wholly inside Qt or the system's libraries are listed but
# do not fail the run.
#   scripts/tsan.sh                 the default set of test programs
#   scripts/tsan.sh name_tests ...  those test programs
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${TSAN_BUILD_DIR:-$ROOT/build-tsan}"
TARGETS=("$@")
if ((${#TARGETS[@]} == 0)); then
  TARGETS=(platform_sys_tests platform_ixofile_tests platform_bitmap_tests workstation_examstore_tests
           workstation_exambook_tests workstation_links_tests workstation_display_tests
           archivewriter_selection_tests backup_tests)
fi

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXR_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${TARGETS[@]}"

LOGS="$BUILD_DIR/tsan-logs"
rm -rf "$LOGS"
mkdir -p "$LOGS"
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 log_path=$LOGS/report"
failed=0
for target in "${TARGETS[@]}"; do
  program=$(find "$BUILD_DIR" -type f -name "$target" -perm -u+x | head -n 1)
  if [[ -z "$program" ]]; then
    echo "tsan: $target not built" >&2
    failed=1
    continue
  fi
  echo "tsan: $target"
  (cd "$(dirname "$program")" && "$program" --gtest_brief=1) || failed=1
done

# One report a block, from its WARNING line to the line of dashes; it counts when any of its
# frames lies in this project's sources.
ours=0
for log in "$LOGS"/report*; do
  [[ -e "$log" ]] || continue
  n=$(awk -v root="$ROOT/" '
    /WARNING: ThreadSanitizer/ { inside = 1; project = 0; next }
    inside && /^ *#[0-9]+ / && index($0, root) && !index($0, root "build-tsan/") { project = 1 }
    inside && /^=+$/ { if (project) count++; inside = 0 }
    END { print count + 0 }' "$log")
  if ((n > 0)); then
    echo "tsan: $n report(s) with a frame of ours in $log" >&2
    ours=$((ours + n))
  fi
done
total=$(cat "$LOGS"/report* 2>/dev/null | grep -c "WARNING: ThreadSanitizer" || true)
echo "tsan: $total report(s) in all, $ours with a frame of ours"
if ((ours > 0 || failed)); then exit 1; fi

#!/usr/bin/env bash
# Runs the tests of the code that starts threads under ThreadSanitizer, in a build of its
# own (build-tsan, or $TSAN_BUILD_DIR). Fails when a test fails or when a report is of an
# access this project's code made; reports wholly inside Qt or the system's libraries are
# counted but do not fail the run.
#   scripts/tsan.sh                 the default set of test programs
#   scripts/tsan.sh name_tests ...  those test programs
#   TSAN_JOBS=n                     compile jobs (default: every core)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${TSAN_BUILD_DIR:-$ROOT/build-tsan}"
TARGETS=("$@")
if ((${#TARGETS[@]} == 0)); then
  # Every test program whose code starts threads: the band team and ForEachRange, the serial
  # and collimator readers, the simulated devices, the network clients and the print job, the
  # start's removal of temporaries, the archive run's side scans, the disc burn's worker.
  TARGETS=(platform_sys_tests platform_ixofile_tests platform_bitmap_tests platform_serial_tests
           platform_collimator_tests platform_devices_tests platform_dicom_tests
           workstation_examstore_tests workstation_exambook_tests workstation_links_tests
           workstation_display_tests workstation_exposure_tests workstation_acquisition_tests
           workstation_imagetools_tests workstation_dicom_tests workstation_shell_tests
           archivewriter_selection_tests archivewriter_archiving_tests archiveviewer_viewers_tests
           pyrel_window_tests backup_tests)
fi

# Warnings stop the normal build; the instrumented one sees false ones of its own.
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXR_BENCH=OFF -DXR_WERROR=OFF -DXR_TEST_TIMEOUT=1800 \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
# The tests also open the modules the programs open on demand, and lay out program folders
# from the install's data.
# (The tools that draw the data at build time are instrumented too; their reports do not stop
# the build.)
TSAN_OPTIONS="exitcode=0 report_bugs=0" cmake --build "$BUILD_DIR" -j"${TSAN_JOBS:-$(nproc)}" --target "${TARGETS[@]}" xr_dicom_network xr_wave_audio \
  lumbra_pictures lumbra_images lumbra_default_ini lumbra_work_folder_layout

LOGS="$BUILD_DIR/tsan-logs"
rm -rf "$LOGS"
mkdir -p "$LOGS"
# As ctest runs them: on the station's screen.
export QT_QPA_PLATFORM="offscreen:configfile=$ROOT/testkit/offscreen_screen.json"
# The sanitizer's dlopen looks along its own library's path, not the program's: the modules
# are found along this one instead, so the tests of a module beside the program or not
# cannot run here (they start no threads).
export LD_LIBRARY_PATH="$BUILD_DIR/bin${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# A program's exit status tells its tests only; the reports are judged below.
# A child forked by a test or a program may start a thread before it execs, which the
# sanitizer would end: let it run.
export TSAN_OPTIONS="halt_on_error=0 exitcode=0 die_after_fork=0 second_deadlock_stack=1 log_path=$LOGS/report"
failed=0
# Each test in a process of its own, as ctest runs them (the tests of the programs built here):
# a program that starts another one through Qt (which forks in a way the sanitizer does not
# follow) leaves the sanitizer's view of that process wrong for every test after it.
# Left out: the programs not built here (listed by ctest as NOT_BUILT), the clinic's day and
# the fuzz targets.
(cd "$BUILD_DIR" && ctest -j"${TSAN_JOBS:-$(nproc)}" --no-tests=error --output-on-failure \
  -E 'NetworkModule\.|WaveAudioModule\.|_NOT_BUILT$|^ClinicDay\.|^fuzz_' > "$LOGS/ctest.log" 2>&1) || failed=1
grep -E 'tests passed|tests failed|\(Failed\)|\(Timeout\)|Exception' "$LOGS/ctest.log" || true

# One report a block, from its WARNING line to the line of dashes. It counts when one of the
# accesses it names (a racing read or write, a lock taken) was made by this project's code:
# the first frame of that stack past the sanitizer's own and the inline standard headers lies
# in our sources. Qt's pool threads race against Qt's own calls in Qt's code, which ours only
# called (the stacks of thread creation and of allocation do not decide).
# One such case shows with a frame of ours: Qt is built without the sanitizer, so its frames
# are missing from the stacks, and a block Qt allocates inside a call of ours and frees on one
# of its pool threads ("Thread (pooled)") shows as our frame allocating and a stack wholly in Qt
# freeing. Such an allocation does not count when that free is the other access; a free, a
# read or a write of ours still does.
ours=0
for log in "$LOGS"/report*; do
  [[ -e "$log" ]] || continue
  n=$(awk -v root="$ROOT/" '
    # Our sources are named from the build folder (../platform/...) or in full.
    function ours(line) { return line ~ / \.\.\/[^.\/]/ || (index(line, root) && !index(line, root "build-tsan/")) }
    /WARNING: ThreadSanitizer/ {
      inside = 1; project = 0; deciding = 0; allocated = 0; freedby = ""; split("", pooled); next
    }
    !inside { next }
    /^=+$/ {
      if (project || (allocated && !(freedby != "" && freedby in pooled))) count++
      inside = 0; next
    }
    /^  Thread T[0-9]+ .Thread \(pooled\)./ { pooled[$2] = 1; next }
    /^  [A-Z]/ {
      deciding = !/^  (Thread T|Location is)/ && !/created at:/
      thread = $NF; sub(/:$/, "", thread); if (thread == "thread") thread = "main"
      kind = ""; frames = 0; next
    }
    kind == "free" && /^ *#[0-9]+ / && ours($0) { freedby = "-" }
    deciding && /^ *#[0-9]+ / {
      if (frames++ == 0) {
        if (/^ *#0 (operator new|malloc|calloc|realloc)[( ].*libtsan/) kind = "alloc"
        else if (/^ *#0 (operator delete|free)[( ].*libtsan/) { kind = "free"; if (freedby == "") freedby = thread }
      }
      if (/libtsan|sanitizer_common|\/usr\/include\//) next
      if (ours($0)) { if (kind == "alloc") allocated = 1; else project = 1 }
      deciding = 0
    }
    END { print count + 0 }' "$log")
  if ((n > 0)); then
    echo "tsan: $n report(s) of our code in $log" >&2
    ours=$((ours + n))
  fi
done
total=$(cat "$LOGS"/report* 2>/dev/null | grep -c "WARNING: ThreadSanitizer" || true)
echo "tsan: $total report(s) in all, $ours of our code"
if ((ours > 0 || failed)); then exit 1; fi

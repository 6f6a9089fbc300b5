#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
# Fails on a failed test, a test that did not run, or no tests at all. A test that fails is
# run once more and must pass then: a few two-process tests can lose a race under the full
# parallel load; the log keeps the first failure's output. Apart from the clinic's day the
# longest tests take under a minute alone and about a minute and a quarter under the full
# parallel load, so a test still running after five is hung and is stopped; the clinic's day
# (ClinicDay.Rus, ClinicDay.Eng, about four to five minutes each) sets a limit of its own,
# 15 minutes.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/install-deps.sh"
BUILD_DIR="$BUILD_DIR" "$ROOT/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure --no-tests=error -j"$(nproc)" --timeout 300 --repeat until-pass:2

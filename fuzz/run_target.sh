#!/usr/bin/env bash
# Runs one fuzz target on its seeds for a number of seconds:
#   run_target.sh <target program> <seed folder> <run folder> <seconds> [largest allocation, MB]
# New inputs go into <run folder>/corpus, a crashing input into <run folder>/ with the
# crash's kind in its name. Fails when the target finds a fault or the seeds are missing.
set -euo pipefail
target=$(realpath "$1") seeds=$(realpath "$2") run=$(realpath -m "$3") seconds=$4
# A reader whose memory follows its input's size gets a limit far below what a declared
# length could ask for, so an unbounded length shows as a fault.
limits=()
[ -n "${5:-}" ] && limits=(-malloc_limit_mb="$5")
[ -d "$seeds" ] && [ -n "$(ls -A "$seeds")" ] || { echo "no seeds in $seeds" >&2; exit 1; }
mkdir -p "$run/corpus"
exec "$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=65536 "${limits[@]}" \
  -print_final_stats=1 -artifact_prefix="$run/" "$run/corpus" "$seeds"

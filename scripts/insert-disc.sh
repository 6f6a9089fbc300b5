#!/usr/bin/env bash
# Puts an archive disc image into an archive drive folder as inserting the burned disc would:
# the image's files, read-only, with its volume label. The folder must be empty or hold a disc
# this script put there before (that one is taken out first).
#   scripts/insert-disc.sh <disc.iso> <drive folder>    e.g. run/drives/L/ARC07030314.iso run/drives/O
set -euo pipefail
if [ $# -ne 2 ] || [ ! -f "$1" ]; then
  echo "usage: $0 <disc.iso> <archive drive folder>" >&2
  exit 2
fi
iso="$1"
drive="$2"
marker="$drive/.inserted-disc"
mkdir -p "$drive"
if [ -n "$(ls -A "$drive")" ] && [ ! -f "$marker" ]; then
  echo "$drive holds files that are no inserted disc: nothing changed" >&2
  exit 1
fi
label=$(xorriso -indev "$iso" -pvd_info 2>/dev/null | sed -n 's/^Volume Id *: *//p' | sed 's/ *$//')
if [ -f "$marker" ]; then
  chmod -R u+w "$drive"
  find "$drive" -mindepth 1 -delete
fi
xorriso -osirrox on -indev "$iso" -extract / "$drive" >/dev/null 2>&1
chmod -R a-w "$drive"
chmod u+w "$drive"
printf '%s' "$label" > "$drive/.volume-label"
printf '%s\n' "$(basename "$iso")" > "$marker"
echo "$drive now holds the disc $label"

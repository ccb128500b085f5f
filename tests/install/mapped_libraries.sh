#!/bin/sh
# What the running game maps: never Debian's FFmpeg (the game links its own small one) and, in a run
# that fetches only local files, not libcurl either (it is opened at the first web URL).
# Usage: mapped_libraries.sh PROGRAM SCRATCH
set -u
exe=$1; scratch=$2
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$scratch"; mkdir -p "$scratch"
readelf -d "$exe" > "$scratch/dynamic" || fail "readelf"
for lib in libavcodec libavformat libavutil libswscale libcurl; do
  grep NEEDED "$scratch/dynamic" | grep -q "\[$lib" && fail "the program links $lib"
done
# The dynamic loader names every library it maps; two game seconds take in the house ads' document
# and clip, both read from files.
LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/loaded" "$exe" --headless --frames 120 --data-dir "$scratch/data" \
  > /dev/null 2> "$scratch/log" || { cat "$scratch/log"; fail "the run failed"; }
grep -ho "file=[^ ;]\+" "$scratch"/loaded.* | sed "s/^file=//" | sort -u > "$scratch/mapped"
[ -s "$scratch/mapped" ] || fail "the loader reported nothing"
grep -q "Fetching done" "$scratch/log" || fail "no house-ad document was fetched"
for lib in libavcodec libavformat libcurl libssl libcrypto; do
  grep -q "^$lib" "$scratch/mapped" && fail "the run mapped $lib"
done
echo "$(wc -l < "$scratch/mapped") libraries mapped, none of FFmpeg's or curl's"

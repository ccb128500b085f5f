#!/bin/sh
# Installs the build into a fresh prefix and plays from there with no way back to the build or
# source tree: no data-root variable, a data-dirs list that holds no game, a working folder
# elsewhere. Then the prefix is moved and played again, and a lone copy of the program must fail
# with one clear line. Usage: installed_game.sh BUILD-DIR SOURCE-DIR SCRATCH CHECK-STRINGS
set -u
build=$1; source=$2; scratch=$3; check_strings=$4
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$scratch"; mkdir -p "$scratch/home" "$scratch/empty"
cmake --install "$build" --prefix "$scratch/prefix" --strip > "$scratch/install.log" || { cat "$scratch/install.log"; fail "install"; }
p=$scratch/prefix
for f in bin/bellstrike share/bellstrike/levels/1.json share/bellstrike/levels/30.json \
         share/bellstrike/settings/defaults.json share/applications/org.bellstrike.Bellstrike.desktop \
         share/metainfo/org.bellstrike.Bellstrike.metainfo.xml share/man/man6/bellstrike.6.gz \
         share/doc/bellstrike/copyright share/icons/hicolor/scalable/apps/org.bellstrike.Bellstrike.svg; do
  [ -f "$p/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$p/share/icons/hicolor/${size}x${size}/apps/org.bellstrike.Bellstrike.png
  [ -f "$icon" ] || fail "no $size pixel icon"
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $size: $(file "$icon")"
done
if [ "$check_strings" = yes ]; then
  for tree in "$source" "$build"; do
    if strings "$p/bin/bellstrike" | grep -F -q "$tree"; then fail "the program names $tree"; fi
  done
fi
play() {  # play PREFIX NAME: three levels headless and a screenshot, run from the scratch folder
  ( cd "$scratch" && env -u BELLSTRIKE_DATA_ROOT HOME="$scratch/home" XDG_DATA_DIRS="$scratch/empty" \
      "$1/bin/bellstrike" --headless --play 3 --data-dir "$scratch/$2-data" > "$scratch/$2.jsonl" 2> "$scratch/$2.err" ) ||
    { cat "$scratch/$2.err"; fail "$2: --play 3 failed"; }
  [ "$(grep -c '"result":"won"' "$scratch/$2.jsonl")" -eq 3 ] || { cat "$scratch/$2.jsonl"; fail "$2: three levels not won"; }
  ( cd "$scratch" && env -u BELLSTRIKE_DATA_ROOT HOME="$scratch/home" XDG_DATA_DIRS="$scratch/empty" DISPLAY= WAYLAND_DISPLAY= \
      "$1/bin/bellstrike" --screenshot "$scratch/$2.png" --level 2 --at 3 --data-dir "$scratch/$2-data" 2> "$scratch/$2.err" ) ||
    { cat "$scratch/$2.err"; fail "$2: screenshot failed"; }
  file "$scratch/$2.png" | grep -q "PNG image data, 540 x 960" || fail "$2: no screenshot"
  grep -q "game data $1/share/bellstrike," "$scratch/$2-data/bellstrike.log" || fail "$2: data not from the prefix"
}
play "$p" installed
mv "$p" "$scratch/moved"
play "$scratch/moved" moved
mkdir "$scratch/lone" && cp "$scratch/moved/bin/bellstrike" "$scratch/lone/"
( cd "$scratch" && env -u BELLSTRIKE_DATA_ROOT HOME="$scratch/home" XDG_DATA_DIRS="$scratch/empty" \
    timeout 20 "$scratch/lone/bellstrike" --headless --play 1 --data-dir "$scratch/lone-data" > "$scratch/lone.out" 2>&1 )
status=$?
[ $status -eq 1 ] || { cat "$scratch/lone.out"; fail "a lone program: exit status $status, expected 1"; }
grep -q "^bellstrike: the game's data (levels/ and settings/) is not in any of:" "$scratch/lone.out" || { cat "$scratch/lone.out"; fail "no clear message"; }
# The variable points the lone program at the moved data.
( cd "$scratch" && BELLSTRIKE_DATA_ROOT="$scratch/moved/share/bellstrike" HOME="$scratch/home" XDG_DATA_DIRS="$scratch/empty" \
    "$scratch/lone/bellstrike" --headless --play 1 --data-dir "$scratch/lone-data" > "$scratch/lone.out" 2>/dev/null ) ||
  fail "the data-root variable was not followed"
grep -q '"level":1' "$scratch/lone.out" || fail "no record with the data-root variable"
echo "installed, moved and lone runs all behave"

#!/bin/sh
# Builds the .deb, checks what it declares and holds, unpacks it into a scratch root (dpkg -x) and
# plays from there. Usage: package.sh BUILD-DIR SCRATCH [FFMPEG]
# FFMPEG is "static" when the game carries its own small FFmpeg (then Debian's libavcodec is no
# dependency), "system" when it links Debian's.
set -u
build=$1; scratch=$2; ffmpeg=${3:-system}
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$scratch"; mkdir -p "$scratch/root" "$scratch/empty"
( cd "$build" && cpack -G DEB -B "$scratch/out" ) > "$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/bellstrike_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no .deb made"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
libs="libglfw3 libsqlite3 libbullet fonts-dejavu-core libc6 libopenal1 libcurl4"
if [ "$ffmpeg" = static ]; then
  for lib in libavcodec libavformat libswscale libavutil; do
    echo "$depends" | grep -q "$lib" && fail "Depends names $lib, which the game carries itself"
  done
else
  libs="$libs libavcodec"
fi
for lib in $libs; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
dpkg-deb -c "$deb" > "$scratch/contents"
for f in ./usr/bin/bellstrike ./usr/share/bellstrike/levels/1.json ./usr/share/bellstrike/settings/defaults.json \
         ./usr/share/applications/org.bellstrike.Bellstrike.desktop ./usr/share/metainfo/org.bellstrike.Bellstrike.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/org.bellstrike.Bellstrike.png ./usr/share/man/man6/bellstrike.6.gz \
         ./usr/share/doc/bellstrike/copyright; do
  grep -q " $f\$" "$scratch/contents" || fail "the package lacks $f"
done
dpkg -x "$deb" "$scratch/root" || fail "dpkg -x"
env -u BELLSTRIKE_DATA_ROOT HOME="$scratch" XDG_DATA_DIRS="$scratch/empty" \
  "$scratch/root/usr/bin/bellstrike" --headless --play 1 --data-dir "$scratch/data" > "$scratch/play.jsonl" 2>/dev/null ||
  fail "the unpacked game did not play"
grep -q '"level":1' "$scratch/play.jsonl" || fail "no record from the unpacked game"
echo "package $(basename "$deb") holds and plays the game"

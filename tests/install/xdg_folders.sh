#!/bin/sh
# A run under an empty HOME with the XDG variables set, starting from the old layout (everything
# in the data folder): each kind of file ends up in its own folder and nowhere else, and the old
# settings file is moved, byte for byte. Usage: xdg_folders.sh PROGRAM SCRATCH
set -u
exe=$1; scratch=$2
fail() { echo "FAIL: $*"; find "$scratch" -type f | sort; exit 1; }
rm -rf "$scratch"; mkdir -p "$scratch/home" "$scratch/data/bellstrike"
printf '{"ads": {"interstitialFill": 0.5}}\n' > "$scratch/data/bellstrike/settings.json"
printf '[info] a run of the old version\n' > "$scratch/data/bellstrike/bellstrike.log"
printf 'old clip' > "$scratch/data/bellstrike/Bell Rush.mp4"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
       XDG_CACHE_HOME="$scratch/cache" XDG_STATE_HOME="$scratch/state"
"$exe" --headless --play 1 > "$scratch/play.jsonl" 2> "$scratch/play.err" || { cat "$scratch/play.err"; fail "the run failed"; }
grep -q '"level":1' "$scratch/play.jsonl" || fail "no record"
[ -z "$(ls -A "$scratch/home")" ] || fail "files were written to HOME"
cmp -s "$scratch/config/bellstrike/settings.json" - <<'JSON' || fail "settings.json was not moved intact"
{"ads": {"interstitialFill": 0.5}}
JSON
[ ! -e "$scratch/data/bellstrike/settings.json" ] || fail "the old settings.json is still there"
[ -f "$scratch/state/bellstrike/bellstrike.log" ] || fail "no log in the state folder"
grep -q "a run of the old version" "$scratch/state/bellstrike/bellstrike.1.log" || fail "the old log was not kept as the previous run's"
grep -q "run ended: exit status 0" "$scratch/state/bellstrike/bellstrike.log" || fail "the log has no closing line"
[ -f "$scratch/data/bellstrike/analytics.jsonl" ] || fail "no analytics in the data folder"
[ -f "$scratch/cache/bellstrike/house-ads/bellstrike-promo.mp4" ] || fail "no promo clip in the cache folder"
# Each folder holds its own kind only.
extra=$(find "$scratch/data" -type f ! -name 'analytics.jsonl' ! -name 'prefs.sqlite*' ! -name 'prefs.lock')
[ -z "$extra" ] || fail "not progress or analytics in the data folder: $extra"
extra=$(find "$scratch/config" -type f ! -name settings.json)
[ -z "$extra" ] || fail "not settings in the config folder: $extra"
extra=$(find "$scratch/state" -type f ! -name 'bellstrike*.log')
[ -z "$extra" ] || fail "not logs in the state folder: $extra"
[ -z "$(find "$scratch/cache" -name '*.log' -o -name 'settings.json' -o -name 'analytics.jsonl')" ] || fail "other files in the cache"
[ "$(find "$scratch" -name '*.mp4' | wc -l)" -eq 1 ] || fail "more than one copy of the clip"
echo "every kind of file is in its own folder"

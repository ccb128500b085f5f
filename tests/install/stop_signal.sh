#!/bin/sh
# A headless run killed by a signal: SIGTERM and SIGINT end it cleanly with its closing lines; a
# fatal signal still leaves a last line saying how the run ended; in a virtual display (when
# xvfb-run is given) the window's frame summary is written too.
# Usage: stop_signal.sh PROGRAM SCRATCH [XVFB-RUN]
set -u
exe=$1; scratch=$2; xvfb=${3:-}
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$scratch"; mkdir -p "$scratch"
run() {  # run SIGNAL EXPECTED-STATUS
  dir=$scratch/$1
  "$exe" --headless --data-dir "$dir" > /dev/null 2> "$dir.err" &
  pid=$!
  # Signalled once the run has begun its frames (its opening line is written first).
  for i in $(seq 1 200); do grep -q " starts: " "$dir/bellstrike.log" 2>/dev/null && break; sleep 0.1; done
  sleep 0.5
  kill -s "$1" $pid
  wait $pid
  status=$?
  [ $status -eq "$2" ] || { cat "$dir.err"; fail "$1: exit status $status, expected $2"; }
}
for sig in TERM INT; do
  case $sig in TERM) want=143 ;; INT) want=130 ;; esac
  run $sig $want
  log=$scratch/$sig/bellstrike.log
  tail -3 "$log"
  grep -q "\[info\] headless run ended after [0-9]* frames" "$log" || fail "$sig: no frame summary"
  tail -1 "$log" | grep -q -E "^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]+Z \[info\] run ended: stopped by SIG$sig$" ||
    fail "$sig: the log does not end with how the run ended"
done
run SEGV 139
log=$scratch/SEGV/bellstrike.log
tail -1 "$log"
tail -1 "$log" | grep -q "\[error\] run ended: SIGSEGV (segmentation fault)$" || fail "a crash leaves no last line"
if [ -n "$xvfb" ]; then
  dir=$scratch/window
  "$xvfb" -a -s "-screen 0 540x960x24" "$exe" --data-dir "$dir" > /dev/null 2> "$dir.err" &
  wrapper=$!
  pid=""
  for i in $(seq 1 300); do
    pid=$(sed -n 's/.* starts: pid \([0-9]*\),.*/\1/p' "$dir/bellstrike.log" 2>/dev/null)
    [ -n "$pid" ] && break; sleep 0.1
  done
  [ -n "$pid" ] || { cat "$dir.err"; fail "the window run did not start"; }
  sleep 2
  kill -s TERM "$pid"
  wait $wrapper
  tail -3 "$dir/bellstrike.log"
  grep -q "\[info\] window frames: [0-9]* frames" "$dir/bellstrike.log" || fail "window: no frame summary"
  tail -1 "$dir/bellstrike.log" | grep -q "\[info\] run ended: stopped by SIGTERM$" || fail "window: no closing line"
fi
echo "signals end the run with its closing lines"

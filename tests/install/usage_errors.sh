#!/bin/sh
# One usage error: exit status 2 and exactly one line on standard error, matching PATTERN, nothing
# on standard output. Usage: usage_errors.sh PROGRAM PATTERN ARGS...
exe=$1; pattern=$2; shift 2
out=$("$exe" "$@" 2>/tmp/usage-err.$$); status=$?
err=$(cat /tmp/usage-err.$$); rm -f /tmp/usage-err.$$
printf '%s\n' "$err"
[ $status -eq 2 ] || { echo "FAIL: exit status $status, expected 2"; exit 1; }
[ -z "$out" ] || { echo "FAIL: standard output: $out"; exit 1; }
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || { echo "FAIL: more than one line"; exit 1; }
printf '%s\n' "$err" | grep -q -e "$pattern" || { echo "FAIL: does not match: $pattern"; exit 1; }

#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quintor developers
# "taskset -c A,B quintor --check-start" must build its missing table on two
# threads, not on one for every core of the machine. The library names the
# threads of each build on stderr when QUINTOR_ENGINE_LOG is set.
# Usage: check-start-threads.sh QUINTOR
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first two CPUs this test may run on, as taskset lists them.
cpus=$(awk '/^Cpus_allowed_list:/ {
    n = split($2, parts, ",")
    for (i = 1; i <= n && count < 2; ++i) {
        m = split(parts[i], range, "-")
        last = m == 2 ? range[2] : range[1]
        for (c = range[1]; c <= last && count < 2; ++c) { list = list (count ? "," : "") c; ++count }
    }
    if (count == 2) print list
}' /proc/self/status)
if [ -z "$cpus" ]; then
    echo "SKIP: fewer than two CPUs to run on"
    exit 0
fi

run() {
    mkdir -p "$work/home"
    env -u QUINTOR_THREADS HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share" \
        QUINTOR_RESTGEWINN="$work/restgewinn-$1.bin" QUINTOR_ENGINE_LOG=1 QT_QPA_PLATFORM=offscreen \
        taskset -c "$cpus" "$game" --check-start >"$work/$1.log" 2>&1
}

failed=0
fail() { echo "FAIL: $*"; failed=1; }

run masked
status=$?
[ $status -eq 0 ] || fail "the start check ended with $status: $(cat "$work/masked.log")"
[ -s "$work/restgewinn-masked.bin" ] || fail "the start check built no table"
grep -q "^QuintorDLL: table for 5 dice, 3 rolls, bonus 35 at 63 built on 2 threads in " "$work/masked.log" \
    || fail "the build under taskset -c $cpus did not run on two threads: $(cat "$work/masked.log")"

# A table already there is read, not built.
run masked
grep -q "built on" "$work/masked.log" && fail "the table was built again: $(cat "$work/masked.log")"

[ $failed -eq 0 ] && echo "start check under taskset -c $cpus: built on two threads"
exit $failed

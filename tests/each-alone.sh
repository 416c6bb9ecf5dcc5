#!/usr/bin/env bash
# Runs every test function of one Qt Test executable in a process of its own,
# so that no function passes only thanks to the ones that ran before it.
set -u
exe=$1
if ! functions=$("$exe" -functions 2>/dev/null) || [ -z "$functions" ]; then
    echo "cannot list the test functions of $exe"
    exit 1
fi
failed=0
count=0
while IFS= read -r fn; do
    fn=${fn%()}
    [ -n "$fn" ] || continue
    count=$((count + 1))
    if ! out=$("$exe" "$fn" -maxwarnings 0 2>&1); then
        echo "FAIL alone: $fn"
        printf '%s\n' "$out" | grep -E 'FAIL!|QFATAL|Loc:' | head -n 10
        failed=$((failed + 1))
    fi
done <<< "$functions"
echo "$((count - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]

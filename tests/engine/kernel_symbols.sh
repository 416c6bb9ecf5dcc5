#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quintor developers
# A kernel object built for wide vectors may define its kernel and nothing the
# linker could share with other objects: a weak or unique symbol compiled for
# AVX could be picked for code that runs on CPUs without it.
# Usage: kernel_symbols.sh NM OBJECT KERNEL_NAME
nm=$1 object=$2 kernel=$3
symbols=$("$nm" -C --defined-only "$object") || exit 1
shared=$(printf '%s\n' "$symbols" | awk '$2 ~ /^[WwVvu]$/')
if [ -n "$shared" ]; then
    printf 'shared symbols in %s:\n%s\n' "$object" "$shared"
    exit 1
fi
printf '%s\n' "$symbols" | grep -q " D quintor::engine::$kernel\$" || {
    printf 'no %s in %s\n' "$kernel" "$object"
    exit 1
}

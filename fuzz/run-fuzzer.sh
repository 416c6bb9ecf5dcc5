#!/usr/bin/env bash
# Runs a libFuzzer target a bounded number of inputs from its seed corpus.
# What it finds goes into a folder of this run's own, removed afterwards:
# every run starts from the seeds alone and does the same work, where a
# folder kept in the build tree would grow and slow each run after it.
# Usage: run-fuzzer.sh FUZZER RUNS SEEDS
set -u
fuzzer=$1 runs=$2 seeds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
UBSAN_OPTIONS=halt_on_error=1 "$fuzzer" -runs="$runs" -seed=1 "$work" "$seeds"

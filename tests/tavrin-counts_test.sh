#!/bin/bash
# Runs the built program on board N and expects its line to start with
# COUNT and the word.
# Usage: tavrin-counts_test.sh N COUNT program...   (program: the command,
# with its emulator first where it has one)
set -euo pipefail
n=$1
count=$2
shift 2
out=$("$@" "$n")
word=$(printf '\242\240\340\250\240\255\342\256\242')
if [[ "$out" != "$count $word "* ]]; then
  echo "Tavrin $n wrote: $out" >&2
  exit 1
fi
echo "Tavrin $n counts $count"

#!/bin/bash
# The classic counter against the known counts of boards 1 to 13, and its
# refusal of boards outside 1 to 32.
# Usage: classic-counter_test.sh program...   (the command, with its
# emulator first where it has one)
set -euo pipefail
known=(1 0 0 2 10 4 40 92 352 724 2680 14200 73712)
for n in "${!known[@]}"; do
  got=$("$@" $((n + 1)) | tr -d '\r')
  if [ "$got" != "${known[n]}" ]; then
    echo "classic-counter $((n + 1)) wrote $got, not ${known[n]}" >&2
    exit 1
  fi
done
for bad in 0 33 x; do
  if "$@" "$bad" >/dev/null 2>&1; then
    echo "classic-counter $bad did not fail" >&2
    exit 1
  fi
done
echo "classic-counter counts boards 1 to 13"

#!/bin/bash
# Which engine the built Tavrin runs on this machine, seen from outside: in
# a copy of the unstripped program the first byte of one engine's
# CountSolutions is made a breakpoint (int3). Trapping the engine the
# processor should get must end `Tavrin 8` at the breakpoint, with its
# status and no output; trapping any other must leave its line exact. The
# usage path runs none. The processor's answer comes from the kernel's own
# flags, not from the program: the last engine of the build's table whose
# name is among them, or the portable one.
# Usage: tests/tavrin-engine_test.sh path/to/Tavrin[.exe] ENGINES [emulator...]
# ENGINES is the build's engine table, its names in order, split by ";".
# Under Wine, the emulator must stop winedbg from starting at the fault:
# its report and its own choice of status would stand in for the trap's.
# OBJDUMP names the objdump that reads the program's format.
set -euo pipefail
program=$1
IFS=';' read -ra engines <<<"$2"
shift 2
emulator=("$@")
objdump=${OBJDUMP:-objdump}
tools=$(dirname "$0")/../tools
# shellcheck source=../tools/tavrin-output.sh
. "$tools/tavrin-output.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "tavrin-engine_test: $1" >&2
  exit 1
}

# The file offset of a function's first byte, from the symbol table and
# the section headers. ELF gives a symbol's address; PE its offset in the
# section.
offset_of() {
  local symbol format section address vma file_offset
  symbol=$("$objdump" -t -C "$program" | awk -f "$tools/symbols.awk" |
    awk -F '\t' -v name="board_scan::$1::CountSolutions(int)" \
      '$4 == name { print $1, $2, $3; exit }')
  [ -n "$symbol" ] || return 1
  read -r format section address <<<"$symbol"
  read -r vma file_offset < <("$objdump" -h "$program" |
    awk -v s="$section" '$1 == s || $2 == s { print "0x" $4, "0x" $6; exit }')
  if [ "$format" = pe ]; then vma=0; fi
  echo $((address - vma + file_offset))
}

# A copy of the program, `copy`, with a breakpoint at each engine named.
trapped() {
  copy=$work/trapped-$1${program##*/Tavrin}
  cp "$program" "$copy"
  for engine in "$@"; do
    offset=$(offset_of "$engine") || fail "no symbol board_scan::$engine::CountSolutions"
    printf '\xcc' | dd of="$copy" bs=1 seek="$offset" conv=notrunc status=none
  done
}

# Runs a program with one argument; its output, and its status in `status`.
run() {
  status=0
  { "${emulator[@]}" "$1" "$2" >"$work/out" </dev/null; } 2>/dev/null || status=$?
}

# The status of a program ended by a breakpoint: Linux's SIGTRAP, or the
# low byte of Windows' exception code 0x80000003, which Wine returns.
trap_status=133
if [[ $program == *.exe ]]; then trap_status=3; fi

expect_line() {
  [ "$status" -eq 0 ] || fail "$1: status $status"
  is_result_line "$work/out" 92 || fail "$1: not the line of 92 alone"
}

used=portable
for engine in "${engines[@]:1}"; do
  if grep -qw "$engine" /proc/cpuinfo; then used=$engine; fi
done

run "$program" 8
expect_line "as built"

trapped "$used"
run "$copy" 8
if [ "$status" -ne "$trap_status" ] || [ -s "$work/out" ]; then
  fail "$used trapped, yet Tavrin 8 gave status $status and $(wc -c <"$work/out") bytes, not the breakpoint's $trap_status and none"
fi

for engine in "${engines[@]}"; do
  if [ "$engine" = "$used" ]; then continue; fi
  trapped "$engine"
  run "$copy" 8
  expect_line "$engine trapped"
done

trapped "${engines[@]}"
run "$copy" 1
[ "$status" -eq 0 ] || fail "usage with every engine trapped: status $status"
cmp -s "$work/out" <(usage_bytes) ||
  fail "usage with every engine trapped: not the usage bytes"
echo "tavrin-engine_test: $program runs $used of ${engines[*]}"

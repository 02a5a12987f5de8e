#!/bin/bash
# tools/check-engine-linkage against pairs of small engine objects, "one"
# and "two": code that an object defines outside its engine's namespace
# (an inline function, a template, a lambda), or in the other engine's,
# must fail it, named; code in its own namespace (inline, as the engines'
# are) or in an unnamed one, and data outside it, pass.
# Usage: check-engine-linkage_test.sh [c++ [nm]]
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/tools/check-engine-linkage
cxx=${1:-c++}
nm=${2:-nm}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Compiles `code` into each engine's object, `side` standing for its name,
# each calling Use from its own entry, board_scan::side::Entry.
pair() {
  for side in one two; do
    printf '%s\nnamespace board_scan::inline %s { int Entry(int x) { return Use(x); } }\n' \
      "${1//side/$side}" "$side" >$side.cc
    "$cxx" -std=c++20 -O0 -c $side.cc -o $side.o
  done
}

run() { "$check" "$nm" one=one.o two=two.o; }

fails_naming() {
  if output=$(run 2>&1); then
    echo "passed, with $1 outside its namespace: $output" >&2
    exit 1
  fi
  if [[ $output != *"$1"* ]]; then
    echo "failed without naming $1: $output" >&2
    exit 1
  fi
}

pair 'inline int Shared(int x) { return x + 1; }
static int Use(int x) { return Shared(x); }'
fails_naming 'Shared(int)'
pair 'template <typename T> T Twice(T x) { return 2 * x; }
static int Use(int x) { return Twice(x); }'
fails_naming 'Twice<int>'
pair 'inline int Apply(int x) { return [](int y) { return y - 1; }(x); }
static int Use(int x) { return Apply(x); }'
fails_naming 'Apply(int)'
# Object one holds engine two's code, named for two.
pair 'namespace board_scan::inline two { inline int Other(int x) { return x; } }
static int Use(int x) { return board_scan::two::Other(x); }'
fails_naming 'board_scan::two::Other(int)'

pair 'namespace board_scan::inline side { inline int Own(int x) { return x + 1; }
template <typename T> T Twice(T x) { return [](T y) { return 2 * y; }(x); }
int Use(int x) { return Twice(Own(x)); } }'
run >/dev/null
pair 'namespace { inline int Shared(int x) { return x + 1; }
template <typename T> T Twice(T x) { return 2 * x; }
int Use(int x) { return Twice(Shared(x)); } }'
run >/dev/null
pair 'inline int shared_data = 3;
static int Use(int x) { return shared_data + x; }'
run >/dev/null
echo "check-engine-linkage fails on code outside an engine's namespace, passes the rest"

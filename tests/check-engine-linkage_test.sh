#!/bin/bash
# tools/check-engine-linkage against pairs of small objects: an inline
# function, a template and a lambda that both define must each fail it,
# named; the same in an unnamed namespace, and data both define, pass.
# Usage: check-engine-linkage_test.sh [c++ [nm]]
set -euo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/tools/check-engine-linkage
cxx=${1:-c++}
nm=${2:-nm}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Compiles `shared` into two objects, each calling it from its own entry.
pair() {
  for side in one two; do
    printf '%s\nint Entry_%s(int x) { return Use(x); }\n' "$1" "$side" >$side.cc
    "$cxx" -std=c++20 -O0 -c $side.cc -o $side.o
  done
}

fails_naming() {
  if output=$("$check" "$nm" one.o two.o 2>&1); then
    echo "passed, sharing $1: $output" >&2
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

pair 'namespace { inline int Shared(int x) { return x + 1; }
template <typename T> T Twice(T x) { return 2 * x; }
int Use(int x) { return Twice(Shared(x)); } }'
"$check" "$nm" one.o two.o >/dev/null
pair 'inline int shared_data = 3;
static int Use(int x) { return shared_data + x; }'
"$check" "$nm" one.o two.o >/dev/null
echo "check-engine-linkage fails on each shared function, passes the rest"

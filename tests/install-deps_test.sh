#!/bin/bash
# tools/install-deps for a user without root and without sudo, against a
# dpkg record of its own (DPKG_ADMINDIR): with every package of the purpose
# installed it does nothing and succeeds; with one missing it names it,
# says that root or sudo is needed, and exits 3. As root, the script runs
# the cases as user nobody.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# A copy that nobody can read, wherever the checkout is.
script=$work/install-deps
cp "$(dirname "$0")/../tools/install-deps" "$script"
chmod 755 "$script"

# A PATH with what the script uses, and no sudo.
mkdir "$work/bin"
for tool in id dpkg-query sed; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done

# A dpkg record holding `installed`, one package per stanza.
record() {
  mkdir -p "$work/$1"
  for package in "${@:2}"; do
    printf 'Package: %s\nStatus: install ok installed\nPriority: optional\n' "$package"
    printf 'Maintainer: none <none@example.org>\nArchitecture: all\n'
    printf 'Version: 1\nDescription: installed\n\n'
  done >"$work/$1/status"
}
record all cmake ninja-build g++
record some cmake g++

run() {
  local admin=$work/$1
  local as=()
  if [ "$(id -u)" -eq 0 ]; then as=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
  status=0
  "${as[@]}" env -i PATH="$work/bin" DPKG_ADMINDIR="$admin" /bin/bash "$script" build \
    >"$work/out" 2>"$work/err" || status=$?
}

fail() {
  echo "install-deps_test: $1" >&2
  cat "$work/out" "$work/err" >&2
  exit 1
}

run all
[ "$status" -eq 0 ] || fail "all installed: status $status, not 0"
[ ! -s "$work/err" ] || fail "all installed: it complained"

run some
[ "$status" -eq 3 ] || fail "one missing: status $status, not 3"
grep -q 'missing packages: ninja-build$' "$work/err" || fail "one missing: not named"
grep -q 'needs root or sudo' "$work/err" || fail "one missing: no word of root or sudo"
echo "install-deps_test: both paths hold"

#!/bin/bash
# tools/install-deps for a user without root, against a dpkg record of its
# own (DPKG_ADMINDIR): with every package of the purposes installed it does
# nothing and succeeds; with one missing it names it once, says that root
# or sudo is needed, and exits 3, without sudo and with a sudo that wants a
# password; an unknown purpose gets its name, the usage and status 2. As
# root, the script runs the cases as user nobody.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# A copy that nobody can read, wherever the checkout is.
script=$work/install-deps
cp "$(dirname "$0")/../tools/install-deps" "$script"
chmod 755 "$script"

# A PATH with what the script uses, and no sudo; and one with a sudo that
# asks for a password, which it cannot read here, as `sudo -n` does.
mkdir "$work/bin" "$work/sudo-bin"
for tool in id dpkg-query sed; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
  ln -s "$(command -v "$tool")" "$work/sudo-bin/$tool"
done
printf '#!/bin/sh\necho "sudo: a password is required" >&2\nexit 1\n' >"$work/sudo-bin/sudo"
chmod 755 "$work/sudo-bin/sudo"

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

# run RECORD BIN PURPOSE...: the script against a record, with a PATH.
run() {
  local admin=$work/$1 path=$work/$2
  shift 2
  local as=()
  if [ "$(id -u)" -eq 0 ]; then as=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
  status=0
  "${as[@]}" env -i PATH="$path" DPKG_ADMINDIR="$admin" /bin/bash "$script" "$@" \
    >"$work/out" 2>"$work/err" || status=$?
}

fail() {
  echo "install-deps_test: $1" >&2
  cat "$work/out" "$work/err" >&2
  exit 1
}

run all bin build
[ "$status" -eq 0 ] || fail "all installed: status $status, not 0"
[ ! -s "$work/err" ] || fail "all installed: it complained"

for bin in bin sudo-bin; do
  run some "$bin" build build
  [ "$status" -eq 3 ] || fail "one missing ($bin): status $status, not 3"
  grep -q 'missing packages: ninja-build$' "$work/err" || fail "one missing ($bin): not named once"
  grep -q 'needs root, or sudo' "$work/err" || fail "one missing ($bin): no word of root or sudo"
done

run all bin build bogus
[ "$status" -eq 2 ] || fail "unknown purpose: status $status, not 2"
grep -qx 'install-deps: unknown purpose: bogus' "$work/err" || fail "unknown purpose: not named"
grep -q '^Usage: tools/install-deps PURPOSE' "$work/err" || fail "unknown purpose: no usage"
echo "install-deps_test: every path holds"

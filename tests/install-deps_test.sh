#!/bin/bash
# tools/install-deps for a user without root, against a dpkg record of its
# own (DPKG_ADMINDIR) and with fake sudos in PATH that log how they are
# called: with every package of the purposes installed it does nothing and
# succeeds; with one missing it names it once and the command that installs
# it, and exits 3, without sudo, with a sudo that wants a password and no
# terminal (never asking it to prompt), and at a terminal where sudo
# refuses; through a sudo that takes the password at a terminal, and one
# that wants none without a terminal, it installs, the i386 architecture
# first for wine32:i386, apt without questions, reprotest and diffoscope
# without their recommends. An unknown purpose gets its name, the usage and
# status 2. As root, the cases run as nobody.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# A copy that nobody can read, wherever the checkout is.
script=$work/install-deps
cp "$(dirname "$0")/../tools/install-deps" "$script"
chmod 755 "$script"
log=$work/sudo.log

# PATHs with what the script uses: bin has no sudo; password-bin a sudo
# that wants a password and takes it at a terminal (sudo -v); refused-bin
# one that wants it and then refuses the user; free-bin one that wants
# none. Each sudo runs its command, as the real one does, with none of the
# caller's environment; its apt-get and dpkg note their arguments, what
# debconf's frontend is for them, and whether a terminal is there to ask at.
fake_sudo() {
  mkdir "$work/$1"
  for tool in id dpkg-query sed env; do ln -s "$(command -v "$tool")" "$work/$1/$tool"; done
  if [ "$1" = bin ]; then return; fi
  cat >"$work/$1/sudo" <<EOF
#!/bin/sh
echo "sudo \$*" >>"$log"
case "\$1" in
  -n) $2 ;;
  -v) [ -t 0 ] || { echo "sudo: no terminal" >&2; exit 1; }; $3 ;;
  *) exec env -i PATH="$work/$1" "\$@" ;;
esac
EOF
  for tool in apt-get dpkg; do
    cat >"$work/$1/$tool" <<EOF
#!/bin/sh
terminal=no; [ -t 0 ] && terminal=yes
echo "$tool \$* (frontend \${DEBIAN_FRONTEND:-none}, terminal \$terminal)" >>"$log"
EOF
  done
  # The scripts alone: chmod follows the links to the system's own tools.
  chmod 755 "$work/$1/sudo" "$work/$1/apt-get" "$work/$1/dpkg"
}
password='echo "sudo: a password is required" >&2; exit 1'
fake_sudo bin
fake_sudo password-bin "$password" "exit 0"
fake_sudo refused-bin "$password" 'echo "Sorry, user may not run sudo." >&2; exit 1'
fake_sudo free-bin "exit 0" "exit 0"

# A dpkg record holding `installed`, one package per stanza.
record() {
  mkdir -p "$work/$1"
  for package in "${@:2}"; do
    printf 'Package: %s\nStatus: install ok installed\nPriority: optional\n' "$package"
    printf 'Maintainer: none <none@example.org>\nArchitecture: all\n'
    printf 'Version: 1\nDescription: installed\n\n'
  done >"$work/$1/status"
}
record all cmake ninja-build g++ dpkg-dev
record some cmake g++ dpkg-dev

# run [--terminal] BIN RECORD PURPOSE...: the script with a PATH, against
# a record, its standard input from /dev/null and no controlling terminal, or
# on a pseudo-terminal of script(1), where its output is all in out.
run() {
  local terminal=0
  if [ "$1" = --terminal ]; then
    terminal=1
    shift
  fi
  local path=$work/$1 admin=$work/$2
  shift 2
  local as=()
  if [ "$(id -u)" -eq 0 ]; then as=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
  : >"$log"
  chmod 666 "$log"
  local command=(env -i PATH="$path" DPKG_ADMINDIR="$admin" /bin/bash "$script" "$@")
  status=0
  if [ "$terminal" -eq 1 ]; then
    "${as[@]}" script -qec "${command[*]}" /dev/null </dev/null >"$work/out" 2>&1 || status=$?
    tr -d '\r' <"$work/out" >"$work/err"
  else
    "${as[@]}" setsid --wait "${command[@]}" </dev/null >"$work/out" 2>"$work/err" || status=$?
  fi
}

fail() {
  echo "install-deps_test: $1" >&2
  cat "$work/out" "$work/err" "$log" >&2
  exit 1
}

run bin all build
[ "$status" -eq 0 ] || fail "all installed: status $status, not 0"
[ ! -s "$work/err" ] || fail "all installed: it complained"

# Where it cannot install: the package once, and the command that can.
root_line="as root: $script build build"
while IFS="|" read -r route line; do
  # shellcheck disable=SC2086  # The route is an option and a PATH.
  run $route some build build
  [ "$status" -eq 3 ] || fail "$route: status $status, not 3"
  grep -qx 'install-deps: missing packages: ninja-build' "$work/err" || fail "$route: not named once"
  grep -qxF "install-deps: to install them, run ${line//ROOT/$root_line}" "$work/err" ||
    fail "$route: not the command that installs them"
  if [ "$route" = password-bin ]; then
    [ "$(cat "$log")" = "sudo -n true" ] || fail "no terminal: sudo was asked to prompt"
  fi
done <<EOF
bin|ROOT
password-bin|at a terminal: sudo $script build build, or ROOT
--terminal refused-bin|at a terminal: sudo $script build build, or ROOT
EOF

# Where it installs, at a terminal or without one: i386 first for
# wine32:i386, then the lists, then the missing packages; apt-get with
# debconf's noninteractive frontend and no prompt for a changed
# configuration file, whatever sudo dropped.
installs() {
  local route=$1 terminal=$2
  [ "$status" -eq 0 ] || fail "$route: status $status, not 0"
  grep -v '^sudo' "$log" | sed 's/ (frontend.*//' >"$work/calls"
  want="dpkg --add-architecture i386
apt-get -q -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold update"
  [ "$(head -n 2 "$work/calls")" = "$want" ] || fail "$route: not i386, then the lists"
  grep -q '^apt-get -q .*--force-confold install -y ninja-build g++-mingw-w64-i686 .*wine32:i386 ' \
    "$work/calls" || fail "$route: the missing packages not installed without questions"
  if grep '^apt-get ' "$log" | grep -v "(frontend noninteractive, terminal $terminal)\$"; then
    fail "$route: apt-get not with the noninteractive frontend"
  fi
}
run --terminal password-bin some windows
installs "sudo at a terminal" yes
[ "$(grep '^sudo' "$log" | head -n 2)" = "$(printf 'sudo -n true\nsudo -v')" ] ||
  fail "sudo at a terminal: not asked for the password first"
run free-bin some windows
installs "sudo without a password or a terminal" no

# reprotest and diffoscope come without the hundreds of packages they
# recommend; the purpose's other packages with theirs.
run --terminal password-bin some reproducible
[ "$status" -eq 0 ] || fail "reproducible: status $status, not 0"
grep -qx 'apt-get .* install -y faketime locales-all (.*' "$log" ||
  fail "reproducible: faketime and locales-all not installed apart"
grep -qx 'apt-get .* install -y --no-install-recommends reprotest diffoscope-minimal (.*' "$log" ||
  fail "reproducible: reprotest and diffoscope-minimal not installed without their recommends"

run bin all build bogus
[ "$status" -eq 2 ] || fail "unknown purpose: status $status, not 2"
grep -qx 'install-deps: unknown purpose: bogus' "$work/err" || fail "unknown purpose: not named"
grep -q '^Usage: tools/install-deps PURPOSE' "$work/err" || fail "unknown purpose: no usage"
echo "install-deps_test: every path holds"

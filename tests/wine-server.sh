#!/bin/bash
# The Wine server that the Windows tests share, with Wine's system programs,
# started before them and apart from them: those that a test's program
# started would hold that test's output open, and the test with it, until
# the last one ends. `start` first makes the prefix (WINEPREFIX, else
# ~/.wine) where it has none, and waits for a server still serving it;
# `stop` ends the server and removes the folder it made in the temp folder.
# Each says what it did; a step that fails prints why.
# Usage: tests/wine-server.sh start|stop WINE...   (WINE: how to run wine)
set -euo pipefail
action=$1
shift
prefix=${WINEPREFIX:-$HOME/.wine}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# run WHAT COMMAND...: COMMAND, its output saved in the log (the server and
# the system programs, which outlive this script, write there too).
run() {
  local what=$1 status=0
  shift
  "$@" </dev/null >>"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "wine-server: $what failed (status $status), for the prefix $prefix:"
    cat "$log"
    exit 1
  fi
}

case $action in
  start)
    if [ ! -f "$prefix/system.reg" ]; then
      echo "wine-server: no Wine prefix in $prefix: making it (once)"
      run "making the prefix" "$@" wineboot --init
    fi
    # One that a Wine program left ends a few seconds after it.
    run "waiting for the server already serving it (a Wine program still running?)" \
      timeout 30 wineserver -w
    run "starting the server" wineserver -p
    run "starting Wine's system programs" "$@" wineboot
    echo "wine-server: started for the prefix $prefix"
    ;;
  stop)
    if [ ! -d "$prefix" ]; then
      echo "wine-server: no prefix $prefix, so no server to end"
      exit 0
    fi
    wineserver -k </dev/null >>"$log" 2>&1 || echo "wine-server: no server was running"
    run "waiting for the server to end" timeout 30 wineserver -w
    # Debian's Wine names its folder, in the temp folder, in the prefix.
    folder=$(cat "$prefix/wineserver" 2>/dev/null || true)
    if [[ $folder == wine-* ]]; then rm -rf "${TMPDIR:-/tmp}/$folder"; fi
    echo "wine-server: ended for the prefix $prefix"
    ;;
  *)
    echo "wine-server: unknown action: $action" >&2
    exit 2
    ;;
esac

#!/bin/bash
# The man page at 60 and 80 columns, as man renders it: each of Tavrin's
# byte-exact strings (the seconds field, " Sec", the usage line, the
# run-time error's text) shows whole, on one line and with its own blanks,
# wherever the page gives it; none is stretched by adjustment or split
# across lines.
# Usage: man-page_test.sh PAGE
set -euo pipefail
page=$1
strings=('"   0.02"' '" Sec"' '"Usage: Tavrin N [2..63]"' '"Runtime error number at location"')
failed=0
for width in 60 80; do
  text=$(groff -man -Tascii -P-cbou -rLL="${width}n" -rLT="${width}n" "$page")
  # The whole page on one line, for the strings however they are broken.
  flat=$(tr '\n' ' ' <<<"$text")
  for string in "${strings[@]}"; do
    # The string with any run of blanks, line ends included, for its blanks.
    loose=$(sed -E 's/[].[]/\\&/g; s/ +/[[:space:]]+/g' <<<"$string")
    anywhere=$({ grep -oE -- "$loose" <<<"$flat" || true; } | wc -l)
    whole=$({ grep -oF -- "$string" <<<"$text" || true; } | wc -l)
    if [ "$anywhere" -eq 0 ] || [ "$whole" -ne "$anywhere" ]; then
      echo "man-page_test: at $width columns, $string is whole $whole of $anywhere times" >&2
      failed=1
    fi
  done
done
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "man-page_test: every string whole at 60 and 80 columns"

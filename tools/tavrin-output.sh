# The bytes Tavrin writes, for the scripts that check them; sourced.

# Prints the usage output.
usage_bytes() { printf '\r\nUsage: Tavrin N [2..63]\r\n'; }

# is_result_line FILE COUNT: whether FILE holds the result line for COUNT,
# whatever the seconds, and nothing else.
is_result_line() {
  local word
  word=$(printf ' \xa2\xa0\xe0\xa8\xa0\xad\xe2\xae\xa2')
  LC_ALL=C grep -qxE "$2$word +[0-9]+\.[0-9][0-9] Sec"$'\r' "$1" &&
    [ "$(wc -l <"$1")" -eq 1 ]
}

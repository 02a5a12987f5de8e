# Reads `objdump -t -C` of an ELF or a PE file and prints each symbol as
# "format<TAB>section<TAB>value<TAB>name": for ELF the section's name and
# the symbol's address; for PE the section's index in `objdump -h` (from
# 0) and the symbol's offset in it.
/^\[ *[0-9]+\]\(sec +[0-9]+\)/ {
  match($0, /\(sec +[0-9]+\)/)
  section = substr($0, RSTART + 4, RLENGTH - 5) - 1
  for (i = 1; i < NF && $i != "(nx"; ++i) {}
  name = $(i + 3)
  for (j = i + 4; j <= NF; ++j) name = name " " $j
  print "pe\t" section "\t" $(i + 2) "\t" name
  next
}
# "address flags section<TAB>size name", the flags' columns maybe blank.
/^[0-9a-f]+ .*\t/ {
  split($0, part, "\t")
  n = split(part[1], head, " ")
  name = part[2]
  sub(/^[0-9a-f]+ +/, "", name)
  print "elf\t" head[n] "\t0x" head[1] "\t" name
}

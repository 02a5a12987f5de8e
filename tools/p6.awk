# What Tavrin.exe may run on a P6 processor, for the tools that check it.

# beyond_p6(insn): whether an x86 instruction, in AT&T syntax as objdump
# or qemu writes it, needs more than a P6 processor (Pentium Pro: no MMX,
# SSE or SSE2 registers, none of the later additions below). A tzcnt is
# rep bsf, which a P6 runs as bsf, so it is not listed.
function beyond_p6(insn,   mnemonic) {
  mnemonic = insn
  sub(/ .*/, "", mnemonic)
  return insn ~ /%(x|y|z)mm[0-9]|%mm[0-7]|%k[0-7]/ ||
    mnemonic ~ /^(popcnt|lzcnt|movbe|crc32|rdrand|rdseed|rdtscp|rdpid)/ ||
    mnemonic ~ /^(andn|bextr|blsi|blsmsk|blsr|bzhi|mulx|pdep|pext)/ ||
    mnemonic ~ /^(rorx|sarx|shlx|shrx|adcx|adox)/ ||
    mnemonic ~ /^(prefetch|sfence|lfence|mfence|clflush|clwb|movnti)/ ||
    mnemonic ~ /^(ldmxcsr|stmxcsr|fxsave|fxrstor|xsave|xrstor|xgetbv)/ ||
    mnemonic ~ /^(emms|femms|fisttp|monitor|mwait|cmpxchg16b|v)/ ||
    mnemonic ~ /^(sysenter|sysexit|syscall|sysret)/
}

# beyond_p6_engine(name): whether a function, by its demangled name,
# belongs to an engine that the program runs only where the processor has
# more than the build's baseline: any engine but the portable one, named by
# its namespace, board_scan::NAME (the first that the name holds).
function beyond_p6_engine(name) {
  if (!match(name, /board_scan::[a-z0-9_]+::/)) return 0
  return substr(name, RSTART, RLENGTH) != "board_scan::portable::"
}

# Run at every build of the tests: OUT, the CTest resource file of the test
# presets, with one slot for each core that the build may use (nproc, which
# honours the processor affinity that taskset sets), of which each test
# takes one.
execute_process(COMMAND nproc OUTPUT_VARIABLE cores
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(CONFIGURE OUTPUT "${OUT}" @ONLY CONTENT
  [[{"version": {"major": 1, "minor": 0},
 "local": [{"cores": [{"id": "0", "slots": @cores@}]}]}
]])

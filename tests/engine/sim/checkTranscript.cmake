# Plays seeded games with every effect printed and compares the transcript's
# SHA-256 with the recorded one: the characters, the masters and the table
# must do exactly what they did when it was recorded.
#   -DSIM=path -DARGS="a;b" -DGOLDEN=file (holds the digest)
execute_process(COMMAND ${SIM} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\nstderr:\n${err}")
endif()
string(REGEX REPLACE "\"hands_per_second\":[0-9]+" "" out "${out}")
string(SHA256 digest "${out}")
file(READ ${GOLDEN} expected)
string(STRIP "${expected}" expected)
if(NOT digest STREQUAL expected)
  string(REPLACE ";" " " shown "${ARGS}")
  message(FATAL_ERROR "the transcript of `corvale-sim ${shown}` changed: SHA-256 ${digest}, "
    "recorded ${expected} (${GOLDEN}). A change meant to alter play records the new digest; "
    "compare the old and new transcripts first.")
endif()

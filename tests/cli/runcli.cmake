# Runs PROGRAM with ARGS ("|"-separated) and checks its exit status against
# RESULT, its standard output against the file EXPECTED_STDOUT (or the regex
# STDOUT) and its standard error against the regex STDERR.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${args}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result STREQUAL RESULT)
  message(FATAL_ERROR "exit status ${result}, expected ${RESULT}\nstdout: ${out}\nstderr: ${err}")
endif()
if(EXPECTED_STDOUT)
  file(READ "${EXPECTED_STDOUT}" expected)
  if(NOT out STREQUAL expected)
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/actual-output.txt" "${out}")
    message(FATAL_ERROR "output differs from ${EXPECTED_STDOUT}; see actual-output.txt")
  endif()
endif()
if(STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "stdout does not match '${STDOUT}':\n${out}")
endif()
if(STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "stderr does not match '${STDERR}':\n${err}")
endif()

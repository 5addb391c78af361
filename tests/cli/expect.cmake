# Runs the game with ARGS and checks its exit code and that its output (both streams) says SAYS.
#   cmake -DROLLICK=... -DARGS="--map;nope" -DEXIT=2 -DSAYS="there is no map 'nope'" -P expect.cmake
execute_process(COMMAND "${ROLLICK}" ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXIT)
  message(FATAL_ERROR "exit ${code}, expected ${EXIT}:\n${out}${err}")
endif()
string(FIND "${out}${err}" "${SAYS}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the output does not say \"${SAYS}\":\n${out}${err}")
endif()

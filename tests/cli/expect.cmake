# Runs the game with ARGS and checks its exit code and that its output (both streams) says SAYS. With
# PICTURE, the run must also have written that PNG with at least MIN_BYTES in it: a frame that was
# never drawn is one flat colour and packs into a few kilobytes, a drawn level into far more.
#   cmake -DROLLICK=... -DARGS="--map;nope" -DEXIT=2 -DSAYS="there is no map 'nope'" -P expect.cmake
if(PICTURE)
  file(REMOVE "${PICTURE}")
endif()
execute_process(COMMAND "${ROLLICK}" ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXIT)
  message(FATAL_ERROR "exit ${code}, expected ${EXIT}:\n${out}${err}")
endif()
string(FIND "${out}${err}" "${SAYS}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the output does not say \"${SAYS}\":\n${out}${err}")
endif()
if(PICTURE)
  if(NOT EXISTS "${PICTURE}")
    message(FATAL_ERROR "no picture ${PICTURE}")
  endif()
  file(SIZE "${PICTURE}" bytes)
  if(bytes LESS MIN_BYTES)
    message(FATAL_ERROR "${PICTURE} holds ${bytes} bytes: nothing was drawn")
  endif()
endif()

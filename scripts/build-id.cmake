# Writes the name of the build (the commit the sources come from, "-dirty" when they have changes)
# into a header for the replay format. The file is only touched when the name changes, so a build
# with nothing new rebuilds nothing. Run by the build: cmake -DSOURCE=... -DOUT=... -P build-id.cmake
execute_process(
  COMMAND git -C "${SOURCE}" describe --always --dirty --abbrev=12
  OUTPUT_VARIABLE id
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR id STREQUAL "")
  set(id "unknown")
endif()
set(text "#pragma once\n#define ROLLICK_BUILD \"rollick-${id}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()

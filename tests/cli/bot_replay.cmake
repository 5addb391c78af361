# The bot plays a level and records its run; the recording, replayed headless, must win with the same
# outcome line (stars, coins and level time). With SHOTS, both runs also write screenshots of those
# frames, and the pictures must be the same to the byte.
#   cmake -DROLLICK=... -DOUT=dir -DNAME=level_1 -DARGS="--level;1" [-DSHOTS=60,240] -P bot_replay.cmake
file(MAKE_DIRECTORY "${OUT}")
set(replay "${OUT}/${NAME}.replay")
set(record_shots "")
set(replay_shots "")
if(SHOTS)
  set(record_shots --screenshot "${OUT}/${NAME}-bot" --screenshot-at ${SHOTS})
  set(replay_shots --screenshot "${OUT}/${NAME}-replay" --screenshot-at ${SHOTS})
endif()

execute_process(COMMAND "${ROLLICK}" --headless ${ARGS} --bot --record "${replay}" ${record_shots}
                RESULT_VARIABLE bot_code OUTPUT_VARIABLE bot_out ERROR_VARIABLE bot_err)
if(NOT bot_code EQUAL 0)
  message(FATAL_ERROR "the bot did not win (exit ${bot_code}):\n${bot_out}${bot_err}")
endif()
execute_process(COMMAND "${ROLLICK}" --headless --replay "${replay}" ${replay_shots}
                RESULT_VARIABLE replay_code OUTPUT_VARIABLE replay_out ERROR_VARIABLE replay_err)
if(NOT replay_code EQUAL 0)
  message(FATAL_ERROR "the replay did not win (exit ${replay_code}):\n${replay_out}${replay_err}")
endif()

# "level 1: won, 3 stars, 0 coins, 7.34 s in level, 0.06 s wall time (...)": all but the wall time.
string(REGEX MATCH "level [0-9]+: [^\n]* s in level" bot_line "${bot_out}")
string(REGEX MATCH "level [0-9]+: [^\n]* s in level" replay_line "${replay_out}")
if(bot_line STREQUAL "" OR NOT bot_line STREQUAL replay_line)
  message(FATAL_ERROR "the replay's outcome is not the bot's:\n  bot:    ${bot_line}\n  replay: ${replay_line}")
endif()
message(STATUS "${replay_line}")

if(SHOTS)
  string(REPLACE "," ";" frames "${SHOTS}")
  foreach(frame ${frames})
    file(SHA256 "${OUT}/${NAME}-bot-${frame}.png" bot_sum)
    file(SHA256 "${OUT}/${NAME}-replay-${frame}.png" replay_sum)
    if(NOT bot_sum STREQUAL replay_sum)
      message(FATAL_ERROR "frame ${frame} of the replay is not the bot's picture")
    endif()
  endforeach()
endif()

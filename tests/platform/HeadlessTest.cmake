# The game without a window or sound runs its frames and exits with 0, keeping its data in the
# fresh folder it is given.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${TARVEX} --headless --frames 120 --data-dir ${DATA}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the headless game failed (${code}):\n${out}\n${err}")
endif()
if(NOT IS_DIRECTORY ${DATA})
  message(FATAL_ERROR "the game did not make its data folder ${DATA}")
endif()
file(REMOVE_RECURSE ${DATA})

# Measured, with an idle stretch in which the clock stands still: the figures and the idle line.
execute_process(COMMAND ${TARVEX} --headless --frames 30 --measure --idle-seconds 0.5 --idle-still --data-dir ${DATA}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "frame time: median [0-9.]+ ms, p99" OR NOT out MATCHES "peak resident memory: "
   OR NOT out MATCHES "idle: 0\\.[5-9] s at 60 Hz, CPU [0-9.]+ % of one core \\(user [0-9.]+ s, system [0-9.]+ s\\), 0 of [0-9]+ frames drawn")
  message(FATAL_ERROR "the measured headless run printed (${code}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${DATA})

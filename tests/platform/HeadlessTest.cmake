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

# Runs the game under Xvfb until its first level has settled (4 s of its clock) and checks its
# screenshot.
# The game keeps its data in a fresh folder of its own.
file(REMOVE ${IMAGE})
file(REMOVE_RECURSE ${DATA})
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1400x24" ${TARVEX} --size 720x1280 --seconds 4 --screenshot ${IMAGE}
          --data-dir ${DATA}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the game failed (${code}):\n${out}\n${err}")
endif()
execute_process(COMMAND ${CHECK} ${IMAGE} RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE problems)
message("${report}")
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the screenshot is wrong:\n${problems}")
endif()

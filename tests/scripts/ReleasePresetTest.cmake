# The release preset builds what the game needs and nothing that only the test packages provide:
# it must configure with Google Benchmark and GoogleTest out of reach, and build no benchmark
# (tweeny is header-only, so a benchmark target would fail only at build time) and no test.
file(REMOVE_RECURSE ${BINARY})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} --preset release
          -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the release preset does not configure without the test packages:\n${err}")
endif()
file(READ ${BINARY}/build.ninja ninja)
string(REPLACE "${BINARY}" "" ninja "${ninja}") # its own path may hold "tests/"
foreach(unwanted "bench/" "tests/" "tweeny" "benchmark::")
  string(FIND "${ninja}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the release build contains '${unwanted}'")
  endif()
endforeach()
foreach(wanted "src/app/tarvex" "tools/tarvex-levels")
  string(FIND "${ninja}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the release build lacks ${wanted}")
  endif()
endforeach()
file(REMOVE_RECURSE ${BINARY})
message("The release preset configures with the game's packages alone.")

# The home folder the tests run in: made empty before the first test (PREPARE), and checked to be
# empty after the last one. Anything found there was written by a test that used the player's
# home instead of a data folder of its own.
if(PREPARE)
  file(REMOVE_RECURSE ${HOME})
  file(MAKE_DIRECTORY ${HOME})
  return()
endif()
file(GLOB_RECURSE found LIST_DIRECTORIES true RELATIVE ${HOME} ${HOME}/*)
if(found)
  list(JOIN found "\n  " listed)
  message(FATAL_ERROR "A test wrote into the home folder ${HOME}:\n  ${listed}")
endif()
message("The home folder ${HOME} is untouched.")

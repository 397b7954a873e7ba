# Runs one e2e script headless with a fresh preference file in its own folder.
# The script's first lines may say "# args: ..." (extra command-line arguments) and "# exit N".
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(STRINGS ${SCRIPT} header LIMIT_COUNT 5)
set(expected 0)
set(extra "")
foreach(line ${header})
  if(line MATCHES "^# exit ([0-9]+)")
    set(expected ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# args: (.*)$")
    separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
endforeach()
execute_process(
  COMMAND ${HEXAPOP} --headless --seed 1 --assets ${ASSETS} --prefs ${WORKDIR}/prefs.json
          ${extra} --script ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL expected)
  message(FATAL_ERROR "exit ${rc}, expected ${expected}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()

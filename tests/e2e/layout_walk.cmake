# Runs one layout walk (layout/*.walk) headless at one screen size: every `expectlayout` in it
# must pass. Its first lines may say "# args: ..." like an e2e script.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(STRINGS ${WALK} header LIMIT_COUNT 5)
set(extra "")
foreach(line ${header})
  if(line MATCHES "^# args: (.*)$")
    separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
endforeach()
execute_process(
  COMMAND ${HEXAPOP} --headless --seed 1 --assets ${ASSETS} --prefs ${WORKDIR}/prefs.json
          --size ${SIZE} ${extra} --script ${WALK}
  WORKING_DIRECTORY ${WORKDIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  string(REGEX REPLACE "\\[[a-z]+\\] [^\n]*\n" "" problems "${err}")
  message(FATAL_ERROR "${SIZE}: exit ${rc}\n${problems}")
endif()

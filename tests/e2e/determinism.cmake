# Runs one script twice with the same seed into two dump files and fails unless they are identical.
foreach(run a b)
  file(REMOVE_RECURSE ${WORKDIR}/${run})
  file(MAKE_DIRECTORY ${WORKDIR}/${run})
  execute_process(
    COMMAND ${HEXAPOP} --headless --seed 7 --assets ${ASSETS} --prefs ${WORKDIR}/${run}/prefs.json
            ${EXTRA} --script ${SCRIPT}
    WORKING_DIRECTORY ${WORKDIR}/${run}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run}: exit ${rc}\n${err}")
  endif()
endforeach()
file(READ ${WORKDIR}/a/dump.json a)
file(READ ${WORKDIR}/b/dump.json b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the same seed and script gave different dumps")
endif()
string(LENGTH "${a}" n)
if(n LESS 100)
  message(FATAL_ERROR "the dump is suspiciously short")
endif()

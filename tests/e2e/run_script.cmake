# Runs one e2e script headless with a fresh preference file in its own folder.
# The script's first lines may say "# args: ..." (extra command-line arguments), "# exit N",
# "# stderr: TEXT" (a line the run must print on stderr) and "# prefs: {...}" (the preference
# file it starts with).
# The seed is 1 unless HEXAPOP_E2E_SEED says otherwise: scripts must not lean on it.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(STRINGS ${SCRIPT} header LIMIT_COUNT 5)
set(expected 0)
set(extra "")
set(want_err "")
set(seed 1)
if(DEFINED ENV{HEXAPOP_E2E_SEED})
  set(seed $ENV{HEXAPOP_E2E_SEED})
endif()
foreach(line ${header})
  if(line MATCHES "^# exit ([0-9]+)")
    set(expected ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# stderr: (.*)$")
    set(want_err "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# args: (.*)$")
    separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# prefs: (.*)$")
    file(WRITE ${WORKDIR}/prefs.json "${CMAKE_MATCH_1}")
  endif()
endforeach()
execute_process(
  COMMAND ${HEXAPOP} --headless --seed ${seed} --assets ${ASSETS} --prefs ${WORKDIR}/prefs.json
          ${extra} --script ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL expected)
  message(FATAL_ERROR "exit ${rc}, expected ${expected}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
string(FIND "${err}" "${want_err}" at)
if(NOT want_err STREQUAL "" AND at EQUAL -1)
  message(FATAL_ERROR "stderr lacks: ${want_err}\n--- stderr\n${err}")
endif()

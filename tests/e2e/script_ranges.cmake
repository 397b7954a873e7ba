# Numbers out of range are script errors at parse time (exit 2, the line number, nothing run or
# stored); nothing a script says makes the runner abort.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})

function(run_line line want)
  file(WRITE ${WORKDIR}/case.script "frames 1\n${line}\n")
  execute_process(COMMAND ${HEXAPOP} --headless --prefs ${WORKDIR}/prefs.json
      --script ${WORKDIR}/case.script
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 30)
  if(NOT rc EQUAL want)
    message(FATAL_ERROR "'${line}': exit ${rc}, expected ${want}: ${err}")
  endif()
  if(NOT err MATCHES "script line 2: ")
    message(FATAL_ERROR "'${line}': no line number in: ${err}")
  endif()
  if(want EQUAL 2 AND EXISTS ${WORKDIR}/prefs.json)
    message(FATAL_ERROR "'${line}': a script that failed to parse wrote the preference file")
  endif()
endfunction()

foreach(line
    "frames 99999999999999999999" "frames 5184001" "frames -1" "frames 1.5"
    "seconds 1e300" "seconds 86400.1" "seconds -1" "seconds inf" "seconds nan"
    "down 1e300 10" "move 10 -100001" "tap nan 10"
    "expect /log/99999999999999999999 1" "expect /log/18446744073709551615 1"
    "expectnear /a/184467440737095516160 1 1" "expectnear /time 1 inf"
    "aim 1e9" "shoot -361" "setball 99999999999 1 1" "setball 1 1 -2"
    "set ads.latency 1e300" "set ads.showLength inf" "set bot.pace 1e300")
  run_line("${line}" 2)
endforeach()
# In range but not in the dump: an expectation that fails (exit 1), not an abort.
run_line("expect /log/18446744073709551614 1" 1)

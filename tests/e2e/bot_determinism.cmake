# A bot game repeats exactly for a seed, pace and noise: two runs give byte-identical dumps, and
# a run with another aiming error plays a different game.
function(play run noise)
  file(REMOVE_RECURSE ${WORKDIR}/${run})
  file(MAKE_DIRECTORY ${WORKDIR}/${run})
  file(WRITE ${WORKDIR}/${run}/game.script
    "seconds 1\nclick BtnTimeRushOnClick\nseconds 0.5\nclick BtnFastOnClick\nseconds 1.5\n"
    "set bot.pace 0.9\nset bot.noise ${noise}\nbot 25\nexpect /bot/violations []\n"
    "dump dump.json\n")
  execute_process(
    COMMAND ${HEXAPOP} --headless --seed 11 --assets ${ASSETS} --prefs ${WORKDIR}/${run}/prefs.json
            --script ${WORKDIR}/${run}/game.script
    WORKING_DIRECTORY ${WORKDIR}/${run}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run}: exit ${rc}\n${err}")
  endif()
  file(READ ${WORKDIR}/${run}/dump.json dump)
  set(${run} "${dump}" PARENT_SCOPE)
endfunction()

play(a 2)
play(b 2)
play(c 3)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the same seed, pace and noise gave different bot games")
endif()
if(a STREQUAL c)
  message(FATAL_ERROR "another aiming error played the same game: the noise is not applied")
endif()
string(JSON shots GET "${a}" bot shots)
if(shots LESS 10)
  message(FATAL_ERROR "the bot played only ${shots} shots")
endif()

# A headless game recorded with --record replays (--replay, another --seed ignored) to the same
# board, preferences and scene, and a recording that lost an input no longer matches its end.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(WRITE ${WORKDIR}/game.script
  "seconds 1\nclick BtnTimeRushOnClick\nseconds 0.5\nclick BtnFastOnClick\nseconds 1.5\n"
  "set bot.pace 1\nbot 6\nkey space\nset descent false\nsetball 12 4 1\naim 30\nup\n"
  "seconds 2\nset descent true\nbot 4\nseconds 1\ndump recorded.json\n")
file(WRITE ${WORKDIR}/end.script "dump replayed.json\n")

function(hexapop)
  execute_process(COMMAND ${HEXAPOP} --headless --assets ${ASSETS} ${ARGN}
    WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(rc ${rc} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

hexapop(--seed 5 --prefs prefs.json --record game.rec --script game.script)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording: exit ${rc}\n${err}")
endif()
hexapop(--replay game.rec --seed 9 --prefs replayed-prefs.json --script end.script)
if(NOT rc EQUAL 0 OR NOT err MATCHES "end state matches the recording")
  message(FATAL_ERROR "replay: exit ${rc}\n${err}")
endif()
if(NOT err MATCHES "--seed and --size are ignored beside --replay")
  message(FATAL_ERROR "a --seed beside --replay was not warned about\n${err}")
endif()

file(READ ${WORKDIR}/recorded.json a)
file(READ ${WORKDIR}/replayed.json b)
foreach(section board prefs)
  string(JSON x GET "${a}" ${section})
  string(JSON y GET "${b}" ${section})
  string(JSON same EQUAL "${x}" "${y}")
  if(NOT same)
    message(FATAL_ERROR "the replay's '${section}' differs from the recorded run's")
  endif()
endforeach()
string(JSON x GET "${a}" scene)
string(JSON y GET "${b}" scene)
if(NOT x STREQUAL y OR NOT x STREQUAL "GameScenes")
  message(FATAL_ERROR "the replay ended in scene '${y}', the recorded run in '${x}'")
endif()
file(READ ${WORKDIR}/prefs.json p)
file(READ ${WORKDIR}/replayed-prefs.json q)
string(JSON same EQUAL "${p}" "${q}")
if(NOT same)
  message(FATAL_ERROR "the replay wrote other preferences than the recorded run")
endif()

# Without one of its inputs (the last release of the pointer: a shot) the same recording plays
# another game, and says so.
file(READ ${WORKDIR}/game.rec rec)
string(JSON n LENGTH "${rec}" events)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON kind GET "${rec}" events ${i} kind)
  if(kind STREQUAL "up")
    set(release ${i})
  endif()
endforeach()
string(JSON rec REMOVE "${rec}" events ${release})
file(WRITE ${WORKDIR}/broken.rec "${rec}")
hexapop(--replay broken.rec --script end.script)
if(NOT rc EQUAL 1 OR NOT err MATCHES "differs from the recording's end")
  message(FATAL_ERROR "a recording missing an input still matched: exit ${rc}\n${err}")
endif()

# A recording is outside input: a command it carries that is not one a recorder keeps (here a
# dump to a file) is not run.
file(READ ${WORKDIR}/game.rec rec)
string(JSON n LENGTH "${rec}" events)
string(JSON frames LENGTH "${rec}" frames)
math(EXPR frame "${frames} - 1")
string(JSON rec SET "${rec}" events ${n}
  "{\"frame\": ${frame}, \"kind\": \"command\", \"text\": \"dump planted.json\"}")
file(WRITE ${WORKDIR}/planted.rec "${rec}")
hexapop(--replay planted.rec)
# It plays to the recorded end, and writes no file.
if(NOT rc EQUAL 0 OR EXISTS ${WORKDIR}/planted.json)
  message(FATAL_ERROR "a planted recording: exit ${rc}, or it wrote a file\n${err}")
endif()

# `screenshot FILE.png WIDTH` writes the frame shrunk to WIDTH pixels, the height in proportion.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(WRITE ${WORKDIR}/shot.script "frames 2\nscreenshot ${WORKDIR}/small.png 270\n")
execute_process(COMMAND ${HEXAPOP} --headless --size 1080x1920 --prefs ${WORKDIR}/prefs.json
                        --script ${WORKDIR}/shot.script
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${err}")
endif()
file(READ ${WORKDIR}/small.png head LIMIT 24 HEX)
# IHDR: width 270 (0x10e), height 480 (0x1e0).
if(NOT head MATCHES "^89504e470d0a1a0a0000000d494844520000010e000001e0")
  message(FATAL_ERROR "not a 270 x 480 PNG: ${head}")
endif()

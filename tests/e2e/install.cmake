# `cmake --install` into a fresh prefix; the installed program then runs headless from another
# folder with no --assets, takes its assets from the prefix, and plays an Adventure level from
# them. The icon and the desktop entry are in place.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/elsewhere)
set(prefix ${WORKDIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()
foreach(f bin/hexapop share/hexapop/assets/settings.json share/hexapop/assets/Map/map1.json
          share/hexapop/assets/Ads/AdsConfig.json share/applications/hexapop.desktop
          share/icons/hicolor/256x256/apps/hexapop.png share/icons/hicolor/48x48/apps/hexapop.png)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${prefix}/share/icons/hicolor/256x256/apps/hexapop.png head LIMIT 24 HEX)
# PNG signature, then the IHDR chunk with width and height 256.
if(NOT head MATCHES "^89504e470d0a1a0a0000000d4948445200000100")
  message(FATAL_ERROR "the 256 px icon is not a 256-wide PNG: ${head}")
endif()

set(exe ${prefix}/bin/hexapop)
execute_process(COMMAND ${exe} --where WORKING_DIRECTORY ${WORKDIR}/elsewhere
  RESULT_VARIABLE rc OUTPUT_VARIABLE where)
if(NOT rc EQUAL 0 OR NOT where MATCHES "assets: ${prefix}/share/hexapop/assets\n")
  message(FATAL_ERROR "--where does not name the prefix's assets (${rc}):\n${where}")
endif()

file(WRITE ${WORKDIR}/level.script
  "seconds 1\nclick BtnAdventureOnClick\nframes 2\nclick 1\nseconds 0.5\n"
  "expect /scene \"GameScenes\"\nexpect /panels/message \"\"\n")
execute_process(COMMAND ${exe} --headless --prefs ${WORKDIR}/prefs.json
                        --script ${WORKDIR}/level.script
  WORKING_DIRECTORY ${WORKDIR}/elsewhere
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program did not play (${rc}):\n${out}\n${err}")
endif()

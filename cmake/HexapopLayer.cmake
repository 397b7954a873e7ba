# hexapop_layer(NAME DEPS...): the static library `hexapop_NAME` made of every .cpp below the
# calling folder, with the repository root on its include path, linked PUBLIC to DEPS.
function(hexapop_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # Not written yet: an empty library keeps the layers linkable.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp "")
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
  endif()
  add_library(hexapop_${name} STATIC ${sources})
  target_include_directories(hexapop_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(hexapop_${name} PUBLIC ${ARGN})
endfunction()

# Installs the build into a fresh prefix, as a player's system would hold it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
if(NOT EXISTS ${PREFIX}/bin/corvale AND NOT EXISTS ${PREFIX}/games/corvale)
  message(FATAL_ERROR "no corvale in ${PREFIX}/bin or ${PREFIX}/games")
endif()

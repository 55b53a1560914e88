# The version and the whole revision text ("Rev. 1.51 (Aug 2, 2024)"), as
# the program's revision line in include/valfit.h states them: the one
# place they come from. Included, it sets VALFIT_VERSION and
# VALFIT_REVISION; run as a script (dist/version), it prints one of them.
#   cmake [-DWHAT=revision] -P cmake/version.cmake
set(header ${CMAKE_CURRENT_LIST_DIR}/../include/valfit.h)
file(STRINGS ${header} line REGEX "progrevision\\[\\] = ")
if(NOT line MATCHES "\"(Rev\\. ([0-9.]+) \\([^)]+\\))\"")
  message(FATAL_ERROR "no revision line in ${header}: ${line}")
endif()
set(VALFIT_REVISION ${CMAKE_MATCH_1})
set(VALFIT_VERSION ${CMAKE_MATCH_2})
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(WHAT STREQUAL "revision")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${VALFIT_REVISION}")
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${VALFIT_VERSION}")
  endif()
else()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
endif()

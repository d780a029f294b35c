# Runs appicons into a scratch folder; the committed folder must hold exactly those files,
# byte for byte. Usage:
#   cmake -DAPPICONS=<appicons> -DSCRATCH=<dir> -DCOMMITTED=<dist/icons> -P check_icons.cmake
cmake_policy(VERSION 3.25)
foreach(var APPICONS SCRATCH COMMITTED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_icons.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${APPICONS} ${SCRATCH} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appicons failed (${status})")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../compare_made.cmake)
set(problems "")
compare_made(${SCRATCH} ${COMMITTED} icons EXTRA_GLOB *)

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "${COMMITTED} is out of date (run `ninja -C build app_icons`):\n  ${report}")
endif()
message(STATUS "all ${made_count} icons in ${COMMITTED} match the generator")

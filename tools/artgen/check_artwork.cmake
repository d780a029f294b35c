# Runs artgen into a scratch folder and compares every file it draws, byte for
# byte, with the committed copy. Usage:
#   cmake -DARTGEN=<artgen> -DSCRATCH=<dir> -DCOMMITTED=<assets dir> -P check_artwork.cmake
foreach(var ARTGEN SCRATCH COMMITTED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_artwork.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${ARTGEN} ${SCRATCH} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "artgen failed (${status})")
endif()

file(GLOB drawn RELATIVE ${SCRATCH} ${SCRATCH}/*)
list(LENGTH drawn count)
if(count EQUAL 0)
  message(FATAL_ERROR "artgen drew nothing into ${SCRATCH}")
endif()

set(problems "")
foreach(name IN LISTS drawn)
  if(NOT EXISTS ${COMMITTED}/${name})
    list(APPEND problems "missing in assets/: ${name}")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${COMMITTED}/${name}
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND problems "differs from the generator: ${name}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "assets/ is out of date (run `ninja -C build artwork`):\n  ${report}")
endif()
message(STATUS "all ${count} pictures in assets/ match the generator")

# Runs artgen into scratch folders and compares every file it makes, byte for byte, with the
# committed copy: the pictures in assets/ and the cannon files in Images/. Usage:
#   cmake -DARTGEN=<artgen> -DSCRATCH=<dir> -DCOMMITTED=<assets dir>
#         -DSCRATCH_CANNONS=<dir> -DCOMMITTED_CANNONS=<Images dir> -DTRANSLATIONS=<qm dir>
#         -P check_artwork.cmake
foreach(var ARTGEN SCRATCH COMMITTED SCRATCH_CANNONS COMMITTED_CANNONS TRANSLATIONS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_artwork.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${SCRATCH} ${SCRATCH_CANNONS})
execute_process(COMMAND ${ARTGEN} ${SCRATCH} ${SCRATCH_CANNONS} --translations ${TRANSLATIONS}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "artgen failed (${status})")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../compare_made.cmake)
set(problems "")
# A picture the generator no longer makes (a language no longer translated) would still ship.
compare_made(${SCRATCH} ${COMMITTED} assets EXTRA_GLOB *.*)
set(pictures ${made_count})
# A cannon file in Images/ that the generator no longer makes would still be shipped.
compare_made(${SCRATCH_CANNONS} ${COMMITTED_CANNONS} Images EXTRA_GLOB *.kav)
set(cannons ${made_count})

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "assets/ or Images/ is out of date (run `ninja -C build artwork`):\n  ${report}")
endif()
message(STATUS "all ${pictures} pictures in assets/ and ${cannons} cannon files in Images/ match the generator")

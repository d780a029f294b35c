# Runs artgen into scratch folders and compares every file it makes, byte for byte, with the
# committed copy: the pictures in assets/ and the cannon files in Images/. Usage:
#   cmake -DARTGEN=<artgen> -DSCRATCH=<dir> -DCOMMITTED=<assets dir>
#         -DSCRATCH_CANNONS=<dir> -DCOMMITTED_CANNONS=<Images dir> -P check_artwork.cmake
foreach(var ARTGEN SCRATCH COMMITTED SCRATCH_CANNONS COMMITTED_CANNONS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_artwork.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${SCRATCH} ${SCRATCH_CANNONS})
execute_process(COMMAND ${ARTGEN} ${SCRATCH} ${SCRATCH_CANNONS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "artgen failed (${status})")
endif()

set(problems "")
# Every file made in `made` must stand unchanged in `committed`.
function(compare_made made committed folder_name)
  file(GLOB drawn RELATIVE ${made} ${made}/*)
  list(LENGTH drawn count)
  if(count EQUAL 0)
    message(FATAL_ERROR "artgen made nothing in ${made}")
  endif()
  foreach(name IN LISTS drawn)
    if(NOT EXISTS ${committed}/${name})
      list(APPEND problems "missing in ${folder_name}/: ${name}")
      continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${made}/${name} ${committed}/${name}
      RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      list(APPEND problems "differs from the generator: ${folder_name}/${name}")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
  set(made_count ${count} PARENT_SCOPE)
endfunction()

compare_made(${SCRATCH} ${COMMITTED} assets)
set(pictures ${made_count})
compare_made(${SCRATCH_CANNONS} ${COMMITTED_CANNONS} Images)
set(cannons ${made_count})

# A cannon file in Images/ that the generator no longer makes would still be shipped.
file(GLOB committed_cannons RELATIVE ${COMMITTED_CANNONS} ${COMMITTED_CANNONS}/*.kav)
foreach(name IN LISTS committed_cannons)
  if(NOT EXISTS ${SCRATCH_CANNONS}/${name})
    list(APPEND problems "not made by the generator: Images/${name}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "assets/ or Images/ is out of date (run `ninja -C build artwork`):\n  ${report}")
endif()
message(STATUS "all ${pictures} pictures in assets/ and ${cannons} cannon files in Images/ match the generator")

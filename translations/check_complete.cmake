# Collects the marked texts of the sources with lupdate into a copy of each .ts and fails naming
# every text that has no finished translation there. Usage:
#   cmake -DLUPDATE=<lupdate> -DLRELEASE=<lrelease> -DSOURCES=<dirs> -DTS_FILES=<files>
#         -DSCRATCH=<dir> -P check_complete.cmake
foreach(var LUPDATE LRELEASE SOURCES TS_FILES SCRATCH)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "check_complete.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
set(problems "")
set(checked 0)
foreach(ts ${TS_FILES})
  get_filename_component(name ${ts} NAME)
  set(copy ${SCRATCH}/${name})
  file(COPY_FILE ${ts} ${copy})
  execute_process(COMMAND ${LUPDATE} -silent -locations none -no-obsolete ${SOURCES} -ts ${copy}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${out}${err}")
  endif()
  file(READ ${copy} text)
  string(REPLACE ";" "," text "${text}") # a list separator inside a text would split it
  # Each message: its source and translation; an unfinished one names its source.
  string(REGEX MATCHALL "<message>[^<]*<source>[^<]*</source>[^<]*<translation type=\"unfinished\""
    open "${text}")
  foreach(m ${open})
    string(REGEX REPLACE ".*<source>([^<]*)</source>.*" "\\1" source "${m}")
    list(APPEND problems "${name}: no finished translation of \"${source}\"")
  endforeach()
  string(REGEX MATCHALL "<message>" all "${text}")
  list(LENGTH all count)
  math(EXPR checked "${checked} + ${count}")
  # lrelease agrees: nothing unfinished, nothing untranslated.
  execute_process(COMMAND ${LRELEASE} ${copy} -qm ${SCRATCH}/check.qm
    OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(out MATCHES "([1-9][0-9]*) unfinished" OR out MATCHES "Ignored ([1-9][0-9]*) untranslated")
    list(APPEND problems "${name}: lrelease counts ${CMAKE_MATCH_1} unfinished")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "Texts without a translation (mark them translated in translations/*.ts after "
    "`ninja -C build translations_update`; see README.md):\n  ${report}")
endif()
message(STATUS "${checked} messages checked, every one translated")

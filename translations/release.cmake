# lrelease for one .ts, failing when any text in it has no finished translation. Usage:
#   cmake -DLRELEASE=<lrelease> -DTS=<file.ts> -DQM=<file.qm> -P release.cmake
execute_process(COMMAND ${LRELEASE} ${TS} -qm ${QM}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lrelease failed on ${TS}:\n${out}${err}")
endif()
# "Generated N translation(s) (F finished and U unfinished)", "Ignored N untranslated source text(s)"
set(unfinished 0)
if(out MATCHES "([0-9]+) unfinished")
  math(EXPR unfinished "${unfinished} + ${CMAKE_MATCH_1}")
endif()
if(out MATCHES "Ignored ([0-9]+) untranslated")
  math(EXPR unfinished "${unfinished} + ${CMAKE_MATCH_1}")
endif()
if(NOT out MATCHES "Generated [0-9]+ translation")
  message(FATAL_ERROR "lrelease said nothing of what it made from ${TS}:\n${out}${err}")
endif()
if(NOT unfinished EQUAL 0)
  file(REMOVE ${QM})
  message(FATAL_ERROR "${TS}: ${unfinished} text(s) without a finished translation:\n${out}")
endif()

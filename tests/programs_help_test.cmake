# --help and --version of every program: printed, status 0, and the folder it runs in left
# untouched (no window opens, no workspace is read or written).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name "${program}" NAME_WE)
  foreach(option --help --version)
    execute_process(COMMAND ${RUNNER} "${program}" ${option} WORKING_DIRECTORY "${WORK}" TIMEOUT 20
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(option STREQUAL "--help")
      # In the language of the locale (the CLI's usage is Chinese under zh_CN).
      set(expected "^(usage: |用法：)${name}")
    else()
      set(expected "^${name} [0-9]+\\.[0-9]+")
    endif()
    if(NOT rc EQUAL 0 OR NOT out MATCHES "${expected}")
      message(FATAL_ERROR "${name} ${option}: status ${rc}\n${out}${err}")
    endif()
  endforeach()
endforeach()

# A command's own usage.
execute_process(COMMAND ${RUNNER} "${CLI}" build --help WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^(usage: |用法：)tarnic-cli \\[--workspace DIR\\] build \\[--force\\] \\[--jobs N\\]"
   OR out MATCHES "diff")
  message(FATAL_ERROR "build --help: status ${rc}\n${out}")
endif()
execute_process(COMMAND ${RUNNER} "${CLI}" fonts full --help WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "fonts full")
  message(FATAL_ERROR "fonts full --help: status ${rc}\n${out}")
endif()

file(GLOB left "${WORK}/*")
if(left)
  message(FATAL_ERROR "the programs wrote into the folder: ${left}")
endif()

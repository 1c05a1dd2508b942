# Runs the real tarnic-cli as a script would: exit status and streams.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${CLI}" --workspace "${WORK}" memory --picture-size 2097152 --fonts gb32
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^tlong 4194304\n" OR NOT EXISTS "${WORK}/work/sdata.tmp")
  message(FATAL_ERROR "memory: status ${rc}\n${out}${err}")
endif()

execute_process(COMMAND "${CLI}" --workspace "${WORK}" memory --picture-size 6815744 --fonts gb24
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "超长，请重新设置")
  message(FATAL_ERROR "over-long layout: status ${rc}\n${out}${err}")
endif()

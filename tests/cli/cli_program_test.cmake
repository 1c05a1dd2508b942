# Runs the real tarnic-cli as a script would and checks its exit status and streams.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${CLI}" --workspace "${WORK}" memory --picture-size 2097152 --fonts gb32
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^tlong 4194304\n")
  message(FATAL_ERROR "memory: status ${rc}\n${out}${err}")
endif()

execute_process(COMMAND "${CLI}" --workspace "${WORK}" memory --picture-size 6815744 --fonts gb24
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "超长，请重新设置")
  message(FATAL_ERROR "over-long layout: status ${rc}\n${out}${err}")
endif()

execute_process(COMMAND "${CLI}" --workspace "${WORK}" image info
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Gb32End 16384\n" OR NOT out MATCHES "ConfigRecordValid yes")
  message(FATAL_ERROR "image info: status ${rc}\n${out}${err}")
endif()

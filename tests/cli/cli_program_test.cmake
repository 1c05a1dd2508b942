# Runs the real tarnic-cli as a script would: exit status and streams. RUNNER, when set, is
# what runs the program (Wine, for the Windows build).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND ${RUNNER} "${CLI}" --workspace "${WORK}" memory --picture-size 2097152 --fonts gb32
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^tlong 4194304\n" OR NOT EXISTS "${WORK}/work/sdata.tmp")
  message(FATAL_ERROR "memory: status ${rc}\n${out}${err}")
endif()

execute_process(COMMAND ${RUNNER} "${CLI}" --workspace "${WORK}" memory --picture-size 6815744 --fonts gb24
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "超长，请重新设置")
  message(FATAL_ERROR "over-long layout: status ${rc}\n${out}${err}")
endif()

# A workspace and a file named in Chinese, as the folders of the module's users often are:
# the work image is saved in it, and a dump written to it.
set(named "${WORK}/工作区")
file(MAKE_DIRECTORY "${named}")
execute_process(COMMAND ${RUNNER} "${CLI}" --workspace "${named}" memory --picture-size 2097152 --fonts gb32
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS "${named}/work/sdata.tmp")
  message(FATAL_ERROR "memory in a folder named in Chinese: status ${rc}\n${out}${err}")
endif()
execute_process(COMMAND ${RUNNER} "${CLI}" --workspace "${named}" image dump --from 0 --to 0 -o "${named}/第一页.bin"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS "${named}/第一页.bin")
  message(FATAL_ERROR "image dump -o a file named in Chinese: status ${rc}\n${out}${err}")
endif()

# The same error in English: chosen with --lang, or by an English locale. The build without
# Qt has no translations and refuses any other language.
if(TRANSLATIONS)
  # The over-long allocation, run by the command that ARGN begins with, says PATTERN.
  function(expect_over_long pattern)
    execute_process(COMMAND ${ARGN} --workspace "${WORK}" memory --picture-size 6815744 --fonts gb24
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "${pattern}")
      message(FATAL_ERROR "over-long layout (${ARGN}): status ${rc}\n${out}${err}")
    endif()
  endfunction()
  set(locale ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES)
  expect_over_long("^tarnic-cli: Too long: please change the allocation.\n$" ${RUNNER} "${CLI}" --lang en)
  expect_over_long("Too long: please change the allocation" ${locale} LANG=en_US.UTF-8 ${RUNNER} "${CLI}")
  expect_over_long("超长，请重新设置" ${locale} LANG=zh_CN.UTF-8 ${RUNNER} "${CLI}")
  execute_process(COMMAND ${RUNNER} "${CLI}" --lang en --workspace "${WORK}" memory --picture-size 2097152 --fonts gb32
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "Configuration changed" OR out MATCHES "配置")
    message(FATAL_ERROR "memory in English: status ${rc}\n${out}${err}")
  endif()
  execute_process(COMMAND ${RUNNER} "${CLI}" --lang fr --workspace "${WORK}" image info
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "no translation for the language 'fr'")
    message(FATAL_ERROR "--lang fr: status ${rc}\n${out}${err}")
  endif()
else()
  execute_process(COMMAND ${RUNNER} "${CLI}" --lang en --workspace "${WORK}" image info
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "no translation for the language 'en'")
    message(FATAL_ERROR "--lang en without translations: status ${rc}\n${out}${err}")
  endif()
endif()

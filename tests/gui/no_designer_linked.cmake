# NM: the build's nm (MinGW-w64's for the Windows build).
# tarnic-v3 links nothing of the page designer: no symbol of the command object, the
# simulated screen or the designer is in the program.
execute_process(COMMAND ${NM} -C "${PROGRAM}" OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm ${PROGRAM}: status ${rc}")
endif()
foreach(name "tarnic::Tcmd" "tarnic::Tgd" "tarnic::PageDesigner" "tarnic::THashTable" "tarnic::LcdScreen")
  string(FIND "${symbols}" "${name}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} holds ${name}")
  endif()
endforeach()
# The check itself: the full edition does hold them.
execute_process(COMMAND ${NM} -C "${FULL}" OUTPUT_VARIABLE symbols)
string(FIND "${symbols}" "tarnic::Tcmd" at)
if(at EQUAL -1)
  message(FATAL_ERROR "tarnic shows no tarnic::Tcmd: the check finds nothing")
endif()

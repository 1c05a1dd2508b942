# Every text the sources mark for translation has its English, and the .ts file holds no
# text the sources no longer have: lupdate run over the sources into a copy changes nothing.
# Run as: cmake -DLUPDATE=<lupdate> -DTOP=<source root> -DWORK=<folder> -P translations_complete.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB_RECURSE sources ${TOP}/src/*.cpp ${TOP}/src/*.h ${TOP}/apps/*.cpp)
file(GLOB translations ${TOP}/src/language/*.ts)
foreach(ts IN LISTS translations)
  get_filename_component(name "${ts}" NAME)
  configure_file("${ts}" "${WORK}/${name}" COPYONLY)
  # The same options as the build's update_translations target.
  execute_process(COMMAND "${LUPDATE}" -source-language zh_CN -no-obsolete -locations none
                          -tr-function-alias QT_TRANSLATE_NOOP+=TR_NOOP,translate+=qtr ${sources} -ts "${WORK}/${name}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate: status ${rc}\n${out}${err}")
  endif()
  file(READ "${WORK}/${name}" updated)
  string(REGEX MATCHALL "<source>[^<]*</source>\n *<translation type=\"unfinished\">" unfinished "${updated}")
  if(unfinished)
    message(FATAL_ERROR "${name}: texts without a translation (build update_translations and translate them):\n${unfinished}")
  endif()
  file(READ "${ts}" committed)
  if(NOT updated STREQUAL committed)
    message(FATAL_ERROR "${name} is not up to date with the sources: build the target update_translations")
  endif()
endforeach()

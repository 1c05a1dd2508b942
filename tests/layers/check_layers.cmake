# Fails when a file of one layer includes a header of a layer above it, or of another
# library of its own layer. Run as: cmake -DTOP=<source root> -P check_layers.cmake
#
# Layer order, lowest first: text → flash → link, fonts, pictures, designer → module,
# workspace, and the Qt adapters (serial, screen_png) → the features built on a workspace
# (production), the language → the window, the CLI's Qt-free part (cli) → the CLI's commands
# over Qt (cli_qt) → apps.
#
# One edge across a layer is allowed: the CLI (cli_qt) draws a recorded session through an
# emulated module (module), so that a replay shows what the module showed; module stands
# below cli_qt for that.
set(rank_text 0)
set(rank_flash 1)
set(rank_link 2)
set(rank_fonts 2)
set(rank_pictures 2)
set(rank_designer 2)
set(rank_module 3)
set(rank_workspace 3)
set(rank_serial 3)
set(rank_screen_png 3)
set(rank_production 4)
set(rank_language 4)
set(rank_window 5)
set(rank_cli 5)
set(rank_cli_qt 6)
set(rank_apps 7)

set(faults "")
file(GLOB_RECURSE sources RELATIVE ${TOP} ${TOP}/src/*.h ${TOP}/src/*.cpp ${TOP}/apps/*.h ${TOP}/apps/*.cpp)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^(src|apps)/([^/]+)/" _ ${source})
  if(CMAKE_MATCH_1 STREQUAL "apps")
    set(layer apps)
  else()
    set(layer ${CMAKE_MATCH_2})
  endif()
  if(NOT DEFINED rank_${layer})
    list(APPEND faults "${source}: the folder '${layer}' has no place in the layer order")
    continue()
  endif()
  file(STRINGS ${TOP}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"([^\"/]+)/" _ "${line}")
    set(used ${CMAKE_MATCH_1})
    if(NOT DEFINED rank_${used} OR used STREQUAL layer)
      continue()
    endif()
    if(NOT rank_${used} LESS rank_${layer})
      list(APPEND faults "${source}: ${layer} may not include ${used} (${line})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the layer order:\n${text}")
endif()
list(LENGTH sources count)
message(STATUS "layers: ${count} files, every include follows the layer order")

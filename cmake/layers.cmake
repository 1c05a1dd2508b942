# Each library reaches its own headers through an include directory that holds only its
# folder, and the headers of the libraries it links through theirs. A library therefore
# cannot include a header of a layer above it: the compiler does not find it.
function(tarnic_layer target folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

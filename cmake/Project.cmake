# Helpers shared by every target of the project.

function(vq_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# One static library per top folder. Sources are gathered from the folder so that adding a
# file needs no CMake change; every folder that holds a header is an include directory, since
# the engine's headers include each other by bare name. EXCLUDE names sources (relative to the
# top of the tree) that another library compiles instead.
function(vq_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  foreach(x IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${x})
  endforeach()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  set(include_dirs ${CMAKE_SOURCE_DIR}/${dir})
  foreach(h IN LISTS headers)
    get_filename_component(d ${h} DIRECTORY)
    list(APPEND include_dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES include_dirs)
  if(NOT sources)
    # An empty library still gives later targets a name to link against.
    set(sources ${CMAKE_BINARY_DIR}/vq_empty_${name}.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${include_dirs})
  vq_warnings(${name})
endfunction()


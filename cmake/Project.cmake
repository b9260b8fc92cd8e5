# Helpers shared by every target of the project.

function(vq_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${VQ_WERROR}>:-Werror>)
endfunction()

# One static library per top folder. Sources are gathered from the folder so that adding a
# file needs no CMake change; every folder that holds a header is an include directory, since
# the engine's headers include each other by bare name. EXCLUDE names sources (relative to the
# top of the tree) that another library compiles instead; ALSO names further top folders that
# build into the same library. PRIVATE names folders (relative to the top) whose headers stay
# private to the files beside them: no include directory is made for them, so only their own
# sources reach them (a quoted include looks beside the including file first), and code
# elsewhere in the library or above it cannot.
function(vq_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE;PRIVATE;ALSO")
  set(sources)
  set(headers)
  set(include_dirs)
  foreach(d IN ITEMS ${dir} ${arg_ALSO})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.c)
    list(APPEND sources ${found})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.h)
    list(APPEND headers ${found})
    list(APPEND include_dirs ${CMAKE_SOURCE_DIR}/${d})
  endforeach()
  foreach(x IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${x})
  endforeach()
  foreach(h IN LISTS headers)
    get_filename_component(d ${h} DIRECTORY)
    set(private FALSE)
    foreach(p IN LISTS arg_PRIVATE)
      string(FIND "${d}/" "${CMAKE_SOURCE_DIR}/${p}/" at)
      if(at EQUAL 0)
        set(private TRUE)
      endif()
    endforeach()
    if(NOT private)
      list(APPEND include_dirs ${d})
    endif()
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
  set_property(TARGET ${name} PROPERTY VQ_HEADERS ${headers})
  set_property(GLOBAL APPEND PROPERTY VQ_LIBRARIES ${name})
endfunction()

# Headers kept in one library's folder but compiled with another (whose sources that library
# compiles instead): the header check builds them with the library that compiles their sources.
function(vq_headers_compiled_by to from)
  get_target_property(headers ${from} VQ_HEADERS)
  get_target_property(theirs ${to} VQ_HEADERS)
  foreach(h IN LISTS ARGN)
    list(REMOVE_ITEM headers ${h})
    list(APPEND theirs ${h})
  endforeach()
  set_property(TARGET ${from} PROPERTY VQ_HEADERS ${headers})
  set_property(TARGET ${to} PROPERTY VQ_HEADERS ${theirs})
endfunction()

# Target check_headers: every header of every library compiles on its own, with that library's
# include directories, so that no header leans on what its includers happened to include first.
# One generated translation unit per header; built on demand (scripts/test builds it).
function(vq_add_header_check)
  add_custom_target(check_headers)
  get_property(libraries GLOBAL PROPERTY VQ_LIBRARIES)
  foreach(lib IN LISTS libraries)
    get_target_property(headers ${lib} VQ_HEADERS)
    if(NOT headers)
      continue()
    endif()
    set(units)
    foreach(h IN LISTS headers)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${h})
      string(REGEX REPLACE "[/.]" "_" stem ${rel})
      set(unit ${CMAKE_BINARY_DIR}/header_check/${stem}.cpp)
      file(GENERATE OUTPUT ${unit} CONTENT "#include \"${h}\"\n")
      list(APPEND units ${unit})
    endforeach()
    add_library(${lib}_headers OBJECT EXCLUDE_FROM_ALL ${units})
    target_link_libraries(${lib}_headers PRIVATE ${lib})
    vq_warnings(${lib}_headers)
    add_dependencies(check_headers ${lib}_headers)
  endforeach()
endfunction()


# Helpers shared by every target of the project.

function(vq_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${VQ_WERROR}>:-Werror>)
endfunction()

# Sources compile in batches (one unit holding several files): each source reads the same large
# headers (the standard library, the engine, GoogleTest in the tests) and emits the same inline
# and template code, which a batch reads and emits once; a batch of eight compiles in a third to
# a half of the CPU time of its files apart. A file's helpers in an anonymous namespace, its
# file-scope using-directives and its macros are seen by the files after it in its batch: a file
# whose helpers share a name with another file's of the same target, or that undoes a shared
# macro, compiles on its own instead (VQ_BATCH_ALONE, cmake/BatchAlone.cmake), as does one that
# includes Xlib, whose macros (None, Status, Success...) would rewrite the headers of the files
# after it.
include(${CMAKE_CURRENT_LIST_DIR}/BatchAlone.cmake)
function(vq_batches target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(src IN LISTS sources)
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${source_dir})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
    set(alone FALSE)
    if(rel IN_LIST VQ_BATCH_ALONE)
      set(alone TRUE)
    elseif(EXISTS ${path})
      file(STRINGS ${path} x11 REGEX "#[ \t]*include[ \t]*<[^>]*(X11/|SDL_syswm|gdkx)")
      if(x11)
        set(alone TRUE)
      endif()
    endif()
    if(alone)
      set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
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
  vq_batches(${name})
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
# One generated translation unit per header; built on demand (scripts/test builds it). A header
# whose own source (Foo.cpp beside Foo.h, compiled by the same library) begins with including it,
# before any other directive, is already compiled on its own by that source: it gets no unit.
# TRUE in out when the header's own source is among sources and its first directive includes
# the header (by a quoted name that resolves beside the source).
function(vq_header_opens_its_source header sources out)
  set(${out} FALSE PARENT_SCOPE)
  get_filename_component(dir ${header} DIRECTORY)
  get_filename_component(stem ${header} NAME_WE)
  foreach(ext IN ITEMS cpp c)
    set(src ${dir}/${stem}.${ext})
    if(NOT src IN_LIST sources)
      continue()
    endif()
    file(STRINGS ${src} directives REGEX "^[ \t]*#")
    list(LENGTH directives count)
    if(count EQUAL 0)
      return()
    endif()
    list(GET directives 0 first)
    if(first MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      get_filename_component(resolved ${CMAKE_MATCH_1} ABSOLUTE BASE_DIR ${dir})
      if(resolved STREQUAL header)
        set(${out} TRUE PARENT_SCOPE)
      endif()
    endif()
    return()
  endforeach()
endfunction()

function(vq_add_header_check)
  add_custom_target(check_headers)
  get_property(libraries GLOBAL PROPERTY VQ_LIBRARIES)
  foreach(lib IN LISTS libraries)
    get_target_property(headers ${lib} VQ_HEADERS)
    if(NOT headers)
      continue()
    endif()
    get_target_property(lib_sources ${lib} SOURCES)
    set(units)
    foreach(h IN LISTS headers)
      vq_header_opens_its_source(${h} "${lib_sources}" covered)
      if(covered)
        continue()
      endif()
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${h})
      string(REGEX REPLACE "[/.]" "_" stem ${rel})
      set(unit ${CMAKE_BINARY_DIR}/header_check/${stem}.cpp)
      file(GENERATE OUTPUT ${unit} CONTENT "#include \"${h}\"\n")
      list(APPEND units ${unit})
    endforeach()
    if(NOT units)
      continue()
    endif()
    add_library(${lib}_headers OBJECT EXCLUDE_FROM_ALL ${units})
    target_link_libraries(${lib}_headers PRIVATE ${lib})
    vq_warnings(${lib}_headers)
    add_dependencies(check_headers ${lib}_headers)
  endforeach()
endfunction()


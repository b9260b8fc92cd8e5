# Script binding modules, generated at build time by Debian's tolua++5.1 from package files
# (.pkg) kept beside the classes they bind. tolua_hook.lua adapts the generator and
# tolua_fixup.py finishes its output (see both); the generated file lives only in the build
# tree and is made again whenever a package file, the list, the hook or the fix-up changes.
#
# Adding a run of bindings to a module:
#   1. Write the package file beside the header of the classes it binds (say
#      sclib/engine/sprite_nodes/CCSprite.pkg): `$#include "CCSprite.h"`, then the
#      constants, classes (with their registered base, which need not be the engine's) and
#      functions in the order the module registers them. One-line class bodies are fine;
#      a template class has TOLUA_TEMPLATE_BIND first in its body and no template line.
#   2. Add its path to the module's list, at its place in the registration order:
#      sclib/lua/engine_support/lua_Core2d.pkglist or sclib/viZeridu/lua_Engine/lua_Engine.pkglist
#      (comments there mark where the runs still to come belong). A class table that is
#      already registered gets its entries by filling in its existing package file.
#   3. Where an engine precondition can be broken from a script, define the guard macro
#      toluafix_guard_<Class>_<entry> (toluafix_guard_get_<Class>_<field> for a field
#      getter) in a header the package file includes; it throws toluafix::ScriptError.
# The package syntax added by the hook (typename, TOLUA_COLLECTOR, tolua_property__cc) is
# described at the top of tolua_hook.lua.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(NOT TOLUA_PROGRAM)
  message(FATAL_ERROR "tolua++5.1 is needed to generate the script modules (Debian package libtolua++5.1-dev)")
endif()
set(VQ_TOLUA_DIR ${CMAKE_CURRENT_LIST_DIR})

# vq_tolua_module(<target> <module> LIST <list file> INCLUDE <header>... [RELEASE]
#                 [ORDERED_TYPES] [TONUMBER <template>])
# Generates lua_<module>.cpp, defining tolua_<module>_open, into <target>. The headers are
# included before the package files' own. RELEASE compiles the module in tolua++'s release
# form (entries test only their object and class-typed arguments). ORDERED_TYPES registers the
# typename declarations of the package files first, in their order. TONUMBER names the
# template, declared in one of the headers, that converts script numbers for the entries,
# field setters and array indexes (toluafix_tonumber<T>(L, index, default) by default).
function(vq_tolua_module target module)
  cmake_parse_arguments(PARSE_ARGV 2 arg "RELEASE;ORDERED_TYPES" "LIST;TONUMBER" "INCLUDE")
  set(list_file ${CMAKE_SOURCE_DIR}/${arg_LIST})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} lines)
  set(pkgs)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line)
      list(APPEND pkgs ${CMAKE_SOURCE_DIR}/${line})
    endif()
  endforeach()
  set(includes)
  foreach(header IN LISTS arg_INCLUDE)
    list(APPEND includes --include ${header})
  endforeach()

  set(options)
  if(arg_ORDERED_TYPES)
    list(APPEND options --ordered-types)
  endif()
  if(arg_TONUMBER)
    list(APPEND options --tonumber ${arg_TONUMBER})
  endif()

  set(out ${CMAKE_BINARY_DIR}/generated/lua_${module}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${Python3_EXECUTABLE} ${VQ_TOLUA_DIR}/tolua_fixup.py --tolua ${TOLUA_PROGRAM}
            --hook ${VQ_TOLUA_DIR}/tolua_hook.lua --module ${module} --output ${out} ${options} ${includes} ${pkgs}
    DEPENDS ${pkgs} ${list_file} ${VQ_TOLUA_DIR}/tolua_hook.lua ${VQ_TOLUA_DIR}/tolua_fixup.py
    COMMENT "Generating the script module ${module}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  # Every module defines tolua's file-static helpers under the same names (tolua_reg_types,
  # tolua_collect_...): it compiles on its own, never in a batch with another module.
  set_source_files_properties(${out} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  if(arg_RELEASE)
    set_source_files_properties(${out} PROPERTIES COMPILE_DEFINITIONS TOLUA_RELEASE)
  endif()
endfunction()

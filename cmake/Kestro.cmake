# Helpers for the libraries under src/.
#
# Every folder's headers are included as "<folder>/<file>.h". No target sees
# all of src/: each library's include root, in the build tree, holds a link
# to its own folder only, so a folder can include another folder's headers
# only when its target links that folder's library, and CMake knows every
# dependency.

set(KESTRO_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

function(_kestro_link_into dir name source)
  file(MAKE_DIRECTORY ${dir})
  if(NOT EXISTS ${dir}/${name})
    file(CREATE_LINK ${source} ${dir}/${name} SYMBOLIC)
  endif()
endfunction()

# kestro_expose(<target> <folder> [<base dir>]): makes <folder> (a folder of
# src/, or of <base dir>) includable by the target and by whatever links it.
function(kestro_expose target folder)
  set(base ${CMAKE_SOURCE_DIR}/src)
  if(ARGC GREATER 2)
    set(base ${ARGV2})
  endif()
  set(root ${KESTRO_INCLUDE_ROOT}/${target})
  _kestro_link_into(${root} ${folder} ${base}/${folder})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# kestro_library(<folder> [SOURCES <file>...] [USES <lib>...] [PRIVATE_USES <lib>...]
#                [PUBLIC_HEADERS <header>...]):
# the library kestro_<folder> from the given sources (default: every .cpp of
# the folder), with the libraries its headers use and those only its code uses.
#
# PUBLIC_HEADERS are the headers other folders may include; the rest are the
# folder's own and its tests' (kestro_private_headers). Without the list every
# header is public. The folder's own code and its tests see the whole folder
# through one include root, everyone else sees only the public headers
# through another, so every header has one path wherever it is included.
function(kestro_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES;PRIVATE_USES;PUBLIC_HEADERS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(kestro_${folder} ${ARG_SOURCES})
  if(NOT ARG_PUBLIC_HEADERS)
    kestro_expose(kestro_${folder} ${folder})
  else()
    set(public ${KESTRO_INCLUDE_ROOT}/kestro_${folder})
    if(IS_SYMLINK ${public}/${folder})  # a build tree from when all was public
      file(REMOVE ${public}/${folder})
    endif()
    foreach(header IN LISTS ARG_PUBLIC_HEADERS)
      if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
        message(FATAL_ERROR "kestro_${folder}: no public header ${header}")
      endif()
      _kestro_link_into(${public}/${folder} ${header} ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    endforeach()
    set(whole ${KESTRO_INCLUDE_ROOT}/kestro_${folder}_whole)
    _kestro_link_into(${whole} ${folder} ${CMAKE_CURRENT_SOURCE_DIR})
    target_include_directories(kestro_${folder} BEFORE PRIVATE ${whole} INTERFACE ${public})
    set_property(TARGET kestro_${folder} PROPERTY KESTRO_WHOLE_ROOT ${whole})
  endif()
  target_link_libraries(kestro_${folder} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE_USES})
endfunction()

# kestro_private_headers(<target> <folder>): lets a test or sample program of
# <folder> include the folder's private headers too.
function(kestro_private_headers target folder)
  get_target_property(whole kestro_${folder} KESTRO_WHOLE_ROOT)
  if(whole)
    target_include_directories(${target} BEFORE PRIVATE ${whole})
  endif()
endfunction()

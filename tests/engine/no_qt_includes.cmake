# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when any source of the engine includes a Qt header: the engine is standard C++ only.
# Run as: cmake -DENGINE_DIR=<dir> -P no_qt_includes.cmake
file(GLOB_RECURSE sources ${ENGINE_DIR}/*.h ${ENGINE_DIR}/*.hpp ${ENGINE_DIR}/*.cpp)
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no engine sources found in ${ENGINE_DIR}")
endif()
set(offending "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|qt|Qt)[^>\"]*[>\"]")
  if(lines)
    list(APPEND offending "${source}: ${lines}")
  endif()
endforeach()
if(offending)
  message(FATAL_ERROR "Qt headers included in the engine:\n${offending}")
endif()
message(STATUS "${count} engine sources, no Qt header")

# SPDX-License-Identifier: GPL-3.0-or-later
# No window reaches the engine's worksheet: no source of the windows' folders includes
# engine/worksheet.h, and no other engine header includes it (so none brings it in on the way).
# The worksheet is the command line's and the engine tests'.
# Run as: cmake -DSOURCE_DIR=<project> -P windows_reach_no_worksheet.cmake
set(window_folders app calculator editor examples frame graph platform)
set(sources "")
foreach(folder IN LISTS window_folders)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND sources ${found})
endforeach()
file(GLOB engine_headers ${SOURCE_DIR}/engine/*.h)
list(REMOVE_ITEM engine_headers ${SOURCE_DIR}/engine/worksheet.h)
list(APPEND sources ${engine_headers})
list(LENGTH sources count)
if(count LESS 50)
  message(FATAL_ERROR "only ${count} sources found under ${SOURCE_DIR}")
endif()
set(offending "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"engine/worksheet\\.h\"")
  if(lines)
    list(APPEND offending "${source}")
  endif()
endforeach()
if(offending)
  message(FATAL_ERROR "the worksheet is included by:\n${offending}")
endif()
message(STATUS "${count} sources of the windows and engine headers, none includes the worksheet")

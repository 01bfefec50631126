# cmake -DFOLDER=... -DUSES=... -DFOLDERS=... -DRULE=... -DSTAMP=... -P CheckIncludes.cmake
# Fails when a file under FOLDER includes a header of one of FOLDERS (the folders of src/) that is
# neither FOLDER's own nor one of USES. Every such include is reported with its file, its line
# and RULE; STAMP is written when there is none.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files ${FOLDER}/*.h ${FOLDER}/*.cpp)
get_filename_component(own ${FOLDER} NAME)
get_filename_component(root ${FOLDER} DIRECTORY)
get_filename_component(root ${root} DIRECTORY)
set(failures "")
foreach(file IN LISTS files)
  file(READ ${file} text)
  string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]*[\"<][a-z_]+/[^\">\n]*[\">]" includes "${text}")
  if(NOT includes)
    continue()
  endif()
  file(RELATIVE_PATH shown ${root} ${file})
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^\n" "" include "${include}")
    string(REGEX MATCH "[\"<]([a-z_]+)/" _ "${include}")
    set(used ${CMAKE_MATCH_1})
    if(used STREQUAL own OR NOT used IN_LIST FOLDERS OR used IN_LIST USES)
      continue()
    endif()
    # The line number: the newlines before the include.
    string(FIND "${text}" "${include}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines line)
    math(EXPR line "${line} + 1")
    string(STRIP "${include}" include)
    string(APPEND failures "${shown}:${line}: ${include}: ${own} may not use ${used}. ${RULE}\n")
  endforeach()
endforeach()

if(failures)
  # One line each, unwrapped, so that editors jump to them.
  message(NOTICE "${failures}")
  message(FATAL_ERROR "${own}: includes that break the layers (listed above)")
endif()
file(TOUCH ${STAMP})

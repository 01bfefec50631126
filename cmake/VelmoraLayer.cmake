# velmora_layer(NAME [DEPENDS layer...] [LIBS target...])
# Declares the object library velmora_NAME from every .cpp of its folder (subfolders included).
function(velmora_layer name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A layer not written yet still takes part in the build.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/empty_layer.cpp "")
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty_layer.cpp)
  endif()
  add_library(velmora_${name} OBJECT ${sources})
  target_include_directories(velmora_${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/src>)
  target_link_libraries(velmora_${name} PRIVATE $<BUILD_INTERFACE:velmora_warnings>)
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(velmora_${name} PUBLIC velmora_${dep})
  endforeach()
  target_link_libraries(velmora_${name} PUBLIC ${ARG_LIBS})

  # The layers below this one, by the order of VELMORA_LAYERS.
  list(FIND VELMORA_LAYERS ${name} position)
  list(SUBLIST VELMORA_LAYERS 0 ${position} below)
  list(JOIN below ", " shown)
  if(NOT shown)
    set(shown "none")
  endif()
  velmora_check_includes(src/${name} TARGETS velmora_${name} USES ${below}
    RULE "A layer uses only the layers below it (VELMORA_LAYERS in CMakeLists.txt, bottom up): ${name} uses ${shown}.")
endfunction()

# velmora_check_includes(FOLDER TARGETS target... [USES folder...] RULE text)
# Before TARGETS compile, checks that no file under FOLDER includes a header of a folder of src/
# other than FOLDER's own and USES; the build fails naming each such file, include and RULE.
function(velmora_check_includes folder)
  cmake_parse_arguments(ARG "" "RULE" "TARGETS;USES" ${ARGN})
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  string(REPLACE "/" "_" name ${folder})
  set(stamp ${CMAKE_BINARY_DIR}/include_checks/${name}.stamp)
  set(script ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_SOURCE_DIR}/${folder} "-DUSES=${ARG_USES}" "-DFOLDERS=${folders}"
            "-DRULE=${ARG_RULE}" -DSTAMP=${stamp} -P ${script}
    DEPENDS ${files} ${script}
    COMMENT "Checking the includes of ${folder}" VERBATIM)
  add_custom_target(velmora_${name}_includes DEPENDS ${stamp})
  foreach(target IN LISTS ARG_TARGETS)
    add_dependencies(${target} velmora_${name}_includes)
  endforeach()
endfunction()

# velmora_test(NAME LINKS target...)
# One gtest program from every *_test.cpp of the calling folder.
function(velmora_test name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE velmora_warnings ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VELMORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
    "VELMORA_LOCALEDIR=${VELMORA_BUILD_LOCALEDIR}")
endfunction()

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

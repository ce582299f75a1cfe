# Every CTest test of the build has a time limit, so that a test that hangs
# fails with its name instead of holding CI until its own limit. ctest takes
# the default from DartConfiguration.tcl in the build folder; a test that
# needs longer sets its own TIMEOUT property. The slowest module tests take
# under 15 s under the sanitizers.
set(BRENLO_TEST_TIMEOUT 120 CACHE STRING "seconds a test may run unless it sets its own TIMEOUT")
file(WRITE ${CMAKE_BINARY_DIR}/DartConfiguration.tcl "TimeOut: ${BRENLO_TEST_TIMEOUT}\n")

# brenlo_module(<name> [USES_DISPLAY] [DEPS ...] [TEST_DEPS ...])
# Builds the static library <name> from the folder's *.cpp files (tests
# excluded) and, when the folder has *_test.cpp files, the test program
# <name>_test registered with CTest. USES_DISPLAY marks tests that open
# windows on the shared X display: they never run at the same time, since
# one window could take the keyboard focus from another.
function(brenlo_module name)
  cmake_parse_arguments(M "USES_DISPLAY" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(fuzzers)
    list(REMOVE_ITEM sources ${fuzzers})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  if(tests AND BRENLO_TESTS)
    add_executable(${name}_test ${tests})
    target_link_libraries(${name}_test PRIVATE ${name} ${M_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name}_test PRIVATE
      BRENLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      BRENLO_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
    add_test(NAME ${name} COMMAND ${name}_test)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
    if(M_USES_DISPLAY)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
    endif()
  endif()
  if(fuzzers AND BRENLO_FUZZ)
    foreach(f ${fuzzers})
      get_filename_component(fname ${f} NAME_WE)
      add_executable(${fname} ${f})
      target_compile_options(${fname} PRIVATE -fsanitize=fuzzer)
      target_link_options(${fname} PRIVATE -fsanitize=fuzzer)
      target_link_libraries(${fname} PRIVATE ${name})
    endforeach()
  endif()
endfunction()

# Every CTest test of the build has a time limit, so that a test that hangs
# fails with its name instead of holding CI until its own limit. ctest takes
# the default from DartConfiguration.tcl in the build folder; a test that
# needs longer sets its own TIMEOUT property. The slowest module tests take
# under 15 s under the sanitizers.
set(BRENLO_TEST_TIMEOUT 120 CACHE STRING "seconds a test may run unless it sets its own TIMEOUT")
file(WRITE ${CMAKE_BINARY_DIR}/DartConfiguration.tcl "TimeOut: ${BRENLO_TEST_TIMEOUT}\n")

# What the Windows build leaves out until the Win32 layers are written, in
# one place. The modules whose system part is still SDL or POSIX stand as
# their headers only (their sources and test are not built), some test
# helpers are left out, and the test programs and the folders of programs
# and tools that call into them are not built at all. Everything else
# builds, and its tests run under wine.
set(BRENLO_WIN32_LATER_MODULES
)
# Test helpers and test programs the Windows build leaves out (none today:
# the lists stay for a module whose Windows part comes later).
set(BRENLO_WIN32_LATER_SOURCES)
set(BRENLO_WIN32_LATER_TESTS)
set(BRENLO_WIN32_LATER_FOLDERS tools/demoserver tools/panels tools/startui)

# On Windows, libstdc++ straight after gtest on a test program's link line.
# mingw's archive index lists the inline copies of std::string members that
# objects carry (constexpr in C++20, so never left to the library), and
# gtest's references to those members would otherwise pull unrelated objects
# of the tree's libraries, with what they link, into every test program.
function(brenlo_gtest_stdcxx target)
  if(WIN32)
    target_link_libraries(${target} PRIVATE -lstdc++)
  endif()
endfunction()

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
  # A file per system: name_linux.cpp and name_windows.cpp (and their
  # _test.cpp) build only for their own system. Other files end in
  # "_windows" too (the NPC windows of native/npcui), so a name_windows.cpp
  # is Windows-only when its name_linux.cpp stands beside it.
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_linux(_test)?\\.cpp$")
    list(FILTER tests EXCLUDE REGEX "_linux(_test)?\\.cpp$")
  else()
    foreach(f ${sources})
      string(REGEX REPLACE "_windows\\.cpp$" "_linux.cpp" counterpart ${f})
      string(REGEX REPLACE "_windows_test\\.cpp$" "_linux_test.cpp" counterpart ${counterpart})
      if(NOT counterpart STREQUAL f AND EXISTS ${counterpart})
        list(REMOVE_ITEM sources ${f})
        list(REMOVE_ITEM tests ${f})
      endif()
    endforeach()
  endif()
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(fuzzers)
    list(REMOVE_ITEM sources ${fuzzers})
  endif()
  if(WIN32)
    foreach(f ${BRENLO_WIN32_LATER_SOURCES})
      list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${f})
      list(REMOVE_ITEM tests ${CMAKE_SOURCE_DIR}/${f})
    endforeach()
  endif()
  if(WIN32 AND name IN_LIST BRENLO_WIN32_LATER_MODULES)
    # Its headers only, as an empty library so that the folder's own list
    # still applies; what it links that Windows lacks (SDL2) is dropped.
    set(deps)
    foreach(d ${M_DEPS})
      if(NOT d MATCHES "::" OR TARGET ${d})
        list(APPEND deps ${d})
      endif()
    endforeach()
    set(empty ${CMAKE_BINARY_DIR}/win32_later_empty.cpp)
    if(NOT EXISTS ${empty})
      file(WRITE ${empty} "// A module the Windows build leaves out for now.\n")
    endif()
    add_library(${name} STATIC ${empty})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${deps})
    return()
  endif()
  if(WIN32 AND ${name}_test IN_LIST BRENLO_WIN32_LATER_TESTS)
    set(tests)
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
    brenlo_gtest_stdcxx(${name}_test)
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

# brenlo_fuzz_target(<target> LIBRARIES <lib>...)
# The fuzz target learns only from code built with coverage feedback. clang
# gives it with fuzzer-no-link. g++ (the only compiler here that builds the
# std::expected of libstdc++ 12; clang 14 does not) gives trace-pc and
# trace-cmp coverage: testkit/fuzz_coverage.h turns trace-pc into
# libFuzzer's extra counters, and the target is linked with the libFuzzer
# runtime of clang's compiler-rt instead of -fsanitize=fuzzer, its own
# trace-pc first. The libraries listed are the ones instrumented.
function(brenlo_fuzz_target target)
  cmake_parse_arguments(F "" "" "LIBRARIES" ${ARGN})
  if(NOT BRENLO_FUZZ OR NOT TARGET ${target})
    return()
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    foreach(lib ${F_LIBRARIES})
      target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
    return()
  endif()
  file(GLOB libfuzzer /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a)
  if(NOT libfuzzer)
    message(FATAL_ERROR "${target} needs libclang_rt.fuzzer-x86_64.a (libclang-rt-14-dev)")
  endif()
  list(GET libfuzzer 0 libfuzzer)
  foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options ${target} ${property})
    list(REMOVE_ITEM options -fsanitize=fuzzer)
    set_target_properties(${target} PROPERTIES ${property} "${options}")
  endforeach()
  foreach(lib ${F_LIBRARIES})
    target_compile_options(${lib} PRIVATE -fsanitize-coverage=trace-pc,trace-cmp)
  endforeach()
  target_link_options(${target} PRIVATE -Wl,--allow-multiple-definition)
  target_link_libraries(${target} PRIVATE ${libfuzzer} Threads::Threads ${CMAKE_DL_LIBS})
endfunction()

# brenlo_fuzz_run(<test name> <target> MAX_LEN <n> [SEEDS <dir>])
# A bounded fuzz run, labelled "fuzz" (scripts/test runs it from a build of
# its own). New inputs go to the build tree; the seed folder, when given,
# seeds the corpus.
function(brenlo_fuzz_run name target)
  cmake_parse_arguments(F "" "MAX_LEN;SEEDS" "" ${ARGN})
  if(NOT BRENLO_FUZZ OR NOT TARGET ${target})
    return()
  endif()
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${target}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(BRENLO_FUZZ_SECONDS 30 CACHE STRING "seconds of each bounded fuzz run")
  add_test(NAME ${name} COMMAND ${target} -max_total_time=${BRENLO_FUZZ_SECONDS} -rss_limit_mb=2048
           -max_len=${F_MAX_LEN} -timeout=10 ${corpus} ${F_SEEDS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300
                       ENVIRONMENT "ASAN_OPTIONS=quarantine_size_mb=32")
endfunction()

# Run at every build: writes the version-control revision of the source
# tree and whether its working copy was modified into the header OUT,
# touching it only when that changed. Outside a checkout neither is known.
set(revision "")
set(modified 0)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} rev-parse HEAD
    OUTPUT_VARIABLE revision RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} status --porcelain --untracked-files=no
      OUTPUT_VARIABLE changes RESULT_VARIABLE rc ERROR_QUIET)
    if(rc EQUAL 0 AND NOT changes STREQUAL "")
      set(modified 1)
    endif()
  else()
    set(revision "")
  endif()
endif()
file(WRITE ${OUT}.new "#pragma once\n#define BRENLO_VCS_REVISION \"${revision}\"\n#define BRENLO_VCS_MODIFIED ${modified}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
file(REMOVE ${OUT}.new)

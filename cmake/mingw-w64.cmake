# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The -posix
# compilers are named on purpose: the default x86_64-w64-mingw32-g++ has the
# win32 thread model, without std::thread, std::mutex or std::jthread.
#
# The libraries come from scripts/windows-libs, which installs them into a
# prefix under ~/.cache/brenlo-mingw and points "current" at it. Another
# prefix (or a list of them) can be given with -DBRENLO_MINGW_PREFIX=... .
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_AR ${triplet}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${triplet}-ranlib CACHE FILEPATH "")

if(NOT BRENLO_MINGW_PREFIX)
  if(DEFINED ENV{BRENLO_MINGW_PREFIX})
    set(BRENLO_MINGW_PREFIX $ENV{BRENLO_MINGW_PREFIX})
  else()
    set(BRENLO_MINGW_PREFIX $ENV{HOME}/.cache/brenlo-mingw/current)
  endif()
endif()
# try_compile projects see the toolchain file again, without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRENLO_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet} ${BRENLO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives first: find_library would otherwise take an import library
# (libz.dll.a) and the programs would need the DLL beside them.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a .lib .dll.a)

# pkg-config reads only the Windows libraries' .pc files.
set(pc_dirs "")
foreach(p ${BRENLO_MINGW_PREFIX})
  list(APPEND pc_dirs ${p}/lib/pkgconfig ${p}/share/pkgconfig)
endforeach()
list(JOIN pc_dirs ":" pc_path)
set(ENV{PKG_CONFIG_LIBDIR} "${pc_path}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Test programs run through wine, by a wrapper that fails a crash and a run
# without a gtest summary (wine alone reports a crash as success).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-test)

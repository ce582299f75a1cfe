# Imported targets for the Debian packages listed in the stack. Every module
# links what it uses by these names (deps::sodium, deps::fmt, ...).
#
# The Windows build (cmake/mingw-w64.cmake) finds the same libraries, built
# static by scripts/windows-libs, with two differences, each behind a switch
# the sources can test in their CMake lists:
# - BRENLO_WITH_SDL2: SDL2 serves the window, the Vulkan surface, the dialogs
#   and the sound device on Linux only; on Windows these are Win32 and
#   SDL2::SDL2 does not exist.
# - BRENLO_SHA256: "openssl" (libcrypto's EVP interface) on Linux, "bcrypt"
#   (BCryptOpenAlgorithmProvider/BCryptHash) on Windows; deps::crypto links
#   the one chosen.
if(WIN32)
  set(BRENLO_WITH_SDL2 OFF)
  set(BRENLO_SHA256 bcrypt)
  # Static archives name their own dependencies in Libs.private, and are
  # found before import libraries (the Windows platform file of CMake puts
  # .dll.a first).
  set(PKG_CONFIG_ARGN --static)
  set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
  # FindZLIB would take the import library libz.dll.a.
  set(ZLIB_LIBRARY /usr/x86_64-w64-mingw32/lib/libz.a CACHE FILEPATH "")
  set(ZLIB_INCLUDE_DIR /usr/x86_64-w64-mingw32/include CACHE PATH "")
else()
  set(BRENLO_WITH_SDL2 ON)
  set(BRENLO_SHA256 openssl)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(Vulkan REQUIRED)
if(BRENLO_WITH_SDL2)
  find_package(SDL2 REQUIRED)
endif()
find_package(Freetype REQUIRED)
if(WIN32)
  # The static FreeType reads gzip-compressed fonts through zlib.
  set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
endif()
find_package(pugixml REQUIRED)
find_package(re2 QUIET)

macro(brenlo_pkg name module)
  pkg_check_modules(PKG_${name} REQUIRED IMPORTED_TARGET ${module})
  add_library(deps::${name} ALIAS PkgConfig::PKG_${name})
endmacro()

brenlo_pkg(sodium libsodium)
# SHA-256 of the updater and the atlas's tile hash.
if(BRENLO_SHA256 STREQUAL "bcrypt")
  add_library(brenlo_bcrypt INTERFACE)
  target_link_libraries(brenlo_bcrypt INTERFACE bcrypt)
  add_library(deps::crypto ALIAS brenlo_bcrypt)
else()
  brenlo_pkg(crypto libcrypto)
endif()
brenlo_pkg(xxhash libxxhash)
brenlo_pkg(spng spng)
brenlo_pkg(turbojpeg libturbojpeg)
brenlo_pkg(utf8proc libutf8proc)
brenlo_pkg(zip libzip)
brenlo_pkg(mpg123 libmpg123)
if(NOT TARGET re2::re2)
  brenlo_pkg(re2 re2)
else()
  add_library(deps::re2 ALIAS re2::re2)
endif()

# giflib ships no pkg-config file.
find_library(GIF_LIBRARY gif REQUIRED)
add_library(deps::gif INTERFACE IMPORTED)
set_target_properties(deps::gif PROPERTIES INTERFACE_LINK_LIBRARIES ${GIF_LIBRARY})

# The shader compiler runs on the build machine.
find_program(GLSLC glslc)

# Imported targets for the Debian packages listed in the stack. Every module
# links what it uses by these names (deps::sodium, deps::fmt, ...).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(Vulkan REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Freetype REQUIRED)
find_package(pugixml REQUIRED)
find_package(re2 QUIET)

macro(brenlo_pkg name module)
  pkg_check_modules(PKG_${name} REQUIRED IMPORTED_TARGET ${module})
  add_library(deps::${name} ALIAS PkgConfig::PKG_${name})
endmacro()

brenlo_pkg(sodium libsodium)
# SHA-256 of the updater (OpenSSL's EVP interface) and the atlas's tile hash.
brenlo_pkg(crypto libcrypto)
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

find_program(GLSLC glslc)

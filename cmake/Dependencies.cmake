# Third-party libraries from Debian, gathered into interface targets per concern so that
# each library of ours names what it uses in one word.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(LibXml2 REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLESV1 REQUIRED IMPORTED_TARGET glesv1_cm)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)

find_library(TOLUA_LIBRARY NAMES tolua++5.1 toluapp5.1 REQUIRED)
find_path(TOLUA_INCLUDE_DIR NAMES tolua++.h PATH_SUFFIXES lua5.1 REQUIRED)
find_program(TOLUA_PROGRAM NAMES tolua++5.1)
find_path(RAPIDJSON_INCLUDE_DIR NAMES rapidjson/document.h REQUIRED)

add_library(vq_platform_deps INTERFACE)
target_link_libraries(vq_platform_deps INTERFACE
  PkgConfig::SDL2 PkgConfig::GLESV1 PkgConfig::EGL PkgConfig::FREETYPE PkgConfig::FONTCONFIG
  PkgConfig::MINIZIP PNG::PNG JPEG::JPEG ZLIB::ZLIB LibXml2::LibXml2 CURL::libcurl
  Threads::Threads)
add_library(vq::platform_deps ALIAS vq_platform_deps)

# Readers of the armature files: rapidjson (header-only) and tinyxml2; zlib comes with the platform.
add_library(vq_armature_deps INTERFACE)
target_include_directories(vq_armature_deps INTERFACE ${RAPIDJSON_INCLUDE_DIR})
target_link_libraries(vq_armature_deps INTERFACE PkgConfig::TINYXML2)
add_library(vq::armature_deps ALIAS vq_armature_deps)

add_library(vq_sound_deps INTERFACE)
target_link_libraries(vq_sound_deps INTERFACE PkgConfig::OPENAL PkgConfig::MPG123 PkgConfig::SNDFILE)
add_library(vq::sound_deps ALIAS vq_sound_deps)

add_library(vq_lua_deps INTERFACE)
target_include_directories(vq_lua_deps INTERFACE ${TOLUA_INCLUDE_DIR})
target_link_libraries(vq_lua_deps INTERFACE ${TOLUA_LIBRARY} PkgConfig::LUA51)
add_library(vq::lua_deps ALIAS vq_lua_deps)

add_library(vq_game_deps INTERFACE)
target_link_libraries(vq_game_deps INTERFACE PkgConfig::JSONCPP PkgConfig::TINYXML2)
add_library(vq::game_deps ALIAS vq_game_deps)

add_library(vq_crypto_deps INTERFACE)
target_link_libraries(vq_crypto_deps INTERFACE OpenSSL::Crypto)
add_library(vq::crypto_deps ALIAS vq_crypto_deps)

# The operator package's screens (GTK 3 with its X11 back end) and its web pages (WebKitGTK 4.1).
# Only the package's own platform folder includes their headers.
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0 gdk-x11-3.0 x11)
pkg_check_modules(WEBKITGTK REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
add_library(vq_gtk_deps INTERFACE)
target_link_libraries(vq_gtk_deps INTERFACE PkgConfig::GTK3)
add_library(vq::gtk_deps ALIAS vq_gtk_deps)
add_library(vq_webkit_deps INTERFACE)
target_link_libraries(vq_webkit_deps INTERFACE vq::gtk_deps PkgConfig::WEBKITGTK)
add_library(vq::webkit_deps ALIAS vq_webkit_deps)

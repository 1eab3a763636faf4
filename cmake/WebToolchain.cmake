# Cross build for the browser with Debian's Emscripten. The libraries the game needs are built
# from Debian's sources into MAZEGAME_WEB_PREFIX (scripts/build-web); only that prefix and the
# Emscripten sysroot are searched, never the host's headers, libraries or pkg-config files.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT MAZEGAME_WEB_PREFIX AND DEFINED ENV{MAZEGAME_WEB_PREFIX})
  set(MAZEGAME_WEB_PREFIX "$ENV{MAZEGAME_WEB_PREFIX}")
endif()
if(NOT MAZEGAME_WEB_PREFIX)
  message(FATAL_ERROR "MAZEGAME_WEB_PREFIX (the folder of the web libraries) is not set")
endif()
# try_compile projects see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MAZEGAME_WEB_PREFIX)

list(APPEND CMAKE_FIND_ROOT_PATH "${MAZEGAME_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${MAZEGAME_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${MAZEGAME_WEB_PREFIX}/lib/pkgconfig:${MAZEGAME_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

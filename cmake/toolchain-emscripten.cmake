# Compiling for the browser with Debian's emscripten package (em++, wasm32).
# PELLUNATO_WEB_PREFIX names the folder the browser's libraries were built
# into (scripts/build-web sets it); pkg-config looks only there.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(DEFINED ENV{PELLUNATO_WEB_PREFIX})
  set(PELLUNATO_WEB_PREFIX $ENV{PELLUNATO_WEB_PREFIX} CACHE PATH "Browser libraries")
endif()
if(PELLUNATO_WEB_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${PELLUNATO_WEB_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} ${PELLUNATO_WEB_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 toolchain (the
# posix thread model, which std::thread and std::mutex need).
# PELLUNATO_MINGW_PREFIX names the folder the Windows libraries were built
# into (scripts/build-windows sets it); pkg-config looks only there.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triplet x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
if(DEFINED ENV{PELLUNATO_MINGW_PREFIX})
  set(PELLUNATO_MINGW_PREFIX $ENV{PELLUNATO_MINGW_PREFIX} CACHE PATH "Windows libraries")
endif()
if(PELLUNATO_MINGW_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${PELLUNATO_MINGW_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} ${PELLUNATO_MINGW_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Programs made here run under Wine, if at all.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

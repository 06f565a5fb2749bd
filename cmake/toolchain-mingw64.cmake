# SPDX-License-Identifier: Zlib
# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix thread model). Libraries,
# headers and CMake packages come only from the MinGW sysroot and the Windows dependency
# prefix that scripts/build-windows-deps fills; programs run at build time stay the host's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELVIK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELVIK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELVIK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELVIK_MINGW}-windres)

if(NOT ZELVIK_WINDOWS_DEPS_PREFIX)
  if(DEFINED ENV{ZELVIK_WINDOWS_DEPS_PREFIX})
    set(ZELVIK_WINDOWS_DEPS_PREFIX $ENV{ZELVIK_WINDOWS_DEPS_PREFIX})
  else()
    set(ZELVIK_WINDOWS_DEPS_PREFIX /opt/zelvik-deps/mingw64-sdl-3.2.10)
  endif()
endif()
# try_compile projects read this file again; they need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELVIK_WINDOWS_DEPS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELVIK_MINGW} ${ZELVIK_WINDOWS_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

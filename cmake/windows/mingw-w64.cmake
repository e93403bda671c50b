# Cross-compiling for 64-bit Windows with Debian's MinGW-w64.
#
# The posix thread variant of the compiler: with the win32 one, GCC 12's std::thread and
# std::mutex do not exist. KELVARIN_WINDOWS_PREFIX (optional) is the folder the Windows builds
# of the libraries were installed into; find_* then looks there and in MinGW's own tree only,
# never in the build machine's /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KELVARIN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KELVARIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVARIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVARIN_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${KELVARIN_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "archiver")
set(CMAKE_RANLIB ${KELVARIN_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "ranlib")

# try_compile projects read this file again; hand them the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KELVARIN_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${KELVARIN_MINGW_TRIPLE})
if(KELVARIN_WINDOWS_PREFIX)
    # A prefix listed as a root is searched as it is, not re-rooted under MinGW's tree.
    list(APPEND CMAKE_FIND_ROOT_PATH ${KELVARIN_WINDOWS_PREFIX})
    list(APPEND CMAKE_PREFIX_PATH ${KELVARIN_WINDOWS_PREFIX})
endif()
# pkg-config would hand a library's configure the build machine's libraries (OpenAL Soft then
# builds a PipeWire output for Windows against Linux headers): it sees the prefix's and MinGW's
# package files alone.
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} "/usr/${KELVARIN_MINGW_TRIPLE}/lib/pkgconfig")
if(KELVARIN_WINDOWS_PREFIX)
    set(ENV{PKG_CONFIG_LIBDIR} "${KELVARIN_WINDOWS_PREFIX}/lib/pkgconfig:$ENV{PKG_CONFIG_LIBDIR}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The SFML built into the prefix is static (scripts/windows.sh): its package file then brings
# in the libraries SFML itself links.
set(SFML_STATIC_LIBRARIES TRUE)

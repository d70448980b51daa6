# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread variant, which std::thread and Qt's threads need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

# The static Qt for Windows lives outside the host's prefixes; the caller
# names it in PONTAREL_WINDOWS_QT (scripts/windows.sh does).
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
if(DEFINED ENV{PONTAREL_WINDOWS_QT})
    list(APPEND CMAKE_FIND_ROOT_PATH "$ENV{PONTAREL_WINDOWS_QT}")
endif()
if(PONTAREL_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH "${PONTAREL_WINDOWS_QT}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

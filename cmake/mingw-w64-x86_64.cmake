# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads: std::thread and
# std::mutex need them). The Qt for Windows prefix comes from DALMIX_QT_WINDOWS (a cache
# variable or the environment), as scripts/build-qt-windows.sh prints it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DALMIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DALMIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DALMIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DALMIX_MINGW_TRIPLE}-windres)

if(NOT DALMIX_QT_WINDOWS AND DEFINED ENV{DALMIX_QT_WINDOWS})
    set(DALMIX_QT_WINDOWS $ENV{DALMIX_QT_WINDOWS})
endif()
set(DALMIX_QT_WINDOWS "${DALMIX_QT_WINDOWS}" CACHE PATH "Qt 5.15 for MinGW 64-bit (its prefix)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DALMIX_QT_WINDOWS)

set(CMAKE_FIND_ROOT_PATH /usr/${DALMIX_MINGW_TRIPLE} ${DALMIX_QT_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# lrelease runs here: the Linux Qt's, as no Windows kit can run it.
if(NOT Qt5LinguistTools_DIR AND EXISTS /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake/Qt5LinguistTools)
    set(Qt5LinguistTools_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake/Qt5LinguistTools
        CACHE PATH "The build machine's Qt Linguist tools")
endif()

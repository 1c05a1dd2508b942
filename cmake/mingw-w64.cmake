# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX threads variant, which
# std::thread and std::mutex need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)
# Libraries and headers come from the Windows prefixes named in CMAKE_PREFIX_PATH and the
# MinGW-w64 runtime; programs (Qt's host tools, nasm) from the build machine.
# TARNIC_WINDOWS_PREFIX: where scripts/windows-deps installed Qt, FreeType, libjpeg-turbo and
# GoogleTest for Windows.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $ENV{TARNIC_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Tests and tools that the build runs go through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Cross build for the browser: WebAssembly through Debian's clang 22 and its
# wasm32 libc++ and WASI C library (scripts/setup-web-deps installs them).
#
# Debian's clang would otherwise add the host's /usr/include to the wasm search
# path (glibc headers then shadow WASI's). wasi-sysroot/ holds only links to the
# WASI headers and libraries, and to the header-only JSON library.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_C_COMPILER clang-22)
set(CMAKE_CXX_COMPILER clang++-22)
set(CMAKE_C_COMPILER_TARGET wasm32-wasip1)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasip1)
set(CMAKE_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/wasi-sysroot)

# No exceptions and no threads in this libc++; the module is a reactor the page
# drives (it calls _initialize, then the exported functions).
set(CMAKE_C_FLAGS_INIT "")
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mexec-model=reactor")

set(CMAKE_FIND_ROOT_PATH ${CMAKE_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

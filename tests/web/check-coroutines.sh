#!/bin/sh
# Compiles the routine header with Emscripten when it is installed; exit 77
# (skipped) otherwise.
command -v emcc >/dev/null 2>&1 || { echo "emcc not installed: skipped"; exit 77; }
NODE_PATH=/usr/share/nodejs emcc -std=c++20 -fsyntax-only -Werror -I"$1/src" "$1/tests/web/coroutine_compat.cpp"

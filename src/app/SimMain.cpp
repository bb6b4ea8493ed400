// The simulator as a program of its own, for the builds without the desktop
// program: the WebAssembly command module that a WASI host (node) runs plays
// the same seeded matches as `speed sim`.
#include <string>
#include <vector>

#include "app/Commands.h"

int main(int argc, char** argv) {
    return RunSimCommand({argv + 1, argv + argc});
}

#include <cstdio>

#include "app/Commands.h"

int RunSnapshotCommand(const std::vector<std::string>&) {
    std::fputs("speed: this way of running the game is not built yet\n", stderr);
    return 2;
}

#include <cstdio>

int main() {
    std::puts("Speed: the game window is not built yet; run `make test` for the engine and rules.");
    return 0;
}

// Compiled by the web tool chain only: the routine awaitables must build with
// the coroutine support of Emscripten's clang.
#include "engine/Routine.h"
#include "engine/Behaviour.h"
struct H : engine::Behaviour {
    ENGINE_CLONEABLE(H)
    engine::Routine R() {
        co_await engine::NextFrame();
        co_await engine::WaitForSeconds(1.0);
        co_await engine::WaitUntil([] { return true; });
        co_await engine::WaitForEndOfFrame();
        co_await R2();
    }
    engine::Routine R2() { co_return; }
};
int main() { H h; (void)h; }

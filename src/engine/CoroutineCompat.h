#pragma once

// g++ ships <coroutine>; the clang 14 of Emscripten still keeps the coroutine
// support library under std::experimental.
#if __has_include(<coroutine>) && !defined(__clang__)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<coroutine>) && defined(__clang__) && __clang_major__ >= 15
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
// clang 14 warns at every co_await that the experimental traits will go away;
// they are exactly what this branch is for.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif

#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/CoroutineCompat.h"

namespace engine {

class Behaviour;
class World;

// What a suspended routine waits for. The scheduler tests it once per frame
// (end-of-frame waits are tested after the frame is drawn).
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Until, Routine, EndOfFrame };
    RoutineWait() = default;
    explicit RoutineWait(Kind k) : kind(k) {}

    Kind kind = Kind::NextFrame;
    double until = 0.0;          // Seconds: scaled game time at which it ends
    std::function<bool()> done;  // Until: true ends the wait
    std::uint64_t routine = 0;   // Routine: the id waited for
    std::uint64_t frame = 0;     // the frame in which the wait began
};

// A resumable routine: a C++20 coroutine that the engine resumes after each
// wait. Move-only; start it on a behaviour with StartRoutine, which owns it.
class [[nodiscard("a routine runs only when started: behaviour.StartRoutine(std::move(routine))")]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine && other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        Reset();
    }

    // Awaiting a routine inside another starts it on the same behaviour and
    // waits until it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await()&&;

    coro::coroutine_handle<promise_type> Release() {
        return std::exchange(m_handle, {});
    }

private:
    explicit Routine(coro::coroutine_handle<promise_type> h) : m_handle(h) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    coro::coroutine_handle<promise_type> m_handle;
};

// Names a started routine; does not own it. Stale handles are harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Waits on the routine that is being started by the scheduler; the awaiters
// store their wait in the promise of the suspended routine.
void SetWait(coro::coroutine_handle<Routine::promise_type> h, RoutineWait wait);
double CurrentTime();
bool IsRoutineRunning(std::uint64_t id);
RoutineHandle StartChildRoutine(coro::coroutine_handle<Routine::promise_type> parent, Routine child);

template <typename Promise>
coro::coroutine_handle<Routine::promise_type> AsRoutine(coro::coroutine_handle<Promise> h) {
    static_assert(std::is_same_v<Promise, Routine::promise_type>,
                  "engine waits can only be awaited inside an engine::Routine");
    return h;
}
}  // namespace detail

// co_await NextFrame(): resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(coro::coroutine_handle<P> h) const {
        detail::SetWait(detail::AsRoutine(h), RoutineWait(RoutineWait::Kind::NextFrame));
    }
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds(s): resume in the first frame whose scaled game time
// reaches now + s (never the frame in which the wait began).
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(coro::coroutine_handle<P> h) const {
        RoutineWait w{RoutineWait::Kind::Seconds};
        w.until = detail::CurrentTime() + seconds;
        detail::SetWait(detail::AsRoutine(h), std::move(w));
    }
    void await_resume() const noexcept {}
};

namespace detail {
// g++ 12 destroys a closure that is built inside a co_await expression twice
// (seen as a double free with a captured std::string or shared_ptr). Closures
// that own nothing ([this], [&], pointers, plain numbers) are unharmed, and a
// named predicate is copied rather than built in place.
template <typename F>
constexpr void CheckPredicateSurvivesCoAwait() {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "a wait predicate built inside co_await must capture only pointers, references or plain "
                  "values ([this], [&], [ptr]); name it first if it must own something");
}
}  // namespace detail

// co_await WaitUntil(pred): tested from the next frame on, once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    template <typename F>
    requires std::is_invocable_r_v<bool, F&>
    explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) { detail::CheckPredicateSurvivesCoAwait<F>(); }
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(coro::coroutine_handle<P> h) {
        RoutineWait w{RoutineWait::Kind::Until};
        w.done = std::move(predicate);
        detail::SetWait(detail::AsRoutine(h), std::move(w));
    }
    void await_resume() const noexcept {}
};

// co_await WaitWhile(pred): the opposite of WaitUntil.
struct WaitWhile {
    std::function<bool()> predicate;
    template <typename F>
    requires std::is_invocable_r_v<bool, F&>
    explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) { detail::CheckPredicateSurvivesCoAwait<F>(); }
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(coro::coroutine_handle<P> h) {
        RoutineWait w{RoutineWait::Kind::Until};
        w.done = [keepWaiting = std::move(predicate)] { return !keepWaiting(); };
        detail::SetWait(detail::AsRoutine(h), std::move(w));
    }
    void await_resume() const noexcept {}
};

// A wait object with its own test: keepWaiting() is asked once per frame,
// from the next frame on; false ends the wait.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool keepWaiting() = 0;
};

// co_await a CustomWait-derived object (held by value for the wait's life).
template <typename T>
requires std::is_base_of_v<CustomWait, T>
struct CustomWaitAwaiter {
    T wait;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(coro::coroutine_handle<P> h) {
        RoutineWait w{RoutineWait::Kind::Until};
        w.done = [this] { return !wait.keepWaiting(); };
        detail::SetWait(detail::AsRoutine(h), std::move(w));
    }
    void await_resume() const noexcept {}
};

template <typename T>
requires std::is_base_of_v<CustomWait, T> CustomWaitAwaiter<T>
operator co_await(T wait) {
    return CustomWaitAwaiter<T>{std::move(wait)};
}

// co_await WaitForEndOfFrame(): resume after this frame has been drawn.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(coro::coroutine_handle<P> h) const {
        detail::SetWait(detail::AsRoutine(h), RoutineWait(RoutineWait::Kind::EndOfFrame));
    }
    void await_resume() const noexcept {}
};

// co_await handle: resume when that routine has ended (at once if it has).
struct RoutineAwaiter {
    RoutineHandle handle;
    bool await_ready() const noexcept { return !detail::IsRoutineRunning(handle.id); }
    template <typename P>
    void await_suspend(coro::coroutine_handle<P> h) const {
        RoutineWait w{RoutineWait::Kind::Routine};
        w.routine = handle.id;
        detail::SetWait(detail::AsRoutine(h), std::move(w));
    }
    void await_resume() const noexcept {}
};

inline RoutineAwaiter operator co_await(RoutineHandle handle) {
    return RoutineAwaiter{handle};
}

struct Routine::ChildAwaiter {
    Routine child;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    bool await_suspend(coro::coroutine_handle<P> h) {
        auto parent = detail::AsRoutine(h);
        started = detail::StartChildRoutine(parent, std::move(child));
        if (!detail::IsRoutineRunning(started.id)) return false;  // ended at once: go on
        RoutineWait w{RoutineWait::Kind::Routine};
        w.routine = started.id;
        detail::SetWait(parent, std::move(w));
        return true;
    }
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), {}};
}

}  // namespace engine

#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine is waiting for; the scheduler decides when to resume it.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::None;
    double until = 0;      // seconds to wait, made absolute by the scheduler when it arms the wait
    bool armed = false;
    long long suspendFrame = 0;
    std::function<bool()> predicate;

    static RoutineWait Of(Kind kind, double seconds = 0) {
        RoutineWait w;
        w.kind = kind;
        w.until = seconds;
        return w;
    }
};

// A coroutine owned by a component. Started with Component::StartRoutine; it runs at once up to its
// first wait, then resumes in the frame loop after the components' updates.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   // routine this one awaits
        std::coroutine_handle<promise_type> parent;  // routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await OtherRoutine()` runs the other routine to its end before going on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle awaiting) noexcept {
        awaiting.promise().child = handle_;
        awaiting.promise().wait = RoutineWait::Of(RoutineWait::Kind::Child);
        handle_.promise().parent = awaiting;
        handle_ = {};  // the parent now owns the child
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits counted in game time stop while the time scale is 0; real-time waits do not.
// The absolute deadline is filled in by the scheduler when the routine suspends.
inline detail::WaitAwaiter WaitSeconds(double seconds) { return {RoutineWait::Of(RoutineWait::Kind::GameSeconds, seconds)}; }
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {RoutineWait::Of(RoutineWait::Kind::RealSeconds, seconds)};
}
inline detail::WaitAwaiter NextFrame() { return {RoutineWait::Of(RoutineWait::Kind::NextFrame)}; }
inline detail::WaitAwaiter EndOfFrame() { return {RoutineWait::Of(RoutineWait::Kind::EndOfFrame)}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait w = RoutineWait::Of(RoutineWait::Kind::Until);
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

}  // namespace engine

#pragma once
// Routines: step-wise behaviour written as C++20 coroutines. A behaviour starts one with
// StartRoutine(MyRoutine()); the body runs at once up to its first co_await, and the engine
// resumes it when the wait is over. Routines stop when their behaviour's object is
// deactivated or destroyed; the coroutine frame is then destroyed without resuming, so code
// after a co_await never runs on a dead behaviour.
//
//   Routine Blink() {
//       WaitForSeconds pause{0.5f};          // a wait object can be awaited many times
//       while (true) { Toggle(); co_await pause; }
//   }

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, PhysicsStep, Until, While };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;          // game or real time, for the timed waits
    uint64_t afterTick = 0;    // frame or physics step counter at suspension
    const std::function<bool()>* condition = nullptr;  // lives in the suspended awaiter
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

// Records the wait in the routine's promise; the scheduler decides when to resume.
void SuspendRoutine(Routine::Handle handle, RoutineWait wait);

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitForPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Game time, slowed and sped up by the time scale. The clock starts at each co_await.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame (after the current one) on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame (after the current one) on which the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct RoutineHandle {
    uint64_t id = 0;
    bool IsNull() const { return id == 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace engine

#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace pf {

// A timed sequence: a coroutine that waits in game time between its steps.
//
//   Task Door::Open() {
//       play(creak);
//       co_await wait(0.5f);   // follows the time scale; 0 freezes it
//       setActive(false);
//   }
//
// Started with Component::startCoroutine, which runs it at once up to its first wait.
// It ends early when its owner is removed or its scene unloads.
class Task {
public:
    struct promise_type {
        double wakeAt = 0;         // game time (or unscaled time) at which to resume
        bool unscaled = false;     // wake on the unscaled clock
        long long wakeFrame = -1;  // resume on this frame or later (next-frame waits)
        std::exception_ptr error;
        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : m_h(h) {}
    Task(Task&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            reset();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    Handle release() { return std::exchange(m_h, {}); }
    bool valid() const { return static_cast<bool>(m_h); }

private:
    void reset() {
        if (m_h) m_h.destroy();
        m_h = {};
    }
    Handle m_h;
};

struct WaitAwaiter {
    float seconds;
    bool unscaled;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Wait this many seconds of game time (scaled by the time scale).
inline WaitAwaiter wait(float seconds) { return {seconds, false}; }
// Wait this many real seconds, whatever the time scale.
inline WaitAwaiter waitRealtime(float seconds) { return {seconds, true}; }
// Resume on the next frame.
inline NextFrameAwaiter nextFrame() { return {}; }

}  // namespace pf

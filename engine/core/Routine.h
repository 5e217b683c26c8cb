#pragma once
// Routines: C++20 coroutines that the scene steps once a frame.
//
//   Routine FadeRoutine() {
//       co_await WaitSeconds{0.5f};          // scaled time: stops while time is stopped
//       co_await NextFrame{};
//       co_await WaitUntil{[this] { return _ready; }};
//       co_await OtherRoutine();             // runs a child routine to its end
//   }
//   RoutineHandle h = StartRoutine(FadeRoutine());
//
// A routine belongs to the component that started it: it dies with that
// component and stops when its object is deactivated. A routine only waits
// by co_await-ing the awaitables below (or another Routine / RoutineHandle).
//
// One rule for g++ 12, which mishandles temporaries inside a co_await: a
// lambda that captures something owning (a shared_ptr, a Ref, a string, a
// container) must not be written inside the co_await. Make the wait first:
//   WaitUntil landed{[piece = Ref<GoldPiece>(p)] { return !piece || piece->Landed(); }};
//   co_await landed;
// Capturing `this`, plain pointers and numbers inside the co_await is fine.
// Likewise, owning arguments of an awaited child routine come from named locals.
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace lex {

struct RoutineRunner;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineRunner* runner = nullptr;
        Handle continuation;  // the routine that awaits this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a child, at once, and resumes the parent when it ends.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle _handle;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, RealSeconds, Until, While, Other };
    Kind kind = Kind::None;
    long frame = 0;          // frame it suspended in
    double until = 0.0;      // Seconds / RealSeconds
    std::function<bool()> predicate;
    std::weak_ptr<RoutineRunner> other;
};

// A running routine, as returned by StartRoutine. Empty handles are harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRunner> runner) : _runner(std::move(runner)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Reset() { _runner.reset(); }
    std::weak_ptr<RoutineRunner> Runner() const { return _runner; }

    // co_await handle: wait until that routine has ended or been stopped.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineRunner> _runner;
};

namespace detail {
void Suspend(Routine::Handle handle, RoutineWait wait);
}

// Waits t seconds of scaled game time (never ends while the time scale is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits t seconds of real time, whatever the time scale.
struct WaitSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// g++ 12 destroys the temporaries of a co_await expression twice (and may
// copy the awaitable first). So the predicate waits own nothing themselves:
// the predicate is parked with the scheduler when the wait is made and handed
// to the routine when it suspends; the awaitable keeps only a number.
namespace detail {
int ParkPredicate(std::function<bool()> predicate);
std::function<bool()> TakePredicate(int ticket);
}  // namespace detail

// Resumes in the first routine phase (this frame's at the earliest) in which the predicate holds.
struct WaitUntil {
    template <class F>
    WaitUntil(F&& predicate) : ticket(detail::ParkPredicate(std::function<bool()>(std::forward<F>(predicate)))) {}
    int ticket;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase in which the predicate no longer holds.
struct WaitWhile {
    template <class F>
    WaitWhile(F&& predicate) : ticket(detail::ParkPredicate(std::function<bool()>(std::forward<F>(predicate)))) {}
    int ticket;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace lex

/*
 * Runs coroutines as chains: each RoutineRunner holds a top routine, the innermost routine to
 * resume next, and what it waits for. Start runs a routine at once up to its first wait; Step then
 * resumes those whose wait is over. An awaitable's await_suspend stores the wait in the runner
 * through detail::Suspend, and Ready reads it back. A child hands control to its parent as it
 * ends. Stopping only sets a flag; frames are destroyed when a runner is let go, normally in
 * Sweep.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

namespace lex {

// --- Routine ---

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    // Cleared as it goes: g++ 12 may run this twice on a co_await temporary.
    if (_handle) std::exchange(_handle, {}).destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    RoutineRunner* runner = parent.promise().runner;
    _handle.promise().runner = runner;
    _handle.promise().continuation = parent;
    // Resume must wake the innermost routine, not the parent that waits for it. Returning the
    // child's handle then starts it straight away.
    if (runner) runner->current = _handle;
    return _handle;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    RoutineRunner* runner = promise.runner;
    // A finished child continues its parent within the same Resume. Once the runner is stopped the
    // parent stays suspended, and the no-op handle gives control back to Resume.
    if (promise.continuation && runner && !runner->stopped) {
        runner->current = promise.continuation;
        return promise.continuation;
    }
    // The top routine has no continuation, so its end is the end of the whole chain.
    if (runner && !promise.continuation) runner->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Game logic throws nothing; a routine that does is ended with a log line.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine failed and was stopped: {}", e.what());
    } catch (...) {
        Log::Error("A routine failed and was stopped");
    }
    // The final suspend still comes after this, and the flag keeps it from resuming the parent: a
    // throw in a child ends the whole chain.
    if (runner) runner->stopped = true;
}

// --- waits ---

namespace detail {

namespace {
std::unordered_map<int, std::function<bool()>>& ParkedPredicates() {
    static std::unordered_map<int, std::function<bool()>> parked;
    return parked;
}
}  // namespace

int ParkPredicate(std::function<bool()> predicate) {
    static int next = 1;
    const int ticket = next++;
    ParkedPredicates().emplace(ticket, std::move(predicate));
    return ticket;
}

std::function<bool()> TakePredicate(int ticket) {
    auto& parked = ParkedPredicates();
    auto it = parked.find(ticket);
    if (it == parked.end()) return {};
    // Moved out and erased, so a ticket works once; an unknown one gives an empty predicate, which
    // Ready treats as already met.
    std::function<bool()> predicate = std::move(it->second);
    parked.erase(it);
    return predicate;
}

void Suspend(Routine::Handle handle, RoutineWait wait) {
    RoutineRunner* runner = handle.promise().runner;
    if (!runner) return;
    wait.frame = Clock::Current().FrameCount();
    runner->wait = std::move(wait);
    runner->current = handle;
}
}  // namespace detail

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Seconds;
    wait.until = Clock::Current().Now() + seconds;
    detail::Suspend(h, std::move(wait));
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::RealSeconds;
    wait.until = Clock::Current().UnscaledNow() + seconds;
    detail::Suspend(h, std::move(wait));
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Frame;
    detail::Suspend(h, std::move(wait));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.predicate = detail::TakePredicate(ticket);
    detail::Suspend(h, std::move(wait));
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::While;
    wait.predicate = detail::TakePredicate(ticket);
    detail::Suspend(h, std::move(wait));
}

bool RoutineHandle::IsRunning() const {
    auto runner = _runner.lock();
    return runner && !runner->finished && !runner->stopped;
}

void RoutineHandle::await_suspend(Routine::Handle waiting) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Other;
    wait.other = _runner;
    detail::Suspend(waiting, std::move(wait));
}

// --- scheduler ---

RoutineRunner::~RoutineRunner() {
    // A child awaited as a temporary lives in its parent's frame, so destroying the top frame
    // takes it along.
    if (top) top.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& runner : _runners) runner->stopped = true;
    _runners.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto runner = std::make_shared<RoutineRunner>();
    runner->owner = owner;
    runner->top = routine.Release();
    runner->top.promise().runner = runner.get();
    runner->current = runner->top;
    _runners.push_back(runner);
    // Listed before it runs, so that StopAllOf called from the routine's own body finds it. A
    // routine that never waits has already finished when its handle is returned.
    Resume(*runner);
    return RoutineHandle(runner);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    // Only a mark: a routine that stops itself runs on to its next suspension.
    if (auto runner = handle.Runner().lock()) runner->stopped = true;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& runner : _runners) {
        if (runner->owner == owner) runner->stopped = true;
    }
    Sweep();
}

bool RoutineScheduler::Ready(const RoutineRunner& runner) {
    const Clock& clock = Clock::Current();
    const RoutineWait& wait = runner.wait;
    switch (wait.kind) {
        case RoutineWait::Kind::None: return true;
        // Strictly later: a wait begun in frame 10 is not over until frame 11, even if another
        // pass runs in frame 10.
        case RoutineWait::Kind::Frame: return clock.FrameCount() > wait.frame;
        case RoutineWait::Kind::Seconds: return clock.Now() >= wait.until;
        case RoutineWait::Kind::RealSeconds: return clock.UnscaledNow() >= wait.until;
        case RoutineWait::Kind::Until: return !wait.predicate || wait.predicate();
        case RoutineWait::Kind::While: return !wait.predicate || !wait.predicate();
        case RoutineWait::Kind::Other: {
            auto other = wait.other.lock();
            return !other || other->finished || other->stopped;
        }
    }
    return true;
}

void RoutineScheduler::Resume(RoutineRunner& runner) {
    // Cleared before resuming, since the routine writes its next wait during resume() and clearing
    // afterwards would lose it.
    runner.wait = {};
    // Keeps Sweep from destroying a frame whose code is still executing, as when a routine stops
    // all routines of its own owner.
    runner.running = true;
    runner.current.resume();
    runner.running = false;
}

void RoutineScheduler::Step() {
    // Routines started during this pass wait for the next one: only the ones
    // present now are visited, each once.
    const std::size_t count = _runners.size();
    _stepping = true;
    for (std::size_t i = 0; i < count && i < _runners.size(); ++i) {
        // A copy, not a reference: a routine may start others, and that push_back can move the
        // list's storage.
        std::shared_ptr<RoutineRunner> runner = _runners[i];
        if (runner->finished || runner->stopped || runner->running) continue;
        if (Ready(*runner)) Resume(*runner);
    }
    _stepping = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (_stepping) return;  // the pass walks the list by index; it sweeps when done
    _runners.erase(std::remove_if(_runners.begin(), _runners.end(),
                                  [](const std::shared_ptr<RoutineRunner>& r) {
                                      return (r->finished || r->stopped) && !r->running;
                                  }),
                   _runners.end());
}

int RoutineScheduler::Count() const {
    // Ended runners can stay listed until the next sweep, so the list's size could be too high.
    return static_cast<int>(std::count_if(_runners.begin(), _runners.end(), [](const auto& r) {
        return !r->finished && !r->stopped;
    }));
}

}  // namespace lex

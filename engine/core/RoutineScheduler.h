#pragma once
// Keeps a scene's running routines and steps them in the frame's routine
// phase, in the order they were started.
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace lex {

class Component;

struct RoutineRunner {
    Routine::Handle top;      // the routine that was started
    Routine::Handle current;  // the innermost routine, the one that waits
    Component* owner = nullptr;
    RoutineWait wait;
    bool finished = false;
    bool stopped = false;
    bool running = false;

    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    // Stops every routine of owner and frees those not running this instant.
    void StopAllOf(const Component* owner);
    // The frame's routine phase.
    void Step();
    int Count() const;

private:
    static bool Ready(const RoutineRunner& runner);
    static void Resume(RoutineRunner& runner);
    void Sweep();

    std::vector<std::shared_ptr<RoutineRunner>> _runners;
    bool _stepping = false;
};

}  // namespace lex

/*
 * Runs a state machine over named states. Each Advance first takes the transitions whose
 * conditions hold, then moves the state's time on, calls its apply function and fires the events
 * that fall within the step. Conditions read the parameter maps, where a name not yet set reads as
 * false or 0.
 */
#include "engine/core/Animator.h"

#include "engine/core/Log.h"

#include <cmath>

namespace lex {

void Animator::AddState(State state) {
    const bool first = _states.empty();
    _states.push_back(std::move(state));
    // The first state added starts at once, so its apply already runs inside AddState.
    if (first) Play(_states.front().name);
}

void Animator::AddTransition(Transition transition) { _transitions.push_back(std::move(transition)); }

void Animator::AddEvent(const std::string& state, float at, std::function<void()> callback) {
    _events.push_back({state, at, std::move(callback)});
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = _ints.find(name);
    return it != _ints.end() ? it->second : 0;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = _triggers.find(name);
    return it != _triggers.end() && it->second;
}

const Animator::State* Animator::Find(const std::string& name) const {
    for (const State& s : _states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void Animator::Play(const std::string& state) {
    if (!Find(state)) {
        Log::Warning("Animator on '{}' has no state '{}'", gameObject().Name(), state);
        return;
    }
    _current = state;
    _time = 0.0f;
    ApplyCurrent();
}

bool Animator::StateEnded() const {
    const State* s = Find(_current);
    // A looping state never ends, while a non-looping one of length 0 has ended as soon as it
    // starts.
    return s && !s->loop && _time >= s->length;
}

std::function<bool(Animator&)> Animator::Trigger(const std::string& name) {
    return [name](Animator& a) {
        if (!a.IsTriggerSet(name)) return false;
        a.ResetTrigger(name);
        return true;
    };
}

std::function<bool(Animator&)> Animator::BoolIs(const std::string& name, bool value) {
    return [name, value](Animator& a) { return a.GetBool(name) == value; };
}

std::function<bool(Animator&)> Animator::IntIs(const std::string& name, int value) {
    return [name, value](Animator& a) { return a.GetInteger(name) == value; };
}

void Animator::ApplyCurrent() {
    const State* s = Find(_current);
    if (!s || !s->apply) return;
    float normalized = 1.0f;
    if (s->length > 0.0f) {
        // At 5 seconds into a state of length 2, a loop gives 1 / 2 = 0.5 and a single play holds
        // at 1.
        normalized = s->loop ? std::fmod(_time, s->length) / s->length : std::min(_time / s->length, 1.0f);
    }
    s->apply(normalized, _time);
}

bool Animator::TryTransitions() {
    for (const Transition& t : _transitions) {
        if (!t.from.empty() && t.from != _current) continue;
        // Without this, a from-any transition whose condition stays true would restart its own
        // target on each pass.
        if (t.from.empty() && t.to == _current) continue;
        // Checked before the condition, because a Trigger condition clears its trigger when it
        // answers true; asked too early, the trigger would be used up with no transition taken.
        if (t.waitForEnd && !StateEnded()) continue;
        const bool ready = t.condition ? t.condition(*this) : StateEnded();
        if (!ready) continue;
        Play(t.to);
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (_states.empty()) return;
    // A chain of instant transitions settles within one frame, but never loops forever.
    for (int i = 0; i < 8 && TryTransitions(); ++i) {
    }
    const float before = _time;
    _time += dt * speed;
    ApplyCurrent();
    for (const Event& e : _events) {
        // The window includes its start but not its end, so neighbouring steps cannot both fire an
        // event: with steps of 0.5, one at 0.5 fires in the second step.
        if (e.state == _current && e.at >= before && e.at < _time && e.callback) e.callback();
    }
}

}  // namespace lex

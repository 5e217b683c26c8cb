#pragma once
// Procedural animation driven by named parameters. Game code writes each
// state as a function of time (move a lid, swing a door, pulse a glow), and
// the animator picks the state from its bool, int and trigger parameters
// through transitions, the way a designer's state machine would.
//
//   auto& anim = chest.AddComponent<Animator>();
//   anim.AddState({"Closed", 0.0f, true, nullptr});
//   anim.AddState({"Open", 0.6f, false, [lid](float t, float) { lid->SetLocalEulerAngles({-110 * t, 0, 0}); }});
//   anim.AddTransition({"Closed", "Open", Animator::Trigger("Open")});
//   anim.SetTrigger("Open");
#include "engine/core/Clock.h"
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lex {

class Animator : public Component {
public:
    struct State {
        std::string name;
        float length = 0.0f;  // seconds; 0 means it holds its pose
        bool loop = false;
        // Called every frame the state plays: normalized time 0..1 (wraps when looping) and seconds in the state.
        std::function<void(float normalized, float seconds)> apply;
    };
    struct Transition {
        std::string from;  // "" from any state (except the target itself)
        std::string to;
        std::function<bool(Animator&)> condition;  // null: when the state has played to its end
        bool waitForEnd = false;                   // also require the source state to have ended
    };

    void AddState(State state);
    void AddTransition(Transition transition);
    // Calls back when a state's playing time crosses `at` seconds (sounds, effects).
    void AddEvent(const std::string& state, float at, std::function<void()> callback);

    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { _ints[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name) { _triggers[name] = true; }
    void ResetTrigger(const std::string& name) { _triggers[name] = false; }
    bool IsTriggerSet(const std::string& name) const;

    // Jumps to a state at once, from its start.
    void Play(const std::string& state);
    const std::string& CurrentState() const { return _current; }
    float StateTime() const { return _time; }
    bool StateEnded() const;
    float speed = 1.0f;

    // Conditions for transitions.
    static std::function<bool(Animator&)> Trigger(const std::string& name);  // consumes the trigger
    static std::function<bool(Animator&)> BoolIs(const std::string& name, bool value);
    static std::function<bool(Animator&)> IntIs(const std::string& name, int value);

    // Advances by dt (Update does this with the frame's time).
    void Advance(float dt);

protected:
    void Update() override { Advance(Time::DeltaTime()); }

private:
    struct Event {
        std::string state;
        float at;
        std::function<void()> callback;
    };
    const State* Find(const std::string& name) const;
    void ApplyCurrent();
    bool TryTransitions();

    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::vector<Event> _events;
    std::map<std::string, bool> _bools;
    std::map<std::string, int> _ints;
    std::map<std::string, bool> _triggers;
    std::string _current;
    float _time = 0.0f;
};

}  // namespace lex

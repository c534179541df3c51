/*
 * Runs a state machine of animation clips from scene data that refers to states and parameters by
 * name. SetController turns the names into indices, so that stepping compares numbers, and Rebind
 * then enters the initial state. From there Advance moves the time on, hands the stretch it
 * covered to FireEvents and lets TakeTransition switch states through Enter. Parameter setters
 * only store a value, which counts the next time transitions are tried. Current, Length and
 * NormalizedTime index the state list unchecked, so callers first make sure that _state is not -1.
 */
#include "platform/engine/Animator.h"

#include "platform/engine/Debug.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// With duplicate names the first state wins.
int StateIndex(const AnimatorController& controller, std::string_view name) {
    const auto& states = controller.states;
    auto it = std::find_if(states.begin(), states.end(), [name](const AnimatorState& s) { return s.name == name; });
    return it == states.end() ? -1 : static_cast<int>(it - states.begin());
}

// Holds relies on this check: it reads the value field that fits the mode without looking at
// whether the parameter's type allows it.
bool Tests(Mode mode, Type type) {
    switch (mode) {
    case Mode::If:
    case Mode::IfNot: return type == Type::Bool || type == Type::Trigger;
    case Mode::Greater:
    case Mode::Less: return type == Type::Int || type == Type::Float;
    case Mode::Equals:
    case Mode::NotEqual: return type == Type::Int;
    }
    return false;
}

} // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // Parameters are filled before the transitions because Resolve looks them up and stores their
    // positions; the list must not be reordered afterwards. A trigger's default value does not
    // last, as Rebind clears it below.
    _parameters.clear();
    _transitions.clear();
    _initialState = -1;
    if (_controller) {
        for (const auto& p : _controller->parameters)
            _parameters.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
        for (const auto& t : _controller->transitions) {
            Transition resolved;
            if (Resolve(t, resolved)) _transitions.push_back(std::move(resolved));
        }
        // Stable, so each group keeps its order: A to B, any to C, A to D becomes any to C, A to
        // B, A to D.
        std::stable_partition(_transitions.begin(), _transitions.end(), [](const Transition& t) { return t.from < 0; });
        if (_controller->defaultState.empty()) {
            if (!_controller->states.empty()) _initialState = 0;
        } else if ((_initialState = StateIndex(*_controller, _controller->defaultState)) < 0) {
            Debug::LogError("Animator on '" + Name() + "': no state '" + _controller->defaultState + "' to start in");
        }
    }
    // Runs without a controller too, so that _state drops to -1 instead of indexing the states of
    // the old one.
    Rebind();
}

// On failure `resolved` may be half filled; the caller drops it.
bool Animator::Resolve(const AnimatorStateTransition& transition, Transition& resolved) const {
    auto reject = [this, &transition](const std::string& why) {
        Debug::LogError("Animator on '" + Name() + "': transition '" + transition.from + "' -> '" + transition.to +
                        "' left out: " + why);
        return false;
    };
    resolved.from = transition.from.empty() ? -1 : StateIndex(*_controller, transition.from);
    const int to = StateIndex(*_controller, transition.to);
    // Here -1 can mean either an empty name or an unknown one. Without this test a transition from
    // an unknown state would be kept as one from any state.
    if (!transition.from.empty() && resolved.from < 0) return reject("no state '" + transition.from + "'");
    if (to < 0) return reject("no state '" + transition.to + "'");
    resolved.to = static_cast<std::size_t>(to);
    resolved.hasExitTime = transition.hasExitTime;
    resolved.exitTime = transition.exitTime;
    for (const auto& c : transition.conditions) {
        auto it = std::find_if(_parameters.begin(), _parameters.end(),
                               [&c](const Parameter& p) { return p.name == c.parameter; });
        if (it == _parameters.end()) return reject("no parameter '" + c.parameter + "'");
        if (!Tests(c.mode, it->type)) return reject("parameter '" + c.parameter + "' cannot be tested so");
        resolved.conditions.push_back({c.mode, static_cast<std::size_t>(it - _parameters.begin()), c.threshold});
    }
    return true;
}

void Animator::SetSpeed(float speed) { _speed = std::max(speed, 0.0f); }

// The type is part of the key: SetBool does not reach a trigger, although both keep their value in
// boolValue.
const Animator::Parameter* Animator::Find(std::string_view name, Type type) const {
    for (const auto& p : _parameters)
        if (p.name == name && p.type == type) return &p;
    Debug::LogWarning("Animator on '" + Name() + "': parameter '" + std::string(name) + "' does not exist");
    return nullptr;
}

// The cast is allowed because this overload runs on a non-const animator.
Animator::Parameter* Animator::Find(std::string_view name, Type type) {
    return const_cast<Parameter*>(std::as_const(*this).Find(name, type));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Find(name, Type::Bool)) p->boolValue = value;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = Find(name, Type::Bool);
    return p && p->boolValue;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Find(name, Type::Int)) p->intValue = value;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = Find(name, Type::Int);
    return p ? p->intValue : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Find(name, Type::Float)) p->floatValue = value;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* p = Find(name, Type::Float);
    return p ? p->floatValue : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Find(name, Type::Trigger)) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Find(name, Type::Trigger)) p->boolValue = false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex != 0 || _state < 0) return {};
    return {Current().name, static_cast<float>(NormalizedTime()), static_cast<float>(Length())};
}

void Animator::Rebind() {
    for (auto& p : _parameters)
        if (p.type == Type::Trigger) p.boolValue = false;
    Enter(_initialState);
}

void Animator::OnEnable() {
    AnimatedBehaviour::OnEnable();
    Rebind();
}

// Transitions are tried even when the step is zero, so a paused animator still reacts to
// parameters.
void Animator::Advance(float deltaTime) {
    if (_state < 0) return;
    const double step = static_cast<double>(deltaTime) * _speed;
    if (step > 0) {
        const double from = _time;
        _time += step;
        const auto& clip = Current().motion;
        // The flag is cleared before the call, so a state entered while the events fire keeps its
        // own flag set. A false result ends the step with no transition tried.
        if (clip && !FireEvents(*clip, from, _time, std::exchange(_entered, false), clip->IsLooping())) return;
    }
    TakeTransition();
}

const AnimatorState& Animator::Current() const { return _controller->states[static_cast<std::size_t>(_state)]; }

double Animator::Length() const {
    const auto& clip = Current().motion;
    return clip ? clip->Length() : 1.0;
}

// Not wrapped for looping clips: 3 seconds into a 2 second clip gives 1.5.
double Animator::NormalizedTime() const {
    const double length = Length();
    return length > 0 ? _time / length : 1.0;  // a clip of no length is over at once
}

bool Animator::Holds(const Condition& c) const {
    const Parameter& p = _parameters[c.parameter];
    // A double holds any int or float exactly, so large integers are not rounded before the
    // comparison.
    const double value = p.type == Type::Float ? p.floatValue : p.intValue;
    switch (c.mode) {
    case Mode::If: return p.boolValue;
    case Mode::IfNot: return !p.boolValue;
    case Mode::Greater: return value > c.threshold;
    case Mode::Less: return value < c.threshold;
    // The cast drops the fraction: with a threshold of 2.7, Equals holds for 2, while Greater
    // needs at least 3.
    case Mode::Equals: return p.intValue == static_cast<int>(c.threshold);
    case Mode::NotEqual: return p.intValue != static_cast<int>(c.threshold);
    }
    return false;
}

void Animator::TakeTransition() {
    for (const Transition& t : _transitions) {
        if (t.from >= 0 && t.from != _state) continue;
        // A time short of the exit time by no more than the slack counts as reached.
        if (t.hasExitTime && NormalizedTime() + Detail::TimeSlack < t.exitTime) continue;
        // With no conditions this is true, so such a transition waits for its exit time alone, or
        // is taken at once without one.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [this](const Condition& c) { return Holds(c); }))
            continue;
        // Triggers are cleared only after every condition has held; a transition that fails leaves
        // them set for later ones.
        for (const Condition& c : t.conditions)
            if (_parameters[c.parameter].type == Type::Trigger) _parameters[c.parameter].boolValue = false;
        // Time past the exit is not carried over: leaving a state at 1.2 seconds with an exit at 1
        // starts the next one at 0, not 0.2.
        Enter(static_cast<int>(t.to));
        // Stopping here keeps it to one transition a step; going on would test the rest against
        // the new state.
        return;
    }
}

// Entering the current state again restarts it. Events at time 0 wait for the next step that moves
// the time.
void Animator::Enter(int state) {
    _state = state;
    _time = 0;
    _entered = true;
}

} // namespace Engine

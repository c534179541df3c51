#pragma once

#include "platform/engine/AnimationClip.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If and IfNot test a bool or a trigger; Greater and Less an int or a float; Equals and NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// A state plays its clip; one without a clip is an empty state that lasts one second.
struct AnimatorState {
    std::string name;
    AnimationClipPtr motion;
};

// Taken, at once, when every condition holds and, with an exit time, once the state's normalized
// time has reached it. The triggers it tests are used up.
struct AnimatorStateTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

// The graph an animator runs, as scene data. The initial state is `defaultState`, or the first
// state when that is empty. Transitions are tried in order, those from any state first.
struct AnimatorController {
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
    std::string defaultState;
};

struct AnimatorStateInfo {
    std::string name;  // empty when the animator has no state
    float normalizedTime = 0;  // goes on past 1: a looping state's passes, or time spent after the clip ended
    float length = 0;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

// Runs an AnimatorController on one layer, on game time times Speed, stepped after the late updates.
// A step advances the current state, fires its clip's events, then takes at most one transition.
// Enabling the animator (or Rebind) starts over from the initial state with no trigger set;
// parameter values are kept.
class Animator : public Detail::AnimatedBehaviour {
public:
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    // Names are resolved here, once: a transition naming an unknown state or parameter, or testing
    // a parameter in a way its type does not allow, is logged and left out.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    float Speed() const { return _speed; }
    void SetSpeed(float speed);  // 0 pauses; negative speeds are taken as 0

    // A name the controller lacks, or of another type, is logged as a warning and ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // Stays set until a transition uses it up or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Only layer 0 exists; other layers read as no state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;

    void Rebind();

protected:
    void OnEnable() override;
    void Advance(float deltaTime) override;

private:
    struct Parameter {
        std::string name;
        AnimatorControllerParameterType type;
        float floatValue;
        int intValue;
        bool boolValue;  // bools and triggers
    };
    struct Condition {
        AnimatorConditionMode mode;
        std::size_t parameter;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        std::size_t to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
    };

    Parameter* Find(std::string_view name, AnimatorControllerParameterType type);
    const Parameter* Find(std::string_view name, AnimatorControllerParameterType type) const;
    bool Resolve(const AnimatorStateTransition& transition, Transition& resolved) const;
    bool Holds(const Condition& condition) const;
    const AnimatorState& Current() const;
    double Length() const;
    double NormalizedTime() const;
    void TakeTransition();
    void Enter(int state);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Parameter> _parameters;
    std::vector<Transition> _transitions;
    int _initialState = -1;
    int _state = -1;  // -1: no controller, or one without states
    double _time = 0;  // seconds in the current state
    bool _entered = false;  // the state has not been stepped yet: its events at time 0 are still due
    float _speed = 1;
};

} // namespace Engine

#pragma once

#include "platform/base/Enumerator.h"

#include <functional>
#include <memory>

namespace Engine {

class Behaviour;
namespace Detail { struct Routine; class World; }

// A handle on a running routine, from Behaviour::StartCoroutine. Yield it from another routine to
// wait until this one ends. An empty handle means the routine was not started.
class Coroutine final : public Base::YieldInstruction {
public:
    Coroutine() = default;
    bool IsRunning() const;
    explicit operator bool() const { return _routine != nullptr; }

private:
    friend class Behaviour;
    friend class Detail::World;
    explicit Coroutine(std::shared_ptr<Detail::Routine> routine) : _routine(std::move(routine)) {}
    std::shared_ptr<Detail::Routine> _routine;
};

// Wait objects hold no state of their own, so one made once may be yielded again and again
// (co_yield a std::shared_ptr to it). Every wait except WaitForEndOfFrame resumes at the earliest
// on the next frame, after the updates.

// Game time: scaled, stands still while the time scale is zero.
class WaitForSeconds final : public Base::YieldInstruction {
public:
    explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
    float Seconds() const { return _seconds; }

private:
    float _seconds;
};

// Real time: Time::RealtimeSinceStartup, whatever the time scale.
class WaitForSecondsRealtime final : public Base::YieldInstruction {
public:
    explicit WaitForSecondsRealtime(float seconds) : _seconds(seconds) {}
    float Seconds() const { return _seconds; }

private:
    float _seconds;
};

// The end of the current frame, after the late updates; when yielded from the end of a frame, the
// end of the next one.
class WaitForEndOfFrame final : public Base::YieldInstruction {};

// Checked once a frame after the updates.
class WaitUntil final : public Base::YieldInstruction {
public:
    explicit WaitUntil(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
    bool Holds() const { return _predicate(); }

private:
    std::function<bool()> _predicate;
};

class WaitWhile final : public Base::YieldInstruction {
public:
    explicit WaitWhile(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
    bool Holds() const { return _predicate(); }

private:
    std::function<bool()> _predicate;
};

} // namespace Engine

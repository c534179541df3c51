#pragma once

#include "platform/base/Enumerator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

// A component with an enabled flag, life-cycle hooks and routines. Derived classes override the
// hooks (calling the base first is harmless: the base hooks do nothing). In order:
//   Awake        once, when added to an object active in the hierarchy, else on its first activation;
//   OnEnable     each time it becomes enabled and active in the hierarchy (right after Awake first);
//   Start        once, before its first FixedUpdate or Update, when the next frame reaches them;
//   FixedUpdate  each fixed step (Time::FixedDeltaTime of game time), before the updates;
//   Update, LateUpdate  once a frame;
//   OnDisable    when it stops being enabled and active, and before OnDestroy;
//   OnDestroy    once, when destroyed, if Awake ran.
// An object marked by Destroy gets no further OnEnable, Start or updates. An exception escaping a
// hook is logged as an error and the frame goes on.
class Behaviour : public Component {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs the routine's first step at once. Only on an object active in the hierarchy: otherwise it
    // logs an error and returns an empty handle. Routines end when the object is deactivated or
    // destroyed (not when the behaviour is merely disabled).
    Coroutine StartCoroutine(Base::Enumerator routine);
    Coroutine StartCoroutine(Base::EnumeratorPtr routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}

private:
    friend class Detail::World;
    bool _enabled = true;
    bool _awake = false;
    bool _enableNotified = false;  // OnEnable ran and OnDisable is owed
    bool _started = false;
    std::size_t _slot = 0;  // in the world's list of behaviours
    std::vector<std::shared_ptr<Detail::Routine>> _routines;
};

} // namespace Engine

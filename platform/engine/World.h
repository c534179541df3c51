#pragma once

// The engine's state and the rules of the life cycle, shared by the engine's sources only.

#include "platform/base/Enumerator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Detail {

// Waits compare times with this slack, so that a wait of 0.1 s made from a float is over after six
// frames of 1/60 s.
inline constexpr double TimeSlack = 1e-5;

struct Routine {
    enum class Wait { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, While, OtherRoutine, Operation };

    Behaviour* owner = nullptr;
    std::vector<Base::EnumeratorPtr> stack;  // the running enumerator and the ones it waits on
    Wait wait = Wait::NextFrame;
    int frame = 0;          // the frame it yielded in; EndOfFrame: the frame whose end it waits for
    double until = 0;
    std::shared_ptr<Base::YieldInstruction> instruction;
    bool running = false;
    bool stopped = false;
};

struct Clock {
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double fixedTime = 0;
    double delta = 0;
    double unscaledDelta = 0;
    double smoothDelta = 0;
    double fixedDelta = 0.02;
    double maximumDelta = 0;  // game time one frame's fixed steps may cover; 0: no cap
    double droppedFixedTime = 0;
    double timeScale = 1;
    int frameCount = 0;
    bool inFixedStep = false;
};

class World {
public:
    static World& Instance();

    Clock clock;
    bool inFrame = false;

    // Objects
    GameObject* Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    void Attach(GameObject& object, std::unique_ptr<Component> component);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    void SetParent(Transform& transform, Transform* parent);
    void SetSiblingIndex(Transform& transform, std::size_t index);
    std::size_t SiblingIndex(const Transform& transform) const;
    GameObject* Find(std::string_view nameOrPath) const;
    void Destroy(Object& object, float delay);
    void DestroyImmediate(Object& object);
    void DontDestroyOnLoad(Object& object);
    void NotifyPause(bool paused);

    // Scenes and prefabs: hooks of what a builder adds run when the outermost build ends.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    int ActiveScene() const { return _activeScene; }
    void ReplaceScene();  // destroys the objects of every scene but the persistent one

    // A scene built over several frames while the current one goes on. The roots a staging scope
    // creates stay out of the current scene: they are not found, torn down with it or woken, and
    // what they hold is woken by AdoptStaged, which joins them to the scene that is active then.
    class StagingScope {
    public:
        StagingScope();
        ~StagingScope();
        StagingScope(const StagingScope&) = delete;
        StagingScope& operator=(const StagingScope&) = delete;
    };
    void AdoptStaged();

    // Routines
    Coroutine StartRoutine(Behaviour& owner, Base::EnumeratorPtr enumerator);
    void Stop(Routine& routine);
    void StopAll(Behaviour& owner);

    // The frame
    void RunFrame(double realSeconds);
    void Reset();

    template <class F> static void Guarded(F&& hook) {
        try {
            hook();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogUnknownException();
        }
    }

private:
    static constexpr int PersistentScene = -1;
    static constexpr int StagedScene = -2;
    static constexpr int StagedPersistentScene = -3;  // staged, and kept once adopted
    static bool IsStaged(const GameObject& root);

    void Wake(Behaviour& behaviour);
    void Sleep(Behaviour& behaviour);
    void RefreshActive(GameObject& object);
    void RefreshSubtree(GameObject& object, bool parentActive, std::vector<GameObject*>& changed);
    void Collect(GameObject& object, std::vector<GameObject*>& subtree) const;
    void Teardown(GameObject& object);
    void DestroyComponent(Component& component);
    void Unregister(Component& component);
    std::vector<Transform*>& Siblings(const Transform& transform);
    const std::vector<Transform*>& Siblings(const Transform& transform) const;
    template <class F> GameObject* FirstRoot(F&& match) const;
    
    void AdvanceClock(double realSeconds);
    void SkipFixedStepsOverCap();
    void RunStarts();
    void RunPass(void (Behaviour::*hook)());
    void RunRoutines(bool endOfFrame);
    bool Ready(Routine& routine);
    void Advance(Routine& routine);
    bool SetWait(Routine& routine, const Base::Yield& yielded);
    void RunDueDestroys();
    void Compact();

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;  // in sibling order, all scenes
    std::vector<Transform*> _stagedRoots;  // in sibling order
    std::vector<Ref<Behaviour>> _stagedWakes;  // in the order they were asked
    bool _staging = false;
    std::vector<Behaviour*> _behaviours;  // in creation order; null where one was destroyed
    bool _behavioursHaveHoles = false;
    std::vector<Ref<Behaviour>> _pendingStarts;
    std::vector<Ref<Behaviour>> _pendingWakes;
    int _buildDepth = 0;
    std::vector<std::shared_ptr<Routine>> _routines;  // in start order
    struct DueDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<DueDestroy> _destroys;
    // Destroyed objects stay allocated until the end of the frame, so a hook that destroys its own
    // object can still return through it.
    std::vector<std::unique_ptr<Object>> _graveyard;
    int _activeScene = 1;
    bool _inEndOfFrame = false;
};

} // namespace Engine::Detail

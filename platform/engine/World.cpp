/*
 * Owns the game objects and drives their lifecycle, routines and frame. RunFrame advances the
 * clock, then runs starts, fixed steps, updates, routines and late updates, and leaves
 * destruction, scene loads and compaction for the end. Hooks can create, move or destroy objects
 * while a pass is under way, so loops use indices or moved-out lists, state flags are set before
 * the hook they belong to, and destroyed objects wait in _graveyard. Objects made under a
 * StagingScope live in separate root and wake lists until AdoptStaged merges them.
 */
#include "platform/engine/World.h"

#include "platform/engine/Application.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/FrameRecorder.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine::Detail {
World& World::Instance() {
    static World world;
    return world;
}

// ---- Objects ----------------------------------------------------------------------------------

GameObject* World::Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), std::move(transform)));
    GameObject* object = owned.get();
    object->_slot = _objects.size();
    _objects.push_back(std::move(owned));
    Transform* t = object->GetTransform();
    t->_gameObject = object;
    // A parent whose _life is gone is treated as none, and the object becomes a root.
    if (parent && parent->_life) {
        t->_parent = parent;
        parent->_children.push_back(t);
        object->_activeInHierarchy = parent->GetGameObject()->_activeInHierarchy;
        Guarded([parent] { parent->OnTransformChildrenChanged(); });
    } else {
        // Set before Siblings is called, because the scene number decides between _stagedRoots and
        // _roots.
        object->_scene = _staging ? StagedScene : _activeScene;
        object->_activeInHierarchy = true;
        Siblings(*t).push_back(t);
    }
    return object;
}

void World::Attach(GameObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = &object;
    object._components.push_back(std::move(component));
    auto* b = ComponentAs<Behaviour>(&c);
    if (!b) return;
    b->_slot = _behaviours.size();
    _behaviours.push_back(b);
    if (object._activeInHierarchy) Wake(*b);
}

void World::Wake(Behaviour& b) {
    // Staging is tested before the build scope, so staged behaviours wait for AdoptStaged rather
    // than for the end of the current BuildScope.
    if (_staging) {
        _stagedWakes.emplace_back(&b);
        return;
    }
    if (_buildDepth > 0) {
        _pendingWakes.emplace_back(&b);
        return;
    }
    const GameObject& object = *b._gameObject;
    auto runnable = [&] { return b._life && !b._markedForDestroy && object._activeInHierarchy; };
    if (!runnable()) return;
    if (!b._awake) {
        // Set before the hook, so a nested Wake from inside Awake does not call it again. Awake
        // runs even on a disabled behaviour, while OnEnable waits for enabling.
        b._awake = true;
        Guarded([&b] { b.Awake(); });
        if (!runnable()) return;
    }
    if (!b._enabled || b._enableNotified) return;
    // Pairs OnEnable with OnDisable: Sleep and SetEnabled send OnDisable only where this is set. A
    // behaviour switched off and on before its first Start is queued twice, and RunStarts skips
    // the second entry by _started.
    b._enableNotified = true;
    if (!b._started) _pendingStarts.emplace_back(&b);
    Guarded([&b] { b.OnEnable(); });
}

void World::Sleep(Behaviour& b) {
    // Comes before the early return: SetEnabled leaves routines running, so a disabled behaviour
    // can still have some to stop.
    StopAll(b);
    if (!b._enableNotified) return;
    b._enableNotified = false;
    Guarded([&b] { b.OnDisable(); });
}

void World::SetActive(GameObject& object, bool active) {
    if (object._activeSelf == active) return;
    object._activeSelf = active;
    RefreshActive(object);
}

void World::SetEnabled(Behaviour& b, bool enabled) {
    if (b._enabled == enabled) return;
    b._enabled = enabled;
    if (enabled) {
        if (b._gameObject->_activeInHierarchy) Wake(b);
    } else if (b._enableNotified) {
        b._enableNotified = false;
        Guarded([&b] { b.OnDisable(); });
    }
}

void World::RefreshActive(GameObject& object) {
    const Transform* parent = object.GetTransform()->_parent;
    std::vector<GameObject*> changed;
    // The flags of the whole subtree are settled before the first hook runs, so hooks see one
    // consistent state. A root counts as having an active parent.
    RefreshSubtree(object, parent ? parent->GetGameObject()->_activeInHierarchy : true, changed);
    if (changed.empty()) return;
    const bool nowActive = object._activeInHierarchy;
    // These raw pointers hold even if a hook destroys an object, because Teardown parks it in
    // _graveyard.
    for (GameObject* o : changed) {
        // A hook may have destroyed it or turned it back.
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            if (!o->_life || o->_activeInHierarchy != nowActive) break;
            if (auto* b = ComponentAs<Behaviour>(o->_components[i].get())) nowActive ? Wake(*b) : Sleep(*b);
        }
    }
}

void World::RefreshSubtree(GameObject& object, bool parentActive, std::vector<GameObject*>& changed) {
    const bool active = parentActive && object._activeSelf;
    // An unchanged object ends the descent, as its descendants depend on it: switching a parent on
    // leaves a child with _activeSelf false, and the objects below it, as they were.
    if (active == object._activeInHierarchy) return;
    object._activeInHierarchy = active;
    changed.push_back(&object);
    for (Transform* child : object.GetTransform()->_children) RefreshSubtree(*child->GetGameObject(), active, changed);
}

bool World::IsStaged(const GameObject& root) {
    return root._scene == StagedScene || root._scene == StagedPersistentScene;
}

const std::vector<Transform*>& World::Siblings(const Transform& transform) const {
    if (transform._parent) return transform._parent->_children;
    return IsStaged(*transform._gameObject) ? _stagedRoots : _roots;
}

std::vector<Transform*>& World::Siblings(const Transform& transform) {
    return const_cast<std::vector<Transform*>&>(std::as_const(*this).Siblings(transform));
}

void World::SetParent(Transform& transform, Transform* parent) {
    GameObject& object = *transform.GetGameObject();
    Transform* old = transform._parent;
    // Taken from the root before detaching, since a child's own number may be out of date. A child
    // pulled out of a kept object is thus kept too, and a staged one stays staged.
    const int scene = transform.Root()->GetGameObject()->_scene;
    // Siblings follows _parent, so the old list must be fetched before the link changes and the
    // new one after.
    auto& before = Siblings(transform);
    before.erase(std::find(before.begin(), before.end(), &transform));
    transform._parent = parent;
    if (!parent) object._scene = scene;
    Siblings(transform).push_back(&transform);
    Guarded([&transform] { transform.OnTransformParentChanged(); });
    if (old) Guarded([old] { old->OnTransformChildrenChanged(); });
    if (parent) Guarded([parent] { parent->OnTransformChildrenChanged(); });
    RefreshActive(object);
}

std::size_t World::SiblingIndex(const Transform& transform) const {
    const auto& siblings = Siblings(transform);
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), &transform) - siblings.begin());
}

void World::SetSiblingIndex(Transform& transform, std::size_t index) {
    auto& siblings = Siblings(transform);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex(transform)));
    // The index counts places after the removal: moving A to 2 in A B C D gives B C A D, and an
    // index above 3 means last.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), &transform);
    if (Transform* parent = transform._parent) Guarded([parent] { parent->OnTransformChildrenChanged(); });
}

// A staging builder sees the kept objects and its own, as if the current scene were gone already.
template <class F>
GameObject* World::FirstRoot(F&& match) const {
    for (Transform* root : _roots)
        if (!_staging || root->GetGameObject()->_scene == PersistentScene)
            if (GameObject* found = match(*root)) return found;
    if (_staging)
        for (Transform* root : _stagedRoots)
            if (GameObject* found = match(*root)) return found;
    return nullptr;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        const auto slash = nameOrPath.find('/');
        const std::string_view rootName = nameOrPath.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
        return FirstRoot([&](const Transform& root) -> GameObject* {
            if (root.Name() != rootName) return nullptr;
            const Transform* found = rest.empty() ? &root : root.Find(rest);
            // Transform::Find includes inactive objects, so the result is tested here; null lets
            // FirstRoot go on to another root of that name.
            return found && found->GetGameObject()->_activeInHierarchy ? found->GetGameObject() : nullptr;
        });
    }
    return FirstRoot([&](const Transform& root) {
        GameObject* found = nullptr;
        root.GetGameObject()->VisitSubtree(false, [&](const GameObject& o) {
            if (o.Name() != nameOrPath) return false;
            found = const_cast<GameObject*>(&o);
            return true;
        });
        return found;
    });
}

// ---- Destruction ------------------------------------------------------------------------------

void World::Destroy(Object& object, float delay) {
    if (!object._life) return;
    if (delay > 0) {
        // Nothing is marked yet, so the object runs normally until RunDueDestroys finds the time
        // reached. The due time is game time, so a zero time scale holds it off.
        _destroys.push_back({Ref<Object>(&object), clock.time + delay});
        return;
    }
    object._markedForDestroy = true;
    // Marks the subtree at once, which keeps RunStarts, RunPass and Wake from calling its
    // behaviours; the teardown itself waits for RunDueDestroys.
    if (auto* o = dynamic_cast<GameObject*>(&object)) {
        std::vector<GameObject*> subtree;
        Collect(*o, subtree);
        for (GameObject* g : subtree) {
            g->_markedForDestroy = true;
            for (auto& c : g->_components) c->_markedForDestroy = true;
        }
    }
    _destroys.push_back({Ref<Object>(&object), -std::numeric_limits<double>::infinity()});
}

void World::DestroyImmediate(Object& object) {
    if (!object._life) return;
    if (auto* o = dynamic_cast<GameObject*>(&object)) Teardown(*o);
    else DestroyComponent(static_cast<Component&>(object));
}

void World::Collect(GameObject& object, std::vector<GameObject*>& subtree) const {
    subtree.push_back(&object);
    for (Transform* child : object.GetTransform()->_children) Collect(*child->GetGameObject(), subtree);
}

void World::Teardown(GameObject& object) {
    // A hook that destroys the object again, or one of its descendants already in the list, ends
    // here.
    if (object._destroying) return;
    std::vector<GameObject*> subtree;
    Collect(object, subtree);
    for (GameObject* g : subtree) g->_destroying = g->_markedForDestroy = true;
    // All disables, then all destroys, each parent first.
    for (GameObject* g : subtree)
        for (std::size_t i = 0; i < g->_components.size(); ++i)
            if (auto* b = ComponentAs<Behaviour>(g->_components[i].get())) Sleep(*b);
    for (GameObject* g : subtree)
        for (std::size_t i = 0; i < g->_components.size(); ++i)
            if (auto* b = ComponentAs<Behaviour>(g->_components[i].get()); b && b->_awake) {
                // Cleared first, so a hook that destroys this component by hand does not bring a
                // second OnDestroy. Behaviours that never awoke get none.
                b->_awake = false;
                Guarded([b] { b->OnDestroy(); });
            }

    // Detached after the hooks, so they could still walk up to the parent. The sibling list is
    // looked up before _parent is cleared, because Siblings depends on it.
    Transform& transform = *object.GetTransform();
    auto& siblings = Siblings(transform);
    siblings.erase(std::find(siblings.begin(), siblings.end(), &transform));
    if (Transform* parent = std::exchange(transform._parent, nullptr))
        Guarded([parent] { parent->OnTransformChildrenChanged(); });

    subtree.clear();
    Collect(object, subtree);  // with whatever the hooks added
    for (GameObject* g : subtree) {
        for (auto& c : g->_components) Unregister(*c);
        g->_life.reset();
        // Fills the gap with the last object and corrects its _slot, so removal moves one element:
        // taking slot 1 of 4 puts the object of slot 3 there. The removed object stays in
        // _graveyard because one of its own methods may still be on the call stack.
        auto& slot = _objects[g->_slot];
        _graveyard.push_back(std::move(slot));
        if (&slot != &_objects.back()) {
            slot = std::move(_objects.back());
            slot->_slot = g->_slot;
        }
        _objects.pop_back();
    }
}

void World::DestroyComponent(Component& component) {
    if (ComponentAs<Transform>(&component)) {
        Debug::LogError("A transform cannot be destroyed alone: destroy its object");
        return;
    }
    if (auto* b = ComponentAs<Behaviour>(&component)) {
        b->_markedForDestroy = true;
        Sleep(*b);
        if (b->_awake) {
            b->_awake = false;
            Guarded([b] { b->OnDestroy(); });
        }
    }
    if (!component._life) return;  // a hook destroyed it already
    Unregister(component);
    auto& components = component._gameObject->_components;
    auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == &component; });
    _graveyard.push_back(std::move(*it));
    components.erase(it);
}

void World::Unregister(Component& component) {
    component._life.reset();
    if (auto* b = ComponentAs<Behaviour>(&component)) {
        // A hole instead of an erase keeps the other slots and the index loops of RunPass and
        // NotifyPause valid until Compact closes it.
        _behaviours[b->_slot] = nullptr;
        _behavioursHaveHoles = true;
    }
}

void World::DontDestroyOnLoad(Object& object) {
    auto* o = dynamic_cast<GameObject*>(&object);
    if (!o) o = static_cast<Component&>(object).GetGameObject();
    if (o->GetTransform()->_parent) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + o->Name() + "' is not one");
        return;
    }
    o->_scene = IsStaged(*o) ? StagedPersistentScene : PersistentScene;
}

void World::ReplaceScene() {
    // Copied because Teardown erases from _roots and its hooks may change the list further.
    const std::vector<Transform*> roots = _roots;
    for (Transform* root : roots) {
        GameObject& o = *root->GetGameObject();
        if (o._life && o._scene != PersistentScene) Teardown(o);
    }
    ++_activeScene;
}

void World::NotifyPause(bool paused) {
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = _behaviours[i]; b && b->_enableNotified) Guarded([b, paused] { b->OnApplicationPause(paused); });
}

World::StagingScope::StagingScope() { Instance()._staging = true; }

World::StagingScope::~StagingScope() { Instance()._staging = false; }

// A caller that replaces the scene must do so first, or ReplaceScene would tear down these roots
// as well, apart from the kept ones. Staging must be over too, otherwise Wake would queue the
// behaviours again.
void World::AdoptStaged() {
    for (Transform* root : std::exchange(_stagedRoots, {})) {
        GameObject& object = *root->GetGameObject();
        object._scene = object._scene == StagedPersistentScene ? PersistentScene : _activeScene;
        _roots.push_back(root);
    }
    // Woken once the staged roots are in place, so an Awake can find objects made after its own.
    for (const auto& ref : std::exchange(_stagedWakes, {}))
        if (Behaviour* b = ref.Get()) Wake(*b);
}

World::BuildScope::BuildScope() { ++Instance()._buildDepth; }

World::BuildScope::~BuildScope() {
    World& world = Instance();
    // Inner scopes leave the queue alone. At the outermost end the depth is already 0, so the Wake
    // calls below run the hooks instead of queueing here again.
    if (--world._buildDepth > 0) return;
    const auto wakes = std::move(world._pendingWakes);
    world._pendingWakes.clear();
    for (const auto& ref : wakes)
        if (Behaviour* b = ref.Get()) world.Wake(*b);
}

// ---- Routines ---------------------------------------------------------------------------------

Coroutine World::StartRoutine(Behaviour& owner, Base::EnumeratorPtr enumerator) {
    if (!enumerator) return {};
    if (!owner._life || !owner._gameObject->_activeInHierarchy) {
        Debug::LogError("Coroutine not started: the object '" + owner.Name() + "' is inactive");
        return {};
    }
    // Finished routines are dropped here, as the owners' lists are not swept by Compact.
    std::erase_if(owner._routines, [](const auto& r) { return r->stopped; });
    auto routine = std::make_shared<Routine>();
    routine->owner = &owner;
    routine->stack.push_back(std::move(enumerator));
    // Listed before the first Advance, so that a StopAll from inside the routine reaches it.
    // Advance runs it up to its first wait before the caller gets the Coroutine.
    _routines.push_back(routine);
    owner._routines.push_back(routine);
    Advance(*routine);
    return Coroutine(routine);
}

void World::Stop(Routine& routine) {
    routine.stopped = true;
    // A routine that stops itself keeps its frames until it returns to Advance.
    if (routine.running) return;
    routine.stack.clear();
    routine.instruction.reset();
}

void World::StopAll(Behaviour& owner) {
    for (const auto& r : owner._routines) Stop(*r);
    owner._routines.clear();
}

void World::Advance(Routine& r) {
    r.running = true;
    while (!r.stopped) {
        // Stays alive: the stack is only cleared once the routine is no longer running.
        Base::IEnumerator* top = r.stack.back().get();
        bool more = false;
        // Cleared after MoveNext returns, so an exception caught by Guarded leaves it true and
        // ends the routine.
        bool threw = true;
        Guarded([&] {
            more = top->MoveNext();
            threw = false;
        });
        if (threw) r.stopped = true;
        if (r.stopped) break;
        if (!more) {
            r.stack.pop_back();
            if (r.stack.empty()) r.stopped = true;
            continue;  // the enumerator that waited on it goes on at once
        }
        const Base::Yield& yielded = top->Current();
        if (yielded.GetKind() == Base::Yield::Kind::Enumerator) {
            // A yielded enumerator runs at once on top of the stack; when it ends it is popped and
            // the outer one resumes without waiting another frame.
            r.stack.push_back(yielded.Enumerator());
            continue;
        }
        if (SetWait(r, yielded)) break;
    }
    r.running = false;
    // Stop skipped the cleanup while running was set, so it is called again to release the frames.
    if (r.stopped) Stop(r);
}

bool World::SetWait(Routine& r, const Base::Yield& yielded) {
    using Wait = Routine::Wait;
    r.frame = clock.frameCount;
    r.instruction.reset();
    // Also the outcome for an instruction that no branch below recognises.
    r.wait = Wait::NextFrame;
    if (yielded.GetKind() != Base::Yield::Kind::Instruction) return true;
    const auto& instruction = yielded.Instruction();
    Base::YieldInstruction* p = instruction.get();
    if (auto* w = dynamic_cast<WaitForSeconds*>(p)) {
        r.wait = Wait::GameSeconds;
        r.until = clock.time + w->Seconds();
    } else if (auto* rw = dynamic_cast<WaitForSecondsRealtime*>(p)) {
        r.wait = Wait::RealSeconds;
        r.until = clock.realtime + rw->Seconds();
    } else if (dynamic_cast<WaitForEndOfFrame*>(p)) {
        r.wait = Wait::EndOfFrame;
        // Asked for in Update of frame 7, it is due at the end of 7; asked for in the end-of-frame
        // pass itself, at the end of 8.
        if (_inEndOfFrame) ++r.frame;
    } else if (dynamic_cast<WaitUntil*>(p)) {
        r.wait = Wait::Until;
    } else if (dynamic_cast<WaitWhile*>(p)) {
        r.wait = Wait::While;
    } else if (auto* c = dynamic_cast<Coroutine*>(p)) {
        // A finished routine is no reason to wait: false makes Advance continue in the same loop.
        if (!c->IsRunning()) return false;
        r.wait = Wait::OtherRoutine;
    } else if (dynamic_cast<AsyncOperation*>(p)) {
        r.wait = Wait::Operation;
    }
    // Held because Ready casts it by r.wait without checking, so the two must be set together.
    if (r.wait != Wait::NextFrame) r.instruction = instruction;
    return true;
}

bool World::Ready(Routine& r) {
    using Wait = Routine::Wait;
    // A wait lasts at least until the next frame, so WaitForSeconds of 0 resumes one frame later.
    if (clock.frameCount <= r.frame) return false;
    bool ready = false;
    bool threw = true;
    Guarded([&] {
        switch (r.wait) {
        case Wait::NextFrame: ready = true; break;
        case Wait::GameSeconds: ready = clock.time + TimeSlack >= r.until; break;
        case Wait::RealSeconds: ready = clock.realtime + TimeSlack >= r.until; break;
        case Wait::EndOfFrame: ready = false; break;
        case Wait::Until: ready = static_cast<WaitUntil&>(*r.instruction).Holds(); break;
        case Wait::While: ready = !static_cast<WaitWhile&>(*r.instruction).Holds(); break;
        case Wait::OtherRoutine: ready = !static_cast<Coroutine&>(*r.instruction).IsRunning(); break;
        case Wait::Operation: ready = static_cast<AsyncOperation&>(*r.instruction).IsDone(); break;
        }
        threw = false;
    });
    if (threw) Stop(r);
    return ready;
}

void World::RunRoutines(bool endOfFrame) {
    _inEndOfFrame = endOfFrame;
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are only removed between frames, so the routine outlives this step.
        Routine* r = _routines[i].get();
        if (r->stopped) continue;
        const bool due = endOfFrame ? r->wait == Routine::Wait::EndOfFrame && clock.frameCount >= r->frame
                                    : r->wait != Routine::Wait::EndOfFrame && Ready(*r);
        if (due && !r->stopped) Advance(*r);
    }
    _inEndOfFrame = false;
}

// ---- The frame --------------------------------------------------------------------------------

void World::AdvanceClock(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    ++clock.frameCount;
    clock.realtime += realSeconds;
    clock.unscaledTime += realSeconds;
    clock.unscaledDelta = realSeconds;
    clock.delta = realSeconds * clock.timeScale;
    clock.time += clock.delta;
    // Moves a fifth of the way to the new delta: 0.016 followed by 0.036 gives 0.020. The first
    // frame takes its delta whole instead of averaging it with zero.
    clock.smoothDelta = clock.frameCount == 1 ? clock.delta : clock.smoothDelta + (clock.delta - clock.smoothDelta) * 0.2;
}

void World::SkipFixedStepsOverCap() {
    if (clock.maximumDelta <= 0) return;
    // With steps of 0.02, a cap of 0.1 and 0.5 behind, 25 steps are due and 5 allowed, so 20 steps
    // or 0.4 seconds are skipped. The small addend keeps a quotient like 4.9999999999 from
    // rounding down to 4. A cap shorter than one step still allows one.
    const double due = std::floor((clock.time - clock.fixedTime) / clock.fixedDelta + 1e-9);
    const double allowed = std::max(1.0, std::floor(clock.maximumDelta / clock.fixedDelta + 1e-9));
    if (due <= allowed) return;
    // The oldest steps go, so the last step still lands on the current game time.
    const double skipped = (due - allowed) * clock.fixedDelta;
    clock.fixedTime += skipped;
    clock.droppedFixedTime += skipped;
}

void World::RunStarts() {
    // Moved out, so behaviours woken by a Start hook wait for the next frame's Start. One that is
    // disabled now is dropped, and Wake queues it again on enabling.
    const auto pending = std::move(_pendingStarts);
    _pendingStarts.clear();
    for (const auto& ref : pending) {
        Behaviour* b = ref.Get();
        if (!b || b->_started || !b->_enableNotified || b->_markedForDestroy) continue;
        b->_started = true;
        Guarded([b] { b->Start(); });
    }
}

void World::RunPass(void (Behaviour::*hook)()) {
    // Behaviours added during the pass wait for the next frame (they have not started).
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_started && b->_enableNotified && !b->_markedForDestroy) Guarded([b, hook] { (b->*hook)(); });
    }
}

void World::RunDueDestroys() {
    // Destroys asked for by the hooks below go to the emptied list and wait for the next frame.
    const auto destroys = std::move(_destroys);
    _destroys.clear();
    for (const auto& d : destroys) {
        Object* object = d.object.Get();
        if (!object) continue;
        if (clock.time + TimeSlack >= d.due) DestroyImmediate(*object);
        else _destroys.push_back(d);
    }
}

// Called as the last step of the frame, because it shifts indices and frees objects that the
// earlier passes may still be using.
void World::Compact() {
    std::erase_if(_routines, [](const auto& r) { return r->stopped; });
    if (_behavioursHaveHoles) {
        std::erase(_behaviours, nullptr);
        for (std::size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->_slot = i;
        _behavioursHaveHoles = false;
    }
    _graveyard.clear();
}

void World::RunFrame(double realSeconds) {
    inFrame = true;
    AdvanceClock(realSeconds);
    Input::BeginFrame();
    // Each phase is a section of the frame recorder, so a slow frame names the phase that held it
    // when nothing inside marked itself.
    using Section = FrameRecorder::Section;
    {
        Section section("before-update hooks");
        FrameHooks::Run(FramePhase::BeforeUpdate);
    }
    {
        Section section("Start");
        RunStarts();
    }
    SkipFixedStepsOverCap();
    {
        Section section("FixedUpdate");
        while (clock.fixedTime + clock.fixedDelta <= clock.time + 1e-9) {
            clock.fixedTime += clock.fixedDelta;
            // Makes Time report the fixed step's time and length during the hooks.
            clock.inFixedStep = true;
            RunPass(&Behaviour::FixedUpdate);
            clock.inFixedStep = false;
        }
    }
    {
        Section section("Update");
        RunPass(&Behaviour::Update);
    }
    {
        Section section("routines");
        RunRoutines(false);
    }
    {
        Section section("LateUpdate");
        RunPass(&Behaviour::LateUpdate);
    }
    {
        Section section("after-late-update hooks");
        FrameHooks::Run(FramePhase::AfterLateUpdate);
    }
    {
        Section section("end-of-frame routines");
        RunRoutines(true);
    }
    {
        Section section("destroys and scene loads");
        RunDueDestroys();
        SceneManager::ProcessLoads();
        Compact();
    }
    inFrame = false;
}

void World::Reset() {
    // Off first, so that root objects made by teardown hooks go to the ordinary roots, which are
    // emptied after the staged ones.
    _staging = false;
    while (!_stagedRoots.empty()) Teardown(*_stagedRoots.back()->GetGameObject());
    _stagedWakes.clear();
    while (!_roots.empty()) Teardown(*_roots.back()->GetGameObject());
    for (const auto& r : _routines) Stop(*r);
    _routines.clear();
    _pendingStarts.clear();
    _pendingWakes.clear();
    _destroys.clear();
    _behaviours.clear();
    _behavioursHaveHoles = false;
    _graveyard.clear();
    _buildDepth = 0;
    _inEndOfFrame = false;
    // Reset after the teardown, so the hooks above still read the old time.
    clock = Clock{};
    inFrame = false;
    Input::Reset();
    Application::ResetState();
    SceneManager::ResetLoads();
}

} // namespace Engine::Detail

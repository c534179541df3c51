#pragma once

#include <memory>

namespace Engine {

class GameObject;
class Prefab;
class Transform;
namespace Detail { class World; }

// What the engine owns: game objects and their components. Others keep them through Ref<T>; a raw
// pointer lives only for the length of a call.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique among the objects of this run, never reused.
    int InstanceId() const { return _instanceId; }

    // Destroys a game object (with its children) or a component at the end of the frame, or at the
    // end of the first frame at least `delay` seconds of game time from now. A null object is ignored.
    static void Destroy(Object* object, float delay = 0);
    // Destroys at once: OnDisable and OnDestroy run before it returns, Refs to it read null.
    static void DestroyImmediate(Object* object);
    // Keeps a root object (with its children) across scene loads.
    static void DontDestroyOnLoad(Object* object);
    // Builds the prefab's subtree under `parent` (a root when null) and returns its root.
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    // Expires when the engine destroys this object; what Ref<T> watches.
    std::weak_ptr<const void> LifeToken() const { return _life; }

protected:
    Object();

private:
    friend class Detail::World;
    std::shared_ptr<const void> _life;  // reset when the engine destroys the object
    int _instanceId;
    bool _markedForDestroy = false;     // by Destroy: no more OnEnable, Start or updates
};

} // namespace Engine

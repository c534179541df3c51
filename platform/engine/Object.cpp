/*
 * Gives each object its id and life token, and passes the static calls on to World, which does the
 * destroying. Instantiate runs a prefab's builder inside a World build scope.
 */
#include "platform/engine/Object.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {
int g_lastInstanceId = 0;
}

// Incremented before use, so ids start at 1 and 0 is never given out.
Object::Object() : _life(std::make_shared<bool>(true)), _instanceId(++g_lastInstanceId) {}

Object::~Object() = default;

void Object::Destroy(Object* object, float delay) {
    if (object) Detail::World::Instance().Destroy(*object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (object) Detail::World::Instance().DestroyImmediate(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object) Detail::World::Instance().DontDestroyOnLoad(*object);
}

GameObject* Object::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.IsValid()) {
        Debug::LogError("Instantiate: the prefab '" + prefab.Name() + "' has no builder");
        return nullptr;
    }
    // Stays null if the builder does not get as far as returning an object.
    GameObject* root = nullptr;
    {
        Detail::World::BuildScope scope;
        Detail::World::Guarded([&] { root = prefab._builder(parent); });
    }
    return Ref<GameObject>(root).Get();  // its own hooks may have destroyed it
}

} // namespace Engine

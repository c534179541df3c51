/*
 * Passes enabling and routine calls on to the single World, which keeps the books, and answers
 * names, transforms and activity from the owning game object, which must be set by then.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/World.h"

namespace Engine {

Transform* Component::GetTransform() const { return _gameObject->GetTransform(); }

const std::string& Component::Name() const { return _gameObject->Name(); }

void Behaviour::SetEnabled(bool enabled) { Detail::World::Instance().SetEnabled(*this, enabled); }

bool Behaviour::IsActiveAndEnabled() const { return _enabled && GetGameObject()->ActiveInHierarchy(); }

Coroutine Behaviour::StartCoroutine(Base::Enumerator routine) { return StartCoroutine(std::move(routine).Share()); }

Coroutine Behaviour::StartCoroutine(Base::EnumeratorPtr routine) {
    return Detail::World::Instance().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    // An empty handle, or one whose routine belongs to another behaviour, is ignored, so a
    // behaviour stops only its own routines.
    if (routine._routine && routine._routine->owner == this) Detail::World::Instance().Stop(*routine._routine);
}

void Behaviour::StopAllCoroutines() { Detail::World::Instance().StopAll(*this); }

bool Coroutine::IsRunning() const { return _routine && !_routine->stopped; }

} // namespace Engine

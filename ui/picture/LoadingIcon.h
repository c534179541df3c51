#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <utility>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}

namespace Com::Ombrix::View::Component {

// The spinner shown over a picture while it is on its way.
class LoadingIcon : public Engine::Behaviour {
public:
    // The largest side of the icon in UI units on phones and on tablets.
    static constexpr float SD_SIZE = 64.0f;
    static constexpr float HD_SIZE = 128.0f;

    // Half the parent's smaller side, capped by the device's size; it grows in after `delay`.
    void Show(Engine::Transform* parent, float delay);
    // Destroys the icon at once.
    void Dispose();

protected:
    void OnDestroy() override;
};

// Puts at most one loading icon on any parent and takes it away again. The first manager survives
// scene loads; a later one removes itself.
class LoadingIconManager : public Engine::Behaviour {
public:
    // None without a manager or a parent, and when the parent already shows an icon.
    static LoadingIcon* Create(Engine::Transform* transform, float delay);
    static void Dispose(Engine::Transform* transform);

    static LoadingIconManager* Instance() { return _instance.Get(); }
    // The icon shown on that parent, if any.
    static LoadingIcon* IconOn(const Engine::Transform* transform);

    // The template copied for each icon; its root carries a LoadingIcon.
    Engine::Prefab _baseLoadingIcon;

protected:
    void Awake() override;

private:
    // Entries whose parent or icon has gone are dropped on every look-up.
    void Prune();

    static inline Engine::Ref<LoadingIconManager> _instance;
    std::vector<std::pair<Engine::Ref<Engine::Transform>, Engine::Ref<LoadingIcon>>> _listLoading;
};

} // namespace Com::Ombrix::View::Component

/*
 * Shows a waiting icon over a transform and keeps track of which transform carries one. Create
 * makes a copy of the base icon, sizes it to the parent and records the pair; Dispose finds the
 * pair again and destroys the icon. Both clear out dead pairs first, since a parent or icon can be
 * destroyed without going through the manager. The static calls do nothing while no manager
 * exists.
 */
#include "ui/picture/LoadingIcon.h"

#include "ui/core/TweenView.h"

#include "core/port/SessionPort.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"

#include <algorithm>

namespace Com::Ombrix::View::Component {

namespace {

// Without a session controller the device counts as no tablet, which selects the SD_SIZE limit.
bool IsTablet() {
    const auto* controller = Core::SessionPort::Instance();
    return controller && controller->DeviceIsTablet();
}

} // namespace

void LoadingIcon::Show(Engine::Transform* parent, float delay) {
    Engine::Transform* transform = GetTransform();
    transform->SetParent(parent, false);
    auto* rect = dynamic_cast<Engine::Gui::RectTransform*>(transform);
    if (rect) {
        float size = 0;
        if (const auto* parentRect = dynamic_cast<const Engine::Gui::RectTransform*>(parent)) {
            const Engine::Vector2 parentSize = parentRect->GetRect().Size();
            // Half the parent's shorter side, then capped by the device limit: a parent of 200 by
            // 120 gives 60, or the limit if that is smaller. A parent without a RectTransform
            // leaves the size at 0.
            size = std::min(parentSize.x, parentSize.y) * 0.5f;
        }
        size = std::min(size, IsTablet() ? HD_SIZE : SD_SIZE);
        rect->SetSizeWithCurrentAnchors(Engine::Gui::RectTransform::Axis::Horizontal, size);
        rect->SetSizeWithCurrentAnchors(Engine::Gui::RectTransform::Axis::Vertical, size);
        rect->SetAnchoredPosition({0, 0});
    }
    // Last among its siblings, the icon is drawn over them.
    transform->SetAsLastSibling();
    // Starts at zero width and height and grows only after the delay, so an icon disposed of
    // earlier is not seen.
    transform->SetLocalScale({0, 0, 1});
    TweenView::ScaleTo(transform, 1.0f, 0.3f)->SetDelay(delay).Start();
}

void LoadingIcon::Dispose() { Engine::Object::DestroyImmediate(GetGameObject()); }

// The tween may still be waiting or running at this point and must not go on with a destroyed
// transform.
void LoadingIcon::OnDestroy() { TweenView::KillAllTweens(GetTransform()); }

// Null does not have to mean failure: it is also returned when the transform already carries an
// icon, which then stays as it is.
LoadingIcon* LoadingIconManager::Create(Engine::Transform* transform, float delay) {
    LoadingIconManager* manager = Instance();
    if (!manager || !transform || !manager->_baseLoadingIcon.IsValid()) return nullptr;
    manager->Prune();
    if (IconOn(transform)) return nullptr;
    Engine::GameObject* object = Engine::Object::Instantiate(manager->_baseLoadingIcon, transform);
    auto* icon = object ? object->GetComponent<LoadingIcon>() : nullptr;
    if (!icon) {
        // A copy of the base object without a LoadingIcon component is removed at once, so it does
        // not stay behind under the transform.
        if (object) Engine::Object::DestroyImmediate(object);
        return nullptr;
    }
    icon->Show(transform, delay);
    manager->_listLoading.emplace_back(transform, icon);
    return icon;
}

void LoadingIconManager::Dispose(Engine::Transform* transform) {
    LoadingIconManager* manager = Instance();
    if (!manager || !transform) return;
    manager->Prune();
    auto& list = manager->_listLoading;
    const auto found = std::find_if(list.begin(), list.end(), [transform](const auto& e) { return e.first.Get() == transform; });
    if (found == list.end()) return;
    // Copied out because erasing the entry ends the life of found->second. The entry goes before
    // the icon is destroyed, so the list does not point at a dying icon.
    const Engine::Ref<LoadingIcon> icon = found->second;
    list.erase(found);
    if (icon) icon->Dispose();
}

LoadingIcon* LoadingIconManager::IconOn(const Engine::Transform* transform) {
    LoadingIconManager* manager = Instance();
    if (!manager || !transform) return nullptr;
    for (const auto& [parent, icon] : manager->_listLoading)
        if (parent.Get() == transform && icon) return icon.Get();
    return nullptr;
}

void LoadingIconManager::Awake() {
    // The first manager stays; a second one, for instance from a scene loaded again, destroys its
    // own object and leaves the instance alone.
    if (_instance && _instance.Get() != this) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    // Climbs to the topmost parent, because an object survives a scene load only if its root is
    // kept.
    Engine::Transform* root = GetTransform();
    while (root->Parent()) root = root->Parent();
    Engine::Object::DontDestroyOnLoad(root->GetGameObject());
}

void LoadingIconManager::Prune() {
    std::erase_if(_listLoading, [](const auto& e) { return !e.first || !e.second; });
}

} // namespace Com::Ombrix::View::Component

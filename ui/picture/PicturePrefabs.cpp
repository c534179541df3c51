#include "ui/picture/PicturePrefabs.h"

#include "ui/picture/DownloadableImage.h"
#include "ui/picture/LoadingIcon.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"

namespace Com::Ombrix::View::Component::Prefabs {

namespace {

Engine::GameObject* Sized(const char* name, Engine::Transform* parent, Engine::Vector2 size) {
    auto* object = Engine::GameObject::Create<Engine::Gui::RectTransform>(name, parent);
    static_cast<Engine::Gui::RectTransform*>(object->GetTransform())->SetSizeDelta(size);
    return object;
}

} // namespace

Engine::GameObject* BuildLoadingIcon(Engine::Transform* parent) {
    auto* object = Sized("LoadingIcon", parent, {LoadingIcon::SD_SIZE, LoadingIcon::SD_SIZE});
    // Never in the way of a tap on the picture beneath.
    object->AddComponent<Engine::Gui::Image>()->SetRaycastTarget(false);
    object->AddComponent<LoadingIcon>();
    return object;
}

LoadingIconManager* BuildLoadingIconManager(Engine::Transform* parent) {
    auto* object = Engine::GameObject::Create("LoadingIconManager", parent);
    auto* manager = object->AddComponent<LoadingIconManager>();
    manager->_baseLoadingIcon = Engine::Prefab("LoadingIcon", BuildLoadingIcon);
    return manager;
}

Control::DownloadableImage* BuildDownloadableImage(Engine::Transform* parent, Engine::Vector2 size) {
    auto* object = Sized("DownloadableImage", parent, size);
    auto* view = object->AddComponent<Control::DownloadableImage>();
    view->_rawImage = object->AddComponent<Engine::Gui::RawImage>();
    return view;
}

} // namespace Com::Ombrix::View::Component::Prefabs

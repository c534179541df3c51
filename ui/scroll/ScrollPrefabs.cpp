#include "ui/scroll/ScrollPrefabs.h"

#include "ui/scroll/CenterModeScroll.h"
#include "ui/scroll/EnhancedLayoutGroup.h"
#include "ui/scroll/InfinityScroll.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"

#include <map>
#include <memory>
#include <string>

namespace Com::Ombrix::View::Component::Prefabs {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Engine::Gui::RectTransform;

namespace {

RectTransform* RectOf(GameObject* object) { return static_cast<RectTransform*>(object->GetTransform()); }

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform* rect = RectOf(GameObject::Create<RectTransform>(name, parent));
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    return rect;
}

} // namespace

Control::Scroll::InfinityScroll* BuildInfinityScroll(Transform* parent, const CarouselSetup& setup) {
    namespace Scroll = Control::Scroll;
    RectTransform* view = Rect("InfinityScroll", parent, setup.viewSize);
    view->GetGameObject()->AddComponent<Engine::Gui::Image>();  // takes the touches

    RectTransform* content = Rect("Content", view, {0, 0});
    Scroll::EnhancedLayoutGroup* group = nullptr;
    if (setup.horizontal) group = content->GetGameObject()->AddComponent<Scroll::EnhancedHorizontalLayoutGroup>();
    else group = content->GetGameObject()->AddComponent<Scroll::EnhancedVerticalLayoutGroup>();
    group->RectOffset = Engine::Gui::RectOffset{};  // so the layout sizes the content
    group->Space = setup.space;

    // Which prefab each template came from, by the template's instance identifier.
    auto sources = std::make_shared<std::map<int, Engine::Prefab>>();
    for (const Engine::Prefab& prefab : setup.templates)
        if (GameObject* object = Engine::Object::Instantiate(prefab, content)) (*sources)[object->InstanceId()] = prefab;

    auto* carousel = view->GetGameObject()->AddComponent<Scroll::InfinityScroll>();
    carousel->Content = content;
    carousel->Horizontal = setup.horizontal;
    carousel->Vertical = !setup.horizontal;
    carousel->Enabled = setup.looping;
    carousel->ParseFunction = [sources](GameObject* templateObject) -> GameObject* {
        const auto found = sources->find(templateObject->InstanceId());
        if (found == sources->end()) return nullptr;
        return Engine::Object::Instantiate(found->second, templateObject->GetTransform()->Parent());
    };
    if (setup.centerMode) {
        auto* centre = view->GetGameObject()->AddComponent<Control::CenterModeScroll>();
        centre->Horizontal = setup.horizontal;
        centre->Vertical = !setup.horizontal;
        centre->Init();
    }
    return carousel;
}

} // namespace Com::Ombrix::View::Component::Prefabs

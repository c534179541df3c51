/*
 * Builds the object trees of a pager and a slider in code and wires their references. Each tree
 * grows from a root under the given parent; the main component joins the root once the children
 * exist, and its references are filled in before it is returned. Pages and dots are not created
 * here: they come from prefabs whose builders run on instantiation.
 */
#include "ui/controls/PagerPrefabs.h"

#include "ui/controls/EnhancedPage.h"
#include "ui/controls/EnhancedSlider.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"

#include <string>

namespace Com::Ombrix::View::Prefabs {

namespace {

constexpr float DotSize = 16;

// The cast relies on Create having given the object a RectTransform as its transform.
Engine::Gui::RectTransform* Sized(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    auto* object = Engine::GameObject::Create<Engine::Gui::RectTransform>(name, parent);
    auto* rect = static_cast<Engine::Gui::RectTransform*>(object->GetTransform());
    rect->SetSizeDelta(size);
    return rect;
}

Engine::GameObject* BuildDot(Engine::Transform* parent) {
    Engine::Gui::RectTransform* dot = Sized("Dot", parent, {DotSize, DotSize});
    // Leaves touches on a dot to whatever lies beneath it.
    dot->GetGameObject()->AddComponent<Engine::Gui::Image>()->SetRaycastTarget(false);
    return dot->GetGameObject();
}

} // namespace

EnhancedPage* BuildEnhancedPage(Engine::Transform* parent, Engine::Vector2 size, Engine::Prefab page) {
    Engine::Gui::RectTransform* root = Sized("EnhancedPage", parent, size);
    // Takes the touch-down hit test.
    root->GetGameObject()->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 0});
    Engine::Gui::RectTransform* container = Sized("Container", root, size);
    container->SetPivot({0, 0.5f});
    // For a width of 400 this is x -200, which puts the container's left edge on the pager's left
    // edge when measured from the pager's centre.
    container->SetAnchoredPosition({-size.x * 0.5f, 0});

    Engine::Gui::RectTransform* bar = Sized("PageStatus", root, {size.x, DotSize});
    bar->SetAnchorMin({0.5f, 0});
    bar->SetAnchorMax({0.5f, 0});
    bar->GetGameObject()->AddComponent<Engine::Gui::HorizontalLayoutGroup>()->SetChildAlignment(
        Engine::Gui::TextAnchor::MiddleCenter);
    auto* dots = bar->GetGameObject()->AddComponent<PageStatus>();
    dots->BaseDot = Engine::Prefab("Dot", BuildDot);

    auto* pager = root->GetGameObject()->AddComponent<EnhancedPage>();
    pager->Container = container;
    pager->PageStatusBar = dots;
    // Each new page goes right of the last, so page i is centred when the container stands at -i widths.
    const float width = size.x;
    // The page and the width are captured by value because the builder outlives this call.
    pager->BaseEnhancedPageItem = Engine::Prefab(page.Name(), [page, width](Engine::Transform* under) {
        Engine::GameObject* object = Engine::Object::Instantiate(page, under);
        // A failed instantiation is passed on as null; a page whose root has no RectTransform is
        // returned unplaced.
        if (auto* rect = object ? dynamic_cast<Engine::Gui::RectTransform*>(object->GetTransform()) : nullptr) {
            rect->SetAnchorMin({0, 0.5f});
            rect->SetAnchorMax({0, 0.5f});
            rect->SetPivot({0, 0.5f});
            // The new page already counts as a child, hence the minus one: at a width of 400 the
            // third page gets (3 - 1) * 400 = 800. Other objects in the container would shift the
            // places.
            rect->SetAnchoredPosition({static_cast<float>(under->ChildCount() - 1) * width, 0});
        }
        return object;
    });
    return pager;
}

EnhancedSlider* BuildEnhancedSlider(Engine::Transform* parent, Engine::Vector2 size) {
    Engine::Gui::RectTransform* root = Sized("EnhancedSlider", parent, size);
    root->GetGameObject()->AddComponent<Engine::Gui::Image>();
    Engine::Gui::RectTransform* fillArea = Sized("FillArea", root, {0, 0});
    // Anchors at opposite corners with a zero size delta make the area follow the slider's size.
    fillArea->SetAnchorMin({0, 0});
    fillArea->SetAnchorMax({1, 1});
    Engine::Gui::RectTransform* fill = Sized("Fill", fillArea, {0, 0});
    fill->GetGameObject()->AddComponent<Engine::Gui::Image>()->SetRaycastTarget(false);
    Engine::Gui::RectTransform* handleArea = Sized("HandleArea", root, {0, 0});
    handleArea->SetAnchorMin({0, 0});
    handleArea->SetAnchorMax({1, 1});
    // A square as high as the slider: 20 by 20 for a slider of 300 by 20.
    Engine::Gui::RectTransform* handle = Sized("Handle", handleArea, {size.y, size.y});
    auto* handleImage = handle->GetGameObject()->AddComponent<Engine::Gui::Image>();
    auto* slider = root->GetGameObject()->AddComponent<EnhancedSlider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetTargetGraphic(handleImage);
    return slider;
}

} // namespace Com::Ombrix::View::Prefabs

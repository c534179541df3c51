/*
 * Assembles small widget trees in code: each builder creates sized objects under the given parent,
 * adds the components and fills in the references between them. The component is returned before
 * its owner has initialised it, so everything its set-up reads must already be in place by then.
 * Two file-local helpers make the sized rectangles and plain buttons that the builders share.
 */
#include "ui/panel/PanelPrefabs.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/look/LookControls.h"
#include "ui/panel/DragablePanel.h"
#include "ui/panel/EnhancedSwipeEvent.h"
#include "ui/panel/SmallPanel.h"
#include "ui/panel/SwitchingPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"

#include <string>

namespace Com::Ombrix::View::Prefabs {

namespace {

// The object is created with a RectTransform as its transform, which is what makes the static_cast
// valid.
Engine::Gui::RectTransform* Sized(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    auto* object = Engine::GameObject::Create<Engine::Gui::RectTransform>(name, parent);
    auto* rect = static_cast<Engine::Gui::RectTransform*>(object->GetTransform());
    rect->SetSizeDelta(size);
    return rect;
}

// The image comes first because the button needs it as its target graphic.
EnhancedButton* Button(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    auto* object = Sized(name, parent, size)->GetGameObject();
    auto* image = object->AddComponent<Engine::Gui::Image>();
    auto* button = object->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(image);
    return button;
}

} // namespace

DragablePanel* BuildDragablePanel(Engine::Transform* parent, Engine::Vector2 size) {
    auto* object = Sized("DragablePanel", parent, size)->GetGameObject();
    object->AddComponent<Engine::Gui::Image>();
    object->AddComponent<Engine::Gui::CanvasGroup>();
    return object->AddComponent<DragablePanel>();
}

// No image is added: the swipe watcher polls the touches itself and tests them against its
// rectangle, so it needs no graphic to receive them.
EnhancedSwipeEvent* BuildSwipeArea(Engine::Transform* parent, Engine::Vector2 size) {
    return Sized("SwipeArea", parent, size)->GetGameObject()->AddComponent<EnhancedSwipeEvent>();
}

SwitchingPanel* BuildSwitchingPanel(Engine::Transform* parent, Engine::Vector2 size, int pages) {
    Engine::Gui::RectTransform* root = Sized("SwitchingPanel", parent, size);
    Engine::Gui::RectTransform* shown = Sized("ShowPosition", root, {0, 0});
    Engine::Gui::RectTransform* hidden = Sized("HidePosition", root, {0, 0});
    hidden->SetAnchorMin({0, 0.5f});
    hidden->SetAnchorMax({0, 0.5f});
    // Anchored to the middle of the left edge and moved out by half a width. With a centred pivot
    // and a width of 400 the marker lies 200 left of the edge, so a page centred on it ends
    // exactly at the edge.
    hidden->SetAnchoredPosition({-size.x * 0.5f, 0});
    auto* panel = root->GetGameObject()->AddComponent<SwitchingPanel>();
    // All pages share the same two markers and keep the default left AlignSide, which matches the
    // hidden marker. The list must be full before Init, where the panel counts its pages; a count
    // of zero or less gives a panel without pages.
    for (int i = 0; i < pages; ++i) {
        auto* page = Sized("Page" + std::to_string(i), root, size)->GetGameObject();
        auto* item = page->AddComponent<SwitchingPanelItem>();
        item->ShowPosition = shown;
        item->HidePosition = hidden;
        panel->SwitchingItems.emplace_back(item);
    }
    return panel;
}

SmallPanel* BuildSmallPanel(Engine::Transform* parent, Engine::Vector2 buttonSize, Engine::Vector2 panelSize) {
    EnhancedButton* open = Button("OpenButton", parent, buttonSize);
    auto* small = open->GetGameObject()->AddComponent<SmallPanel>();
    small->_openButton = open;
    // The pop-out is a child of the open button, so the button's object has to stay active while
    // the panel is open.
    Engine::Gui::RectTransform* panel = Sized("Panel", open->GetTransform(), panelSize);
    panel->GetGameObject()->AddComponent<Engine::Gui::Image>();
    small->_panel = panel;
    small->_closeButton = Look::CloseButton(panel, {0, 0}, buttonSize);
    return small;
}

} // namespace Com::Ombrix::View::Prefabs

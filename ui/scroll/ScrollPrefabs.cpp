/*
 * Builds two ready-made scroll hierarchies in code: a carousel and a vertical grid. Each builder
 * creates its objects from the outside in under the given parent, adds the components, links them
 * and returns the main one, while the objects themselves belong to the scene tree. The order of
 * steps matters, since some components look for others as soon as they are added. Filling the grid
 * and starting the carousel stay with the caller.
 */
#include "ui/scroll/ScrollPrefabs.h"

#include "ui/scroll/CenterModeScroll.h"
#include "ui/scroll/EnhancedLayoutGroup.h"
#include "ui/scroll/InfinityScroll.h"
#include "ui/scroll/LazyloadGridView.h"

#include "ui/core/PrefabKit.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/controls/Scrollbar.h"

#include <map>
#include <memory>
#include <string>

namespace Com::Ombrix::View::Component::Prefabs {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Engine::Gui::RectTransform;
using Kit::RectOf;
using Kit::Stretched;

namespace {

// The size delta equals the real size only while both anchors coincide; a caller that spreads the
// anchors must set the size anew.
RectTransform* Rect(const std::string& name, Transform* parent, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform* rect = RectOf(GameObject::Create<RectTransform>(name, parent));
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    return rect;
}

} // namespace

// Makes the view, then the content with its layout group, then the templates inside it, and last
// the carousel that works on them.
Control::Scroll::InfinityScroll* BuildInfinityScroll(Transform* parent, const CarouselSetup& setup) {
    namespace Scroll = Control::Scroll;
    RectTransform* view = Rect("InfinityScroll", parent, setup.viewSize);
    view->GetGameObject()->AddComponent<Engine::Gui::Image>();  // takes the touches
    view->GetGameObject()->AddComponent<Engine::Gui::RectMask2D>();  // the view is its own viewport

    RectTransform* content = Rect("Content", view, {0, 0});
    Scroll::EnhancedLayoutGroup* group = nullptr;
    if (setup.horizontal) group = content->GetGameObject()->AddComponent<Scroll::EnhancedHorizontalLayoutGroup>();
    else group = content->GetGameObject()->AddComponent<Scroll::EnhancedVerticalLayoutGroup>();
    group->RectOffset = Engine::Gui::RectOffset{};  // so the layout sizes the content
    group->Space = setup.space;

    // Which prefab each template came from, by the template's instance identifier.
    auto sources = std::make_shared<std::map<int, Engine::Prefab>>();
    // The identifier belongs to the created instance, so the same prefab listed twice still gets
    // two separate entries. A prefab that yields no object is skipped.
    for (const Engine::Prefab& prefab : setup.templates)
        if (GameObject* object = Engine::Object::Instantiate(prefab, content)) (*sources)[object->InstanceId()] = prefab;

    auto* carousel = view->GetGameObject()->AddComponent<Scroll::InfinityScroll>();
    carousel->Content = content;
    carousel->Horizontal = setup.horizontal;
    carousel->Vertical = !setup.horizontal;
    carousel->Enabled = setup.looping;
    // The lambda shares ownership of the map, which therefore lives on after this function
    // returns, for as long as the carousel keeps the lambda. A clone is made from the prefab, not
    // from the template, so changes made to the template at run time are not carried over. It goes
    // under the template's current parent; an object that is not a known template gives null.
    carousel->ParseFunction = [sources](GameObject* templateObject) -> GameObject* {
        const auto found = sources->find(templateObject->InstanceId());
        if (found == sources->end()) return nullptr;
        return Engine::Object::Instantiate(found->second, templateObject->GetTransform()->Parent());
    };
    if (setup.centerMode) {
        auto* centre = view->GetGameObject()->AddComponent<Control::CenterModeScroll>();
        centre->Horizontal = setup.horizontal;
        centre->Vertical = !setup.horizontal;
        // Initialised here, unlike the carousel, whose Init is left to the screen.
        centre->Init();
    }
    return carousel;
}

// The nesting is root, viewport, content: the root takes the drags, the viewport clips and the
// content moves.
Dornvale::View::Component::LazyloadGridView* BuildLazyloadGrid(Transform* parent, const LazyGridSetup& setup) {
    RectTransform* root = Rect("LazyloadGrid", parent, setup.viewSize);
    root->GetGameObject()->AddComponent<Engine::Gui::Image>();  // takes the drags
    RectTransform* viewport = RectOf(Stretched("Viewport", root));
    viewport->GetGameObject()->AddComponent<Engine::Gui::RectMask2D>();

    RectTransform* content = RectOf(GameObject::Create<RectTransform>("Content", viewport));
    // Anchored along the viewport's top edge with its pivot there, the content takes the
    // viewport's width and grows downwards. Zero offsets leave it no height of its own; that comes
    // from the fitter below. With the default setup five cells fit a width of 1000, as 5 * 180 + 4
    // * 10 + 40 = 980, while a sixth would need 1170.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetOffsetMin({0, 0});
    content->SetOffsetMax({0, 0});
    auto* grid = content->GetGameObject()->AddComponent<Engine::Gui::GridLayoutGroup>();
    grid->SetCellSize(setup.cellSize);
    grid->SetSpacing(setup.spacing);
    grid->SetPadding(setup.padding);
    content->GetGameObject()->AddComponent<Engine::Gui::ContentSizeFitter>()->SetVerticalFit(
        Engine::Gui::ContentSizeFitter::FitMode::PreferredSize);

    auto* scroll = root->GetGameObject()->AddComponent<Engine::Gui::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    if (setup.scrollbar) {
        // Pivot and anchors both sit at the middle of the right edge, so the bar lies inside the
        // root, over the viewport's right side, which is not narrowed for it.
        RectTransform* barRect = Rect("Scrollbar", root, {20, setup.viewSize.y}, {1, 0.5f});
        barRect->SetAnchorMin({1, 0.5f});
        barRect->SetAnchorMax({1, 0.5f});
        // A dim track, so the handle shows against it.
        barRect->GetGameObject()->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 0.25f});
        auto* bar = barRect->GetGameObject()->AddComponent<Engine::Gui::Scrollbar>();
        // A vertical scroll position of 1 means the top, so the bar's value has to grow upwards to
        // match.
        bar->SetDirection(Engine::Gui::Scrollbar::Direction::BottomToTop);
        RectTransform* handle = RectOf(Stretched("Handle", barRect));
        handle->GetGameObject()->AddComponent<Engine::Gui::Image>();
        // From here the scrollbar drives the handle's anchors to show position and visible share,
        // so the stretched rect is just a starting state.
        bar->SetHandleRect(handle);
        scroll->SetVerticalScrollbar(bar);
    }

    // Last: it finds the scrollbar when it is created.
    auto* lazy = root->GetGameObject()->AddComponent<Dornvale::View::Component::LazyloadGridView>();
    // Set after the component exists, so code that runs during its creation cannot count on these
    // two.
    lazy->_viewPort = viewport;
    lazy->_grid = grid;
    return lazy;
}

} // namespace Com::Ombrix::View::Component::Prefabs

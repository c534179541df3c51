#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/LayoutGroup.h"

#include <vector>

namespace Engine {
class Transform;
}
namespace Com::Ombrix::View::Component::Control::Scroll {
class InfinityScroll;
}
namespace Com::Ombrix::Dornvale::View::Component {
class LazyloadGridView;
}

// Builders of the carousels and the lazy grid, wired as a screen places them.
namespace Com::Ombrix::View::Component::Prefabs {

struct CarouselSetup {
    Engine::Vector2 viewSize{600, 200};
    bool horizontal = true;
    bool looping = true;
    float space = 0;
    // One template per prefab, in this order; each root needs a layout element giving its length.
    std::vector<Engine::Prefab> templates;
    // Adds a centre-snapping component, ready, beside the carousel.
    bool centerMode = false;
};

// A view with its pivot at its centre, its content in an enhanced row (or column) holding the
// templates; clones are made from the templates' prefabs. The screen calls Init when it shows it.
Control::Scroll::InfinityScroll* BuildInfinityScroll(Engine::Transform* parent, const CarouselSetup& setup);

struct LazyGridSetup {
    Engine::Vector2 viewSize{1000, 600};
    Engine::Vector2 cellSize{180, 180};
    Engine::Vector2 spacing{10, 10};
    Engine::Gui::RectOffset padding{20, 20, 0, 0};
    bool scrollbar = true;
};

// A vertical scroll view over a grid whose content grows with its items; the items go under the
// grid's object, then the owner hands them over with UpdateGridData.
Dornvale::View::Component::LazyloadGridView* BuildLazyloadGrid(Engine::Transform* parent, const LazyGridSetup& setup);

} // namespace Com::Ombrix::View::Component::Prefabs

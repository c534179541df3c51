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

// Builders of the carousels, wired as a screen places them.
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

} // namespace Com::Ombrix::View::Component::Prefabs

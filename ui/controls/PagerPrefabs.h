#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"

namespace Engine {
class Transform;
}
namespace Com::Ombrix::View {
class EnhancedPage;
class EnhancedSlider;
}

// Builders of the pager and the slider, wired as a screen places them.
namespace Com::Ombrix::View::Prefabs {

// A pager of pages of its own size laid side by side from `page`, whose root carries an
// EnhancedPageItem, with a row of dots beneath. The caller runs Init and sets Index.
EnhancedPage* BuildEnhancedPage(Engine::Transform* parent, Engine::Vector2 size, Engine::Prefab page);
// A horizontal slider with its fill and handle.
EnhancedSlider* BuildEnhancedSlider(Engine::Transform* parent, Engine::Vector2 size);

} // namespace Com::Ombrix::View::Prefabs

#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"

#include <vector>

namespace Com::Ombrix::View::Component::Control {

// Lines its active children up side by side after every frame, around an anchor child that stays
// still on screen while the others grow and shrink: the target when one is set, else the middle.
class EnhancedHorizontalLayoutGroup : public Engine::Behaviour {
public:
    void UpdateRect(Engine::Gui::RectTransform* newTarget = nullptr);
    void RemoveTarget() { target = nullptr; }

    Engine::Vector2 ANCHOR_MIN_ITEM{0, 0.5f};
    Engine::Vector2 ANCHOR_MAX_ITEM{0, 0.5f};
    Engine::Vector2 PIVOT_BEFOR{0, 0.5f};
    Engine::Gui::RectOffset RectOffset;
    float Space = 0;
    Engine::Ref<Engine::Gui::RectTransform> target;

    const std::vector<Engine::Ref<Engine::Gui::RectTransform>>& Items() const { return ListRectsItem; }
    Engine::Gui::RectTransform* Anchor() const { return midRectTransform.Get(); }

protected:
    void LateUpdate() override { UpdateRect(); }

private:
    Engine::Vector3 oldPos;
    std::vector<Engine::Ref<Engine::Gui::RectTransform>> ListRectsItem;
    Engine::Ref<Engine::Gui::RectTransform> rectTransform;
    Engine::Ref<Engine::Gui::RectTransform> midRectTransform;
    Engine::Vector2 pivot;
    Engine::Vector2 size;
};

} // namespace Com::Ombrix::View::Component::Control

namespace Com::Ombrix::View::Component {

enum class TypeEnhancedLayoutGird { TopCenter = 0, BottomCenter = 1 };

// Places its active children every frame in a grid of fixed cells, centred in the container with
// each row centred on its own count; BottomCenter fills upward with the last child first. The
// positions assume the container's pivot at its top-left corner.
class EnhancedLayoutGird : public Engine::Behaviour {
public:
    TypeEnhancedLayoutGird Type = TypeEnhancedLayoutGird::TopCenter;
    Engine::Vector2 CellSize;
    Engine::Vector2 Spacing;
    int Column = 1;  // at least 1

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Gui::RectTransform> rectTransform;
    std::vector<Engine::Ref<Engine::Gui::RectTransform>> _childs;
};

// Spreads the active children symmetrically about the centre, half the first one's width apart.
class HorizontalArrangeLayout : public Engine::Behaviour {
public:
    void Rebuild();
};

} // namespace Com::Ombrix::View::Component

#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"

#include <optional>
#include <vector>

namespace Com::Ombrix::View::Component::Control::Scroll {

// Lays out the active children of its object in a row or a column, sizes its own rectangle to
// fit them, then shifts itself so that a reference child (the middle one, or one the caller
// chose) stays where it was: a carousel adding and dropping clones at either end leaves the items
// on screen in place. Runs after every frame's updates, and when a caller asks.
// Children are expected to have their pivot at the centre along the axis.
class EnhancedLayoutGroup : public Engine::Behaviour {
public:
    std::optional<Engine::Gui::RectOffset> RectOffset;
    float Space = 0;

    std::vector<Engine::Ref<Engine::Gui::RectTransform>> ListRectsItem;
    Engine::Ref<Engine::Gui::RectTransform> rectTransform;
    Engine::Ref<Engine::Gui::RectTransform> midRectTransform;
    Engine::Vector3 oldPos;
    Engine::Ref<Engine::Gui::RectTransform> target;
    Engine::Vector2 pivot;
    Engine::Vector2 size;

    void UpdateRect(Engine::Gui::RectTransform* target = nullptr);
    void RemoveTarget() { target = nullptr; }

protected:
    // 0 lays out a row, 1 a column built from the bottom up.
    explicit EnhancedLayoutGroup(int axis) : _axis(axis) {}

    void Start() override;
    void LateUpdate() override { UpdateRect(nullptr); }

private:
    void TakeRectTransform();

    int _axis;
    Engine::Vector2 _sizeDelta;
};

class EnhancedHorizontalLayoutGroup : public EnhancedLayoutGroup {
public:
    static constexpr Engine::Vector2 ANCHOR_MIN_ITEM{0, 0.5f};
    static constexpr Engine::Vector2 ANCHOR_MAX_ITEM{0, 0.5f};
    static constexpr Engine::Vector2 PIVOT_BEFOR{0, 0.5f};

    EnhancedHorizontalLayoutGroup() : EnhancedLayoutGroup(0) {}
};

class EnhancedVerticalLayoutGroup : public EnhancedLayoutGroup {
public:
    static constexpr Engine::Vector2 ANCHOR_MIN_ITEM{0.5f, 0};
    static constexpr Engine::Vector2 ANCHOR_MAX_ITEM{0.5f, 0};
    static constexpr Engine::Vector2 PIVOT_BEFOR{0.5f, 0};

    EnhancedVerticalLayoutGroup() : EnhancedLayoutGroup(1) {}
};

} // namespace Com::Ombrix::View::Component::Control::Scroll

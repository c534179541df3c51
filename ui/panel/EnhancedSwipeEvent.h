#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine::Gui {
class Camera;
}

namespace Com::Ombrix::View {

enum class DirectionSwipe { None = 0, left = 1, right = 2, up = 3, down = 4 };

struct SwipeEventArgs {
    DirectionSwipe Direction = DirectionSwipe::None;
};

// Watches one-finger swipes that begin over its rectangle and reports their direction. A gesture
// that lasts a second or more reports nothing.
class EnhancedSwipeEvent : public Engine::Behaviour {
public:
    // The start point is the touch-down point for this long, then follows the finger.
    static constexpr float TIME = 0.2f;
    static constexpr float OVER_TIME = 1.0f;
    // More than this, in the rectangle's units, along the main axis is a swipe.
    static constexpr float MIN_MOVE_OFFSET = 250;

    // From start to end, x and y only; exactly MIN_MOVE_OFFSET is no swipe, and a diagonal with
    // equal sides is judged on y.
    static DirectionSwipe Direction(Engine::Vector2 from, Engine::Vector2 to);

    Engine::Ref<Engine::Gui::Camera> _camera;
    // While set, no gesture is watched as long as a popup is open.
    bool _popupBlock = false;
    Base::Event<SwipeEventArgs> OnSwipeHandler;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Engine::Vector2 LocalPoint(Engine::Vector2 screenPoint) const;

    bool _clicked = false;
    Engine::Vector2 _posMouse;
    float _time = 0;
};

} // namespace Com::Ombrix::View

/*
 * Turns the touch state, polled in Update, into swipe events. A touch that begins inside the
 * rectangle arms the gesture, later frames keep its start point and age, and the release compares
 * start and end in the rectangle's own coordinates. Start point, age and armed flag carry over
 * between frames, so the order of the steps in Update matters.
 */
#include "ui/panel/EnhancedSwipeEvent.h"

#include "ui/popup/PopupManager.h"

#include "core/engine/EngineHelper.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/gui/Camera.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RectTransformUtility.h"

#include <cmath>

namespace Com::Ombrix::View {

// From (0, 0) to (300, 100) is right, as 300 exceeds both 100 and 250; from (0, 0) to (200, 240)
// is None, as even the longer side stays under 250.
DirectionSwipe EnhancedSwipeEvent::Direction(Engine::Vector2 from, Engine::Vector2 to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (std::abs(dx) > std::abs(dy)) {
        if (std::abs(dx) <= MIN_MOVE_OFFSET) return DirectionSwipe::None;
        return dx > 0 ? DirectionSwipe::right : DirectionSwipe::left;
    }
    if (std::abs(dy) <= MIN_MOVE_OFFSET) return DirectionSwipe::None;
    return dy > 0 ? DirectionSwipe::up : DirectionSwipe::down;
}

void EnhancedSwipeEvent::OnEnable() { _clicked = false; }

// Without a RectTransform the screen point comes back unchanged, but Update then finds no touch
// inside, so no gesture starts.
Engine::Vector2 EnhancedSwipeEvent::LocalPoint(Engine::Vector2 screenPoint) const {
    const auto* rect = dynamic_cast<const Engine::Gui::RectTransform*>(GetTransform());
    if (!rect) return screenPoint;
    const Engine::Vector3 local = Helper::EngineHelper::GetPositionInRect(*rect, _camera.Get(), screenPoint);
    return {local.x, local.y};
}

void EnhancedSwipeEvent::Update() {
    if (Engine::Input::TouchCount() != 1) return;
    if (_popupBlock) {
        const auto* popups = PopupManager::Instance();
        if (popups && popups->HasAnyActivePopup()) return;
    }
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    // A touch the system took away is no gesture of the player's.
    if (touch.phase == Engine::TouchPhase::Canceled) {
        _clicked = false;
        return;
    }
    if (_clicked && touch.phase == Engine::TouchPhase::Ended) {
        _clicked = false;
        // Measured before the start point is refreshed further down, which could otherwise move it
        // onto the release point.
        const DirectionSwipe direction = Direction(_posMouse, LocalPoint(touch.position));
        if (direction != DirectionSwipe::None) OnSwipeHandler.Raise(this, SwipeEventArgs{direction});
    }
    if (!_clicked) {
        const auto* rect = dynamic_cast<const Engine::Gui::RectTransform*>(GetTransform());
        const bool inside = rect && Engine::Gui::RectTransformUtility::RectangleContainsScreenPoint(
                                        *rect, touch.position, _camera.Get());
        if (touch.phase != Engine::TouchPhase::Began || !inside) return;
        _clicked = true;
        _time = 0;
    }
    // Age 0 marks the touch-down frame. Past 0.2 s the start moves on every watched frame, so a
    // release at 0.5 s is measured from the finger's last watched position.
    if (_time == 0 || _time > TIME) _posMouse = LocalPoint(touch.position);
    if (_time >= OVER_TIME) _clicked = false;
    _time += Engine::Time::DeltaTime();
}

} // namespace Com::Ombrix::View

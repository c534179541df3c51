#pragma once

#include "core/port/PopupName.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
class Transform;
}

namespace Com::Ombrix::View::Popup {

// Asks for a rating in the store: rating opens the store page and keeps the prompt quiet until the
// next version, declining silences it for good; closing otherwise changes nothing.
class RatingPopup final : public BasePopup {
public:
    PopupName Name() const override { return PopupName::Rating; }

    void OpenStore();

    Engine::Ref<EnhancedButton> _rateButton;
    Engine::Ref<EnhancedButton> _noThanksButton;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnUserAttemptToRate(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnUserDeclinedToRate(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

Engine::GameObject* BuildRatingPopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup

/*
 * Puts a rating request to the player and passes the answer to the rate helper. Accepting records
 * it, opens the store address that the version module holds and hides the popup; declining hides
 * it and sets the helper's flag. The close button runs neither of these handlers, so the helper
 * hears nothing from them in that case.
 */
#include "screens/social/feedback/RatingPopup.h"

#include "screens/lobby/popup/PopupText.h"

#include "core/global/GlobalManager.h"
#include "core/notification/RateHelper.h"
#include "ui/core/PrefabKit.h"
#include "ui/popup/PopupManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/version/VersionManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View::Popup {

// The popup's own buttons are wired on top of what the base class adds; OnRemoveEvent undoes both.
void RatingPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (_rateButton) _rateButton->ClickHandler.Add(this, &RatingPopup::OnUserAttemptToRate);
    if (_noThanksButton) _noThanksButton->ClickHandler.Add(this, &RatingPopup::OnUserDeclinedToRate);
}

void RatingPopup::OnRemoveEvent() {
    BasePopup::OnRemoveEvent();
    if (_rateButton) _rateButton->ClickHandler.Remove(this, &RatingPopup::OnUserAttemptToRate);
    if (_noThanksButton) _noThanksButton->ClickHandler.Remove(this, &RatingPopup::OnUserDeclinedToRate);
}

// A missing manager or module is handled like an empty address: nothing opens and no error is
// shown.
void RatingPopup::OpenStore() {
    const auto& ws = Core::GlobalManager::wsManager();
    const auto version = ws ? ws->GetModule<WebService::Version::VersionManager>() : nullptr;
    // Before the version check has answered there is no store page to open.
    if (version && !version->Info().Url.empty()) Engine::Application::OpenURL(version->Info().Url);
}

// The acceptance is recorded first and does not depend on the store: it counts even when OpenStore
// finds no address, and the popup closes all the same.
void RatingPopup::OnUserAttemptToRate(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    Helper::RateHelper::Instance().AcceptRate();
    OpenStore();
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this);
}

// The helper is told even if there is no popup manager to do the hiding.
void RatingPopup::OnUserDeclinedToRate(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this);
    Helper::RateHelper::Instance().SetHasShowRate(false);
}

Engine::GameObject* BuildRatingPopup(Engine::Transform* parent) {
    constexpr Engine::Vector2 size{600, 400};
    auto* popup = Kit::ClosablePopup<RatingPopup>("RatingPopup", parent, size);
    Engine::Transform* content = Kit::Content(popup);
    Localized(Kit::Label("Title", content, {0, 140}, {460, 50}), "RATING_POPUP_TITLE");
    Localized(Kit::Label("Content", content, {0, 40}, {520, 120}), "RATING_POPUP_CONTENT");
    // The two buttons span 10 to 230 and -230 to -10 across, which leaves a gap of 20 in the
    // middle.
    EnhancedButton* rate = Kit::Button("RateButton", content, {120, -120}, {220, 64});
    Localized(Kit::Label("Label", rate->GetTransform(), {0, 0}, {220, 64}), "RATING_POPUP_RATE")
        ->SetColor(Kit::ButtonTextColor);
    popup->_rateButton = rate;
    EnhancedButton* no = Kit::Button("NoThanksButton", content, {-120, -120}, {220, 64});
    Localized(Kit::Label("Label", no->GetTransform(), {0, 0}, {220, 64}), "RATING_POPUP_NO_THANKS")
        ->SetColor(Kit::ButtonTextColor);
    popup->_noThanksButton = no;
    // Moved to the end so that the title, text and buttons added since do not cover it.
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup

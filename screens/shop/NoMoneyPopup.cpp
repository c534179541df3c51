/*
 * Runs StoreButton in two modes, chosen from the opening data each time the popup is shown:
 * `_isOkeButton` decides the label, whether the close button is visible and what a click does.
 */
#include "screens/shop/NoMoneyPopup.h"

#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/language/LanguageManager.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View::Popup {

void NoMoneyPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackOpenNoMoneyScreen();
    const auto* data = std::any_cast<Base::Table>(&Data());
    // Data without a table gives false, so the mode of an earlier opening is not kept.
    // OnChangeLanguage picks the label from this flag, so it must be set before that call.
    _isOkeButton = data && data->GetBool(KEY_IS_OKE_BUTTON);
    if (CloseButton) CloseButton->GetGameObject()->SetActive(!_isOkeButton);
    OnChangeLanguage();
}

void NoMoneyPopup::OnChangeLanguage() {
    if (!StoreButton) return;
    if (auto* label = StoreButton->Label())
        label->SetText(Language::Translate(_isOkeButton ? "OK" : "NO_MONEY_POPUP_SHOP_BUTTON"));
}

void NoMoneyPopup::OnAddEvent() {
    if (StoreButton) StoreButton->ClickHandler.Add(this, &NoMoneyPopup::OnClickStoreButton);
}

void NoMoneyPopup::OnRemoveEvent() {
    if (StoreButton) StoreButton->ClickHandler.Remove(this, &NoMoneyPopup::OnClickStoreButton);
}

// The click is tracked in both modes, even when there is no popup manager to act on it.
void NoMoneyPopup::OnClickStoreButton(const void*, const Base::EventArgs&) {
    Helper::AnalyticsHelper::Instance().TrackClickShopButtonNoMoney();
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    if (_isOkeButton) {
        popups->HidePopup(this, false, true);
        return;
    }
    popups->ShowShopPopup();
    popups->HidePopup(this, true, true);
}

} // namespace Com::Ombrix::View::Popup

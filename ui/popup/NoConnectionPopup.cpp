/*
 * Drives sign-in retries from a single button and tells the player why the service cannot be
 * reached. A press locks the button and starts a sign-in; the AuthorizeFail or AuthorizeComplete
 * message that follows unlocks it, or a refusal for maintenance starts a countdown that the
 * one-second timer runs down before unlocking. The type read from the opening data picks the texts
 * and decides whether that countdown applies. When the realtime connection reports itself live,
 * the popup closes through PopupManager.
 */
#include "ui/popup/NoConnectionPopup.h"

#include "ui/popup/PopupManager.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/storage/StorageManager.h"
#include "core/utils/DateTimeUtils.h"
#include "platform/base/StringUtil.h"
#include "platform/engine/Application.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/SmartfoxManager.h"
#include "webservice/auth/AuthManager.h"
#include "webservice/core/WSManager.h"

namespace Com::Ombrix::View {

// PopupManager::ShowMaintenancePopup writes the same two keys as literals, so a renamed key has to
// change there too.
Base::Table NoConnectionPopup::BuildData(NoConnectionPopupType type, bool canClose) {
    return Base::Table{{TYPE, type}, {CAN_CLOSE, canClose}};
}

void NoConnectionPopup::OnInit() {
    BasePopup::OnInit();
    _retryTimer = std::make_unique<Helper::TimerManager::Timer>(1.0f, 0, [this](Helper::TimerManager::Timer&) {
        OnRetryTick();
    });
}

void NoConnectionPopup::OnShow() {
    BasePopup::OnShow();
    // Set back first, so a reopening without a table, as from ShowDisconnectPopup, does not keep
    // the type of the last showing.
    type = NoConnectionPopupType::NoConnection;
    _okBtn->SetIsEnable(true);
    _okBtnLabel->SetText(Language::Translate("MAINTENANCE_RETRY_LOGIN"));
    if (const auto* data = std::any_cast<Base::Table>(&Data())) type = data->Get<NoConnectionPopupType>(TYPE, type);
    OnChangeLanguage();
}

void NoConnectionPopup::OnChangeLanguage() {
    const bool maintenance = type == NoConnectionPopupType::Maintence;
    if (_title)
        _title->SetText(Language::Translate(maintenance ? "NO_CONNECTION_POPUP_MAINTENACE_TITLE"
                                                        : "NO_CONNECTION_POPUP_NO_CONNECTION_TITLE"));
    if (_content)
        _content->SetText(Language::Translate(maintenance ? "NO_CONNECTION_POPUP_MAINTENACE_CONTENT"
                                                          : "NO_CONNECTION_POPUP_NO_CONNECTION_CONTENT"));
}

void NoConnectionPopup::OnAddEvent() {
    _okBtn->ClickHandler.Add(this, &NoConnectionPopup::OnClickRetry);
    if (const auto& sf = Core::GlobalManager::sfManager())
        sf->ConnectionLiveHandler.Add(this, &NoConnectionPopup::OnConnectionLive);
}

void NoConnectionPopup::OnRemoveEvent() {
    if (_okBtn) _okBtn->ClickHandler.Remove(this, &NoConnectionPopup::OnClickRetry);
    if (const auto& sf = Core::GlobalManager::sfManager())
        sf->ConnectionLiveHandler.Remove(this, &NoConnectionPopup::OnConnectionLive);
}

// The button stays locked until EnableRetry or the end of the countdown, so one press starts one
// sign-in. A stored token resumes its account; without one the device signs in as a guest.
void NoConnectionPopup::OnClickRetry(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    _okBtn->SetIsEnable(false);
    const auto auth = Core::GlobalManager::wsManager()->GetModule<WebService::Auth::AuthManager>();
    const std::string& uuid = Engine::SystemInfo::DeviceUniqueIdentifier();
    const std::string token = Storage::StorageManager::Load(Storage::StorageKey::OmbrixToken, "");
    if (!token.empty()) {
        auth->Reconnect(uuid, token, Storage::StorageManager::LoadInt(Storage::StorageKey::AccountId, 0),
                        Core::GlobalManager::PublishStore);
        return;
    }
    const auto& language = Core::GlobalManager::languageManager();
    auth->LoginWithGuest(uuid, language ? language->CurrentLocale() : "", Core::GlobalManager::PublishStore, true);
}

void NoConnectionPopup::OnConnectionLive(const void*, const Base::EventArgs&) {
    PopupManager::Instance()->HidePopup(this, false, true);
}

// Whatever ended the try, the next press tries again; only a maintenance refusal shown as such
// waits first. A service merely down is tried again at once.
void NoConnectionPopup::OnEvent(const WebService::Auth::AuthorizeFail& evt) {
    if (evt.Reason != WebService::Auth::AuthFailedReason::SystemMaintenance || type != NoConnectionPopupType::Maintence)
        return EnableRetry();
    // The button, locked by the press, is not unlocked here. With _retryTime 3 the ticks leave 2,
    // 1 and 0, and the third unlocks it; with 0 the first tick gives -1 and unlocks it after one
    // second.
    _countDownRetry = _retryTime;
    _retryTimer->ResetTimer();
    _retryTimer->StartTimer();
}

void NoConnectionPopup::OnEvent(const WebService::Auth::AuthorizeComplete&) { EnableRetry(); }

// While the timer runs it owns the lock, so a sign-in message that arrives during the countdown
// cannot cut the wait short.
void NoConnectionPopup::EnableRetry() {
    if (_okBtn && !(_retryTimer && _retryTimer->IsRunning())) _okBtn->SetIsEnable(true);
}

void NoConnectionPopup::OnRetryTick() {
    if (--_countDownRetry <= 0) {
        _retryTimer->StopTimer();
        _retryTimer->ResetTimer();
        _okBtnLabel->SetText(Language::Translate("MAINTENANCE_RETRY_LOGIN"));
        _okBtn->SetIsEnable(true);
        return;
    }
    _okBtnLabel->SetText(Base::ReplaceAll(Language::Translate("MAINTENANCE_WAIT_FOR_RETRY"), "[TIME]",
                                          Utils::DateTimeUtils::GetMinute(_countDownRetry)));
}

} // namespace Com::Ombrix::View

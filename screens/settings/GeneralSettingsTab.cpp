/*
 * Finds the settings rows below this tab when it is enabled and passes each showing on to them.
 * Show works only on what OnEnable found, so the tab has to be enabled before its first showing.
 */
#include "screens/settings/GeneralSettingsTab.h"

#include "platform/engine/GameObject.h"

namespace Com::Ombrix::View::Popup::UserProfile {

// The bind, switch-account and notification rows are found also while off; the others only when on.
void SettingsTab::OnEnable() {
    _audioComponent = GetComponentInChildren<Rows::AudioSettingsComponent>();
    _bindAccountComponent = GetComponentInChildren<Rows::BindAccountComponent>(true);
    _languageComponent = GetComponentInChildren<Rows::LanguageComponent>();
    _switchAccountComponent = GetComponentInChildren<Rows::SwitchAccountComponent>(true);
    _relevantAdsComponent = GetComponentInChildren<Rows::RelevantAdsComponent>();
    _notificationComponent = GetComponentInChildren<Rows::NotificationControlComponent>(true);
    TabContent::OnEnable();
}

void SettingsTab::Show() {
    TabContent::Show();
    // A row that is missing, or was off when OnEnable looked for it, has a null reference and is
    // passed over.
    if (_audioComponent) _audioComponent->Show();
    if (_bindAccountComponent) _bindAccountComponent->Show();
    if (_languageComponent) _languageComponent->Show();
    if (_switchAccountComponent) _switchAccountComponent->Show();
    if (_relevantAdsComponent) _relevantAdsComponent->Show();
    if (_notificationComponent) _notificationComponent->Show();
}

} // namespace Com::Ombrix::View::Popup::UserProfile

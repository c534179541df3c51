/*
 * Finds the setting rows among the page's children each time it is enabled, then shows them in
 * turn whenever the tab is shown. The found references are what Show works from, so OnEnable has
 * to run first; a row the page lacks leaves its reference empty and is passed over.
 */
#include "screens/settings/SettingsTab.h"

#include "platform/engine/GameObject.h"

namespace Com::Ombrix::Dornvale::View::Popup::UserProfile::Dornvale {

void SettingsTab::OnEnable() {
    _audioComponent = GetComponentInChildren<Rows::AudioSettingsComponent>(true);
    _bindAccountComponent = GetComponentInChildren<Rows::BindAccountComponent>(true);
    _languageComponent = GetComponentInChildren<SharedRows::LanguageComponent>(true);
    _switchAccountComponent = GetComponentInChildren<Rows::SwitchAccountComponent>(true);
    // Init comes right after the lookup so that this row is set up before Show can reach it.
    if (_switchAccountComponent) _switchAccountComponent->Init();
    _relevantAdsComponent = GetComponentInChildren<Rows::RelevantAdsComponent>(true);
    _notificationComponent = GetComponentInChildren<SharedRows::NotificationControlComponent>(true);
    _contactComponent = GetComponentInChildren<Rows::ContactComponent>(true);
    TabContent::OnEnable();
}

void SettingsTab::Show() {
    TabContent::Show();
    // A group without its bind row shows nothing.
    if (_audioComponent) _audioComponent->Show();
    if (_bindAccountComponent && _bindAccountComponent->_bindFacebookComponent) _bindAccountComponent->Show();
    if (_languageComponent) _languageComponent->Show();
    if (_switchAccountComponent) _switchAccountComponent->Show();
    if (_relevantAdsComponent) _relevantAdsComponent->Show();
    if (_notificationComponent) _notificationComponent->Show();
}

} // namespace Com::Ombrix::Dornvale::View::Popup::UserProfile::Dornvale

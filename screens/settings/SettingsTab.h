#pragma once

#include "screens/settings/SettingsComponents.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Ref.h"

namespace Com::Ombrix::Dornvale::View::Popup::UserProfile::Dornvale {

namespace Rows = Com::Ombrix::Dornvale::View::Popup::SettingsComponent;
namespace SharedRows = Com::Ombrix::View::Popup::SettingsComponent;

// The settings page of the profile popup: each row shows one setting and changes it through the
// module that owns it; every showing re-reads them all.
class SettingsTab : public Com::Ombrix::View::Component::Tab::TabContent {
public:
    static constexpr const char* SETTING_ON = "SETTING_ON";
    static constexpr const char* SETTING_OFF = "SETTING_OFF";
    static constexpr const char* SETTING_CONNECTED = "SETTING_CONNECTED";
    static constexpr const char* SETTING_DISCONNECTED = "SETTING_DISCONNECTED";

    void Show() override;

    Engine::Ref<Rows::AudioSettingsComponent> _audioComponent;
    Engine::Ref<Rows::BindAccountComponent> _bindAccountComponent;
    Engine::Ref<SharedRows::LanguageComponent> _languageComponent;
    Engine::Ref<Rows::SwitchAccountComponent> _switchAccountComponent;
    Engine::Ref<Rows::RelevantAdsComponent> _relevantAdsComponent;
    Engine::Ref<SharedRows::NotificationControlComponent> _notificationComponent;
    Engine::Ref<Rows::ContactComponent> _contactComponent;

protected:
    void OnEnable() override;
};

} // namespace Com::Ombrix::Dornvale::View::Popup::UserProfile::Dornvale

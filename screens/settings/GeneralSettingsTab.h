/*
 * Declares a settings tab that keeps a reference to each kind of row it refreshes.
 */
#pragma once

#include "screens/settings/GeneralSettingsComponents.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Ref.h"

namespace Com::Ombrix::View::Popup::UserProfile {

namespace Rows = Com::Ombrix::View::Popup::SettingsComponent;

// The general family's settings page: every showing re-reads each row's value.
class SettingsTab : public Component::Tab::TabContent {
public:
    void Show() override;

    // OnEnable fills these references afresh each time the tab is enabled; a null one means that
    // the row was not found, and Show then leaves it out.
    Engine::Ref<Rows::AudioSettingsComponent> _audioComponent;
    Engine::Ref<Rows::BindAccountComponent> _bindAccountComponent;
    Engine::Ref<Rows::LanguageComponent> _languageComponent;
    Engine::Ref<Rows::SwitchAccountComponent> _switchAccountComponent;
    Engine::Ref<Rows::RelevantAdsComponent> _relevantAdsComponent;
    Engine::Ref<Rows::NotificationControlComponent> _notificationComponent;

protected:
    void OnEnable() override;
};

} // namespace Com::Ombrix::View::Popup::UserProfile

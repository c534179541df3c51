#pragma once

#include "screens/settings/SettingsComponents.h"

#include "platform/engine/Ref.h"

namespace Engine::Gui {
class CanvasGroup;
}
namespace Com::Ombrix::WebService::Application {
struct MusicSettingChangedArgs;
struct SoundSettingChangedArgs;
}

// The general family of the settings rows, beside the language and notification rows it shares
// with the product's tab. Each row finds its widget when enabled, subscribes once and stays
// subscribed until destroyed; Show puts the current value on the widget.
namespace Com::Ombrix::View::Popup::SettingsComponent {

// The object's canvas group, added to it when it has none.
Engine::Gui::CanvasGroup* RowCanvasGroup(BaseView& row, Engine::Ref<Engine::Gui::CanvasGroup>& held);

class MusicControlComponent : public BaseView {
public:
    void Show();

    Engine::Ref<EnhancedSwitchButton> _switchButton;

protected:
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickSwitchButton(const void* sender, const Base::EventArgs& args);
    void OnMusicSettingChanged(const void* sender, const WebService::Application::MusicSettingChangedArgs& e);
};

class SoundEffectControlComponent : public BaseView {
public:
    void Show();

    Engine::Ref<EnhancedSwitchButton> _switchButton;

protected:
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickSwitchButton(const void* sender, const Base::EventArgs& args);
    void OnSoundSettingChanged(const void* sender, const WebService::Application::SoundSettingChangedArgs& e);
};

class AudioSettingsComponent : public BaseView {
public:
    void Show();

    Engine::Ref<MusicControlComponent> _musicControlComponent;
    Engine::Ref<SoundEffectControlComponent> _sfxControlComponent;

protected:
    void OnEnable() override;
};

// The social-network link; the switch follows the reloaded profile, not the press.
class BindFacebookComponent : public BaseView {
public:
    void Show();

    Engine::Ref<EnhancedSwitchButton> _switchButton;

protected:
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickBindButton(const void* sender, const Base::EventArgs& args);
    void OnLoadProfile(const void* sender, const Base::EventArgs& args) { Show(); }
};

class BindAccountComponent : public BaseView {
public:
    void Show();
    Engine::Gui::CanvasGroup* CanvasGroup() { return RowCanvasGroup(*this, _canvasGroup); }

    Engine::Ref<BindFacebookComponent> _bindFacebookComponent;
    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;

protected:
    void OnEnable() override;
};

// Shows the stored consent and opens the ads service's consent editor; its switch is set in the
// scene.
class RelevantAdsComponent : public BaseView {
public:
    void Show();
    Engine::Gui::CanvasGroup* CanvasGroup() { return RowCanvasGroup(*this, _canvasGroup); }

    Engine::Ref<EnhancedSwitchButton> _switchButton;
    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;

protected:
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickSwitchButton(const void* sender, const Base::EventArgs& args);
    void OnConsentAccepted(const void* sender, const Base::EventArgs& args);
    void OnConsentDeclined(const void* sender, const Base::EventArgs& args);
};

// A sign-in method on the row's own button: asked for confirmation, then started. A sign-in
// leaves the profile popup to whoever opened it.
class SwitchProviderComponent : public BaseView {
public:
    void Show() {}

    Engine::Ref<EnhancedButton> _button;

protected:
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    // What a yes starts.
    virtual void SignIn() const = 0;

private:
    void OnClickButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

class SwitchOmbrixComponent : public SwitchProviderComponent {
protected:
    void SignIn() const override;
};

class SwitchFacebookComponent : public SwitchProviderComponent {
protected:
    void SignIn() const override;
};

class SwitchGoogleComponent : public SwitchProviderComponent {
protected:
    void SignIn() const override;
};

class SwitchGameCenterComponent : public SwitchProviderComponent {
protected:
    void SignIn() const override;
};

class SwitchAccountComponent : public BaseView {
public:
    // Hides the other platform's row for good.
    void Show();
    Engine::Gui::CanvasGroup* CanvasGroup() { return RowCanvasGroup(*this, _canvasGroup); }

    Engine::Ref<SwitchOmbrixComponent> _switchOmbrixComponent;
    Engine::Ref<SwitchFacebookComponent> _switchFacebookComponent;
    Engine::Ref<SwitchGoogleComponent> _switchGoogleComponent;
    Engine::Ref<SwitchGameCenterComponent> _switchGameCenterComponent;
    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;

protected:
    void OnEnable() override;
};

// A row whose press opens a page or a popup.
class LinkComponent : public BaseView {
public:
    Engine::Ref<EnhancedButton> _button;

protected:
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    // Where the row finds its button: its own object, or among its children.
    virtual bool ButtonOnOwnObject() const { return true; }
    virtual void Open() const = 0;

private:
    void OnClickButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

class FanpageComponent : public LinkComponent {
protected:
    void Open() const override;
};

class PrivacyComponent : public LinkComponent {
protected:
    void Open() const override;
};

class TermOfServiceComponent : public LinkComponent {
protected:
    void Open() const override;
};

class RulesComponent : public LinkComponent {
protected:
    bool ButtonOnOwnObject() const override { return false; }
    void Open() const override;
};

class ReportComponent : public LinkComponent {
protected:
    bool ButtonOnOwnObject() const override { return false; }
    void Open() const override;
};

class HideAvatarComponent : public BaseView {
public:
    void Show() {}
};

} // namespace Com::Ombrix::View::Popup::SettingsComponent

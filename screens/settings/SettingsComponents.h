/*
 * Declares the views behind the rows of a settings page, in a shared namespace and a product
 * namespace. The switch rows follow one pattern: OnEnable finds the control, OnAddEvent and
 * OnRemoveEvent attach and detach the handlers, and Show puts the current state into the control.
 * Container views hold references to row views and hand Show down to them. Sign-in and link rows
 * leave the press to a base class, and their subclasses supply just the action, SignIn or Open.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/controls/EnhancedSwitchButton.h"
#include "ui/controls/EnhancedToggle.h"
#include "ui/controls/SpriteEnhancedSwitchButton.h"
#include "ui/core/BaseView.h"

#include "core/bus/ISubscriber.h"
#include "platform/engine/Ref.h"
#include "webservice/auth/AuthMessages.h"

#include <functional>
#include <string>
#include <vector>

namespace Com::Ombrix::Language {
// Declaring the event types is enough here, as the handlers take them by reference; code that
// reads their members needs the full definitions.
struct ChangeLanguageFailedArgs;
}

namespace Com::Ombrix::WebService::Application {
struct MusicSettingChangedArgs;
struct SoundSettingChangedArgs;
}

// The rows that both settings tabs share: the language rows and the notification switch.
namespace Com::Ombrix::View::Popup::SettingsComponent {

// One language to pick; its toggle is selected while that language is in use.
class ChangeLanguageComponent : public BaseView {
public:
    void Show();

    // Has to be set by whoever builds the row, before the first Show or press. It is both the
    // locale to load and the one compared for the tick.
    std::string _locale;
    Engine::Ref<EnhancedToggle> _toggle;
    // True from a press that raised the loading popup until the change succeeds or fails. It marks
    // the one row that has to take the popup down, since all rows hear of a change.
    bool _isShowLoading = false;

protected:
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickButton(const void* sender, const Base::EventArgs& args);
    void OnLanguageChanged(const void* sender, const Base::EventArgs& args);
    void OnLanguageFailed(const void* sender, const Language::ChangeLanguageFailedArgs& args);
    void ReleaseLoading();
    void Select();
};

// Passes Show to the language rows in its list. It has no lookup of its own, so a row that is not
// added to the list never gets its tick refreshed through here.
class LanguageComponent : public BaseView {
public:
    void Show();

    // In display order.
    std::vector<Engine::Ref<ChangeLanguageComponent>> _languageComponent;
};

// The switch for local notifications. It subscribes to no change event, so a change made elsewhere
// appears at the next Show.
class NotificationControlComponent : public BaseView {
public:
    void Show();

    Engine::Ref<EnhancedSwitchButton> _switchButton;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickSwitchButton(const void* sender, const Base::EventArgs& args);
};

} // namespace Com::Ombrix::View::Popup::SettingsComponent

// The product's own rows.
namespace Com::Ombrix::Dornvale::View::Popup::SettingsComponent {

using Com::Ombrix::View::BaseView;
using Com::Ombrix::View::EnhancedButton;
using Com::Ombrix::View::EnhancedSwitchButton;

// Music on or off. The application module holds the setting; the switch merely displays it and is
// corrected by each change event.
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
    void OnMusicSettingChanged(const void* sender, const Com::Ombrix::WebService::Application::MusicSettingChangedArgs& e);
};

// The same for sound effects, with its own setting and event, so the two switches move
// independently.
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
    void OnSoundSettingChanged(const void* sender, const Com::Ombrix::WebService::Application::SoundSettingChangedArgs& e);
};

// Groups the music and sound rows, so that a tab needs a single reference and a single Show for
// both.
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

    Engine::Ref<Common::SpriteEnhancedSwitchButton> _switchButton;

protected:
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickBindButton(const void* sender, const Base::EventArgs& args);
    void OnLoadProfile(const void* sender, const Base::EventArgs& args);
};

// Wraps the link row, so that a tab can refresh account linking without knowing which networks it
// offers.
class BindAccountComponent : public BaseView {
public:
    void Show();

    Engine::Ref<BindFacebookComponent> _bindFacebookComponent;

protected:
    void OnEnable() override;
};

// Shows the stored consent and opens the ads service's consent editor.
class RelevantAdsComponent : public BaseView {
public:
    void Show();

    Engine::Ref<EnhancedSwitchButton> _switchButton;

protected:
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    // A press and its result are separate steps: the press opens the editor, and one of the two
    // consent handlers below later sets the switch.
    void OnClickSwitchButton(const void* sender, const Base::EventArgs& args);
    void OnConsentAccepted(const void* sender, const Base::EventArgs& args);
    void OnConsentDeclined(const void* sender, const Base::EventArgs& args);
};

// A sign-in method: asked for confirmation, then started. Every row closes the profile popup on
// every successful sign-in.
class SwitchProviderComponent : public BaseView, public Core::ISubscriber<Com::Ombrix::WebService::Auth::AuthorizeComplete> {
public:
    // Empty because a sign-in button displays no state that could go stale.
    void Show() {}
    void OnEvent(const Com::Ombrix::WebService::Auth::AuthorizeComplete& evt) override;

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

// The subclasses differ only in SignIn; the question, the subscriptions and the closing of the
// popup all come from the base. A new provider needs such a class, plus a lookup and an Init call
// in SwitchAccountComponent::OnInit.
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

// Finds and initialises the provider rows in OnInit, not in OnEnable, which makes them ready for
// the bus earlier than for presses.
class SwitchAccountComponent : public BaseView {
public:
    // Hides the other platform's row for good.
    void Show();

    Engine::Ref<SwitchOmbrixComponent> _switchOmbrixComponent;
    Engine::Ref<SwitchFacebookComponent> _switchFacebookComponent;
    Engine::Ref<SwitchGoogleComponent> _switchGoogleComponent;
    Engine::Ref<SwitchGameCenterComponent> _switchGameCenterComponent;

protected:
    void OnInit() override;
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
    virtual bool ButtonOnOwnObject() const { return false; }
    // Const, as opening changes nothing in the row; the same press can be repeated with the same
    // result.
    virtual void Open() const = 0;

private:
    void OnClickButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

class FanpageComponent : public LinkComponent {
protected:
    // This view sits on the button's own object. The other link rows keep the default and are
    // built around a child button.
    bool ButtonOnOwnObject() const override { return true; }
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
    void Open() const override;
};

class ReportComponent : public LinkComponent {
protected:
    void Open() const override;
};

// Holds the fan page, rules and report rows. It has no Show, because link rows display no state.
class ContactComponent : public BaseView {
public:
    Engine::Ref<FanpageComponent> _fanPageComponent;
    Engine::Ref<RulesComponent> _rulesComponent;
    Engine::Ref<ReportComponent> _reportComponent;

protected:
    void OnEnable() override;
};

} // namespace Com::Ombrix::Dornvale::View::Popup::SettingsComponent

#pragma once

#include "ui/popup/BasePopup.h"

#include "core/bus/ISubscriber.h"
#include "platform/engine/Ref.h"
#include "webservice/auth/AuthMessages.h"

namespace Engine::Gui {
class RichTextLabel;
}

namespace Com::Ombrix::View::Popup::SwitchAccount {

// A chooser of sign-in methods, opened when a sign-in cannot go on by itself. None of its buttons
// closes it; a successful sign-in does.
class SwitchAccountPopup : public BasePopup, public Core::ISubscriber<WebService::Auth::AuthorizeComplete> {
public:
    PopupName Name() const override { return PopupName::SwitchAccount; }

    void OnEvent(const WebService::Auth::AuthorizeComplete& evt) override;

    Engine::Ref<EnhancedButton> _loginButton;
    Engine::Ref<EnhancedButton> _facebookButton;
    Engine::Ref<EnhancedButton> _googleButton;
    Engine::Ref<EnhancedButton> _appleButton;
    Engine::Ref<EnhancedButton> _guestButton;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    using Args = EnhancedButton::PointerEventDataEventArgs;
    void OnClickFacebook(const void* sender, const Args& args);
    void OnClickGoogle(const void* sender, const Args& args);
    void OnClickApple(const void* sender, const Args& args);
    void OnClickGuest(const void* sender, const Args& args);
    void OnClickLogin(const void* sender, const Args& args);
};

} // namespace Com::Ombrix::View::Popup::SwitchAccount

namespace Com::Ombrix::View::Popup {

// The in-app consent to personalised ads: a short question, and on request a longer page with an
// explicit refusal. Each answer is stored with the application version of the moment.
class ConsentPopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::Consent; }

    bool IsDecline() const { return _isDecline; }
    void UpdateContent();

    Engine::Ref<Engine::Gui::RichTextLabel> _title;
    Engine::Ref<Engine::Gui::RichTextLabel> _content;
    Engine::Ref<Engine::Gui::RichTextLabel> _agree;
    Engine::Ref<Engine::Gui::RichTextLabel> _decline;
    Engine::Ref<Engine::Gui::RichTextLabel> _deny;
    Engine::Ref<EnhancedButton> _acceptButton;
    Engine::Ref<EnhancedButton> _denyButton;
    Engine::Ref<EnhancedButton> _detailButton;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;
    void OnShow() override;
    void OnHide() override;

private:
    using Args = EnhancedButton::PointerEventDataEventArgs;
    void OnClickAcceptButton(const void* sender, const Args& args);
    void OnClickDetailButton(const void* sender, const Args& args);
    void OnClickDenyButton(const void* sender, const Args& args);
    void Store(bool agreement);

    bool _isDecline = false;
};

} // namespace Com::Ombrix::View::Popup

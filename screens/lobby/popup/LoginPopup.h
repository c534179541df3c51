#pragma once

#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"

#include <string>

namespace Engine::Gui {
class InputField;
}

namespace Com::Ombrix::View::Popup {

// The e-mail sign-in form. It checks the two fields, hands a valid pair to the controller and
// remembers the address tried. The environment switch is typed here too, as the e-mail.
class LoginPopup : public BasePopup {
public:
    static constexpr int MinPasswordLength = 6;

    PopupName Name() const override { return PopupName::Login; }

    // Empty when the field passes, else the message for the toast.
    std::string CheckEmail() const;
    std::string CheckPass() const;
    // Shows the marks and the toast; true when the form has an error.
    bool CheckError();
    // Wipes the settings, stores the environment and quits.
    void SetActiveProduction(bool isProdServer);

    Engine::Ref<Engine::Gui::InputField> _emailInput;
    Engine::Ref<Engine::GameObject> _emailError;
    Engine::Ref<Engine::Gui::InputField> _passInput;
    Engine::Ref<Engine::GameObject> _passError;
    Engine::Ref<EnhancedButton> _loginButton;
    Engine::Ref<EnhancedButton> _forgetPasswordButton;

protected:
    void OnShow() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickLogin(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickForgetPassword(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

} // namespace Com::Ombrix::View::Popup

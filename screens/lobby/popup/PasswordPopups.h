#pragma once

#include "ui/controls/EnhancedInput.h"
#include "ui/controls/LabelButton.h"
#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"
#include "platform/gui/controls/ValueArgs.h"

#include <string>

namespace Engine::Gui {
class InputField;
class Text;
}
namespace Com::Ombrix::WebService {
class Response;
}
namespace Com::Ombrix::WebService::Password {
struct RecoverAccountArgs;
}

namespace Com::Ombrix::View::Popup {

// Asks the service to send a new password to an address. Opened with {"email": address}; the
// button only works while the address is well formed.
class ForgetPasswordPopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::ForgetPassword; }

    void OnChangeInput(const std::string& text);
    // True when the address is wrong; the toast and the mark tell why.
    bool CheckEmail();

    Engine::Ref<EnhancedButton> _recoverButton;
    Engine::Ref<Engine::Gui::InputField> _emailInput;
    Engine::Ref<Engine::GameObject> _emailError;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnShow() override;

private:
    void OnInputChanged(const void* sender, const Engine::Gui::ValueArgs<std::string>& args);
    void OnClickRecover(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnRecoveredRequested(const void* sender, const WebService::Password::RecoverAccountArgs& e);
};

// Changes the signed-in account's password, given the old one, a new one and its confirmation.
class ChangePasswordPopup : public BasePopup {
public:
    static constexpr int MinPasswordLength = 6;

    PopupName Name() const override { return PopupName::ChangePassword; }

    // Empty when the field passes, else the message for the toast.
    std::string CheckOldPass() const;
    std::string CheckPass() const;
    std::string CheckConfirmPass() const;
    void OnCompleteUpdatePassword(const WebService::Response& response);

    Engine::Ref<Engine::Gui::RichTextLabel> Title;
    Engine::Ref<EnhancedInput> OldPasswordInput;
    Engine::Ref<EnhancedInput> NewPasswordInput;
    Engine::Ref<EnhancedInput> ConfirmPasswordInput;
    Engine::Ref<Engine::GameObject> OldPasswordError;
    Engine::Ref<Engine::GameObject> NewPasswordError;
    Engine::Ref<Engine::GameObject> ConfirmPasswordError;
    Engine::Ref<LabelButton> ChangeButton;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnShow() override;
    void OnChangeLanguage() override;

private:
    void OnClickChange(const void* sender, const Base::EventArgs& args);
    void HideMarks();

    std::string _oldPassword;
    std::string _newPassword;
    std::string _confirmPassword;
};

} // namespace Com::Ombrix::View::Popup

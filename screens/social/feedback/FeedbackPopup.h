#pragma once

#include "core/port/PopupName.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"
#include "platform/gui/controls/ValueArgs.h"

#include <string>

namespace Engine {
class GameObject;
class Transform;
}
namespace Com::Ombrix::View {
class EnhancedInput;
}

namespace Com::Ombrix::View::Popup::Report {

// A free-text message to the operators' mailbox, with an optional reply address; one opening sends
// at most one message that arrives.
class FeedbackPopup final : public BasePopup {
public:
    static constexpr int _minContentLength = 6;
    static constexpr const char* Subject = "Feedback";

    PopupName Name() const override { return PopupName::Feedback; }

    bool CheckMessage(bool isShowError);
    bool CheckEmail(bool isShowError);

    // Sent as the sender when the player gives no address; empty: the configured report mailbox.
    std::string _defaultFeedbackEmail;
    Engine::Ref<EnhancedInput> EmailInput;
    Engine::Ref<Engine::GameObject> EmailError;
    Engine::Ref<EnhancedInput> MessageInput;
    Engine::Ref<Engine::GameObject> MessageError;
    Engine::Ref<EnhancedButton> SendButton;
    Engine::Ref<EnhancedButton> CancelButton;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;
    void OnShow() override;
    void OnHideComplete() override;

private:
    void OnChangeEmailInput(const void* sender, const Engine::Gui::ValueArgs<std::string>& args);
    void OnChangeMessageInput(const void* sender, const Engine::Gui::ValueArgs<std::string>& args);
    void OnClickSendButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickCancel(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnReportSent(const void* sender, const Base::EventArgs& args);
    std::string SupportEmail() const;

    bool _sending = false;
};

Engine::GameObject* BuildFeedbackPopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Report

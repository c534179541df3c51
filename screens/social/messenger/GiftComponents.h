#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"
#include "webservice/gift/GiftRecords.h"

#include <memory>

namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::WebService::Gift {
class GiftManager;
}

namespace Com::Ombrix::View::Popup::Messenger {

// A friend row's daily gift: send one to the friend, or accept the one the friend sent. Every gift
// event makes each row look at its own friend again.
class GiftComponent final : public BaseView {
public:
    void UpdateData(int accountId);
    // Shown exactly when the friend's gift can be accepted.
    void UpdateAcceptButton();
    // Shown when the accept button is not, enabled while a gift can still go to this friend.
    void UpdateSendButton();

    int AccountId() const { return _accountId; }

    Engine::Ref<EnhancedButton> _sendGift;
    Engine::Ref<EnhancedButton> _acceptGift;

protected:
    void OnInit() override { AddEvent(); }
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickSend(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickAccept(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnSent(const void* sender, const WebService::Gift::SentArgs& args);
    void OnReceived(const void* sender, const WebService::Gift::ReceivedArgs& args);
    void OnAccepted(const void* sender, const WebService::Gift::AcceptedArgs& args);

    int _accountId = -1;
    std::weak_ptr<WebService::Gift::GiftManager> _gifts;
};

// The gifts sent and accepted in this period against their limits.
class GiftStatsComponent final : public BaseView {
public:
    void Show();
    void Hide();
    void UpdateGiftSent();
    void UpdateGiftReceived();

    Engine::Ref<Engine::Gui::RichTextLabel> _sentGift;
    Engine::Ref<Engine::Gui::RichTextLabel> _receivedGift;

protected:
    void OnInit() override { AddEvent(); }
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnSent(const void* sender, const WebService::Gift::SentArgs& args);
    void OnAccepted(const void* sender, const WebService::Gift::AcceptedArgs& args);

    std::weak_ptr<WebService::Gift::GiftManager> _gifts;
};

} // namespace Com::Ombrix::View::Popup::Messenger

#pragma once

#include "ui/popup/BasePopup.h"
#include "ui/popup/NoConnectionPopupType.h"

#include "core/bus/ISubscriber.h"
#include "core/timer/TimerManager.h"
#include "platform/base/Table.h"
#include "webservice/auth/AuthMessages.h"

#include <memory>
#include <string>

namespace Engine::Gui {
class RichTextLabel;
}

namespace Com::Ombrix::View {

// Shown when the connection is lost or the service is in maintenance: its button signs in again,
// each time it is pressed once the last try has ended, and after a maintenance refusal it counts
// down before the next try.
class NoConnectionPopup : public BasePopup,
                          public Core::ISubscriber<WebService::Auth::AuthorizeFail>,
                          public Core::ISubscriber<WebService::Auth::AuthorizeComplete> {
public:
    static constexpr const char* TYPE = "Type";
    static constexpr const char* CAN_CLOSE = "canClose";

    static Base::Table BuildData(NoConnectionPopupType type, bool canClose);

    PopupName Name() const override { return PopupName::NoConnection; }
    void OnEvent(const WebService::Auth::AuthorizeFail& evt) override;
    void OnEvent(const WebService::Auth::AuthorizeComplete& evt) override;
    virtual void OnClickPlay() {}

    Engine::Ref<Engine::Gui::RichTextLabel> _title;
    Engine::Ref<Engine::Gui::RichTextLabel> _content;
    Engine::Ref<EnhancedButton> _okBtn;
    Engine::Ref<Engine::Gui::RichTextLabel> _okBtnLabel;
    // Seconds to wait before a retry after a maintenance refusal.
    int _retryTime = 0;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

private:
    void OnClickRetry(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnConnectionLive(const void* sender, const Base::EventArgs& args);
    void OnRetryTick();
    // Unless a maintenance countdown holds it.
    void EnableRetry();

    std::unique_ptr<Helper::TimerManager::Timer> _retryTimer;
    int _countDownRetry = 0;
    NoConnectionPopupType type = NoConnectionPopupType::NoConnection;
};

} // namespace Com::Ombrix::View

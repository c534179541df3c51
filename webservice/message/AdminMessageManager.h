#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/message/AdminMessage.h"
#include "webservice/message/IMessageService.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <vector>

namespace Com::Ombrix::WebService::Message {

// The inbox's admin messages. The list is reloaded whole on every load; a claim removes its
// message only once the server has answered.
class AdminMessageManager final : public IWSModule, public Core::IInjectable {
public:
    // Each raised with the manager as sender.
    Base::Event<AcceptArgs> AcceptHandler;
    // After every load reply, also a failed one (the list is then empty).
    Base::Event<> LoadHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { LoadMessages(); }
    void Dispose() override { _messages.clear(); }

    void LoadMessages();
    void AcceptMessage(int messageId);

    std::vector<AdminMessage> Messages() const { return _messages; }

private:
    void OnLoadMessages(const Response& response);
    void OnAccept(const Response& response);

    std::shared_ptr<IMessageService> _service;
    std::vector<AdminMessage> _messages;
};

} // namespace Com::Ombrix::WebService::Message

/*
 * Sends the admin-message requests and ties each claim to its message id.
 */
#include "webservice/message/AdminMessageService.h"

#include "webservice/message/AdminMessage.h"

#include "core/di/Container.h"

#include <fmt/format.h>

namespace Com::Ombrix::WebService::Message {

void AdminMessageService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&AdminMessageService::_wsManager);
}

void AdminMessageService::LoadMessage(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<AdminMessageList>(), "message");
}

// Message 7 is claimed with a PUT to "message/7". The id is also attached as forward data, since
// AdminMessageManager needs it to find the message when the reply arrives.
void AdminMessageService::Accept(int messageId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Text(), fmt::format("message/{}", messageId), {}, "PUT",
                     ForwardData(messageId));
}

} // namespace Com::Ombrix::WebService::Message

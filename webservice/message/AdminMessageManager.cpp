/*
 * Holds the inbox's messages, replacing them on each load and removing one when its claim is
 * answered. Both paths change the list before raising their event, so listeners that call
 * Messages() see the new state.
 */
#include "webservice/message/AdminMessageManager.h"

#include "core/di/Container.h"

#include <algorithm>

namespace Com::Ombrix::WebService::Message {

void AdminMessageManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&AdminMessageManager::_service);
}

void AdminMessageManager::LoadMessages() {
    _service->LoadMessage([this](const Response& response) { OnLoadMessages(response); });
}

void AdminMessageManager::OnLoadMessages(const Response& response) {
    const auto* list = response.DataAs<AdminMessageList>();
    if (response.Code == ResponseCode::Ok && list) _messages = list->Messages;
    else _messages.clear();
    LoadHandler.Raise(this);
}

void AdminMessageManager::AcceptMessage(int messageId) {
    _service->Accept(messageId, [this](const Response& response) { OnAccept(response); });
}

// 404 means the server no longer has the message: it was claimed already.
void AdminMessageManager::OnAccept(const Response& response) {
    if (response.Code != ResponseCode::Ok && response.Code != ResponseCode::NothingFound) return;
    // The reply itself is only text, so the id comes from the forward data that the service
    // attached to the request.
    const auto messageId = response.ForwardData.Get<int>();
    if (!messageId) return;
    const auto found = std::find_if(_messages.begin(), _messages.end(),
                                    [&](const AdminMessage& message) { return message.Id == *messageId; });
    // The message may have gone through an earlier answer, a reload or Dispose; no event is raised
    // then, so a repeated claim is not announced twice.
    if (found == _messages.end()) return;
    _messages.erase(found);
    AcceptHandler.Raise(this, AcceptArgs{*messageId});
}

} // namespace Com::Ombrix::WebService::Message

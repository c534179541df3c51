/*
 * Turns the server's notice into a reload of the REST message list; the notice's parameters are
 * not read, and without the REST module nothing happens.
 */
#include "realtime/push/AdminMessageManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/message/AdminMessageManager.h"

namespace Com::Ombrix::Smartfox::Message {

void AdminMessageManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams&) {
    if (sfsCommand.Command() != AdminMessageCommand::ReceivedMessage) return;
    if (const auto messages = Push::RestModule<WebService::Message::AdminMessageManager>()) messages->LoadMessages();
}

} // namespace Com::Ombrix::Smartfox::Message

/*
 * Sends the two chat requests through the injected WSManager. The record type named in each must
 * match the one ChatManager asks DataAs for when the answer arrives.
 */
#include "webservice/chat/ChatService.h"

#include "webservice/chat/ChatRecords.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Chat {

void ChatService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&ChatService::_wsManager); }

void ChatService::LoadSentences(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<SentenceList>(), "chat/sentence");
}

void ChatService::LoadMuteStatus(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<MuteStatus>(), "chat/account");
}

} // namespace Com::Ombrix::WebService::Chat

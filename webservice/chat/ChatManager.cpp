/*
 * Keeps the preset sentences and the mute flag, both filled by answers from the chat service.
 * Initialize sends the two requests, and their answers may come in either order because each
 * writes its own member. Until then lookups find whatever was held before.
 */
#include "webservice/chat/ChatManager.h"

#include "core/di/Container.h"
#include "core/utils/ListUtils.h"

#include <algorithm>

namespace Com::Ombrix::WebService::Chat {

void ChatManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&ChatManager::_service); }

void ChatManager::Initialize() {
    InitializeSentence();
    LoadMuteStatus();
}

void ChatManager::InitializeSentence() {
    _service->LoadSentences([this](const Response& r) { OnSentencesLoaded(r); });
}

void ChatManager::OnSentencesLoaded(const Response& response) {
    const auto* list = response.DataAs<SentenceList>();
    // A failed load keeps the sentences already held, whereas a failed mute load resets its flag.
    if (response.Code != ResponseCode::Ok || !list) return;
    _sentences = list->Sentences;
}

void ChatManager::LoadMuteStatus() {
    _service->LoadMuteStatus([this](const Response& r) { OnMuteStatusLoaded(r); });
}

void ChatManager::OnMuteStatusLoaded(const Response& response) {
    const auto* status = response.DataAs<MuteStatus>();
    // A 200 whose data is not a MuteStatus clears the flag too.
    _isMuted = response.Code == ResponseCode::Ok && status && status->IsMuted;
}

std::vector<Sentence> ChatManager::Sentences() const { return Utils::ListUtils::ReadOnly(_sentences); }

std::string ChatManager::GetContent(int sentenceId) const {
    const auto found = std::find_if(_sentences.begin(), _sentences.end(),
                                    [sentenceId](const Sentence& s) { return s.Id == sentenceId; });
    return found == _sentences.end() ? std::string() : found->Content;
}

void ChatManager::Mute(bool isMuted) {
    // Set before the event, so a listener that asks IsMuted sees the new value.
    _isMuted = isMuted;
    MutePlayerHandler.Raise(this, MuteChatArgs(isMuted));
}

} // namespace Com::Ombrix::WebService::Chat

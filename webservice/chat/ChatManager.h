#pragma once

#include "webservice/chat/ChatRecords.h"
#include "webservice/chat/IChatService.h"
#include "webservice/core/IWSModule.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Chat {

// The server's preset chat sentences and whether the player's own chat is muted by the server.
class ChatManager final : public IWSModule, public Core::IInjectable {
public:
    // Raised by Mute, with the module as sender.
    Base::Event<MuteChatArgs> MutePlayerHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override;
    // IsMuted keeps its value.
    void Dispose() override { DisposeSentence(); }

    void InitializeSentence();
    void DisposeSentence() { _sentences.clear(); }
    // Any other code than 200 clears the flag.
    void LoadMuteStatus();

    // A copy.
    std::vector<Sentence> Sentences() const;
    // Of the first sentence with that id; empty when there is none.
    std::string GetContent(int sentenceId) const;

    // The game server's mute notice.
    void Mute(bool isMuted);
    // While set, the messenger's chat tabs do not send.
    bool IsMuted() const { return _isMuted; }

private:
    void OnSentencesLoaded(const Response& response);
    void OnMuteStatusLoaded(const Response& response);

    std::shared_ptr<IChatService> _service;
    std::vector<Sentence> _sentences;
    bool _isMuted = false;
};

} // namespace Com::Ombrix::WebService::Chat

#pragma once

#include "webservice/chat/IChatService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Chat {

// Both calls are GETs with the common fields only.
class ChatService final : public IChatService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadSentences(WSManager::Action callback) override;
    void LoadMuteStatus(WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Chat

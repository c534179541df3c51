#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Chat {

// The chat-data calls of the REST service.
class IChatService {
public:
    virtual ~IChatService() = default;

    // A SentenceList.
    virtual void LoadSentences(WSManager::Action callback) = 0;
    // A MuteStatus.
    virtual void LoadMuteStatus(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Chat

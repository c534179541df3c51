#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Application {

// The application calls of the REST service. The updates and the ban are sent without a callback.
class IApplicationService {
public:
    virtual ~IApplicationService() = default;

    // The player's switches: a Settings.
    virtual void GetSettings(WSManager::Action callback) = 0;
    virtual void UpdateSound(bool enable) = 0;
    virtual void UpdateMusic(bool enable) = 0;
    // Bans a player from the chat (moderators only).
    virtual void BanChat(int accountId) = 0;
    // The application configuration: an AppConfig.
    virtual void GetAppConfig(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Application
